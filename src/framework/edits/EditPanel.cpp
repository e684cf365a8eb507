/*
 * Builds a grid of labelled, field-bound edits from a list of edit descriptions. MakeEdit picks
 * the control by kind: the caller's factory for own edits, a combo box of fixed values, a combo
 * edit for picked values and dates, or a line edit for the rest. Build places each control beside
 * its label, two grid columns per place, and registers both with the field set. A non-zero offset
 * is added to each control's tag after the control is made.
 */
#include "EditPanel.h"

#include "ControlTag.h"
#include "FieldControls.h"
#include "QXDBComboBox.h"
#include "QXDBComboEdit.h"
#include "QXDBEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

const int AmountLength = 12;

void Colour(QWidget* widget, const QString& colour)
{
    if (!colour.isEmpty())
        widget->setStyleSheet("color: " + colour + ";");
}

} // namespace

QWidget* TEditPanel::MakeEdit(QWidget* parent, TQXDataSource* source, const TFieldEdit& edit,
                              const TMakeOwn& makeOwn)
{
    if (edit.Kind == TEditKind::Own)
        return makeOwn(parent, edit);
    if (edit.Kind == TEditKind::Choice) {
        auto* choice = new TQXDBComboBox(parent);
        choice->addItems(edit.Values);
        choice->Bind(source, edit.Column);
        return choice;
    }
    if (edit.Kind == TEditKind::Picked || edit.Kind == TEditKind::Date) {
        auto* picker = new TQXDBComboEdit(parent);
        picker->Bind(source, edit.Column);
        if (edit.Kind == TEditKind::Date)
            picker->SetEditType(TEditType::etDate);
        if (edit.NeverTyped)
            SetTag(picker, tagNeverTyped);
        return picker;
    }
    // Read-only and never-typed line edits are tagged never-typed and take no focus.
    const bool readOnly = edit.Kind == TEditKind::ReadOnly || edit.NeverTyped;
    TQXDBEdit* text = TQXDBEdit::ForField(parent, source, edit.Column, readOnly ? tagNeverTyped : tagNone);
    // Read-only edits count as amounts: float typing and a 12-character limit, which a positive
    // MaxLength then overrides.
    const bool amount = edit.Kind == TEditKind::Number || edit.Kind == TEditKind::ReadOnly;
    if (amount) {
        text->SetEditType(TEditType::etFloat);
        text->setMaxLength(AmountLength);
    }
    if (edit.MaxLength > 0)
        text->setMaxLength(edit.MaxLength);
    if (readOnly)
        text->setFocusPolicy(Qt::NoFocus);
    return text;
}

QWidget* TEditPanel::Build(QWidget* parent, TQXDataSource* source, const QList<TFieldEdit>& edits,
                           TFieldControls& fields, const TMakeOwn& makeOwn, int tagOffset)
{
    auto* panel = new QWidget(parent);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* cell = nullptr;
    for (const TFieldEdit& edit : edits) {
        QWidget* control = MakeEdit(panel, source, edit, makeOwn);
        Colour(control, edit.Colour);
        if (tagOffset != 0)
            SetTag(control, TagOf(control) + tagOffset);
        fields.Add(edit.Column, control);
        // An edit with no caption joins the previous cell with stretch 1 against the first
        // control's 2 and shares its label. The first edit in the list always gets a label, even
        // with an empty caption.
        if (edit.Caption.isEmpty() && cell) {
            cell->addWidget(control, 1);
            continue;
        }
        auto* label = new QLabel(edit.Caption, panel);
        Colour(label, edit.Colour);
        fields.AddLabel(edit.Column, label);
        // Place p uses column 2p for the label and 2p+1 for the control; for example, place 1
        // takes columns 2 and 3.
        grid->addWidget(label, edit.Row, edit.Place * 2);
        cell = new QHBoxLayout;
        cell->addWidget(control, 2);
        grid->addLayout(cell, edit.Row, edit.Place * 2 + 1, 1, edit.Span);
    }
    return panel;
}
