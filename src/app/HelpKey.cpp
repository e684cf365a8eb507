/*
 * Installs an application-wide event filter for the object's lifetime. An F1 key press on any
 * widget calls onHelp_ with that widget's top-level window and is consumed, while every other
 * event passes on.
 */
#include "HelpKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

THelpKey::THelpKey(std::function<void(QWidget* window)> onHelp, QObject* parent)
    : QObject(parent), onHelp_(std::move(onHelp))
{
    qApp->installEventFilter(this);
}

THelpKey::~THelpKey()
{
    qApp->removeEventFilter(this);
}

bool THelpKey::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget)
        return false;
    onHelp_(widget->window());
    return true;
}
