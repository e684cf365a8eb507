/*
 * Builds one find window on first use and routes the screen's calls to it. Rules and relations
 * given before the window exists are kept and applied when Built makes it; those given later go
 * straight to the window. Execute hands over the settings before preselecting and running, and the
 * results are read from the window's builder.
 */
#include "FindFormDialog.h"

#include "QXFindForm.h"
#include "QXSetForm.h"

TFindFormDialog::TFindFormDialog(QObject* parent) : TFindDialog(parent) {}

TFindFormDialog::~TFindFormDialog() = default;

TQXFindForm& TFindFormDialog::Built() const
{
    // Until the window exists, only the kept rules and relations change.
    if (!form_) {
        form_ = std::make_unique<TQXFindForm>();
        form_->SetRules(rules_);
        if (relations_)
            form_->SetRelations(*relations_);
    }
    return *form_;
}

void TFindFormDialog::SetFields(const TFieldsDataArray& rules)
{
    rules_ = rules;
    if (form_) {
        form_->SetRules(rules);
        // New rules also empty the boxes and lines, since the kept lines were made from the old
        // rules.
        form_->ClearAll();
    }
}

void TFindFormDialog::Clear()
{
    if (form_)
        form_->ClearAll();
}

void TFindFormDialog::SetRelations(const TFindConnectNamearray& relations)
{
    relations_ = relations;
    if (form_)
        form_->SetRelations(relations);
}

bool TFindFormDialog::Execute()
{
    TQXFindForm& form = Built();
    HandOver(form);
    TQXSetForm::ApplyInputMethod(&form, ImeName);
    form.RefillIfMarked();
    ChooseStart(form);
    return Run(form);
}

QStringList TFindFormDialog::Conditions() const
{
    // Asking before any Execute builds the window, and the result has no lines.
    return Built().Builder().Pieces();
}

QString TFindFormDialog::Wording() const
{
    return Built().Builder().Wording();
}

bool TFindFormDialog::AllData() const
{
    return Built().AllData();
}

TFindCondition TFindFormDialog::Condition() const
{
    const TQXFindForm& form = Built();
    // After 全部数据 the condition is empty even though the lines are kept.
    if (form.AllData())
        return {};
    return form.Builder().Condition();
}
