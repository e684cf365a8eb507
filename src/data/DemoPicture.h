#pragma once

#include <QString>

// A small generated picture of a lorry (PNG), different for each `variant`,
// drawn pixel by pixel so that it needs no font and no window system.
class TDemoPicture
{
public:
    static bool Save(const QString& path, int variant);
};
