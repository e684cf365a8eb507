/*
 * Wraps one TQXFindSimpleForm that lives as long as the dialog, so rules, relations, the chosen
 * field and the typed value survive between Execute calls. SetFields and SetRelations only mark
 * the form; Execute refills it just before showing.
 */
#include "FindSimpleFormDialog.h"

#include "QXComboBox.h"
#include "QXFindSimpleForm.h"
#include "QXSetForm.h"

TFindSimpleFormDialog::TFindSimpleFormDialog(QObject* parent)
    : TFindDialog(parent), form_(std::make_unique<TQXFindSimpleForm>())
{
}

TFindSimpleFormDialog::~TFindSimpleFormDialog() = default;

void TFindSimpleFormDialog::SetFields(const TFieldsDataArray& rules)
{
    form_->SetRules(rules);
}

void TFindSimpleFormDialog::SetRelations(const TFindConnectNamearray& relations)
{
    form_->SetRelations(relations);
}

bool TFindSimpleFormDialog::Execute()
{
    TQXFindSimpleForm& form = *form_;
    HandOver(form);
    // Set on each showing, so a change of Language between showings takes effect.
    form.setFont(QFont(QStringList{"WenQuanYi Micro Hei", "Noto Sans CJK SC"}, Language == "BIG5" ? 11 : 9));
    TQXSetForm::ApplyInputMethod(&form, ImeName);
    form.RefillIfMarked();
    // The choice of an earlier showing stays.
    if (form.ComboBox1->currentIndex() < 0)
        ChooseStart(form);
    return Run(form);
}

TFindCondition TFindSimpleFormDialog::Condition() const
{
    // Empty after 全部数据, whatever the form would build.
    if (form_->AllData())
        return {};
    return form_->Condition();
}

bool TFindSimpleFormDialog::AllData() const
{
    return form_->AllData();
}
