/*
 * Keeps a screen's edits and labels by column and wires the combo edits' buttons and Enter key to
 * pickers. Each widget is named from its column and found again by a linear search over weak
 * pointers. Every picker here writes its value only after a confirmed choice or a non-empty date,
 * then moves the focus to the `next` column. Button and Enter pickers fire only while the query is
 * adding or editing a record.
 */
#include "FieldControls.h"

#include "ControlTag.h"
#include "QXDBComboEdit.h"
#include "PickDate.h"
#include "QXQuery.h"
#include "SelectEditForm.h"
#include "SelectTreeForm.h"
#include "Session.h"

#include <QLabel>

void TFieldControls::Add(const QString& column, QWidget* control)
{
    // The object name is the only key, so a second Add for the same column keeps both controls,
    // and Control returns the first one still alive.
    control->setObjectName("edit_" + column);
    controls_ << control;
}

QWidget* TFieldControls::Control(const QString& column) const
{
    const QString name = "edit_" + column;
    // An entry turns null once its widget is destroyed; it is skipped here, not removed.
    for (const QPointer<QWidget>& control : controls_) {
        if (control && control->objectName() == name)
            return control;
    }
    return nullptr;
}

void TFieldControls::AddLabel(const QString& column, QLabel* label)
{
    label->setObjectName("label_" + column);
    labels_ << label;
}

QLabel* TFieldControls::Label(const QString& column) const
{
    const QString name = "label_" + column;
    for (const QPointer<QLabel>& label : labels_) {
        if (label && label->objectName() == name)
            return label;
    }
    return nullptr;
}

void TFieldControls::Focus(const QString& column) const
{
    // A missing or hidden edit leaves the focus where it is, so `next` may name a column the
    // screen does not show.
    if (QWidget* control = Control(column); control && control->isVisible())
        control->setFocus();
}

void TFieldControls::ConnectPicker(const QString& column, const TQXQuery& query, const std::function<void()>& pick,
                                   bool onEmptyEnter) const
{
    // Only combo edits have a button, so a column with any other control, or none, gets no picker.
    auto* edit = qobject_cast<TQXDBComboEdit*>(Control(column));
    if (!edit)
        return;
    // The query is held weakly, so the stored handlers do nothing once it is destroyed.
    const QPointer<const TQXQuery> data(&query);
    edit->OnButtonClick = [data, pick] {
        if (data && data->IsEditing())
            pick();
    };
    if (!onEmptyEnter)
        return;
    // This replaces any earlier OnSelect. Setting `handled` keeps the focus in the edit, so Enter
    // on an empty field opens the picker, and Enter on filled text moves on as usual.
    edit->OnSelect = [data, edit, pick](bool& handled) {
        if (data && data->IsEditing() && edit->text().isEmpty()) {
            pick();
            handled = true;
        }
    };
}

void TFieldControls::WritePicked(const QString& column, const QString& value, const QString& next) const
{
    // Outside an edit the write is refused and returns false, but the focus still moves to `next`.
    if (auto* edit = qobject_cast<TQXDBComboEdit*>(Control(column)))
        edit->SetFieldValue(value);
    Focus(next);
}

void TFieldControls::PickLookup(QWidget* owner, const QString& column, const QString& caption, const QString& table,
                                const QString& next) const
{
    TSelectEditForm editor(owner);
    editor.SetLookupTable(column, caption, table);
    if (editor.RunModal() == QDialog::Accepted)
        WritePicked(column, editor.Value(), next);
}

void TFieldControls::PickLookupContaining(QWidget* owner, const QString& column, const QString& caption,
                                          const QString& table, const QString& next) const
{
    TSelectEditForm editor(owner);
    editor.SetLookupTable(column, caption, table);
    // The edit's current text is given to the list before the dialog opens, so the list first
    // shows only the values that contain it.
    if (auto* edit = qobject_cast<TQXDBComboEdit*>(Control(column)))
        editor.ListContaining(edit->text());
    if (editor.RunModal() == QDialog::Accepted)
        WritePicked(column, editor.Value(), next);
}

void TFieldControls::PickDay(const TQXQuery& query, const QString& column, const QString& next) const
{
    // When the field is empty, the picker starts at the working date. An empty result writes
    // nothing and leaves the focus alone.
    const QString day = PickDate(query.FieldText(column), WorkDate);
    if (!day.isEmpty())
        WritePicked(column, day, next);
}

void TFieldControls::MarkProgramNumber(QLabel* label, QWidget* edit)
{
    label->setStyleSheet("color: blue;");
    edit->setStyleSheet("color: blue;");
    // With NoFocus the edit can be neither tabbed nor clicked into.
    SetTag(edit, tagNeverTyped);
    edit->setFocusPolicy(Qt::NoFocus);
}

void TFieldControls::PickNode(TSelectTreeForm& picker, TQXQuery& query, const QString& idColumn,
                              const QString& nameColumn, const QString& next) const
{
    if (picker.ShowModal() != QDialog::Accepted)
        return;
    // Both values go straight into the query rather than through an edit, so columns without an
    // edit on the panel are filled too.
    query.SetFieldText(idColumn, picker.SelectedId);
    query.SetFieldText(nameColumn, picker.SelectedName);
    Focus(next);
}

void TFieldControls::ConnectLookup(QWidget* owner, const TQXQuery& query, const QString& column,
                                   const QString& caption, const QString& table, const QString& next) const
{
    // The handler captures `this`, so this object must outlive the combo edit's button handler.
    ConnectPicker(column, query, [this, owner, column, caption, table, next] {
        PickLookup(owner, column, caption, table, next);
    }, true);
}
