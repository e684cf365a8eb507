#pragma once

#include <QStringList>
#include <QWidget>

// The product picture of the splash and the About box: a painted background
// with the title "Vekora" in raised letters and a few lines of text below.
class TBrandPicture : public QWidget
{
    Q_OBJECT

public:
    TBrandPicture(const QStringList& lines, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList lines_;
};
