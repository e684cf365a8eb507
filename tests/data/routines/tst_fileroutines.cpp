/*
 * Tests the file helpers. DeleteTableFiles clears leftover table files from a folder, and
 * CopyFiles copies a single file or a whole folder tree. DirExists, GetTempDir and ProgramDir
 * report on folders. Each test works inside its own QTemporaryDir, which removes its contents when
 * the test ends.
 */
#include "FileRoutines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Makes the parent folders first, and fails on a short write as well as on an open error.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A missing or unreadable file reads as empty, so a later comparison fails rather than stopping
// the test.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList FilesIn(const QString& dir)
{
    // Only files are listed, hidden ones included, and they are sorted so the comparison does not
    // depend on listing order.
    QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    return files;
}

} // namespace

class TestFileRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only stray files named after the program's own tables go; the backup
    // log, the database and anything else in the folder stay.
    void deleteTableFiles()
    {
        QTemporaryDir dir;
        // The mixed-case names and extensions show that matching ignores case; SYS_BACK_TABLE goes
        // as .MB but stays as .DB.
        const QStringList removed{"QX_CAR_TABLE.DB", "QX_CAR_TABLE.MB", "sys_user_table.db", "SYS_ID_TABLE.Mb",
                                  "SYS_BACK_TABLE.MB"};
        const QStringList kept{"SYS_BACK_TABLE.DB", "sys_back_table.db", "QXMotraDataBase.sqlite",
                               "QXMotraDataBase.sqlite-wal", "OTHER.DB", "QX_CAR_TABLE.PX", "QX_CAR_TABLE.txt",
                               "notes.txt", "QX_CAR_TABLE.DB.bak"};
        for (const QString& name : removed + kept)
            QVERIFY(WriteFile(dir.path() + "/" + name, name.toUtf8()));
        // A folder named like a table file must survive, as the check after the call shows.
        QVERIFY(QDir(dir.path()).mkdir("QX_WORK_TABLE.DB"));

        DeleteTableFiles(dir.path());

        QStringList expected = kept;
        expected.sort();
        QCOMPARE(FilesIn(dir.path()), expected);
        QVERIFY(QFileInfo(dir.path() + "/QX_WORK_TABLE.DB").isDir());

        // A missing folder and an empty path both leave everything untouched.
        DeleteTableFiles(dir.path() + "/missing"); // ignored
        DeleteTableFiles(QString());
        QCOMPARE(FilesIn(dir.path()), expected);
    }

    void copyFiles()
    {
        QTemporaryDir dir;
        const QString from = dir.path() + "/from";
        QVERIFY(WriteFile(from + "/a.txt", "甲"));
        QVERIFY(WriteFile(from + "/sub/b.txt", "乙"));
        QVERIFY(WriteFile(from + "/sub/deeper/c.bin", QByteArray(3000, 'c')));

        // A folder: copied whole, target folders made as needed.
        QVERIFY(CopyFiles(from, dir.path() + "/to/x"));
        QCOMPARE(ReadFile(dir.path() + "/to/x/a.txt"), QByteArray("甲"));
        QCOMPARE(ReadFile(dir.path() + "/to/x/sub/b.txt"), QByteArray("乙"));
        QCOMPARE(ReadFile(dir.path() + "/to/x/sub/deeper/c.bin"), QByteArray(3000, 'c'));

        // A file onto an existing one: replaced without asking.
        QVERIFY(WriteFile(dir.path() + "/to/x/a.txt", "old"));
        QVERIFY(CopyFiles(from + "/a.txt", dir.path() + "/to/x/a.txt"));
        QCOMPARE(ReadFile(dir.path() + "/to/x/a.txt"), QByteArray("甲"));

        // A file into a folder keeps its name.
        QVERIFY(CopyFiles(from + "/sub/b.txt", dir.path() + "/to"));
        QCOMPARE(ReadFile(dir.path() + "/to/b.txt"), QByteArray("乙"));

        // A missing source fails and must not create the target.
        QVERIFY(!CopyFiles(dir.path() + "/missing", dir.path() + "/to2"));
        QVERIFY(!QFileInfo::exists(dir.path() + "/to2"));
    }

    void folders()
    {
        QTemporaryDir dir;
        QVERIFY(DirExists(dir.path()));
        QVERIFY(!DirExists(dir.path() + "/missing"));
        QVERIFY(!DirExists(QString()));
        QVERIFY(WriteFile(dir.path() + "/file", "x"));
        QVERIFY(!DirExists(dir.path() + "/file"));
        // Both directories end in '/', so a file name can be appended directly.
        QVERIFY(GetTempDir().endsWith('/'));
        QVERIFY(DirExists(GetTempDir()));
        QVERIFY(ProgramDir().endsWith('/'));
        QVERIFY(DirExists(ProgramDir()));
    }
};

QTEST_GUILESS_MAIN(TestFileRoutines)
#include "tst_fileroutines.moc"
