/*
 * Holds a form's layout values and walks a form's widgets to store an input-method name on its
 * text controls.
 */
#include "QXSetForm.h"

#include "DataControl.h"
#include "QXComboBox.h"
#include "QXDBLookupComboBox.h"
#include "QXDBLookupListBox.h"
#include "QXDBMemo.h"
#include "QXEdit.h"
#include "Session.h"

#include <QWidget>

TQXSetForm::TQXSetForm(QObject* parent) : QObject(parent), ScreenWidth(StartScreenWidth)
{
    setObjectName("QXSetForm");
}

void TQXSetForm::ApplyInputMethod(QWidget* form, const QString& imeName)
{
    // findChildren searches recursively, so controls inside nested panels are reached too.
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        if (TagOf(widget) == tagUntouched)
            continue;
        if (auto* edit = qobject_cast<TQXEdit*>(widget))
            edit->setProperty("ImeName", edit->EditType() == TEditType::etString ? imeName : QString());
        else if (auto* combo = qobject_cast<TQXComboBox*>(widget))
            combo->setProperty("ImeName", combo->EditType() == TEditType::etString ? imeName : QString());
        else if (qobject_cast<TQXDBMemo*>(widget) || qobject_cast<TQXDBLookupListBox*>(widget))
            widget->setProperty("ImeName", imeName);
    }
}
