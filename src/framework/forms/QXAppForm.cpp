/*
 * Builds the standard application screen: a tool bar of fourteen buttons above a client layout,
 * with F5 to F12 mapped to eight of them. Every button goes through AddButton, which routes its
 * click to a virtual handler through TGuardedCall, so subclasses override the handlers rather than
 * connect to the buttons. The save and check handlers keep IsChecked, and after a save the focus
 * returns to BrowseControl when it can take it, otherwise to the tool bar.
 */
#include "QXAppForm.h"

#include "DataControl.h"
#include "GuardedCall.h"
#include "FormToolBar.h"
#include "KeyPreview.h"
#include "ToolGlyphs.h"

#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

TQXAppForm::TQXAppForm(QWidget* owner)
    : TQXBaseForm(owner), ToolBar1(new TFormToolBar(this)), clientLayout_(new QVBoxLayout)
{
    // Unlike the statistics form, all fourteen buttons get a handler, including 关闭 and the hidden
    // ones.
    button_add = AddButton("button_add", "增加F5", TToolGlyphs::Add, &TQXAppForm::AddClick);
    button_edit = AddButton("button_edit", "编辑F6", TToolGlyphs::Edit, &TQXAppForm::EditClick);
    button_delete = AddButton("button_delete", "删除F7", TToolGlyphs::Delete, &TQXAppForm::DeleteClick);
    button_save = AddButton("button_save", "保存F8", TToolGlyphs::Save, &TQXAppForm::SaveClick);
    button_cancel = AddButton("button_cancel", "取消F9", TToolGlyphs::Cancel, &TQXAppForm::CancelClick);
    button_find = AddButton("button_find", "查找F10", TToolGlyphs::Find, &TQXAppForm::FindClick);
    button_First = AddButton("button_First", "头一条", TToolGlyphs::First, &TQXAppForm::FirstClick);
    button_Prior = AddButton("button_Prior", "前一条 ", TToolGlyphs::Prior, &TQXAppForm::PriorClick);
    button_next = AddButton("button_next", "下一条", TToolGlyphs::Next, &TQXAppForm::NextClick);
    button_Last = AddButton("button_Last", "末一条", TToolGlyphs::Last, &TQXAppForm::LastClick);
    Button_Other = AddButton("Button_Other", "补充", TToolGlyphs::Other, &TQXAppForm::OtherClick);
    button_check = AddButton("button_check", "确认", TToolGlyphs::Check, &TQXAppForm::CheckClick);
    button_print = AddButton("button_print", "打印F11", TToolGlyphs::Print, &TQXAppForm::PrintClick);
    button_close = AddButton("button_close", "关闭F12", TToolGlyphs::Close, &TQXAppForm::CloseClick);
    // The navigation buttons and 补充 exist and are wired but hidden. A subclass can show them
    // without wiring anything.
    for (QToolButton* hidden : {button_First, button_Prior, button_next, button_Last, Button_Other})
        hidden->setVisible(false);
    SetTag(button_check, tagUsableWhileEditing);
    SetTag(button_close, tagUsableWhileEditing);
    ToolBar1->Finish();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    clientLayout_->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(clientLayout_, 1);

    // Eight of the fourteen buttons have keys. 头一条 to 末一条, 补充 and 确认 can only be clicked.
    keys_ = {{Qt::Key_F5, button_add},   {Qt::Key_F6, button_edit},  {Qt::Key_F7, button_delete},
             {Qt::Key_F8, button_save},  {Qt::Key_F9, button_cancel}, {Qt::Key_F10, button_find},
             {Qt::Key_F11, button_print}, {Qt::Key_F12, button_close}};
    // The preview hands each key to the table, which presses the mapped button for F5 to F12.
    new TKeyPreview(this, [this](QKeyEvent& key, QWidget*) { return keys_.Press(key, this); });
}

QToolButton* TQXAppForm::AddButton(const QString& name, const QString& caption, TToolGlyphs::TKind glyph,
                                   void (TQXAppForm::*handler)())
{
    QToolButton* button = ToolBar1->AddButton(name, caption, glyph);
    // The member pointer is called through this, so a subclass override of the handler runs.
    connect(button, &QToolButton::clicked, this, [this, handler] {
        TGuardedCall::Run([this, handler] { (this->*handler)(); });
    });
    return button;
}

void TQXAppForm::SaveClick()
{
    // A save clears the checked state, so a screen that needs 确认 must have it pressed again after
    // each save.
    IsChecked = false;
    FocusBrowseControl();
}

void TQXAppForm::FocusBrowseControl()
{
    // isVisibleTo(this) tests visibility relative to the form, so the check holds even before the
    // form itself is shown. A null QPointer, whether never set or already destroyed, falls through
    // to the tool bar.
    if (BrowseControl && BrowseControl->isVisibleTo(this) && BrowseControl->isEnabled())
        BrowseControl->setFocus();
    else
        ToolBar1->setFocus();
}

void TQXAppForm::CheckClick()
{
    IsChecked = true;
}

void TQXAppForm::CloseClick()
{
    // close() runs closeEvent, so the companion's and the screen's close checks can still keep the
    // screen open.
    close();
}
