/*
 * Wrappers over Qt's non-native file dialog. They run it through TModalHook, so a test handler can
 * drive it, and return the first selected file as an absolute path, or an empty string on cancel
 * or when nothing is selected.
 */
#include "FileChoice.h"

#include "ModalHook.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

QString Chosen(QFileDialog& dialog)
{
    if (TModalHook::Exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
}

} // namespace

QString TFileChoice::Open(QWidget* owner, const QString& filter, const QString& folder)
{
    QFileDialog dialog(owner, QString(), folder, filter);
    dialog.setObjectName("OpenFileDialog");
    // The non-native dialog is made of Qt widgets, which a hook handler can reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Chosen(dialog);
}

QString TFileChoice::Save(QWidget* owner, const QString& proposedName)
{
    QFileDialog dialog(owner);
    dialog.setObjectName("SaveFileDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(proposedName);
    return Chosen(dialog);
}
