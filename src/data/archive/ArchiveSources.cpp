#include "ArchiveSources.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QStringList TArchiveSources::Paths(const QString& source, bool sourceIsDirectory)
{
    if (!sourceIsDirectory)
        return ExpandPattern(source);
    QStringList paths;
    const QDir folder(source);
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names)
        paths.append(folder.absoluteFilePath(name));
    return paths;
}

QStringList TArchiveSources::ExpandPattern(const QString& pattern)
{
    // " /s" at the end takes the subfolders too. Only as a separate word: a
    // path itself may well contain "/s".
    static const QRegularExpression subfolderSwitch("\\s+/s$", QRegularExpression::CaseInsensitiveOption);
    QString wanted = pattern.trimmed();
    const QRegularExpressionMatch match = subfolderSwitch.match(wanted);
    const bool subfolders = match.hasMatch();
    if (subfolders)
        wanted = wanted.left(match.capturedStart()).trimmed();
    const QFileInfo info(wanted);
    QStringList paths;
    AddMatches(info.absoluteDir(), info.fileName(), subfolders, paths);
    return paths;
}

void TArchiveSources::AddMatches(const QDir& folder, const QString& pattern, bool subfolders, QStringList& paths)
{
    if (subfolders) {
        const QStringList names =
            folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                             QDir::Name);
        for (const QString& name : names)
            AddMatches(QDir(folder.filePath(name)), pattern, subfolders, paths);
    }
    // "*.*" means every file, also one without an extension; names match
    // whatever their case, as such patterns were always written.
    const QString filter = pattern == "*.*" ? QString("*") : pattern;
    const QStringList names = folder.entryList({filter}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names)
        paths.append(folder.absoluteFilePath(name));
}
