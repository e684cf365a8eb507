#pragma once

#include <QHeaderView>

class QAbstractItemView;

// The indicator column at the left of a grid: a narrow strip of row heads
// with a small triangle at the current record.
class TGridIndicator : public QHeaderView
{
    Q_OBJECT

public:
    explicit TGridIndicator(QAbstractItemView* grid);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    // The heads show no text: their size is the strip's, not that of a row
    // number measured in the font (which the view asks for every row read).
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QAbstractItemView* grid_;
};
