/*
 * Shows one image on a white panel inside a maximised, always-on-top dialog. Each resize of the
 * panel reaches the event filter, which calls PlacePicture. PlacePicture asks the static Placement
 * for a rectangle and sets the label to it, and the label scales its pixmap to that size.
 * Left-button press, move and release events on the label move it by the pointer's travel,
 * measured in screen coordinates.
 */
#include "PictureForm.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QVBoxLayout>

#include <cmath>

namespace {

// std::lround rounds halves away from zero, so 112.5 gives 113, where a plain cast would give 112.
int Rounded(double value)
{
    return static_cast<int>(std::lround(value));
}

} // namespace

TPictureForm::TPictureForm(const QImage& picture, QWidget* parent)
    : TQXDialog(parent), Panel(new QWidget(this)), Picture(new QLabel(Panel)), picture_(picture)
{
    setObjectName("PictureForm");
    setWindowTitle("图片浏览");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setWindowState(Qt::WindowMaximized);
    Panel->setObjectName("Panel");
    Panel->setAutoFillBackground(true);
    QPalette white = Panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel->setPalette(white);
    Picture->setObjectName("Picture");
    Picture->setScaledContents(true);
    Picture->setCursor(Qt::PointingHandCursor);
    Picture->installEventFilter(this);
    // Filtering the panel is what places the picture: each of its resizes calls PlacePicture.
    Panel->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panel);
    resize(800, 600);
}

// Both reductions scale from the picture's natural size, so its proportions hold. Panel 1000x700
// and picture 2000x1000: width 1000 and height 500, below the room of 670, so left 0 and top
// (700-500-30)/2 = 85. Picture 400x1340: height 670 and width 200, so left 400, and top 0 because
// only 30 is left.
QRect TPictureForm::Placement(const QSize& panel, const QSize& picture)
{
    const int panelWidth = panel.width();
    const int panelHeight = panel.height();
    int width = picture.width();
    int height = picture.height();
    // A null or empty image gives an empty rectangle, so the label shrinks to nothing.
    if (width <= 0 || height <= 0)
        return {};
    if (width > panelWidth) {
        width = panelWidth;
        height = Rounded(static_cast<double>(panelWidth) / picture.width() * picture.height());
    }
    const int room = panelHeight - FreeBottom;
    // When the panel is no taller than FreeBottom, room is not positive and the width-fitted size
    // stays. The top then comes out as 0.
    if (height > room && room > 0) {
        height = room;
        width = Rounded(static_cast<double>(room) / picture.height() * picture.width());
    }
    const int left = width >= panelWidth ? 0 : Rounded((panelWidth - width) / 2.0);
    const int top = panelHeight - height <= FreeBottom ? 0 : Rounded((panelHeight - height - FreeBottom) / 2.0);
    return {left, top, width, height};
}

void TPictureForm::PlacePicture()
{
    const QRect place = Placement(Panel->size(), picture_.size());
    Picture->setPixmap(QPixmap::fromImage(picture_));
    // Setting the geometry also takes back any earlier drag, so every panel resize re-centres the
    // picture.
    Picture->setGeometry(place);
}

// The panel places the picture whenever its size settles (the window opens
// maximised); the picture itself is dragged.
bool TPictureForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Panel && event->type() == QEvent::Resize) {
        PlacePicture();
        // Returning false lets the panel handle its own resize as well.
        return false;
    }
    if (watched != Picture)
        return false;
    // The cast happens before the type is checked, but mouse is only read in the mouse cases
    // below.
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            dragging_ = true;
            // Global positions are used because the label moves under the pointer, so its local
            // coordinates would shift during the drag.
            dragStart_ = mouse->globalPosition().toPoint();
            pictureStart_ = Picture->pos();
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (dragging_) {
            // New position = start + pointer travel. From (100,50), a press at (300,300) and a
            // move to (320,290) give (120,40). Nothing keeps the picture inside the panel.
            Picture->move(pictureStart_ + mouse->globalPosition().toPoint() - dragStart_);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // Only the left button's release ends a drag; other buttons leave it going.
        if (mouse->button() == Qt::LeftButton && dragging_) {
            dragging_ = false;
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}
