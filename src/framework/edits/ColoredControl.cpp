/*
 * Each setter stores the value in the look and repaints at once, so the change shows without
 * waiting for a focus change.
 */
#include "ColoredControl.h"

void TColoredControl::SetColor(const QColor& color)
{
    look_.Color = color;
    ApplyLook();
}

void TColoredControl::SetColorOnFocus(const QColor& color)
{
    look_.ColorOnFocus = color;
    ApplyLook();
}

void TColoredControl::SetFocusColorChange(bool change)
{
    look_.FocusColorChange = change;
    ApplyLook();
}
