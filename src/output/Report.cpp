/*
 * Lays out a report's rows into prepared pages and paints them. Prepare resets its state, copies
 * Page into the prepared layout and measures first and later pages with TReportGeometry. It then
 * places detail lines, padding lines, the summary band and the picture in that order, starting a
 * new page whenever the next item does not fit. Column totals are gathered while detail lines are
 * placed. Painting, printing, PDF saving and the per-page accessors all read what Prepare
 * produced, so a change to Page takes effect only at the next Prepare.
 */
#include "Report.h"

#include "Clock.h"
#include "MoneyRoutines.h"
#include "QXQuery.h"
#include "ReportFonts.h"
#include "ReportGeometry.h"
#include "ReportPainter.h"
#include "RowView.h"
#include "TextRoutines.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

// Room above and below the text of a detail line that wraps.
constexpr double CellPadding = 1.5;

QString PrintableText(QString text)
{
    // Windows line ends become single line breaks and trailing breaks are dropped, so HeightFor
    // counts only lines that show text.
    text.replace("\r\n", "\n");
    while (text.endsWith('\n'))
        text.chop(1);
    return text;
}

} // namespace

TReport::TReport(QObject* parent)
    : QObject(parent),
      Page(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)
{
}

void TReport::SetMinDetailLines(int lines)
{
    minDetailLines_ = qMax(0, lines);
    pageLineCount_ = 0;
}

int TReport::Prepare()
{
    pages_.clear();
    summaryTexts_.clear();
    // Every field that is added up starts at 0 before any row is added.
    totals_.clear();
    for (const QString& field : FieldsAddedUp())
        totals_.insert(field, 0);
    pageLineCount_ = 0;
    // Layout works on a copy of Page, so editing Page later does not change the prepared pages
    // until Prepare runs again.
    preparedLayout_ = Page;
    printDate_ = TClock::Today().toString("yyyy-MM-dd");

    const TReportGeometry firstPage(*this, preparedLayout_, true);
    const TReportGeometry laterPage(*this, preparedLayout_, false);
    firstDetailTop_ = firstPage.DetailTop;
    laterDetailTop_ = laterPage.DetailTop;
    laterCaptionTop_ = laterPage.CaptionTop;
    // The first page's detail limit bounds every page.
    detailLimit_ = firstPage.DetailLimit;

    StartPage();
    if (DataSet && DataSet->IsOpen() && !DataSet->IsEmpty()) {
        DataSet->FetchAll();
        LayOutDetails(*DataSet->Model());
        // One move, where walking the records would have left the data set.
        DataSet->Last();
    }
    LayOutSummary();
    LayOutPicture();
    return PageCount();
}

QString TReport::HeaderText(const TReportHeaderLine& line) const
{
    return line.Kind == TReportHeaderLine::TKind::Title ? ReportTitle : line.Text;
}

double TReport::HeaderFontSize(const TReportHeaderLine& line) const
{
    if (line.FontSize > 0)
        return line.FontSize;
    return line.Kind == TReportHeaderLine::TKind::Title ? TitleFontSize : FontSize;
}

void TReport::StartPage()
{
    pages_.append(TPreparedPage());
    // The first page starts its details at the top measured with first-page geometry; every later
    // page uses the later-page top.
    detailTop_ = PageCount() == 1 ? firstDetailTop_ : laterDetailTop_;
    if (OnStartPage)
        OnStartPage(*this, PageCount());
}

double TReport::PageBottomUsed() const
{
    const TPreparedPage& page = pages_.last();
    if (page.Details.isEmpty())
        return detailTop_;
    const TPreparedLine& last = page.Details.last();
    return last.Top + last.Height;
}

bool TReport::Fits(double height) const
{
    // A line taller than a whole page still goes on a page of its own.
    if (pages_.last().Details.isEmpty())
        return true;
    // The tolerance keeps rounding in summed millimetre heights from pushing a line that fits
    // exactly onto the next page.
    constexpr double Tolerance = 1e-6;
    return PageBottomUsed() + height <= detailLimit_ + Tolerance;
}

void TReport::PlaceLine(TPreparedLine line)
{
    line.Top = PageBottomUsed();
    pages_.last().Details.append(line);
}

void TReport::LayOutDetails(const TRecordModel& rows)
{
    const int count = rows.RowCount();
    int row = 0;
    for (;;) {
        const bool atEnd = row >= count;
        const TPreparedLine line = atEnd ? EmptyLine() : RecordLine(TRowView(rows, row), row + 1);
        // Once the records run out, each line is an empty padding line, placed only if it and the
        // summary band still fit on the current page.
        if (atEnd && !Fits(line.Height + SummaryHeight()))
            return; // empty lines never push the summary band or themselves onto a new page
        if (!Fits(line.Height))
            StartPage();
        PlaceLine(line);
        ++pageLineCount_;
        if (!atEnd) {
            AddToTotals(TRowView(rows, row));
            ++row;
        }
        // pageLineCount_ counts every line placed since Prepare, not per page, so padding tops up
        // the whole report towards minDetailLines_.
        if (!ContinuesAfterLine(row >= count))
            return;
    }
}

bool TReport::ContinuesAfterLine(bool atEnd) const
{
    if (!atEnd)
        return true;
    if (minDetailLines_ == 0 || pageLineCount_ >= minDetailLines_)
        return false;
    // The lines of the summary band are left to it.
    if (IsSummany && pageLineCount_ + SummaryLines() >= minDetailLines_)
        return false;
    return true;
}

TPreparedLine TReport::RecordLine(const TRowView& record, int number) const
{
    TPreparedLine line;
    line.HasData = true;
    line.Height = LineHeight;
    for (const TReportColumn& column : Columns) {
        const TPreparedCell cell = RecordCell(column, record, number);
        line.Height = qMax(line.Height, HeightFor(cell));
        line.Cells.append(cell);
    }
    return line;
}

TPreparedLine TReport::EmptyLine() const
{
    TPreparedLine line;
    line.Height = LineHeight;
    for (int column = 0; column < Columns.size(); ++column)
        line.Cells.append(TPreparedCell{QString(), FontSize});
    return line;
}

TPreparedCell TReport::RecordCell(const TReportColumn& column, const TRowView& record, int number) const
{
    QString text;
    if (column.Compute)
        text = column.Compute(record, number);
    else if (!column.FieldName.isEmpty())
        text = record.FieldText(column.FieldName);

    TPreparedCell cell;
    // A column switches to its small font when the text, measured by GbkLength, is longer than
    // SmallFontAbove; the choice is made before wrapping.
    const bool small = column.SmallFontAbove > 0 && GbkLength(text) > column.SmallFontAbove;
    cell.FontSize = small ? column.SmallFontSize : FontSize;
    if (column.WrapBytes > 0)
        text = WrapText(text, column.WrapBytes);
    cell.Text = PrintableText(text);
    return cell;
}

double TReport::HeightFor(const TPreparedCell& cell) const
{
    const int lines = static_cast<int>(cell.Text.count('\n')) + 1;
    // A three-line cell whose line height is 4 mm needs 3 × 4 + 1.5 = 13.5 mm; RecordLine keeps
    // the tallest cell, and never less than LineHeight.
    return lines * TReportFonts::LineHeightMm(cell.FontSize) + CellPadding;
}

void TReport::AddToTotals(const TRowView& record)
{
    for (auto total = totals_.begin(); total != totals_.end(); ++total)
        total.value() += MoneyToNumber(record.FieldText(total.key()));
}

QStringList TReport::FieldsAddedUp() const
{
    QStringList fields = TotalFields;
    for (const TSummaryCell& cell : Summary) {
        if (!cell.TotalOf.isEmpty())
            fields << cell.TotalOf;
    }
    // A field named both in TotalFields and in a summary cell is summed only once.
    fields.removeDuplicates();
    return fields;
}

void TReport::LayOutSummary()
{
    if (Summary.isEmpty())
        return;
    for (const TSummaryCell& cell : Summary) {
        // A summary cell's text comes from its Compute function first, else from the formatted
        // total of its TotalOf field, else from its fixed Text.
        if (cell.Compute)
            summaryTexts_ << cell.Compute(*this);
        else if (!cell.TotalOf.isEmpty())
            summaryTexts_ << NumberToMoney(2, false, Total(cell.TotalOf));
        else
            summaryTexts_ << cell.Text;
    }
    if (!Fits(SummaryHeight()))
        StartPage();
    TPreparedPage& page = pages_.last();
    page.HasSummary = true;
    // The summary band sits right below the last detail line, or on a new page when it does not
    // fit.
    page.SummaryTop = PageBottomUsed();
    page.SummaryHeight = SummaryHeight();
    page.SummaryLines = SummaryLines();
}

void TReport::LayOutPicture()
{
    preparedPicture_ = Picture;
    if (Picture.IsEmpty())
        return;
    constexpr double Gap = 5; // millimetres between the table and the picture
    const TPreparedPage& last = pages_.last();
    // The picture goes 5 mm below the summary band when this page has one, else below the last
    // detail line.
    const double used = last.HasSummary ? last.SummaryTop + last.SummaryHeight : PageBottomUsed();
    double top = used + Gap;
    if (top + Picture.Height > detailLimit_) {
        StartPage();
        // A picture that does not fit moves to a page of its own without the table, starting at
        // the later-page caption top, and is cut to the room left above the detail limit.
        pages_.last().TableShown = false;
        top = laterCaptionTop_;
    }
    TPreparedPage& page = pages_.last();
    page.HasPicture = true;
    page.PictureTop = top;
    page.PictureHeight = qMin(Picture.Height, detailLimit_ - top);
}

int TReport::SummaryLines() const
{
    int lines = 0;
    // The band's line count is the highest Row of any summary cell plus one, so rows 0 and 2 give
    // three lines.
    for (const TSummaryCell& cell : Summary)
        lines = qMax(lines, cell.Row + 1);
    return lines;
}

double TReport::SummaryHeight() const
{
    return SummaryLines() * LineHeight;
}

void TReport::PaintPage(int index, QPainter& painter, const QRectF& pageRect) const
{
    if (index < 0 || index >= PageCount())
        return;
    const TReportGeometry geometry(*this, preparedLayout_, index == 0);
    const TReportPainter pagePainter(*this, geometry, painter, pageRect);
    pagePainter.Paint(index);
}

bool TReport::PrintTo(QPagedPaintDevice& device)
{
    if (!IsPrepared())
        Prepare();
    auto* printer = dynamic_cast<QPrinter*>(&device);
    int first = 1;
    int last = PageCount();
    if (printer) {
        // The report draws its own margins.
        printer->setFullPage(true);
        // The printer's page range is 1-based and is clamped to the prepared pages; a range
        // starting past the last page prints nothing but still begins and ends the painter.
        if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
            first = qMax(first, printer->fromPage());
            last = qMin(last, printer->toPage());
        }
    }
    // The device gets the prepared paper size and orientation with zero margins, so the whole
    // sheet rectangle maps onto the paper.
    device.setPageLayout(QPageLayout(preparedLayout_.pageSize(), preparedLayout_.orientation(), QMarginsF(),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF sheet(0, 0, device.width(), device.height());
    for (int page = first; page <= last; ++page) {
        if (page > first)
            device.newPage();
        PaintPage(page - 1, painter, sheet);
    }
    return painter.end();
}

bool TReport::SaveAsPdf(const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(300);
    writer.setTitle(ReportTitle);
    writer.setCreator("Vekora");
    return PrintTo(writer);
}

int TReport::DetailLinesOnPage(int index) const
{
    if (index < 0 || index >= PageCount())
        return 0;
    return static_cast<int>(pages_[index].Details.size());
}

bool TReport::DetailLineHasData(int index, int line) const
{
    if (line < 0 || line >= DetailLinesOnPage(index))
        return false;
    return pages_[index].Details[line].HasData;
}

QString TReport::CellText(int index, int line, int column) const
{
    // An index out of range at any level gives an empty text, or a font size of 0, instead of
    // failing.
    if (line < 0 || line >= DetailLinesOnPage(index))
        return {};
    const QList<TPreparedCell>& cells = pages_[index].Details[line].Cells;
    return column >= 0 && column < cells.size() ? cells[column].Text : QString();
}

double TReport::CellFontSize(int index, int line, int column) const
{
    if (line < 0 || line >= DetailLinesOnPage(index))
        return 0;
    const QList<TPreparedCell>& cells = pages_[index].Details[line].Cells;
    return column >= 0 && column < cells.size() ? cells[column].FontSize : 0;
}

QStringList TReport::HeaderTextsOnPage(int index) const
{
    if (index < 0 || index >= PageCount())
        return {};
    QStringList texts;
    // Header lines come from that page's own geometry, so later pages list only the lines their
    // geometry places.
    for (const TPlacedHeaderLine& placed : TReportGeometry(*this, preparedLayout_, index == 0).HeaderLines)
        texts << HeaderText(HeaderLines[placed.Index]);
    return texts;
}

bool TReport::HasSummaryOnPage(int index) const
{
    return index >= 0 && index < PageCount() && pages_[index].HasSummary;
}

bool TReport::HasPictureOnPage(int index) const
{
    return index >= 0 && index < PageCount() && pages_[index].HasPicture;
}

bool TReport::ShowsTableOnPage(int index) const
{
    return index >= 0 && index < PageCount() && pages_[index].TableShown;
}

QString TReport::SummaryText(int cell) const
{
    return cell >= 0 && cell < summaryTexts_.size() ? summaryTexts_[cell] : QString();
}

QString TReport::FooterText(int index) const
{
    QString text = PageFooter;
    // A footer "{page}/{pages}" on the third of five pages becomes "3/5".
    text.replace("{pages}", QString::number(PageCount()));
    text.replace("{page}", QString::number(index + 1));
    return text;
}

QString TReport::PrintDateText() const
{
    return "打印日期:" + printDate_;
}
