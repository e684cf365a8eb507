#pragma once

class QWidget;

// Moves the focus along a window's tab order the way Enter does in this
// program: to the next control that takes keys (an edit, a list, a box, a
// button), visible and enabled, never to a plain panel such as the tool bar,
// and past read-only fields while an editable one is left; after the last
// control it goes round to the first.
class TFocusChain
{
public:
    static void Move(QWidget* from, bool forward);
    // True for the controls the operator types into or chooses with.
    static bool TakesKeys(const QWidget* widget);
    static bool IsReadOnlyField(const QWidget* widget);
};
