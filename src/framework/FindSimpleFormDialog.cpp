/*
 * Wraps one TQXFindSimpleForm, owned for the object's lifetime, for a single find condition.
 * Execute copies the public settings onto the form just before each modal run. Unlike the
 * multi-condition dialog, new rules keep the boxes' content, the font follows Language, and the
 * start field and relation are only applied while no field is chosen.
 */
#include "FindSimpleFormDialog.h"

#include "QXComboBox.h"
#include "QXFindSimpleForm.h"
#include "QXSetForm.h"

#include <QPushButton>

TFindSimpleFormDialog::TFindSimpleFormDialog(QObject* parent)
    : QObject(parent), form_(std::make_unique<TQXFindSimpleForm>())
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
    form.PopupWindow = PopupWindow;
    form.SelectSQL = SelectSQL;
    form.CalendarColor = Color;
    form.SetBoxColors(Color, ColorOnFocus);
    // "BIG5" gives 11 points and any other value gives 9; the family list is a fallback order for
    // CJK fonts.
    form.setFont(QFont(QStringList{"WenQuanYi Micro Hei", "Noto Sans CJK SC"}, Language == "BIG5" ? 11 : 9));
    TQXSetForm::ApplyInputMethod(&form, ImeName);
    form.RefillIfMarked();
    // The choice of an earlier showing stays.
    if (form.ComboBox1->currentIndex() < 0) {
        if (FieldIndex != -1)
            form.SelectField(FieldIndex);
        if (ConnectionIndex != -1)
            form.SelectRelation(ConnectionIndex);
    }
    form.setWindowTitle(Caption + "查找窗口");
    form.AllDataButton->setVisible(!AllDataSql.isEmpty());
    return form.RunModal() == QDialog::Accepted;
}

TFindCondition TFindSimpleFormDialog::Condition() const
{
    if (form_->AllData())
        return {};
    // The condition comes straight from the form rather than from a builder.
    return form_->Condition();
}

bool TFindSimpleFormDialog::AllData() const
{
    return form_->AllData();
}
