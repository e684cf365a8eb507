#pragma once

#include "ControlLook.h"
#include "QXControl.h"

class QWidget;

// The colour side of an edit control, the same for all of them: its colour
// and focus colour, kept in a look that paints the widget's background. Each
// control still says how it is made read-only, and repaints in its focus
// events with ApplyLook.
class TColoredControl : public TQXControl
{
public:
    QWidget* Widget() override { return widget_; }
    void SetColor(const QColor& color) override;
    QColor Color() const override { return look_.Color; }
    void SetColorOnFocus(const QColor& color) override;
    QColor ColorOnFocus() const override { return look_.ColorOnFocus; }
    // Off: the focus colour is not painted (a box paints it for its edit).
    void SetFocusColorChange(bool change);
    bool FocusColorChange() const { return look_.FocusColorChange; }

protected:
    explicit TColoredControl(QWidget* widget) : widget_(widget) {}

    // Paints the background for the widget's current focus.
    void ApplyLook() const { look_.Apply(widget_); }

private:
    QWidget* widget_;
    TControlLook look_;
};
