#include "OpenDirDialog.h"

#include "DirOpenForm.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The simplified-Chinese face at 9 points for the default language; the
// other language gets a larger size.
QFont DialogFont(const QString& language)
{
    return QFont(QStringList{"WenQuanYi Micro Hei", "Noto Sans CJK SC"}, language == "GB" ? 9 : 11);
}

} // namespace

TOpenDirDialog::TOpenDirDialog(QObject* parent) : QObject(parent)
{
}

bool TOpenDirDialog::Execute()
{
    TDirOpenForm form(QApplication::activeWindow());
    form.setWindowTitle(DialogType ? "选择要存放的目录" : "选择要保存的目录");
    form.setFont(DialogFont(Language));
    const QString start = QFileInfo(Directory.trimmed()).isDir() ? Directory.trimmed() : QDir::homePath();
    form.SelectDirectory(start);
    if (form.RunModal() != QDialog::Accepted)
        return false;
    Directory = form.ChosenDirectory();
    return true;
}
