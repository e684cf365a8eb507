#pragma once

#include <QAbstractButton>
#include <QHash>
#include <QPointer>

class QKeyEvent;

// The function keys of a window and the buttons they press: a key acts only
// when its button is enabled and shown, and is then pressed for the window.
class TFunctionKeys
{
public:
    TFunctionKeys() = default;
    TFunctionKeys(std::initializer_list<std::pair<int, QAbstractButton*>> keys);

    void Set(int key, QAbstractButton* button);
    // True when the key (without modifiers) belongs to a button of the
    // window, pressed or not.
    bool Press(const QKeyEvent& key, const QWidget* window) const;

private:
    QHash<int, QPointer<QAbstractButton>> buttons_;
};
