#pragma once

#include <QStringList>

class QDir;

// The files a backup source names: every file of a folder, or the files a
// pattern such as "D:\\DATA\\*.* /s" matches (" /s" takes the subfolders too).
class TArchiveSources
{
public:
    static QStringList Paths(const QString& source, bool sourceIsDirectory);

private:
    static QStringList ExpandPattern(const QString& pattern);
    static void AddMatches(const QDir& folder, const QString& pattern, bool subfolders, QStringList& paths);
};
