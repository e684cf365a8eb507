#pragma once

#include "RecordRules.h"
#include "TreeTable.h"

#include <QList>
#include <QString>

// One amount column of a statistics screen: the data set field, its caption
// in the grid, the chart's choice and the export, and its caption in the
// printed report (a few carry a trailing blank there).
struct TStatisticsAmount
{
    QString Field;
    QString Caption;
    QString PrintCaption;
    bool Money = true; // printed as money text with two decimals; else as it stands
};

// One grouping: its radio button, the statement around the conditions, the
// name column that heads its rows and the key its sort orders use.
//
// The statement is Head + conditions + Tail; Head ends with "WHERE " or with
// a join condition and " AND ", which `HeadCut` says how to drop when there
// are no conditions.
struct TStatisticsGrouping
{
    QString RadioCaption;     // "按帐款类别统计"
    QString Head;
    QString HeadCut;          // "WHERE " or " AND "
    QString Tail;             // " GROUP BY A.WORK_TYPE_ID"
    QString Key;              // "A.WORK_TYPE_ID"
    QString FirstOrderCaption; // "按任务类别排序"
    QString NameField;        // "WORK_TYPE_NAME"
    QString NameCaption;      // "工作类别"
    QString IdField;          // hidden in the grid; empty when the name is the key
    int LedgerCells = 13;
};

// One sort order; "{K}" in its text stands for the grouping's key.
struct TStatisticsOrder
{
    QString Caption; // empty for the first order, whose caption the grouping gives
    QString Sql;
};

// What a statistics screen names: the tree that chooses the rows, the
// groupings, the amounts, the sort orders, the find and the report.
struct TStatisticsTerms
{
    QString FormName;   // the screen's object name, the key of its grid widths
    QString LayoutTable; // where the grids' column widths are kept
    TTree Tree = TTree::WorkTypes;
    QString RootCaption;  // "工作类别"
    QString TreeColumn;   // "A.WORK_TYPE_ID"
    QList<TStatisticsGrouping> Groupings; // three
    QList<TStatisticsAmount> Amounts;
    int ChartAmount = 0; // the amount the chart shows at first (index in Amounts)
    QList<TStatisticsOrder> Orders;       // four, five or six, the first one by the key
    QString FindCaption;
    TFieldsDataArray FindFields;
    QString FindNoNodeMessage;
    QString ReportTitle; // also the export's name

    // A field the find dialog offers, on the statistics' table under alias
    // "A" unless another alias (or none, for an expression) is given.
    static TFieldsData FindField(const QString& column, const QString& caption, const QString& findKind,
                                 const QString& dataType = "C", const QString& alias = "A")
    {
        return {.FieldName = column, .Caption = caption, .DataType = dataType, .Alias = alias,
                .FindKind = findKind};
    }
    // The find dialog's vehicle plate: the rows of the vehicles whose plate
    // meets the condition.
    static TFieldsData PlateFindField()
    {
        return FindField("A.CAR_RECORD_ID IN(SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_ID ", "车辆牌号", "LS",
                         "C", {});
    }
};
