/*
 * Types text into a widget: Latin-1 text as simulated key clicks, anything else as one
 * input-method commit. The target is a combo box's line edit when the combo has one.
 */
#include "TestKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace {

bool IsLatin1(const QString& text)
{
    for (const QChar c : text) {
        // A single character above U+00FF, such as any Chinese character, sends the whole text
        // through the input-method path.
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

QWidget* Receiver(QWidget* widget)
{
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->lineEdit())
        return combo->lineEdit();
    return widget;
}

} // namespace

void TypeText(QWidget* widget, const QString& text)
{
    QWidget* target = Receiver(widget);
    target->setFocus();
    if (IsLatin1(text)) {
        QTest::keyClicks(target, text);
        return;
    }
    QInputMethodEvent commit;
    // The whole text arrives as one commit, with no key events.
    commit.setCommitString(text);
    QApplication::sendEvent(target, &commit);
}

void ReplaceText(QWidget* widget, const QString& text)
{
    QWidget* target = Receiver(widget);
    // Only a QLineEdit is cleared; other widgets receive the typed text on top of what they hold.
    if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->clear();
    TypeText(widget, text);
}
