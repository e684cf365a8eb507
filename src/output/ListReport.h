#pragma once

#include "ExportRequest.h"
#include "ReportColumn.h"
#include "ReportHeaderLine.h"
#include "ReportPicture.h"
#include "ReportSummaryCell.h"

#include <QList>
#include <QPageLayout>
#include <QStringList>

class QWidget;
class TPrevForm;
class TQXQuery;

// One cell of the totals row an export ends with, under the export column
// `Column` (0-based): a report total, a number shown with two decimals ("￥"
// before it when `Currency`), or a fixed text.
struct TExportTotal
{
    int Column = 0;
    QString TotalOf;
    bool Currency = false;
    QString Text;
};

// The printed list of a screen's rows, "RepMoney" unless named otherwise: A4
// landscape, the title and the company on top, one ruled line per row (at
// least 23 lines a page), totals added up while the lines print and shown in
// the summary band, and an optional picture after the table. The preview
// exports the same rows with a totals row under them.
class TListReport
{
public:
    QString Name = "RepMoney";
    QPageLayout::Orientation Orientation = QPageLayout::Landscape;
    int MinDetailLines = 23;
    // The page header; empty for the title and the company.
    QList<TReportHeaderLine> HeaderLines;
    TReportPicture Picture;
    QString Title; // also the export's report name
    QList<TReportColumn> Columns;
    QStringList TotalFields;
    QList<TSummaryCell> Summary;
    TExcelFieldArray ExportColumns;
    QList<TExportTotal> ExportTotals;

    // Prepares the report over `rows` and shows it in a new preview window
    // of `owner`.
    TPrevForm* Show(QWidget* owner, TQXQuery* rows) const;
};
