/*
 * Builds the pop-up list editor dialog: an edit panel, a grid over Query, and a row of nine push
 * buttons. The buttons are bound to DS through TPopButtons, which also supplies the key table used
 * by PreviewKey. At the first show FormShow reads the rights, applies them to the buttons,
 * prepares Query and DS, and then sets the focus. Every close ends in done(), which refuses it
 * while the window is visible and the companion's CloseQuery says no.
 */
#include "QXAppPopForm.h"

#include "MessageBoxes.h"
#include "QXChild.h"
#include "QXDForm.h"
#include "QXDataSource.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QXSetForm.h"
#include "Session.h"
#include "SettingsTable.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TQXAppPopForm::TQXAppPopForm(QWidget* parent)
    : TQXDataDialog(parent),
      Panel3(new QWidget(this)),
      Panel1000(new QWidget(this)),
      DBGrid(new TQXNDBGrid(Panel1000)),
      Panel2(new QWidget(this)),
      editLayout_(new QVBoxLayout(Panel3)),
      buttonRow_(*Panel2, QMargins(4, 0, 4, 4))
{
    RefreshWorkDate();

    DBGrid->setObjectName("DBGrid");
    // The grid takes the form's FieldsData by address, so rules the screen adds to FieldsData
    // later still reach it.
    DBGrid->SetFieldRules(&FieldsData);
    DBGrid->SetQuery(Query);

    Panel3->setObjectName("Panel3");
    Panel1000->setObjectName("Panel1000");
    Panel2->setObjectName("Panel2");
    editLayout_->setContentsMargins(4, 4, 4, 0);
    auto* listLayout = new QVBoxLayout(Panel1000);
    listLayout->setContentsMargins(4, 4, 4, 4);
    listLayout->addWidget(DBGrid);

    button_add = buttonRow_.Add("button_add", "新增[F5]", [this] { AddClick(); });
    button_edit = buttonRow_.Add("button_edit", "编辑[F6]", [this] { EditClick(); });
    button_delete = buttonRow_.Add("button_delete", "删除[F7]", [this] { DeleteClick(); });
    button_save = buttonRow_.Add("button_save", "保存[F8]", [this] { SaveClick(); });
    button_cancel = buttonRow_.Add("button_cancel", "取消[F9]", [this] { CancelClick(); });
    button_find = buttonRow_.Add("button_find", "查找[F10]", [this] { FindClick(); });
    Button_Print = buttonRow_.Add("Button_Print", "打印[F11]", [this] { PrintClick(); });
    button_Ok = buttonRow_.Add("button_Ok", "确定[F3]", [this] { OkClick(); });
    button_close = buttonRow_.Add("button_close", "关闭[F12]", [this] { CloseClick(); });
    // The designated initializer names each role, so the button order in the row can differ from
    // the role list.
    buttons_ = {.Add = button_add, .Edit = button_edit, .Delete = button_delete, .Save = button_save,
                .Cancel = button_cancel, .Find = button_find, .Print = Button_Print, .Ok = button_Ok,
                .Close = button_close};
    buttons_.LinkTo(*DS);
    // The key table is built after LinkTo, from the same button set, so each key presses the
    // button its role names.
    keys_ = buttons_.Keys();
    SetConfirmButton(button_Ok);
    SetCloseButton(button_close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel3);
    layout->addWidget(Panel1000, 1);
    layout->addWidget(Panel2);

    // The height is fixed at 360. The width can change only between 553 and 598 and starts at the
    // maximum.
    setFixedHeight(360);
    setMinimumWidth(553);
    setMaximumWidth(598);
    resize(598, 360);
    TQXSetForm::ApplyInputMethod(this, SessionImeName);
}

void TQXAppPopForm::ArrangeButtons(const QList<QPushButton*>& order)
{
    // Buttons not in the list are left out of the row, as the header says.
    buttonRow_.Arrange(order);
}

// F3 and F5 … F12 press their button when it is enabled and visible.
bool TQXAppPopForm::PreviewKey(QKeyEvent& key, QWidget*)
{
    return keys_.Press(key, this);
}

void TQXAppPopForm::ReadRights()
{
    const TRightsRecord rights = QXChild->ScreenRights(ComposeName, ProgramName, true);
    editRight_ = rights.Add;
    printRight_ = rights.Print;
    checkRight_ = rights.Verify;
}

void TQXAppPopForm::FormShow()
{
    ReadRights();
    // The rights are applied to the buttons before DS is prepared, and StateChanged then brings
    // the buttons up to date with the data set's state.
    buttons_.ApplyRights(editRight_, printRight_);
    TQXDForm::PrepareQuery(*Query);
    TQXDForm::PrepareDataSource(*DS, this, editRight_, printRight_, checkRight_);
    DS->StateChanged();
    // When both can take the focus, the grid's setFocus runs last and wins. 确定 keeps the focus
    // only when the grid is disabled or hidden.
    if (button_Ok->isEnabled() && button_Ok->isVisibleTo(this))
        button_Ok->setFocus();
    if (DBGrid->isEnabled() && DBGrid->isVisibleTo(this))
        DBGrid->setFocus();
}

void TQXAppPopForm::AddClick()
{
    // A closed query ignores 新增. Edit and delete below check only for an empty data set.
    if (!Query->IsOpen())
        return;
    Query->AppendRecord();
}

void TQXAppPopForm::EditClick()
{
    if (Query->IsEmpty())
        return;
    Query->EditRecord();
}

void TQXAppPopForm::DeleteClick()
{
    if (Query->IsEmpty())
        return;
    Query->DeleteRecord();
}

void TQXAppPopForm::SaveClick()
{
    // The focus leaves the edit controls before the save runs. Without a record being edited, the
    // save does nothing.
    Panel2->setFocus();
    if (Query->IsEditing())
        Query->SaveRecord();
}

void TQXAppPopForm::CancelClick()
{
    Query->CancelRecord();
}

void TQXAppPopForm::OkClick()
{
    if (Query->IsEmpty()) {
        // With no row to pick, the dialog shows the message and stays open.
        ShowInfo("必须选择一个记录", this);
        return;
    }
    accept();
}

void TQXAppPopForm::CloseClick()
{
    // reject() ends in done(), so the close check applies here too.
    reject();
}

bool TQXAppPopForm::CanClose()
{
    return QXChild->CloseQuery();
}

void TQXAppPopForm::done(int result)
{
    // The check runs only while the window is visible. A dialog that is already hidden is finished
    // without asking CloseQuery.
    if (isVisible() && !CanClose())
        return;
    TQXDialog::done(result);
}
