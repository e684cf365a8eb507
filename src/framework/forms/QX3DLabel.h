#pragma once

#include <QColor>
#include <QLabel>

// A caption drawn raised, sunk or with a shadow (banners such as
// "查找条件：" and large titles).
class TQX3DLabel : public QLabel
{
    Q_OBJECT

public:
    enum class TDrawType { dtNone, dtShadow, dtLightRaised, dtHeavyRaised, dtLightInsert, dtHeavyInsert };

    explicit TQX3DLabel(const QString& text = {}, QWidget* parent = nullptr);

    TDrawType DrawType = TDrawType::dtLightRaised;
    QColor LightColor{Qt::white};
    QColor DarkColor{Qt::black};
    int ShadowIndent = 2;
    bool Transparent = false;

    // The copies drawn before the text itself: colour and offset of each.
    QList<QPair<QColor, QPoint>> Layers() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
