#include "SelectMoneyNameForm.h"

#include "QXDBEdit.h"
#include "QXDataSource.h"
#include "QXQuery.h"
#include "StampFields.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

const QString Table = "QX_MONEY_NAME_TABLE";

} // namespace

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
    Query->ActiveControl = MoneyNameEdit->objectName();
    SetRules();
}

TSelectMoneyNameForm::~TSelectMoneyNameForm()
{
    Query->CloseData();
}

void TSelectMoneyNameForm::SetRules()
{
    Query->SetTableName(Table);
    Query->UpdateSql = TUpdateSql::ForTable(Table, QStringList{"MONEY_TYPE_ID", "MONEY_NAME"} + TStampFields::Columns(),
                                            {"MONEY_TYPE_ID", "MONEY_NAME"});
    FieldsData = {{.FieldName = "MONEY_TYPE_ID", .Caption = "MONEY_TYPE_ID", .DataType = "C", .Required = true,
                   .Shown = false},
                  {.FieldName = "MONEY_NAME", .Caption = "帐款名称", .Width = 30, .DataType = "C", .Required = true}};
    TStampFields::AddFieldRules(FieldsData);
    Query->SetFieldRules(FieldsData);

    TCheckData unique;
    unique.Fields = {{.FieldName = "MONEY_NAME", .Column = "MONEY_NAME", .DataType = "C"},
                     {.FieldName = "MONEY_TYPE_ID", .Column = "MONEY_TYPE_ID", .DataType = "C"}};
    unique.Message = "已有该帐款名称,帐款名称重复";
    unique.TriggerField = "MONEY_NAME";
    unique.Control = MoneyNameEdit;
    unique.SelectSql = "SELECT MONEY_NAME FROM " + Table + " WHERE ";
    unique.MustNotExist = true;
    Query->SetCheckRules({unique});
}

QString TSelectMoneyNameForm::MoneyName() const
{
    return Query->FieldText("MONEY_NAME");
}

void TSelectMoneyNameForm::FormShow()
{
    TValueListForm::FormShow();
    Query->CloseData();
    Query->SetSqlText("SELECT * FROM  " + Table + " WHERE MONEY_TYPE_ID = :MONEY_TYPE_ID");
    Query->Params = {{"MONEY_TYPE_ID", moneyTypeId_}};
    Query->OpenData();
}

void TSelectMoneyNameForm::AddClick()
{
    TValueListForm::AddClick();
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
        return true;
    }
    return TValueListForm::PreviewKey(key, target);
}
