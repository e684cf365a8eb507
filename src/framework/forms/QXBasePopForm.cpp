/*
 * Builds the base of the pop-up forms that are screens of their own: Query and DS bound to a row
 * of nine push buttons, rights read at the first show, and a modal run through TPopFormHost.
 * RunModal puts the form into a stack host and runs it with TModalHook::Exec. Finish records the
 * wanted result and asks the form to close, and an accepted closeEvent passes that result to the
 * host with done(), which ends Exec. Any other close, such as the close box, ends the run with the
 * reset value, Rejected.
 */
#include "QXBasePopForm.h"

#include "KeyPreview.h"
#include "MessageBoxes.h"
#include "ModalHook.h"
#include "PopFormHost.h"
#include "QXChild.h"
#include "QXDForm.h"
#include "QXDataSource.h"
#include "QXQuery.h"
#include "Session.h"
#include "SettingsTable.h"

#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TQXBasePopForm::TQXBasePopForm(QWidget* owner)
    : TQXBaseForm(owner),
      Query(new TQXQuery(this)),
      DS(new TQXDataSource(this)),
      Panel1(new QWidget(this)),
      Panel2(new QWidget(this)),
      screenLayout_(new QVBoxLayout(Panel1)),
      buttonRow_(*Panel2, QMargins(4, 4, 4, 4))
{
    // The caller frees the window after reading its result.
    setAttribute(Qt::WA_DeleteOnClose, false);

    DS->LinkFormDataSet(*Query, true);
    Query->AddStatusEditValue("未审核");

    Panel1->setObjectName("Panel1");
    Panel2->setObjectName("Panel2");
    screenLayout_->setContentsMargins(4, 4, 4, 4);
    // The stretch pushes the buttons to the right. Buttons a screen adds to ButtonLayout later go
    // after 关闭.
    ButtonLayout()->addStretch();
    Button_add = buttonRow_.Add("Button_add", "增加[F5]", [this] { AddClick(); });
    button_edit = buttonRow_.Add("button_edit", "编辑[F6]", [this] { EditClick(); });
    button_delete = buttonRow_.Add("button_delete", "删除[F7]", [this] { DeleteClick(); });
    button_find = buttonRow_.Add("button_find", "查找[F10]", [this] { FindClick(); });
    button_save = buttonRow_.Add("button_save", "保存[F8]", [this] { SaveClick(); });
    button_cancel = buttonRow_.Add("button_cancel", "取消[F9]", [this] { CancelClick(); });
    Button_Print = buttonRow_.Add("Button_Print", "打印[F11]", [this] { PrintClick(); });
    button_Ok = buttonRow_.Add("button_Ok", "确定[F3]", [this] { OkClick(); });
    button_close = buttonRow_.Add("button_close", "关闭[F12]", [this] { CloseClick(); });
    // 查找 sits before 保存 in the row, but each role is named, so the binding does not depend on that
    // order.
    buttons_ = {.Add = Button_add, .Edit = button_edit, .Delete = button_delete, .Save = button_save,
                .Cancel = button_cancel, .Find = button_find, .Print = Button_Print, .Ok = button_Ok,
                .Close = button_close};
    buttons_.LinkTo(*DS);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1, 1);
    layout->addWidget(Panel2);

    keys_ = buttons_.Keys();
    new TKeyPreview(this, [this](QKeyEvent& key, QWidget*) { return keys_.Press(key, this); });
}

int TQXBasePopForm::RunModal()
{
    // The result is reset before each run, so a close that never passes through Finish returns
    // Rejected.
    modalResult_ = QDialog::Rejected;
    TPopFormHost host(*this);
    // host_ is set only during Exec, and closeEvent ends the run only while it is set. After Exec
    // the stack host goes away and host_ is cleared.
    host_ = &host;
    const int result = TModalHook::Exec(host);
    host_ = nullptr;
    return result;
}

void TQXBasePopForm::ReadRights()
{
    const TRightsRecord rights = QXChild->ScreenRights(ComposeName, ProgramName, false);
    editRight_ = rights.Add;
    printRight_ = rights.Print;
    checkRight_ = rights.Verify;
    // Unlike the list editor, reading the rights here also applies them to the buttons at once.
    buttons_.ApplyRights(editRight_, printRight_);
}

void TQXBasePopForm::FormShow()
{
    TQXBaseForm::FormShow();
    ReadRights();
    TQXDForm::PrepareQuery(*Query);
    TQXDForm::PrepareDataSource(*DS, this, editRight_, printRight_, checkRight_);
    DS->StateChanged();
}

void TQXBasePopForm::AddClick()
{
    if (!Query->IsOpen())
        return;
    RefreshWorkDate();
    // RowAdded becomes true only when AppendRecord reports success, and nothing here clears it
    // again.
    if (Query->AppendRecord())
        RowAdded = true;
}

void TQXBasePopForm::EditClick()
{
    if (!Query->IsOpen() || Query->IsEmpty())
        return;
    RefreshWorkDate();
    Query->EditRecord();
}

void TQXBasePopForm::DeleteClick()
{
    if (!Query->IsOpen() || Query->IsEmpty())
        return;
    Query->DeleteRecord();
}

void TQXBasePopForm::SaveClick()
{
    Panel2->setFocus();
    if (!Query->IsOpen() || !Query->IsEditing())
        return;
    Query->SaveRecord();
}

void TQXBasePopForm::CancelClick()
{
    if (!Query->IsOpen())
        return;
    Query->CancelRecord();
}

void TQXBasePopForm::OkClick()
{
    if (Query->IsEmpty()) {
        ShowInfo("必须选择一个记录", this);
        return;
    }
    Finish(QDialog::Accepted);
}

void TQXBasePopForm::CloseClick()
{
    Finish(QDialog::Rejected);
}

void TQXBasePopForm::Finish(int result)
{
    modalResult_ = result;
    // A refused close puts the result back to Rejected, so a later close by the close box cannot
    // return an earlier Accepted.
    if (!close())
        modalResult_ = QDialog::Rejected;
}

void TQXBasePopForm::closeEvent(QCloseEvent* event)
{
    // Worked through: 确定 calls Finish(Accepted), which calls close(), which runs this method. When
    // the base accepts, the host gets done(Accepted), Exec returns it, and RunModal hands it to
    // the caller.
    TQXBaseForm::closeEvent(event);
    if (event->isAccepted() && host_)
        host_->done(modalResult_);
}
