/*
 * A modal dialog that edits the current row of the picture query, which the picture page has
 * already put into insert or edit. showEvent copies the row's order, title and file name into the
 * edits and keeps the row's earlier values. ChooseFile reads a picture, previews it in the page's
 * label and remembers its path. Save writes the edits back, saves the row and stores the chosen
 * file under the row's picture id. If storing fails, a direct delete or update undoes the save and
 * rowTakenBack_ is set; closing the dialog cancels any open edit.
 */
#include "EditPictureForm.h"

#include "EditKeyFilter.h"
#include "FileChoice.h"
#include "MessageBoxes.h"
#include "PendingStoredFile.h"
#include "PictureFile.h"
#include "QXComboEdit.h"
#include "QXEdit.h"
#include "QXQuery.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TEditPictureForm::TEditPictureForm(TQXQuery& pictures, QLabel& preview, QWidget* parent)
    : TQXDialog(parent),
      edit_order(new TQXEdit(this)),
      edit_name(new TQXEdit(this)),
      edit_file(new TQXComboEdit(this)),
      button_save(new QPushButton("保存", this)),
      button_close(new QPushButton("关闭", this)),
      pictures_(pictures),
      preview_(preview)
{
    setObjectName("EditPictureForm");
    setWindowTitle("藏品图片编辑窗口");
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    edit_order->setObjectName("edit_order");
    edit_order->SetEditType(TEditType::etInteger);
    // The order takes at most four digits and the title at most thirty characters.
    edit_order->setMaxLength(4);
    edit_name->setObjectName("edit_name");
    edit_name->setMaxLength(30);
    edit_file->setObjectName("edit_file");
    // The file name cannot be typed; only ChooseFile fills it, through the edit's button.
    edit_file->SetDirectInput(false);
    edit_file->OnButtonClick = [this] { ChooseFile(); };
    button_save->setObjectName("button_save");
    button_close->setObjectName("button_close");
    SetConfirmButton(button_save);
    SetCloseButton(button_close);
    connect(button_save, &QPushButton::clicked, this, [this] { Save(); });
    connect(button_close, &QPushButton::clicked, this, [this] { reject(); });

    auto* fields = new QFormLayout;
    fields->addRow("序号", edit_order);
    fields->addRow("图片名称", edit_name);
    fields->addRow("图片选择", edit_file);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_save);
    buttons->addWidget(button_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(360, 140);
}

void TEditPictureForm::showEvent(QShowEvent* event)
{
    TQXDialog::showEvent(event);
    // Taken when the dialog shows, so it holds the row as it was before this edit; Restore writes
    // these values back if storing the file fails.
    before_ = TCarPictureRows::TRow::Current(pictures_);
    edit_order->setText(pictures_.FieldText("ORDER_ID"));
    edit_name->setText(pictures_.FieldText("CAR_PICTURE_NAME"));
    edit_file->setText(pictures_.FieldText("CAR_PICTURE"));
    CentreOnScreen();
    edit_name->setFocus();
}

void TEditPictureForm::ChooseFile()
{
    const QString path = TFileChoice::Open(this, TPictureFile::OpenFilter());
    // A cancelled choice leaves everything as it was.
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();
    if (name.isEmpty()) {
        ShowInfo("必须选择要保存的图片文件", this);
        return;
    }
    const QImage picture = TPictureFile::Read(path);
    if (picture.isNull()) {
        ShowInfo("图形文件装载过程发生错误", this);
        return;
    }
    // Drawn on the page's own label, so the page shows the new picture before it is saved.
    preview_.setPixmap(QPixmap::fromImage(picture));
    preview_.show();
    // Only the file name goes into the field and then into CAR_PICTURE; the full path stays in
    // chosenPath_ for Save.
    edit_file->setText(name);
    chosenPath_ = path;
}

bool TEditPictureForm::Filled()
{
    struct TRequired
    {
        QLineEdit* Edit;
        QString Message;
    };
    // Checked in screen order. The first field that is blank, ignoring spaces, is reported and
    // focused, and the fields after it go unchecked.
    for (const TRequired& field : {TRequired{edit_order, "必须输入房源图片序号"},
                                   TRequired{edit_name, "必须输入房源图片名称"},
                                   TRequired{edit_file, "必须选择房源图片"}}) {
        if (field.Edit->text().trimmed().isEmpty()) {
            ShowInfo(field.Message, this);
            field.Edit->setFocus();
            return false;
        }
    }
    return true;
}

void TEditPictureForm::WriteFields()
{
    pictures_.SetFieldText("ORDER_ID", edit_order->text().trimmed());
    pictures_.SetFieldText("CAR_PICTURE_NAME", edit_name->text().trimmed());
    pictures_.SetFieldText("CAR_PICTURE", edit_file->text().trimmed());
}

// The row and its file are stored together: the file is first read and
// checked, then the row is saved (which may still give a new picture another
// id), then the file takes its place as the row's stored copy.
void TEditPictureForm::Save()
{
    if (!pictures_.IsEditing() || !Filled())
        return;
    // With no new file only the row is saved; its stored copy stays as it was.
    if (chosenPath_.isEmpty()) {
        WriteFields();
        if (pictures_.SaveRecord())
            accept();
        return;
    }
    TPendingStoredFile pending(chosenPath_);
    // The file is read before the row is touched, so an unreadable file leaves the row unsaved and
    // still in edit.
    if (!pending.IsReady()) {
        ShowError("图片保存过程发生错误", this);
        return;
    }
    // Read before SaveRecord changes the query's state.
    const bool inserting = pictures_.State() == TQXQuery::Insert;
    WriteFields();
    if (!pictures_.SaveRecord())
        return;
    const TCarPictureRows::TRow saved = TCarPictureRows::TRow::Current(pictures_);
    if (pending.StoreAs(saved.PictureId)) {
        accept();
        return;
    }
    // The row goes back to what it was; the screen reads the list anew.
    if (inserting)
        TCarPictureRows::Remove(saved);
    else
        TCarPictureRows::Restore(before_);
    // After the dialog, the page sees this and reads its list again, because the table no longer
    // matches the query.
    rowTakenBack_ = true;
    ShowError("图片保存过程发生错误", this);
    // Calls QDialog::reject directly, because the row is already saved and this class's reject
    // would only look for an edit to cancel.
    QDialog::reject();
}

void TEditPictureForm::reject()
{
    // Any way of rejecting the dialog cancels the open insert or edit first.
    if (pictures_.IsEditing())
        pictures_.CancelRecord();
    QDialog::reject();
}
