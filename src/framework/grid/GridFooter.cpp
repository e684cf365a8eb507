/*
 * Draws the footer row below a table view as a button-coloured strip with one cell per visible
 * column. The cells line up with the horizontal header's section positions, so they scroll and
 * resize with the data columns. SetCells stores the cells and repaints; each cell is drawn either
 * as aligned text or as ledger digit cells through TLedgerCells. The owning grid places the widget
 * and triggers repaints when columns move.
 */
#include "GridFooter.h"

#include "LedgerCells.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace {

constexpr int TextMargin = 4;

} // namespace

TGridFooter::TGridFooter(QTableView* grid) : QWidget(grid), grid_(grid)
{
}

void TGridFooter::SetCells(QList<TFooterCell> cells)
{
    cells_ = std::move(cells);
    update();
}

int TGridFooter::RowHeight() const
{
    // Font height plus 8 pixels of padding; the grid also uses this height as its bottom viewport
    // margin.
    return fontMetrics().height() + 8;
}

void TGridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor face = palette().color(QPalette::Button);
    const QColor line = palette().color(QPalette::Mid);
    painter.fillRect(rect(), face);

    // The columns start where the grid's data area starts; left of it lies
    // the indicator column.
    const int columnsLeft = grid_->viewport()->geometry().left() - geometry().left();
    painter.setPen(line);
    if (columnsLeft > 0)
        painter.drawLine(columnsLeft - 1, 0, columnsLeft - 1, height() - 1);

    // The clip keeps sections scrolled partly out on the left from drawing over the indicator part
    // of the strip.
    painter.setClipRect(columnsLeft, 0, width() - columnsLeft, height());
    const QHeaderView* header = grid_->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        // sectionViewportPosition goes negative for sections scrolled off to the left.
        const int x = columnsLeft + header->sectionViewportPosition(column);
        const int width = header->sectionSize(column);
        if (x + width < columnsLeft || x > this->width())
            continue;
        const QRect cellRect(x, 1, width - 1, height() - 2);
        // cells_ can be shorter than the column count; for example, it is empty while the data set
        // is closed. Such columns get only their divider line.
        if (column < cells_.size())
            PaintCell(painter, cellRect, cells_[column]);
        painter.setPen(line);
        painter.drawLine(x + width - 1, 0, x + width - 1, height() - 1);
    }
    painter.setClipping(false);
    painter.setPen(line);
    painter.drawLine(0, 0, width() - 1, 0);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

void TGridFooter::PaintCell(QPainter& painter, const QRect& rect, const TFooterCell& cell) const
{
    if (cell.Ledger) {
        // A ledger column without a footer shows the cell lines only.
        const QString amount = cell.Text.trimmed().isEmpty() ? QString() : TLedgerCells::FooterAmountText(cell.Text);
        const TLedgerLayout layout =
            TLedgerCells::Layout(amount, cell.LedgerDigits, rect.width(), TLedgerCells::CellWidth(painter.fontMetrics()));
        TLedgerCells::Paint(painter, rect, layout, palette().color(QPalette::Button),
                            palette().color(QPalette::ButtonText), palette().color(QPalette::Disabled, QPalette::Text));
        return;
    }
    if (cell.Text.isEmpty())
        return;
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect.adjusted(TextMargin, 0, -TextMargin, 0), cell.Alignment | Qt::AlignVCenter, cell.Text);
    painter.restore();
}
