/*
 * Shows collected messages in a read-only text box with 保存 and 关闭 buttons. AddLine and SetLines
 * fill the box, and Lines reads it back split at newlines. Save asks for a file name and writes
 * the lines through SaveTo, showing a message box when the write fails.
 */
#include "ErrorMsgForm.h"

#include "MessageBoxes.h"
#include "ModalHook.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

TErrorMsgForm::TErrorMsgForm(QWidget* parent)
    : QDialog(parent), text_(new QPlainTextEdit(this)), save_(new QPushButton("保存", this))
{
    setObjectName("ErrorMsgForm");
    setWindowTitle("信息显示窗口");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    text_->setReadOnly(true);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* close = new QPushButton("关闭", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(buttons);
    resize(560, 380);
    connect(save_, &QPushButton::clicked, this, &TErrorMsgForm::Save);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TErrorMsgForm::AddLine(const QString& line)
{
    text_->appendPlainText(line);
}

void TErrorMsgForm::SetLines(const QStringList& lines)
{
    text_->setPlainText(lines.join('\n'));
}

QStringList TErrorMsgForm::Lines() const
{
    // An empty box gives a list with one empty line, because splitting an empty text keeps one
    // empty part.
    return text_->toPlainText().split('\n');
}

bool TErrorMsgForm::SaveTo(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    for (const QString& line : Lines())
        out << line << '\n';
    // Only the stream's final status is checked, so a failure during any write shows up here as a
    // status other than Ok.
    return out.status() == QTextStream::Ok;
}

void TErrorMsgForm::Save()
{
    QFileDialog dialog(this, QString(), QString(), "txt (*.txt)");
    dialog.setObjectName("SaveMessagesDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A file name typed without an extension gets .txt added.
    dialog.setDefaultSuffix("txt");
    if (TModalHook::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    if (!SaveTo(dialog.selectedFiles().first()))
        ShowInfo("文件保存错误: " + dialog.selectedFiles().first(), this);
}
