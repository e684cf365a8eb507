/*
 * Maps function keys to buttons; Press looks up the key and clicks its button when allowed.
 */
#include "FunctionKeys.h"

#include <QKeyEvent>

TFunctionKeys::TFunctionKeys(std::initializer_list<std::pair<int, QAbstractButton*>> keys)
{
    for (const auto& [key, button] : keys)
        Set(key, button);
}

void TFunctionKeys::Set(int key, QAbstractButton* button)
{
    buttons_.insert(key, button);
}

bool TFunctionKeys::Press(const QKeyEvent& key, const QWidget* window) const
{
    if (key.modifiers() != Qt::NoModifier)
        return false;
    const auto found = buttons_.constFind(key.key());
    // A destroyed button leaves a null QPointer, and the key then counts as unmapped.
    if (found == buttons_.constEnd() || !*found)
        return false;
    QAbstractButton* button = *found;
    if (button->isEnabled() && (button->isVisibleTo(window) || actWhenHidden_.contains(key.key())))
        button->click();
    // A mapped key counts as used even when its button is disabled or hidden.
    return true;
}
