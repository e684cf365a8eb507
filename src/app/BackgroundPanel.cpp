/*
 * Paints the main window's client area, filling it with a colour and then stretching a loaded
 * picture over it. Each setter repaints.
 */
#include "BackgroundPanel.h"

#include <QImageReader>
#include <QPainter>

TBackgroundPanel::TBackgroundPanel(QWidget* parent) : QWidget(parent), color_(0, 128, 192)
{
    setObjectName("MainPanel");
}

void TBackgroundPanel::SetColor(const QColor& color)
{
    color_ = color;
    update();
}

bool TBackgroundPanel::LoadPicture(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // An unreadable file returns false and keeps the picture that was shown.
    if (image.isNull())
        return false;
    picture_ = QPixmap::fromImage(image);
    update();
    return true;
}

void TBackgroundPanel::ClearPicture()
{
    picture_ = QPixmap();
    update();
}

void TBackgroundPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The colour is filled first, so it shows whenever there is no picture.
    painter.fillRect(rect(), color_);
    if (!picture_.isNull())
        painter.drawPixmap(rect(), picture_);
}
