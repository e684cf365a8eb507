/*
 * Builds bar chart data from the rows of an open data set, keeping at most MaxBars bars but
 * counting every row. FromRows records that count in GroupCount, and Note compares it with the
 * number of bars kept.
 */
#include "BarChart.h"

#include "QXQuery.h"
#include "RecordModel.h"

QString TBarChart::Note() const
{
    // When every group has its bar, there is no note. For example, 12 groups and 12 bars give an
    // empty text.
    if (GroupCount <= Bars.size())
        return {};
    return QString("前 %1 组（按当前排序），共 %2 组").arg(Bars.size()).arg(GroupCount);
}

TBarChart TBarChart::FromRows(const TQXQuery& rows, const QString& labelField, const QString& valueField,
                              const QString& title)
{
    TBarChart chart;
    chart.Title = title;
    if (!rows.IsOpen())
        return chart;
    const TRecordModel& model = *rows.Model();
    const int label = model.FieldIndex(labelField);
    const int value = model.FieldIndex(valueField);
    chart.GroupCount = model.RowCount();
    // For example, 500 rows give 30 bars and a GroupCount of 500. A field that is not found has a
    // negative index, so every label is empty or every amount is 0.
    const int shown = qMin(chart.GroupCount, MaxBars);
    for (int row = 0; row < shown; ++row) {
        const QString name = label >= 0 ? model.Value(row, label).toString().trimmed() : QString();
        chart.Bars.append({name, value >= 0 ? model.Value(row, value).toDouble() : 0.0});
    }
    return chart;
}
