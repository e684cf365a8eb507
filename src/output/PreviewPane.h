#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QSizeF>

class TPageView;
class TReport;

// The preview pane: one page of a prepared report at a time, at a zoom given
// in percent of its real size.
class TPreviewPane : public QScrollArea
{
    Q_OBJECT

public:
    explicit TPreviewPane(QWidget* parent = nullptr);

    void SetReport(TReport* report);
    TReport* Report() const { return report_; }
    int PageCount() const;

    // 0-based; an index outside the report is ignored.
    int PageIndex() const { return page_; }
    void SetPageIndex(int index);

    double Zoom() const { return zoom_; }
    void SetZoom(double percent);
    // The zoom at which the whole page fits the pane.
    void FitWholePage();

    static constexpr double MinZoom = 1;

private:
    QSizeF PaperSizeMm() const;
    double PixelsPerMmAt100() const;
    void UpdateSheet();

    TPageView* sheet_;
    QPointer<TReport> report_;
    int page_ = 0;
    double zoom_ = 100;
};
