#pragma once

#include <QColor>
#include <functional>

class QWidget;

// What the forms ask of every edit control of the framework: its colours
// (one while it has the focus, one otherwise) and whether it can be typed in.
class TQXControl
{
public:
    virtual ~TQXControl() = default;

    virtual QWidget* Widget() = 0;
    virtual void SetColor(const QColor& color) = 0;
    virtual QColor Color() const = 0;
    virtual void SetColorOnFocus(const QColor& color) = 0;
    virtual QColor ColorOnFocus() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    virtual bool IsReadOnly() const = 0;
};

// Raised when Enter is pressed in an edit or combo edit; a handler that sets
// `handled` keeps the focus where it is (screens open their pickers this way).
using TSelectEvent = std::function<void(bool& handled)>;
