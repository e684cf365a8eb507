#pragma once

#include "QXDialog.h"

#include <QImage>
#include <QPoint>
#include <QRect>

class QLabel;

// "图片浏览": a picture on a white panel filling the screen, reduced to fit
// when it is larger than the panel, and moved by dragging it with the left
// mouse button.
class TPictureForm : public TQXDialog
{
    Q_OBJECT

public:
    TPictureForm(const QImage& picture, QWidget* parent = nullptr);

    QWidget* Panel;
    QLabel* Picture;

    // Where a picture of natural size `picture` goes on a panel of size
    // `panel`: reduced to the panel's width when wider, then to its height
    // less the free strip at the bottom when still too tall, always keeping
    // its proportions; centred in what is left, or at the edge when it fills
    // that direction.
    static QRect Placement(const QSize& panel, const QSize& picture);
    static constexpr int FreeBottom = 30;

    // Places the picture on the panel as it is now.
    void PlacePicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage picture_;
    bool dragging_ = false;
    QPoint dragStart_;
    QPoint pictureStart_;
};
