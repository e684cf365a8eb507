#pragma once

#include "RecordRules.h"

#include <QStyledItemDelegate>
#include <functional>

// Draws the data cells of the grids: numbers in their display format, memo
// text on one line cut to fit with "...", pictures stretched into the cell
// and amounts of ledger columns in ledger digit cells. Before each cell is
// drawn, the grid may change its colours.
class TGridCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TGridCellDelegate(QObject* parent = nullptr);

    // Called with each data cell's look just before it is drawn.
    std::function<void(QStyleOptionViewItem& cell, const QModelIndex& index)> BeforePaint;
    // The rule of a column when its amounts are drawn in ledger cells,
    // nullptr otherwise.
    std::function<const TFieldsData*(int column)> LedgerRuleOf;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // A memo's text on one line: its line breaks become blanks.
    static QString MemoLine(const QString& text);
    // `text` cut so that it fits `width` pixels, "..." appended when cut.
    static QString CutToFit(const QString& text, const QFontMetrics& metrics, int width);

private:
    void PaintLedger(QPainter* painter, const QStyleOptionViewItem& cell, const QModelIndex& index,
                     const TFieldsData& rule) const;
    void PaintPicture(QPainter* painter, const QStyleOptionViewItem& cell, const QModelIndex& index) const;
};
