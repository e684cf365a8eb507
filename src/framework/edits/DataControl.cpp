/*
 * Helpers for control tags, which are stored as the widget's "Tag" property, for telling which
 * tags still take the field focus, and for reading the text any control shows.
 */
#include "DataControl.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>
#include <QWidget>

int TagOf(const QWidget* widget)
{
    // A missing widget or an unset property reads as 0.
    return widget ? widget->property("Tag").toInt() : 0;
}

void SetTag(QWidget* widget, int tag)
{
    widget->setProperty("Tag", tag);
}

bool TagTakesFieldFocus(int tag)
{
    return tag == tagNone || tag == tagNeverTyped || tag == tagDetailOffset + tagNone
           || tag == tagDetailOffset + tagNeverTyped;
}

QString ShownText(QWidget* widget)
{
    if (!widget)
        return {};
    // Data controls are checked first, so their DisplayText wins over the Qt class they derive
    // from.
    if (auto* control = dynamic_cast<TDataControl*>(widget))
        return control->DisplayText();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        return memo->toPlainText();
    return {};
}
