#pragma once

#include "ControlTag.h"

#include <QString>

class QWidget;
class TQXQuery;

// What a data-bound control offers the data set it shows: which query and
// field it is bound to, its widget, the text it displays and how it takes
// the focus. The edit controls implement it.
class TDataControl
{
public:
    virtual ~TDataControl() = default;

    virtual TQXQuery* BoundQuery() const = 0;
    virtual QString BoundField() const = 0;
    virtual QWidget* ControlWidget() = 0;
    virtual QString DisplayText() const = 0;
    // Data edits, data combo boxes, combo edits and look-up combo boxes take
    // the focus for their field; lists and memos do not.
    virtual bool TakesFieldFocus() const { return true; }
};

// The text a control shows: its data-control text, or the text of a line
// edit, combo box or label.
QString ShownText(QWidget* widget);
