#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QTableView;

// One cell of the footer row.
struct TFooterCell
{
    QString Text;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool Ledger = false;  // draw the amount in ledger digit cells
    int LedgerDigits = 0;
};

// The footer row under the data rows of a grid: one cell per column, as wide
// as its column and scrolled sideways with it.
class TGridFooter : public QWidget
{
    Q_OBJECT

public:
    explicit TGridFooter(QTableView* grid);

    // The cells by column of the grid's model.
    void SetCells(QList<TFooterCell> cells);
    const QList<TFooterCell>& Cells() const { return cells_; }
    int RowHeight() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintCell(QPainter& painter, const QRect& rect, const TFooterCell& cell) const;

    QTableView* grid_;
    QList<TFooterCell> cells_;
};
