#pragma once

#include "CarPictureRows.h"
#include "QXDialog.h"

class QLabel;
class QPushButton;
class TQXComboEdit;
class TQXEdit;
class TQXQuery;

// "藏品图片编辑窗口": the number, title and file of one picture. It is given
// the picture data set already adding or editing a row, and the picture
// control of the vehicle screen, where a chosen file is shown at once.
// 保存 stores the row and the chosen file together; whatever is refused or
// fails leaves the dialog open with the input as typed.
class TEditPictureForm : public TQXDialog
{
    Q_OBJECT

public:
    TEditPictureForm(TQXQuery& pictures, QLabel& preview, QWidget* parent = nullptr);

    TQXEdit* edit_order;     // 序号
    TQXEdit* edit_name;      // 图片名称
    TQXComboEdit* edit_file; // 图片选择
    QPushButton* button_save;
    QPushButton* button_close;

    // The full path of the file chosen in this dialog; empty when none was.
    QString ChosenPath() const { return chosenPath_; }
    // True when the row was saved but its file could not be put in place:
    // the row was taken back and the list must be read anew.
    bool RowTakenBack() const { return rowTakenBack_; }
    void ChooseFile();
    void Save();

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool Filled();
    void WriteFields();
    bool StoreChosenFile();

    TQXQuery& pictures_;
    QLabel& preview_;
    QString chosenPath_;
    TCarPictureRows::TRow before_;
    bool rowTakenBack_ = false;
};
