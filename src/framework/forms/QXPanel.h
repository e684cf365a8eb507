#pragma once

#include <QColor>
#include <QWidget>

// A raised (or lowered) panel with a shadow and an embossed caption; child
// controls are laid out inside its face, clear of the shadow.
class TQXPanel : public QWidget
{
    Q_OBJECT

public:
    enum class TBorderLine { blNone, blRaised, blLowered };
    enum class TTextStyle { txNone, txLowered, txRaised };

    explicit TQXPanel(QWidget* parent = nullptr);

    TBorderLine BorderLine = TBorderLine::blRaised;
    QColor Color_High{232, 232, 224};
    QColor Color_Low{162, 141, 104};
    QColor FaceColor;
    QColor ShadowColor{128, 128, 128};
    int ShadowWidth = 2;
    TTextStyle TextStyle = TTextStyle::txRaised;
    Qt::Alignment Alignment = Qt::AlignCenter;

    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }
    QSize sizeHint() const override { return {185, 41}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};
