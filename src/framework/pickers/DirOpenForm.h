#pragma once

#include "QXDialog.h"

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeView;

// The window of the directory picker: a drive list, the directory tree
// ("目录搜寻") with an up button, and the path field ("目录名称") that shows
// the selected directory. 确定 with an empty path: "必须选择一个目录".
class TDirOpenForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TDirOpenForm(QWidget* parent = nullptr);

    QComboBox* DriveComboBox1;
    QTreeView* DirectoryListBox1;
    QToolButton* button_up;
    QLineEdit* EditPath;
    QPushButton* button_ok;
    QPushButton* button_cancel;

    // Selects `path` in the tree (when it is a directory).
    void SelectDirectory(const QString& path);
    // The path field, trimmed, ending with exactly one separator; "" when
    // the field is empty.
    QString ChosenDirectory() const;

    // `path` trimmed and ending with exactly one separator ("" stays "").
    static QString WithTrailingSeparator(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectIndex(const QModelIndex& index);
    void KeepSelectionInView();
    void GoUp();
    void OkClick();

    QFileSystemModel* model_;
    bool followSelection_ = false;
};
