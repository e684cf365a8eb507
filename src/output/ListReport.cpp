/*
 * Sets up a TReport from the list description, shows it in a new preview, and hands the preview
 * the export of the same rows. The report is created as a child of the preview. Its totals exist
 * only after ShowReport has prepared it, which is why the export totals are built after that call.
 */
#include "ListReport.h"

#include "ExcelSheet.h"
#include "PrevForm.h"
#include "QXQuery.h"
#include "Report.h"
#include "Session.h"

TPrevForm* TListReport::Show(QWidget* owner, TQXQuery* rows) const
{
    auto* preview = new TPrevForm(owner);
    auto* report = new TReport(preview);
    report->Name = Name;
    report->ReportTitle = Title;
    report->Page = QPageLayout(QPageSize(QPageSize::A4), Orientation, QMarginsF(10, 10, 10, 10),
                               QPageLayout::Millimeter);
    // Leaving HeaderLines empty gives two lines: the title, then the session's company name
    // centred.
    report->HeaderLines = HeaderLines.isEmpty() ? QList<TReportHeaderLine>{TReportHeaderLine::Title(),
                                                                           TReportHeaderLine{SessionCompanyName,
                                                                                             Qt::AlignHCenter}}
                                                : HeaderLines;
    report->Columns = Columns;
    report->TotalFields = TotalFields;
    report->Summary = Summary;
    report->DataSet = rows;
    report->Picture = Picture;
    // Each page start applies the minimum detail line count.
    report->OnStartPage = [lines = MinDetailLines](TReport& page, int) { page.SetMinDetailLines(lines); };
    // LoadMargins comes before ShowReport so that the margins are in place when the pages are
    // prepared.
    preview->LoadMargins(*report, 20, 20);
    preview->ShowReport(*report);

    // The totals as the prepared report added them up; the cells after the
    // data start one column in.
    TExcelFieldArray totals;
    for (const TExportTotal& total : ExportTotals) {
        // No numbering is passed for this export, so data columns start at 0, and Layout puts each
        // after-cell at index + 1. For example, Column 3 is stored at index 2 and lands in sheet
        // column 3.
        const int cell = total.Column - 1;
        // Skipped indexes become empty entries, which Layout passes over.
        if (totals.size() <= cell)
            totals.resize(cell + 1);
        totals[cell] = total.TotalOf.isEmpty() ? TExcelColumn{.FieldName = total.Text}
                                               : TExcelSheet::Total(report->Total(total.TotalOf), total.Currency);
    }
    preview->SetExport(rows, Title, ExportColumns, {}, totals, false);
    return preview;
}
