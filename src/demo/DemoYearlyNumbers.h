#pragma once

#include <QDate>
#include <QString>

// Numbers as the yearly numbering rule "Y" gives them: the four digits of the
// year and a counter of `width` digits that starts again each year. Rows are
// numbered in the order they were made.
class TDemoYearlyNumbers
{
public:
    explicit TDemoYearlyNumbers(int width) : width_(width) {}

    QString Next(const QDate& day)
    {
        if (day.year() != year_) {
            year_ = day.year();
            counter_ = 0;
        }
        return QString::number(year_) + QString::number(++counter_).rightJustified(width_, '0');
    }

private:
    int width_;
    int year_ = 0;
    int counter_ = 0;
};
