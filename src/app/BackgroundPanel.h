#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

// The main window's client area: a plain colour, or a picture stretched over
// the whole area.
class TBackgroundPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TBackgroundPanel(QWidget* parent = nullptr);

    void SetColor(const QColor& color);
    QColor Color() const { return color_; }
    bool LoadPicture(const QString& path);
    void ClearPicture();
    bool HasPicture() const { return !picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    QPixmap picture_;
};
