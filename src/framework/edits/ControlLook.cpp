/*
 * Paints the Base role with the focus colour when the widget is focused, focus colouring is on and
 * that colour is set; otherwise it uses the plain colour. An unset colour leaves the palette
 * unchanged.
 */
#include "ControlLook.h"

#include <QWidget>

void TControlLook::Apply(QWidget* widget) const
{
    const bool focused = widget->hasFocus() && FocusColorChange && ColorOnFocus.isValid();
    const QColor background = focused ? ColorOnFocus : Color;
    if (!background.isValid())
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, background);
    widget->setPalette(palette);
}
