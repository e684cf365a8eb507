#pragma once

#include <QPointer>
#include <QWidget>

class TReport;

// One sheet of paper in the preview: draws a prepared page of a report over
// its whole area.
class TPageView : public QWidget
{
    Q_OBJECT

public:
    explicit TPageView(QWidget* parent = nullptr);

    void ShowPage(TReport* report, int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointer<TReport> report_;
    int index_ = 0;
};
