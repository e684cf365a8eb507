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

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Pop-up dialog for browsing and editing one query: edit fields go on the top panel, a grid lists
// the rows, and a row of function-key buttons sits at the bottom. The constructor creates the
// buttons through AddButton, maps F3 and F5 to F12 to them, and hands them to the data source so
// it can switch them with the record state. On the first showing, FormShow reads the screen rights
// and prepares the query and data source; button clicks then act on the query. Every way of
// closing passes through done, which asks QXChild's CloseQuery while the dialog is visible.
TQXAppPopForm::TQXAppPopForm(QWidget* parent)
    : TQXDialog(parent),
      Query(new TQXQuery(this)),
      DS(new TQXDataSource(this)),
      QXChild(new TQXChild(this)),
      Panel3(new QWidget(this)),
      Panel1000(new QWidget(this)),
      DBGrid(new TQXNDBGrid(Panel1000)),
      Panel2(new QWidget(this)),
      editLayout_(new QVBoxLayout(Panel3)),
      buttonLayout_(new QHBoxLayout(Panel2))
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QXChild->UseStandardValues();
    RefreshWorkDate();

    DS->LinkFormDataSet(*Query, true);
    DBGrid->setObjectName("DBGrid");
    DBGrid->SetFieldRules(&FieldsData);
    DBGrid->SetQuery(Query);

    Panel3->setObjectName("Panel3");
    Panel1000->setObjectName("Panel1000");
    Panel2->setObjectName("Panel2");
    editLayout_->setContentsMargins(4, 4, 4, 0);
    auto* listLayout = new QVBoxLayout(Panel1000);
    listLayout->setContentsMargins(4, 4, 4, 4);
    listLayout->addWidget(DBGrid);
    buttonLayout_->setContentsMargins(4, 0, 4, 4);

    button_add = AddButton("button_add", "新增[F5]", &TQXAppPopForm::AddClick);
    button_edit = AddButton("button_edit", "编辑[F6]", &TQXAppPopForm::EditClick);
    button_delete = AddButton("button_delete", "删除[F7]", &TQXAppPopForm::DeleteClick);
    button_save = AddButton("button_save", "保存[F8]", &TQXAppPopForm::SaveClick);
    button_cancel = AddButton("button_cancel", "取消[F9]", &TQXAppPopForm::CancelClick);
    button_find = AddButton("button_find", "查找[F10]", &TQXAppPopForm::FindClick);
    Button_Print = AddButton("Button_Print", "打印[F11]", &TQXAppPopForm::PrintClick);
    button_Ok = AddButton("button_Ok", "确定[F3]", &TQXAppPopForm::OkClick);
    button_close = AddButton("button_close", "关闭[F12]", &TQXAppPopForm::CloseClick);
    // The key map is filled only after every button exists, because it stores the button pointers.
    keys_ = {{Qt::Key_F3, button_Ok},      {Qt::Key_F5, button_add},  {Qt::Key_F6, button_edit},
             {Qt::Key_F7, button_delete},  {Qt::Key_F8, button_save}, {Qt::Key_F9, button_cancel},
             {Qt::Key_F10, button_find},   {Qt::Key_F11, Button_Print}, {Qt::Key_F12, button_close}};
    // Save and cancel start disabled until an edit begins; the data source's StateChanged sets
    // them later.
    button_save->setEnabled(false);
    button_cancel->setEnabled(false);
    SetConfirmButton(button_Ok);
    SetCloseButton(button_close);

    DS->Button_Add = button_add;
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
    layout->addWidget(Panel3);
    layout->addWidget(Panel1000, 1);
    layout->addWidget(Panel2);

    // Height is fixed at 360, and the width may range from 553 to 598.
    setFixedHeight(360);
    setMinimumWidth(553);
    setMaximumWidth(598);
    resize(598, 360);
    TQXSetForm::ApplyInputMethod(this, SessionImeName);
}

QPushButton* TQXAppPopForm::AddButton(const QString& name, const QString& caption,
                                      void (TQXAppPopForm::*handler)())
{
    auto* button = new QPushButton(caption, Panel2);
    button->setObjectName(name);
    button->setAutoDefault(false);
    buttonLayout_->addWidget(button);
    // The handler is a member pointer called on this form, so the connection ends together with
    // the form.
    connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    return button;
}

// Each direct child button is taken out of the layout and hidden unless listed; the listed buttons
// are then added back in the given order, so the list sets both visibility and position.
void TQXAppPopForm::ArrangeButtons(const QList<QPushButton*>& order)
{
    for (QPushButton* button : Panel2->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        buttonLayout_->removeWidget(button);
        button->setVisible(order.contains(button));
    }
    for (QPushButton* button : order)
        buttonLayout_->addWidget(button);
}

// F3 and F5 … F12 press their button when it is enabled and visible.
bool TQXAppPopForm::PreviewKey(QKeyEvent& key, QWidget*)
{
    return keys_.Press(key, this);
}

void TQXAppPopForm::showEvent(QShowEvent* event)
{
    TQXDialog::showEvent(event);
    // Appearance and FormShow run only when QXChild->TakeFirstShow() returns true.
    if (!QXChild->TakeFirstShow())
        return;
    QXChild->ApplyAppearance();
    FormShow();
}

void TQXAppPopForm::ReadRights()
{
    // The Add right alone decides add, edit and delete; this form passes true where TQXBasePopForm
    // passes false.
    const TRightsRecord rights = QXChild->ScreenRights(ComposeName, ProgramName, true);
    editRight_ = rights.Add;
    printRight_ = rights.Print;
    checkRight_ = rights.Verify;
}

void TQXAppPopForm::FormShow()
{
    ReadRights();
    for (QPushButton* button : {button_add, button_edit, button_delete})
        button->setEnabled(editRight_);
    Button_Print->setEnabled(printRight_);
    TQXDForm::PrepareQuery(*Query);
    TQXDForm::PrepareDataSource(*DS, this, editRight_, printRight_, checkRight_);
    DS->StateChanged();
    // Focus goes to OK and then, if it can take focus, to the grid, so the grid wins whenever it
    // is usable.
    if (button_Ok->isEnabled() && button_Ok->isVisibleTo(this))
        button_Ok->setFocus();
    if (DBGrid->isEnabled() && DBGrid->isVisibleTo(this))
        DBGrid->setFocus();
}

void TQXAppPopForm::AddClick()
{
    // Adding needs an open query, while editing and deleting only need a non-empty one.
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
    // Focus is moved off the edit controls before the save is attempted.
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
    // The dialog can only be confirmed with a record in the query.
    if (Query->IsEmpty()) {
        ShowInfo("必须选择一个记录", this);
        return;
    }
    accept();
}

void TQXAppPopForm::CloseClick()
{
    reject();
}

bool TQXAppPopForm::CanClose()
{
    return QXChild->CloseQuery();
}

void TQXAppPopForm::done(int result)
{
    // A hidden dialog closes without asking; a visible one stays open when CanClose refuses.
    if (isVisible() && !CanClose())
        return;
    TQXDialog::done(result);
}
