#pragma once

class QWidget;
class TQXQuery;

// What the four navigation buttons of the forms do to a data set: nothing on
// an empty data set, and prior and next tell (over `owner`) when there is no
// record further.
class TRecordNavigation
{
public:
    static void First(TQXQuery& query);
    static void Prior(TQXQuery& query, QWidget* owner);
    static void Next(TQXQuery& query, QWidget* owner);
    static void Last(TQXQuery& query);
};
