#pragma once

#include <QAbstractButton>
#include <QHash>
#include <QPointer>
#include <QSet>

class QKeyEvent;

// The function keys of a window and the buttons they press: a key acts only
// when its button is enabled and shown, and is then pressed for the window.
class TFunctionKeys
{
public:
    TFunctionKeys() = default;
    TFunctionKeys(std::initializer_list<std::pair<int, QAbstractButton*>> keys);

    void Set(int key, QAbstractButton* button);
    // The key acts even while its button is hidden (a screen that shows no
    // print button still prints with F11).
    void ActWhenHidden(int key) { actWhenHidden_.insert(key); }
    // True when the key (without modifiers) belongs to a button of the
    // window, pressed or not.
    bool Press(const QKeyEvent& key, const QWidget* window) const;

private:
    QHash<int, QPointer<QAbstractButton>> buttons_;
    QSet<int> actWhenHidden_;
};
