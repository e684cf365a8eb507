/*
 * Edits and chooses the money names that belong to one money category. The constructor lays out
 * the label and edit, binds the edit to the MONEY_NAME field and loads the table's field and check
 * rules. FormShow then reopens the query filtered by the category stored through SetMoneyType, so
 * SetMoneyType must be called before the dialog is shown. New rows are stamped with that category,
 * and Enter outside an edit chooses the current name.
 */
#include "SelectMoneyNameForm.h"

#include "MoneyNameRecords.h"

#include "QXDBEdit.h"
#include "QXDataSource.h"
#include "QXQuery.h"
#include "StampFields.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

TSelectMoneyNameForm::TSelectMoneyNameForm(QWidget* parent)
    : TValueListForm(parent), Label1(new QLabel("帐款名称", Panel3)), MoneyNameEdit(new TQXDBEdit(Panel3))
{
    setObjectName("SelectMoneyNameForm");
    setWindowTitle("帐款名称编辑选择窗口");
    MoneyNameEdit->setObjectName("MoneyNameEdit");
    auto* input = new QHBoxLayout;
    input->addWidget(Label1);
    input->addWidget(MoneyNameEdit, 1);
    EditLayout()->addLayout(input);

    button_add->setText("增加[F5]");
    ArrangeButtons({button_add, button_edit, button_delete, button_save, button_cancel, button_Ok, button_close});
    SetValueEdit(MoneyNameEdit, "MONEY_NAME");
    // ActiveControl holds the edit's object name, which is why that name is set before this line.
    Query->ActiveControl = MoneyNameEdit->objectName();
    SetRules();
}

TSelectMoneyNameForm::~TSelectMoneyNameForm()
{
    Query->CloseData();
}

void TSelectMoneyNameForm::SetRules()
{
    Query->SetTableName(TMoneyNameRecords::Table);
    Query->UpdateSql = TMoneyNameRecords::UpdateSql();
    FieldsData = TMoneyNameRecords::FieldRules();
    Query->SetFieldRules(FieldsData);
    TCheckDataArray checks = TMoneyNameRecords::CheckRules();
    // The first check rule is tied to the name edit, so a failed check points at that control.
    checks[0].Control = MoneyNameEdit;
    Query->SetCheckRules(checks);
}

QString TSelectMoneyNameForm::MoneyName() const
{
    return Query->FieldText("MONEY_NAME");
}

void TSelectMoneyNameForm::FormShow()
{
    TValueListForm::FormShow();
    // The query is closed and reopened on every show, so a category changed since the last use
    // takes effect.
    Query->CloseData();
    Query->SetSqlText("SELECT * FROM  " + TMoneyNameRecords::Table + " WHERE MONEY_TYPE_ID = :MONEY_TYPE_ID");
    Query->Params = {{"MONEY_TYPE_ID", moneyTypeId_}};
    Query->OpenData();
}

void TSelectMoneyNameForm::AddClick()
{
    TValueListForm::AddClick();
    // The category is stamped only when the base really entered Insert, so the new row belongs to
    // the list being shown.
    if (Query->State() == TQXQuery::Insert)
        Query->SetFieldText("MONEY_TYPE_ID", moneyTypeId_);
}

void TSelectMoneyNameForm::EditClick()
{
    TValueListForm::EditClick();
    if (Query->IsEditing())
        MoneyNameEdit->setFocus();
}

// Enter outside an edit chooses the current name, as 确定 does (on a
// button it presses the button).
bool TSelectMoneyNameForm::PreviewKey(QKeyEvent& key, QWidget* target)
{
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    const bool onButton = qobject_cast<QAbstractButton*>(target) != nullptr;
    if (enter && key.modifiers() == Qt::NoModifier && !Query->IsEditing() && !onButton) {
        if (button_Ok->isEnabled())
            OkClick();
        // Enter is consumed even when 确定 is disabled, so it never reaches the base form.
        return true;
    }
    return TValueListForm::PreviewKey(key, target);
}
