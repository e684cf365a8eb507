#pragma once

#include <QString>

class QWidget;

// Types `text` into `widget` as a user would: Latin-1 text as key clicks,
// anything else as text committed by an input method.
void TypeText(QWidget* widget, const QString& text);
// Clears the widget's text, then types.
void ReplaceText(QWidget* widget, const QString& text);
