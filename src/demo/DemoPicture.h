#pragma once

#include <QByteArray>
#include <QString>

// A small generated picture of a lorry (PNG), different for each `variant`,
// drawn pixel by pixel so that it needs no font and no window system.
class TDemoPicture
{
public:
    // The picture as PNG bytes.
    static QByteArray Png(int variant);
    static bool Save(const QString& path, int variant);
};
