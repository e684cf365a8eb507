#include "FindFormDialog.h"

#include "QXFindForm.h"
#include "QXSetForm.h"

TFindFormDialog::TFindFormDialog(QObject* parent) : TFindDialog(parent), form_(std::make_unique<TQXFindForm>())
{
}

TFindFormDialog::~TFindFormDialog() = default;

void TFindFormDialog::SetFields(const TFieldsDataArray& rules)
{
    form_->SetRules(rules);
    form_->ClearAll();
}

void TFindFormDialog::Clear()
{
    form_->ClearAll();
}

void TFindFormDialog::SetRelations(const TFindConnectNamearray& relations)
{
    form_->SetRelations(relations);
}

bool TFindFormDialog::Execute()
{
    TQXFindForm& form = *form_;
    HandOver(form);
    TQXSetForm::ApplyInputMethod(&form, ImeName);
    form.RefillIfMarked();
    ChooseStart(form);
    return Run(form);
}

QStringList TFindFormDialog::Conditions() const
{
    return form_->Builder().Pieces();
}

QString TFindFormDialog::Wording() const
{
    return form_->Builder().Wording();
}

bool TFindFormDialog::AllData() const
{
    return form_->AllData();
}

TFindCondition TFindFormDialog::Condition() const
{
    if (form_->AllData())
        return {};
    return form_->Builder().Condition();
}
