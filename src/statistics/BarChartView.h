#pragma once

#include "BarChart.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class TQXQuery;

// The bar chart beside a statistics grid: it paints the rows of the data set
// it is given as they stand at each paint, so it follows every reload, sort
// and find of that data set without being told.
class TBarChartView : public QWidget
{
    Q_OBJECT

public:
    explicit TBarChartView(QWidget* parent = nullptr);

    void ShowRows(TQXQuery* rows, const QString& labelField, const QString& valueField, const QString& title);
    // The chart as it would be painted now.
    TBarChart Chart() const;
    // The chart drawn on a white picture of `widthMm` × `heightMm` at
    // `pixelsPerMm`, as it is saved to a file.
    QImage Picture(double widthMm = 270, double heightMm = 150, double pixelsPerMm = 6) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<TQXQuery> rows_;
    QString labelField_;
    QString valueField_;
    QString title_;
};
