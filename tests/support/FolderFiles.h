#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>

// The files of a test's folders, read and written whole.
namespace FolderFiles {

using TFiles = QMap<QString, QByteArray>;

inline QByteArray Content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every file of a folder, hidden ones too, with its bytes; the log and
// shared memory of an open database are no part of an installation.
inline TFiles Files(const QString& folder)
{
    TFiles files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!name.endsWith("-wal") && !name.endsWith("-shm"))
            files.insert(name, Content(dir.filePath(name)));
    }
    return files;
}

} // namespace FolderFiles
