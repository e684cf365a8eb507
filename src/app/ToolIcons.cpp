/*
 * Draws each tool-button icon at run time as a rounded coloured tile with one bold white
 * character, found by caption. A caption without an entry gets its first character on grey. Each
 * icon holds pixmaps of 28 and 56 pixels, so Qt can choose one that fits the button size.
 */
#include "ToolIcons.h"

#include <QMap>
#include <QPainter>
#include <QPixmap>

namespace {

struct TIconLook
{
    QString Glyph;
    QColor Tile;
};

TIconLook LookOf(const QString& caption)
{
    static const QMap<QString, TIconLook> looks{
        {"车辆资料录入编辑", {"车", QColor(30, 110, 190)}},
        {"车辆工作任务管理", {"任", QColor(40, 150, 80)}},
        {"车辆维修资料管理", {"修", QColor(200, 110, 30)}},
        {"单位收支资料管理", {"账", QColor(150, 60, 160)}},
        {"单位收支数据统计报表", {"统", QColor(20, 140, 150)}},
        {"事务提醒资料管理", {"醒", QColor(210, 160, 20)}},
        {"数据备份", {"备", QColor(90, 100, 120)}},
        {"关闭系统", {"关", QColor(190, 40, 40)}},
    };
    return looks.value(caption, {caption.left(1), QColor(100, 100, 100)});
}

QPixmap DrawIcon(const TIconLook& look, int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The one-pixel inset keeps the outline inside the pixmap. Radius and font size scale with
    // size: at 56, the radius is about 9.3 and the glyph is 33 pixels.
    const QRectF tile(1, 1, size - 2, size - 2);
    painter.setPen(look.Tile.darker(140));
    painter.setBrush(look.Tile);
    painter.drawRoundedRect(tile, size / 6.0, size / 6.0);
    QFont font(QStringList{"WenQuanYi Micro Hei", "Noto Sans CJK SC"});
    font.setPixelSize(size * 3 / 5);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(tile, Qt::AlignCenter, look.Glyph);
    return pixmap;
}

} // namespace

QIcon ToolIcon(const QString& caption)
{
    const TIconLook look = LookOf(caption);
    QIcon icon;
    for (const int size : {28, 56})
        icon.addPixmap(DrawIcon(look, size));
    return icon;
}
