#pragma once

#include <QString>

class QColor;
class QObject;
class TQXQuery;

// What a data set asks of the window whose controls show it: focusing the
// control the operator should type into next, colouring the active control,
// the text a rule's control shows, and pausing the state reaction while the
// data set changes records unchecked. The forms' data sources implement it
// for their window; the data set knows nothing of widgets.
class TDataSetForm
{
public:
    virtual ~TDataSetForm() = default;

    // Turns the state reaction of the data set's data source on or off.
    virtual void SetReactionActive(bool active) = 0;
    // Focuses the window's control called `name`, unless that control is
    // one the state reaction keeps out of editing (Tag 5).
    virtual void FocusNamedControl(const QString& name) = 0;
    // Gives the control called `name` the focus colour.
    virtual void PaintNamedControl(const QString& name, const QColor& color) = 0;
    // Focuses the first editable control bound to `field` of `query`; false
    // when there is none.
    virtual bool FocusFieldControl(const TQXQuery& query, const QString& field) = 0;
    // Focuses a control a rule names.
    virtual void FocusControl(QObject* control) = 0;
    // The text a control shows (a required field may be shown by a control
    // that is not bound to it).
    virtual QString ShownText(QObject* control) const = 0;
};
