/*
 * Shows one page of a prepared report on a TPageView inside a scroll area, sizing the sheet in
 * pixels from the paper's millimetres, the screen's logical DPI and the zoom. Every change of
 * report, page or zoom goes through UpdateSheet, which resizes the sheet and hands it the report
 * and page index.
 */
#include "PreviewPane.h"

#include "PageView.h"
#include "Report.h"

namespace {

constexpr double MmPerInch = 25.4;
// Grey room around the sheet when the whole page is shown.
constexpr int FitBorder = 12;

} // namespace

TPreviewPane::TPreviewPane(QWidget* parent) : QScrollArea(parent), sheet_(new TPageView)
{
    setObjectName("OwnQRPre");
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    setWidgetResizable(false);
    setWidget(sheet_);
}

void TPreviewPane::SetReport(TReport* report)
{
    report_ = report;
    page_ = 0;
    UpdateSheet();
}

int TPreviewPane::PageCount() const
{
    return report_ ? report_->PageCount() : 0;
}

void TPreviewPane::SetPageIndex(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    page_ = index;
    UpdateSheet();
}

void TPreviewPane::SetZoom(double percent)
{
    zoom_ = qMax(MinZoom, percent);
    UpdateSheet();
}

// With A4 (210×297 mm) at 96 DPI (about 3.78 px/mm) in an 800×600 viewport, the room is 776×576,
// across is about 0.98 and down about 0.51, so the zoom becomes about 51%; taking the smaller
// ratio makes both sides fit.
void TPreviewPane::FitWholePage()
{
    const QSizeF paper = PaperSizeMm();
    if (paper.isEmpty())
        return;
    const QSize room = viewport()->size() - QSize(2 * FitBorder, 2 * FitBorder);
    const double across = room.width() / (paper.width() * PixelsPerMmAt100());
    const double down = room.height() / (paper.height() * PixelsPerMmAt100());
    SetZoom(qMin(across, down) * 100);
}

QSizeF TPreviewPane::PaperSizeMm() const
{
    if (!report_ || !report_->IsPrepared())
        return {};
    return report_->PreparedPage().fullRect(QPageLayout::Millimeter).size();
}

double TPreviewPane::PixelsPerMmAt100() const
{
    return logicalDpiX() / MmPerInch;
}

void TPreviewPane::UpdateSheet()
{
    const QSizeF paper = PaperSizeMm();
    const double pixelsPerMm = PixelsPerMmAt100() * zoom_ / 100;
    // Without a prepared report the paper size is empty, so the sheet shrinks to 1×1 pixel instead
    // of zero.
    sheet_->resize(qMax(1, qRound(paper.width() * pixelsPerMm)), qMax(1, qRound(paper.height() * pixelsPerMm)));
    sheet_->ShowPage(report_, page_);
}
