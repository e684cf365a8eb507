/*
 * A vertical header fixed as a 14-pixel strip, used in place of row numbers. Each section is
 * filled with the button colour and bordered on the right and bottom. The section of the current
 * row also gets a small triangle. Sections cannot be resized, clicked or highlighted.
 */
#include "GridIndicator.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPolygon>

namespace {

constexpr int IndicatorWidth = 14;

} // namespace

TGridIndicator::TGridIndicator(QAbstractItemView* grid) : QHeaderView(Qt::Vertical, grid), grid_(grid)
{
    setMinimumWidth(IndicatorWidth);
    setMaximumWidth(IndicatorWidth);
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
}

void TGridIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, palette().color(QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    // logicalIndex is the row, so only the current row's section gets the triangle; an invalid
    // current index marks no section.
    if (grid_->currentIndex().isValid() && grid_->currentIndex().row() == logicalIndex) {
        const QPoint centre = rect.center();
        // A right-pointing triangle 4 pixels wide and 8 high, centred on the section.
        const QPolygon triangle({centre + QPoint(-2, -4), centre + QPoint(2, 0), centre + QPoint(-2, 4)});
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().color(QPalette::ButtonText));
        painter->drawPolygon(triangle);
    }
    painter->restore();
}

QSize TGridIndicator::sectionSizeFromContents(int) const
{
    return {IndicatorWidth, defaultSectionSize()};
}
