/*
 * Wraps one TQXFindForm that is owned for the whole lifetime of the object, so rules, relations
 * and the last condition carry over from one showing to the next. Execute copies the public
 * settings onto the form just before each modal run. Conditions, Wording and Condition read back
 * what the form's builder holds.
 */
#include "FindFormDialog.h"

#include "QXFindForm.h"
#include "QXSetForm.h"

#include <QPushButton>

TFindFormDialog::TFindFormDialog(QObject* parent) : QObject(parent), form_(std::make_unique<TQXFindForm>())
{
}

TFindFormDialog::~TFindFormDialog() = default;

void TFindFormDialog::SetFields(const TFieldsDataArray& rules)
{
    form_->SetRules(rules);
    // New rules also empty every box, so no old condition refers to fields that are gone.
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
    form.PopupWindow = PopupWindow;
    form.SelectSQL = SelectSQL;
    form.CalendarColor = Color;
    form.SetBoxColors(Color, ColorOnFocus);
    TQXSetForm::ApplyInputMethod(&form, ImeName);
    form.RefillIfMarked();
    // An index of -1 leaves the form's current choice as it is.
    if (FieldIndex != -1)
        form.SelectField(FieldIndex);
    if (ConnectionIndex != -1)
        form.SelectRelation(ConnectionIndex);
    form.setWindowTitle(Caption + "查找窗口");
    form.AllDataButton->setVisible(!AllDataSql.isEmpty());
    return form.RunModal() == QDialog::Accepted;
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
    // After 全部数据 the condition is empty, and the caller runs AllDataSql instead.
    if (form_->AllData())
        return {};
    return form_->Builder().Condition();
}
