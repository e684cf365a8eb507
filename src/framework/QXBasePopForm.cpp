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

// Pop-up window based on TQXBaseForm rather than a dialog, run modally through TPopFormHost and
// TModalHook. It wires buttons, function keys and the data source much like TQXAppPopForm, with
// the keys read through a TKeyPreview. OkClick and CloseClick store the wanted result in
// modalResult_ and close the window; closeEvent then ends the host's loop with that result, and
// RunModal returns it.
TQXBasePopForm::TQXBasePopForm(QWidget* owner)
    : TQXBaseForm(owner),
      Query(new TQXQuery(this)),
      DS(new TQXDataSource(this)),
      Panel1(new QWidget(this)),
      Panel2(new QWidget(this)),
      screenLayout_(new QVBoxLayout(Panel1)),
      buttonLayout_(new QHBoxLayout(Panel2))
{
    // The caller frees the window after reading its result.
    setAttribute(Qt::WA_DeleteOnClose, false);

    DS->LinkFormDataSet(*Query, true);
    Query->AddStatusEditValue("未审核");

    Panel1->setObjectName("Panel1");
    Panel2->setObjectName("Panel2");
    screenLayout_->setContentsMargins(4, 4, 4, 4);
    buttonLayout_->setContentsMargins(4, 4, 4, 4);
    // The leading stretch pushes the buttons to the right; here find comes before save.
    buttonLayout_->addStretch();
    Button_add = AddButton("Button_add", "增加[F5]", &TQXBasePopForm::AddClick);
    button_edit = AddButton("button_edit", "编辑[F6]", &TQXBasePopForm::EditClick);
    button_delete = AddButton("button_delete", "删除[F7]", &TQXBasePopForm::DeleteClick);
    button_find = AddButton("button_find", "查找[F10]", &TQXBasePopForm::FindClick);
    button_save = AddButton("button_save", "保存[F8]", &TQXBasePopForm::SaveClick);
    button_cancel = AddButton("button_cancel", "取消[F9]", &TQXBasePopForm::CancelClick);
    Button_Print = AddButton("Button_Print", "打印[F11]", &TQXBasePopForm::PrintClick);
    button_Ok = AddButton("button_Ok", "确定[F3]", &TQXBasePopForm::OkClick);
    button_close = AddButton("button_close", "关闭[F12]", &TQXBasePopForm::CloseClick);
    button_save->setEnabled(false);
    button_cancel->setEnabled(false);

    DS->Button_Add = Button_add;
    DS->Button_Edit = button_edit;
    DS->Button_Delete = button_delete;
    DS->Button_Find = button_find;
    DS->Button_Print = Button_Print;
    DS->Button_Save = button_save;
    DS->Button_Cancel = button_cancel;
    DS->Button_Close = button_close;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1, 1);
    layout->addWidget(Panel2);

    keys_ = {{Qt::Key_F3, button_Ok},      {Qt::Key_F5, Button_add},  {Qt::Key_F6, button_edit},
             {Qt::Key_F7, button_delete},  {Qt::Key_F8, button_save}, {Qt::Key_F9, button_cancel},
             {Qt::Key_F10, button_find},   {Qt::Key_F11, Button_Print}, {Qt::Key_F12, button_close}};
    // Function keys reach keys_ through a TKeyPreview that is given this form and a callback.
    new TKeyPreview(this, [this](QKeyEvent& key, QWidget*) { return keys_.Press(key, this); });
}

QPushButton* TQXBasePopForm::AddButton(const QString& name, const QString& caption,
                                       void (TQXBasePopForm::*handler)())
{
    auto* button = new QPushButton(caption, Panel2);
    button->setObjectName(name);
    button->setAutoDefault(false);
    buttonLayout_->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    return button;
}

int TQXBasePopForm::RunModal()
{
    // The result starts as Rejected, so any close that does not go through Finish returns
    // Rejected.
    modalResult_ = QDialog::Rejected;
    TPopFormHost host(*this);
    // host_ points to a local object and is valid only during Exec; closeEvent checks it before
    // use.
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
    // The Add right alone decides add, edit and delete.
    for (QPushButton* button : {Button_add, button_edit, button_delete})
        button->setEnabled(editRight_);
    Button_Print->setEnabled(printRight_);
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
    // The work date is refreshed before each new or edited record.
    RefreshWorkDate();
    // RowAdded is set only when AppendRecord succeeds, and nothing here resets it.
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
    // When the close is refused, the result goes back to Rejected, so a later close does not
    // return a stale Accepted.
    if (!close())
        modalResult_ = QDialog::Rejected;
}

void TQXBasePopForm::closeEvent(QCloseEvent* event)
{
    TQXBaseForm::closeEvent(event);
    // The modal loop ends only when the close was accepted and the window is running through
    // RunModal.
    if (event->isAccepted() && host_)
        host_->done(modalResult_);
}
