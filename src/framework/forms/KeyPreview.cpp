#include "KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

TKeyPreview::TKeyPreview(QWidget* window, THandler handler)
    : QObject(window), window_(window), handler_(std::move(handler))
{
    qApp->installEventFilter(this);
}

TKeyPreview::~TKeyPreview()
{
    qApp->removeEventFilter(this);
}

bool TKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    QWidget* target = static_cast<QWidget*>(watched);
    // The window the watched widget lives in now: a pop-up form laid into a
    // modal frame for one run keeps its key handling.
    if (target->window() != window_->window())
        return false;
    return handler_(*static_cast<QKeyEvent*>(event), target);
}
