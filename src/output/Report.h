#pragma once

#include "PreparedPage.h"
#include "ReportColumn.h"
#include "ReportHeaderLine.h"
#include "ReportPicture.h"
#include "ReportSummaryCell.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;
class QPainter;
class QRectF;
class TQXQuery;
class TRecordModel;
class TRowView;

// A banded report: a screen describes it (header lines, the columns of its
// ruled table, the summary band, the minimum number of detail lines) and the
// report lays out its pages from a data set and draws them.
//
// Every page shows the header lines in their order (the title and other
// first-page lines only on the first page), the table's caption row, its
// detail lines and the page footer ("共 N 页 第 n 页" on the left, "打印日期:"
// and the date on the right); the last page also shows the summary band
// under the last detail line.
//
// Detail lines follow two page rules:
// - while the page's line count is below the minimum (SetMinDetailLines),
//   empty ruled lines follow the last record; with IsSummany the last of
//   them (one per line of the summary band) are left out, so the summary
//   band takes their place;
// - an empty data set gives no detail lines at all.
// Empty lines never start a new page: they stop where the page (with the
// summary band, if any) is full.
class TReport : public QObject
{
    Q_OBJECT

public:
    explicit TReport(QObject* parent = nullptr);

    // The component name; the key of the report's stored page margins.
    QString Name;
    QString ReportTitle;
    // Paper, orientation and margins in millimetres. A4 portrait with 10 mm
    // margins unless the screen says otherwise.
    QPageLayout Page;

    // Points.
    double TitleFontSize = 16;
    double FontSize = 9;
    // Millimetres of one detail line; a line with a wrapped text grows to
    // hold it.
    double LineHeight = 6;

    // The page header above the table, from the top. The title alone at
    // first; a screen adds lines after it or lists them all in its own order.
    QList<TReportHeaderLine> HeaderLines{TReportHeaderLine::Title()};
    QList<TReportColumn> Columns;
    // The cells of the summary band; its lines are the rows the cells name.
    QList<TSummaryCell> Summary;
    // Fields added up over the printed records besides those the summary
    // cells show (read them with Total).
    QStringList TotalFields;
    // The report ends with a summary band: the padding leaves it one line.
    bool IsSummany = false;
    // Printed after the table and its summary band; none unless given.
    TReportPicture Picture;
    // The left page footer; {pages} is the page count, {page} the page number.
    QString PageFooter = "共 {pages} 页 第 {page} 页";

    // The records, read from the first in the data set's working copy
    // without moving its current record from row to row; preparing leaves
    // the data set at its end, as printing a report does.
    QPointer<TQXQuery> DataSet;

    // Called at the start of every page with its number (1, 2, ...), before
    // anything of the page is laid out. Screens set the page's minimum
    // number of detail lines here.
    std::function<void(TReport& report, int page)> OnStartPage;

    // The text and the size in points a header line is printed with.
    QString HeaderText(const TReportHeaderLine& line) const;
    double HeaderFontSize(const TReportHeaderLine& line) const;

    // The minimum number of detail lines of the current page (0 = none);
    // restarts the page's line count.
    void SetMinDetailLines(int lines);

    // Lays out every page; returns the page count, which the footers show.
    int Prepare();
    int PageCount() const { return static_cast<int>(pages_.size()); }
    bool IsPrepared() const { return !pages_.isEmpty(); }
    // The page layout the pages were prepared with.
    QPageLayout PreparedPage() const { return preparedLayout_; }

    // Draws page `index` (0-based) into `pageRect`, which stands for the
    // whole sheet of paper on the painter's device.
    void PaintPage(int index, QPainter& painter, const QRectF& pageRect) const;
    // Prints every page (or the page range a printer was given), preparing
    // the report first when it has not been prepared.
    bool PrintTo(QPagedPaintDevice& device);
    bool SaveAsPdf(const QString& path);

    // The laid-out pages, as the preview and tests see them.
    int DetailLinesOnPage(int index) const;
    bool DetailLineHasData(int index, int line) const;
    QString CellText(int index, int line, int column) const;
    double CellFontSize(int index, int line, int column) const;
    // The texts of the header lines a page shows, from the top.
    QStringList HeaderTextsOnPage(int index) const;
    bool HasSummaryOnPage(int index) const;
    bool HasPictureOnPage(int index) const;
    bool ShowsTableOnPage(int index) const;
    QString SummaryText(int cell) const;
    QString FooterText(int index) const;
    QString PrintDateText() const;
    const TPreparedPage& PreparedPageAt(int index) const { return pages_[index]; }
    // The picture as it was when the pages were prepared.
    const TReportPicture& PreparedPicture() const { return preparedPicture_; }

    // The total of a field over the records printed so far; 0 for a field
    // that is not added up.
    double Total(const QString& field) const { return totals_.value(field); }

private:
    void StartPage();
    double PageBottomUsed() const;
    bool Fits(double height) const;
    void PlaceLine(TPreparedLine line);
    void LayOutDetails(const TRecordModel& rows);
    bool ContinuesAfterLine(bool atEnd) const;
    TPreparedLine RecordLine(const TRowView& record, int number) const;
    TPreparedLine EmptyLine() const;
    TPreparedCell RecordCell(const TReportColumn& column, const TRowView& record, int number) const;
    double HeightFor(const TPreparedCell& cell) const;
    void AddToTotals(const TRowView& record);
    QStringList FieldsAddedUp() const;
    void LayOutSummary();
    int SummaryLines() const;
    void LayOutPicture();
    double SummaryHeight() const;

    QList<TPreparedPage> pages_;
    TReportPicture preparedPicture_;
    QPageLayout preparedLayout_;
    QStringList summaryTexts_;
    QString printDate_;
    QHash<QString, double> totals_;
    int minDetailLines_ = 0;
    int pageLineCount_ = 0;
    double firstDetailTop_ = 0; // the first page may have a taller header
    double detailTop_ = 0;      // of the page being laid out
    double laterDetailTop_ = 0;
    double laterCaptionTop_ = 0; // where a page without a table starts its picture
    double detailLimit_ = 0;
};
