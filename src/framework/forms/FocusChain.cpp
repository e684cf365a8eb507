#include "FocusChain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

namespace {

bool Reachable(const QWidget* candidate, const QWidget* window)
{
    // A composite control's inner parts are reached through the control itself.
    return candidate->window() == window && candidate->isVisible() && candidate->isEnabled()
           && (candidate->focusPolicy() & Qt::TabFocus) && !candidate->focusProxy()
           && TFocusChain::TakesKeys(candidate);
}

QWidget* Step(QWidget* widget, bool forward)
{
    return forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
}

} // namespace

bool TFocusChain::TakesKeys(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
           || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QTextEdit*>(widget)
           || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractButton*>(widget)
           || qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QAbstractSlider*>(widget)
           || qobject_cast<const QTabBar*>(widget);
}

bool TFocusChain::IsReadOnlyField(const QWidget* widget)
{
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->isReadOnly();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return memo->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(widget))
        return text->isReadOnly();
    return false;
}

void TFocusChain::Move(QWidget* from, bool forward)
{
    if (!from)
        return;
    QWidget* window = from->window();
    // Moved by a key, as Tab does: the control shows its focus frame.
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    // While editing, read-only fields are passed by; in a window where every
    // field is read-only (a screen in browse state) the fields still follow
    // one another.
    const bool skipReadOnly = !IsReadOnlyField(from->focusProxy() ? from->focusProxy() : from);
    QWidget* fallback = nullptr;
    QWidget* candidate = from;
    for (int guard = 0; guard < 1000; ++guard) {
        candidate = Step(candidate, forward);
        if (!candidate || candidate == from)
            break;
        // The inner parts of the control being left (a combo box's edit) are
        // part of it, not the next control.
        if (!Reachable(candidate, window) || from->isAncestorOf(candidate) || candidate->isAncestorOf(from))
            continue;
        if (skipReadOnly && IsReadOnlyField(candidate)) {
            if (!fallback)
                fallback = candidate;
            continue;
        }
        candidate->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
    if (fallback)
        fallback->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
