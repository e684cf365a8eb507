/*
 * Runs one state reaction. Run derives browse or edit state from the data set and master, detail
 * or normal mode from the source's flags. It then enables either the browse buttons or the
 * save/cancel pairs and applies the rights. Next it visits every descendant widget on the form's
 * own window and maps each control's Tag for the mode. The Tag and the control's kind then decide
 * whether the control is enabled or read-only and which colours it takes from the source.
 */
#include "StateReaction.h"

#include "DataControl.h"
#include "LinkedGrid.h"
#include "QXComboBox.h"
#include "QXComboEdit.h"
#include "QXControl.h"
#include "QXDBComboBox.h"
#include "QXDBComboEdit.h"
#include "QXDBEdit.h"
#include "QXDBLookupComboBox.h"
#include "QXDBLookupListBox.h"
#include "QXDBMemo.h"
#include "QXDataSource.h"
#include "QXEdit.h"
#include "QXLComboEdit.h"
#include "QXQuery.h"

#include <QWidget>

namespace {

enum class TMode { Normal, Master, Detail };

// Run fills all three fields before any control is visited, so Colour may dereference Source.
struct TContext
{
    bool Browse = true;
    TMode Mode = TMode::Normal;
    const TQXDataSource* Source = nullptr;
};

void SetEnabled(const QList<QAbstractButton*>& buttons, bool enabled)
{
    for (QAbstractButton* button : buttons) {
        // Null entries are skipped, so a source may leave any of its buttons unset.
        if (button)
            button->setEnabled(enabled);
    }
}

void ReactButtons(TQXDataSource& source, bool browse)
{
    SetEnabled({source.ButtonAdd, source.ButtonNew, source.ButtonEdit, source.ButtonDelete, source.ButtonFind,
                source.ButtonCheck, source.ButtonPrint, source.ButtonOther, source.ButtonFirst, source.ButtonPrior,
                source.ButtonNext, source.ButtonLast, source.Button_Add, source.Button_New, source.Button_Edit,
                source.Button_Delete, source.Button_Find, source.Button_Print, source.Button_Check,
                source.Button_Prior, source.Button_Next, source.Button_First, source.Button_Last,
                source.Button_Close, source.SpeedButton1, source.SpeedButton2, source.SpeedButton3,
                source.SpeedButton4, source.SpeedButton5},
               browse);
    SetEnabled({source.ButtonSave, source.ButtonCancel, source.Button_Save, source.Button_Cancel}, !browse);
    // Rights are applied last, so nothing ApplyRights sets is overwritten by the enabling above.
    source.ApplyRights();
}

// The Tag a control plays: detail sources handle only Tags from the detail
// offset on (502 … 507 playing 2 … 7); master sources only Tags below it.
int EffectiveTag(int tag, TMode mode)
{
    if (mode == TMode::Detail)
        return tag >= tagDetailOffset ? tag - tagDetailOffset : -1;
    if (mode == TMode::Master)
        return tag < tagDetailOffset ? tag : -1;
    return tag;
}

void Colour(TQXControl& control, const TContext& context)
{
    // In browse state both the normal colour and the focus colour are BrowseColor, so focus shows
    // no change of colour.
    const QColor color = context.Browse ? context.Source->BrowseColor : context.Source->EditColor;
    control.SetColor(color);
    control.SetColorOnFocus(context.Browse ? context.Source->BrowseColor : context.Source->ColorOnFocus);
}

bool IsTextControl(QWidget* widget)
{
    return qobject_cast<TQXEdit*>(widget) || qobject_cast<TQXDBComboBox*>(widget) || qobject_cast<TQXDBMemo*>(widget);
}

bool IsButtonComboEdit(QWidget* widget)
{
    return (qobject_cast<TQXComboEdit*>(widget) && !qobject_cast<TQXLComboEdit*>(widget));
}

bool IsLookup(QWidget* widget)
{
    return qobject_cast<TQXDBLookupListBox*>(widget) || qobject_cast<TQXDBLookupComboBox*>(widget);
}

bool IsPlainComboBox(QWidget* widget)
{
    // dynamic_cast rules out combo boxes that are also data controls, leaving only the unbound
    // ones.
    return qobject_cast<TQXComboBox*>(widget) && !dynamic_cast<TDataControl*>(widget);
}

// The special Tags; true when the control is done with.
bool ReactSpecialTag(QWidget* widget, int tag, const TContext& context)
{
    // Master mode handles only the master-field and stamp Tags and the browse-only combo-edit
    // case; the other special Tags apply in normal and detail mode.
    const bool special = context.Mode != TMode::Master;
    if (special && tag == tagLockedWhileEditing) {
        widget->setEnabled(context.Browse);
        return true;
    }
    if (special && tag == tagUntouched)
        return true;
    // These Tags apply in every mode. A data edit becomes read-only and unfocusable; other widget
    // kinds are left as they are but still count as handled.
    if (tag == tagMasterField || tag == tagStamp) {
        if (auto* edit = qobject_cast<TQXDBEdit*>(widget)) {
            edit->SetReadOnly(true);
            edit->setFocusPolicy(Qt::NoFocus);
        }
        return true;
    }
    if (special && tag == tagBrowseOnly) {
        widget->setEnabled(context.Browse);
        return true;
    }
    // A browse-only combo edit on a master source is left entirely untouched.
    if (context.Mode == TMode::Master && tag == tagBrowseOnly && qobject_cast<TQXComboEdit*>(widget))
        return true;
    return false;
}

void ReactComboEditButton(TQXComboEdit* edit, int tag, bool browse)
{
    // The two browsing Tags enable the button only in browse state; every other Tag enables it
    // only while editing.
    if (tag == tagButtonWhileBrowsing || tag == tagReadOnlyButtonWhileBrowsing)
        edit->SetButtonEnabled(browse);
    else
        edit->SetButtonEnabled(!browse);
    // This Tag keeps the text read-only in both states, overriding the SetReadOnly the caller
    // applied just before.
    if (tag == tagReadOnlyButtonWhileBrowsing)
        edit->SetReadOnly(true);
}

void ReactControl(QWidget* widget, const TContext& context)
{
    const int tag = EffectiveTag(TagOf(widget), context.Mode);
    if (tag < 0)
        return;
    // Grids are handled before the special Tags, so those Tags never reach a grid. A grid is
    // disabled while editing unless its Tag allows use.
    if (dynamic_cast<TLinkedGrid*>(widget)) {
        if (tag != tagUsableWhileEditing)
            widget->setEnabled(context.Browse);
        return;
    }
    if (ReactSpecialTag(widget, tag, context))
        return;
    auto* control = dynamic_cast<TQXControl*>(widget);
    if (!control)
        return;
    if (IsTextControl(widget)) {
        control->SetReadOnly(context.Browse || tag == tagNeverTyped);
        if (IsButtonComboEdit(widget))
            ReactComboEditButton(static_cast<TQXComboEdit*>(widget), tag, context.Browse);
        else if (qobject_cast<TQXLComboEdit*>(widget) && tag == tagReadOnlyButtonWhileBrowsing)
            control->SetReadOnly(true);
        Colour(*control, context);
    } else if (IsLookup(widget)) {
        // For lookups tagNeverTyped and tagLookupAlwaysEditable keep the control editable even
        // while browsing; otherwise it is read-only only in browse state.
        control->SetReadOnly(context.Browse && tag != tagNeverTyped && tag != tagLookupAlwaysEditable);
        Colour(*control, context);
    } else if (IsPlainComboBox(widget)) {
        // An unbound combo box is enabled while browsing and disabled while editing, unless
        // tagNeverTyped keeps it enabled.
        widget->setEnabled(context.Browse || tag == tagNeverTyped);
        Colour(*control, context);
    }
}

} // namespace

void TStateReaction::Run(TQXDataSource& source, QWidget* form)
{
    const TQXQuery* query = source.DataSet();
    TContext context;
    // A source without a data set counts as browsing.
    context.Browse = !query || !query->IsEditing();
    // The detail flag wins when both flags are set.
    context.Mode = source.IS_DETAIL_CHANGE ? TMode::Detail : source.IS_MASTER_CHANGE ? TMode::Master : TMode::Normal;
    context.Source = &source;
    ReactButtons(source, context.Browse);
    // Without a form only the buttons and rights are updated.
    if (!form)
        return;
    // Only the form's own window: the pickers a screen keeps are windows of
    // their own, with their own data source.
    const QWidget* window = form->window();
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (widget->window() == window)
            ReactControl(widget, context);
    }
}
