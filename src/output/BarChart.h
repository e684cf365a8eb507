#pragma once

#include <QList>
#include <QString>

class TQXQuery;

// One bar of a chart: the group's name under it and its amount.
struct TBarChartBar
{
    QString Label;
    double Value = 0;
};

// What a bar chart shows: one bar per group in the order of the rows it was
// read from. A long list shows its first MaxBars groups only, with a note
// that says so, so that the bars stay wide enough to read on screen and on
// paper alike.
struct TBarChart
{
    static constexpr int MaxBars = 30;

    QString Title;
    QList<TBarChartBar> Bars;
    int GroupCount = 0; // all groups, shown or not

    bool IsEmpty() const { return Bars.isEmpty(); }
    // "前 30 组（按当前排序），共 500 组" when groups were left out; empty otherwise.
    QString Note() const;

    // The bars of an open data set's rows, from its first row: the label from
    // `labelField`, the amount from `valueField` (a missing amount counts 0).
    static TBarChart FromRows(const TQXQuery& rows, const QString& labelField, const QString& valueField,
                              const QString& title);
};
