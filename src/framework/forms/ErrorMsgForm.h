#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// "信息显示窗口": a list of collected messages that can be saved as a text file.
class TErrorMsgForm : public QDialog
{
    Q_OBJECT

public:
    explicit TErrorMsgForm(QWidget* parent = nullptr);

    void AddLine(const QString& line);
    void SetLines(const QStringList& lines);
    QStringList Lines() const;
    // Writes the lines to `path`, one per line; false when it cannot.
    bool SaveTo(const QString& path) const;

    QPushButton* SaveButton() const { return save_; }

private:
    void Save();

    QPlainTextEdit* text_;
    QPushButton* save_;
};
