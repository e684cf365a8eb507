/*
 * Paints one prepared page of a report over the widget's whole rectangle.
 */
#include "PageView.h"

#include "Report.h"

#include <QPainter>

TPageView::TPageView(QWidget* parent) : QWidget(parent)
{
    setObjectName("PageView");
}

void TPageView::ShowPage(TReport* report, int index)
{
    report_ = report;
    index_ = index;
    update();
}

void TPageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // report_ is a QPointer, so once the report is deleted only the white sheet remains.
    if (report_)
        report_->PaintPage(index_, painter, QRectF(rect()));
}
