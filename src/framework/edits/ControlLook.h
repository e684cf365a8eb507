#pragma once

#include <QColor>

class QWidget;

// The background colours of an edit control: its own colour, and the focus
// colour while it has the focus (when FocusColorChange is on).
class TControlLook
{
public:
    QColor Color;
    QColor ColorOnFocus;
    bool FocusColorChange = true;

    // Paints the widget's background for its current focus.
    void Apply(QWidget* widget) const;
};
