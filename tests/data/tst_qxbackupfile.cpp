/*
 * Tests TQXBackupFile by round-tripping folders and by reading archive bytes with TArchiveParser
 * and zlib alone. As the test reads it, an archive starts with a length-prefixed title, the total
 * size of the file contents and the file count. Each file then has a length-prefixed absolute
 * path, a DOS time and a 4-byte tag, followed by blocks with signed lengths: positive for zlib
 * data, negative for raw bytes. A zero length ends each file, and a final zero ends the archive.
 * Watch records the codes passed to OnError, so tests can require no error or exactly one. Further
 * tests cover the file list entry, damaged archives that must leave the target untouched,
 * self-exclusion and cancelling.
 */
#include "QXBackupFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

namespace {

using TFiles = QMap<QString, QByteArray>;

// A fixed, even-second time: the archive keeps file times to two seconds.
const QDateTime StoredTime(QDate(2024, 3, 5), QTime(14, 7, 32));
// The same time packed by hand: date in the high 16 bits, time in the low ones.
const qint32 StoredDosTime = ((2024 - 1980) << 9 | 3 << 5 | 5) << 16 | (14 << 11 | 7 << 5 | 32 / 2);

// Writes the bytes and then sets the modification time, stopping at the first failing step.
// Flushing first keeps buffered data from being written after the time is set, which would change
// the time again.
bool WriteFile(const QString& path, const QByteArray& bytes, const QDateTime& time = StoredTime)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
        && file.setFileTime(time, QFileDevice::FileModificationTime);
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFiles(const QString& dir, const TFiles& files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        if (!WriteFile(dir + "/" + it.key(), it.value()))
            return false;
    }
    return true;
}

// Every entry of a folder, hidden ones too, with its content.
TFiles ReadFiles(const QString& dir)
{
    TFiles files;
    // Only files are listed, hidden and system ones included, so stray temporary files would show
    // up in comparisons.
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, ReadFile(dir + "/" + name));
    return files;
}

QByteArray RandomBytes(qsizetype size, quint32 seed)
{
    // A fixed seed gives the same bytes on every run. Random bytes do not compress, so the writer
    // stores such blocks raw.
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}

// Table-file-like content: repeated rows with changing numbers; compresses well.
QByteArray RowBytes(qsizetype size, int seed)
{
    QByteArray bytes;
    for (int row = seed; bytes.size() < size; ++row)
        bytes += "QX_CAR_TABLE|" + QByteArray::number(row * 7919 % 100003) + "|京A" + QByteArray::number(row) + ";";
    return bytes.left(size);
}

// Reads the archive back independently of the component, by the format.
class TArchiveParser
{
public:
    // A cursor over a copy of the bytes. Every read advances pos_.
    explicit TArchiveParser(const QByteArray& bytes) : bytes_(bytes) {}

    qint32 Int()
    {
        // Reading past the end clears ok_ and returns 0. That 0 also ends the block loop in
        // archiveLayout.
        if (pos_ + 4 > bytes_.size()) {
            ok_ = false;
            return 0;
        }
        const qint32 value = qFromLittleEndian<qint32>(bytes_.constData() + pos_);
        pos_ += 4;
        return value;
    }
    QByteArray Bytes(qint32 size)
    {
        // A negative size or a read past the end fails the parse instead of reading out of range.
        if (size < 0 || pos_ + size > bytes_.size()) {
            ok_ = false;
            return {};
        }
        const QByteArray part = bytes_.mid(pos_, size);
        pos_ += size;
        return part;
    }
    bool Ok() const { return ok_; }
    // True only when every byte has been consumed, so trailing bytes after the end mark are
    // caught.
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    QByteArray bytes_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

QByteArray Inflate(const QByteArray& data)
{
    // The 16384-byte buffer matches the block limit; a block that inflates to more fails to
    // decode.
    QByteArray out(16384, '\0');
    uLongf size = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                   uLong(data.size()))
        != Z_OK)
        return "<damaged>";
    return out.left(qsizetype(size));
}

} // namespace

class TestQXBackupFile : public QObject
{
    Q_OBJECT

private:
    // Error codes from OnError, in the order they were reported, reset by each Watch.
    QList<int> errors_;

    void Watch(TQXBackupFile& backup)
    {
        errors_.clear();
        // An empty error text fails the test, and that code is then not recorded.
        backup.OnError = [this](int code, const QString& text) {
            QVERIFY(!text.isEmpty());
            errors_.append(code);
        };
    }

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<TFiles>("files");
        QTest::newRow("empty directory") << TFiles{};
        QTest::newRow("0-byte file") << TFiles{{"EMPTY.DB", QByteArray()}};
        QTest::newRow("incompressible block") << TFiles{{"noise.bin", RandomBytes(16384, 7)}};
        // 16384 bytes fill exactly one block; 16385 spill one byte into a second block.
        QTest::newRow("exactly one block") << TFiles{{"ONE.DB", RowBytes(16384, 1)}};
        QTest::newRow("one block and a byte") << TFiles{{"TWO.DB", RowBytes(16385, 2)}};
        // The first part compresses while the random tail is stored raw, so both block kinds
        // appear in one file.
        QTest::newRow("mixed blocks") << TFiles{{"MIX.DB", RowBytes(20000, 3) + RandomBytes(40000, 3)}};
        TFiles many;
        for (int i = 0; i < 150; ++i)
            many.insert(QString("T%1.DB").arg(i, 3, 10, QChar('0')), RowBytes(i * 13, i));
        QTest::newRow("many small files") << many;
        // Two of these names differ only in case, so this row holds only on a file system that
        // tells them apart.
        QTest::newRow("Chinese names and capitals")
            << TFiles{{"车辆档案.DB", RowBytes(3000, 4)}, {"QXMotraDataBase.sqlite", RowBytes(5000, 5)},
                      {"qxmotradatabase.SQLITE", RowBytes(70, 6)}, {"维修 记录.Txt", "x"}};
    }

    void roundTrip()
    {
        QFETCH(TFiles, files);
        QTemporaryDir root;
        // Spaces and non-ASCII characters appear in the source folder and archive names.
        const QString source = root.filePath("数据 Data");
        const QString target = root.filePath("Restored");
        const QString archive = root.filePath("备份.BAK");
        QVERIFY(QDir().mkpath(source) && QDir().mkpath(target));
        QVERIFY(WriteFiles(source, files));

        TQXBackupFile backup;
        Watch(backup);
        QVERIFY(backup.Backup(source, archive, true));
        QVERIFY(backup.Restore(archive, target));
        QCOMPARE(errors_, QList<int>());

        QCOMPARE(ReadFiles(target), files);
        // FilesDone equals the number of files, 0 for the empty folder.
        QCOMPARE(backup.FilesDone(), int(files.size()));
        // Times come back exactly, since StoredTime falls on an even second.
        for (const QString& name : files.keys())
            QCOMPARE(QFileInfo(target + "/" + name).lastModified(), StoredTime);
    }

    // The bytes of the archive, read by the format description alone.
    void archiveLayout()
    {
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        const QString archive = root.filePath("a.bak");
        QVERIFY(QDir().mkpath(source));
        const QByteArray noise = RandomBytes(16384, 11);
        const QByteArray rows = RowBytes(16385, 12);
        QVERIFY(WriteFile(source + "/A_Noise.DB", noise));
        QVERIFY(WriteFile(source + "/B_Rows.DB", rows));
        QVERIFY(WriteFile(source + "/C_Empty.DB", QByteArray()));

        TQXBackupFile backup;
        Watch(backup);
        backup.BackupTitle = "Fleet";
        QVERIFY(backup.Backup(source, archive, true));

        TArchiveParser parser(ReadFile(archive));
        // The header holds the title length 5, the title bytes, the total content size (16384 +
        // 16385; the empty file adds 0) and the count 3.
        QCOMPARE(parser.Int(), 5);
        QCOMPARE(parser.Bytes(5), QByteArray("Fleet"));
        QCOMPARE(parser.Int(), qint32(noise.size() + rows.size()));
        QCOMPARE(parser.Int(), 3);

        // Files are expected in this order; the prefixes A_, B_ and C_ make it alphabetical.
        const QList<std::pair<QString, QByteArray>> expected{
            {"A_Noise.DB", noise}, {"B_Rows.DB", rows}, {"C_Empty.DB", QByteArray()}};
        for (const auto& [name, content] : expected) {
            // The stored path is the absolute path in local file-name encoding, not the bare name.
            const QByteArray path = QFile::encodeName(QDir(source).absoluteFilePath(name));
            QCOMPARE(parser.Bytes(parser.Int()), path);
            QCOMPARE(parser.Int(), StoredDosTime);
            QCOMPARE(parser.Bytes(4), QByteArray("EC2\0", 4));
            QByteArray decoded;
            // Blocks are read until a zero length, or until the parser runs out of bytes.
            for (qint32 length = parser.Int(); length != 0 && parser.Ok(); length = parser.Int()) {
                QVERIFY(qAbs(length) <= 16384);
                const QByteArray data = parser.Bytes(qAbs(length));
                // A negative length marks raw bytes; a positive one marks a zlib stream.
                decoded += length < 0 ? data : Inflate(data);
            }
            QCOMPARE(decoded, content);
        }
        QCOMPARE(parser.Int(), 0);
        QVERIFY(parser.Ok() && parser.AtEnd());

        // Random data does not shrink: it is stored as it is, with a negative length.
        TArchiveParser first(ReadFile(archive));
        // Skips the title length (4), the title (5), the total (4) and the count (4).
        first.Bytes(4 + 5 + 8);
        // Reads the path length, then skips the path, the 4-byte time and the 4-byte tag.
        first.Bytes(first.Int() + 4 + 4);
        // The whole 16384 bytes of noise make up one raw block.
        QCOMPARE(first.Int(), -16384);
        QCOMPARE(first.Bytes(16384), noise);
        QCOMPARE(first.Int(), 0);
    }

    // The list of saved files comes first and is not counted as a file.
    void fileList()
    {
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        QVERIFY(QDir().mkpath(source));
        QVERIFY(WriteFile(source + "/One.DB", "12345"));
        TQXBackupFile backup;
        Watch(backup);
        backup.SaveFileID = true;
        QVERIFY(backup.Backup(source, root.filePath("a.bak"), true));

        TArchiveParser parser(ReadFile(root.filePath("a.bak")));
        parser.Bytes(parser.Int());
        // The list line is the encoded path, a tab, the DOS time as a decimal number, "=", the
        // size 5 and CR LF.
        const QByteArray line = QFile::encodeName(QDir(source).absoluteFilePath("One.DB")) + '\t'
            + QByteArray::number(StoredDosTime) + "=5\r\n";
        // The total counts the list's bytes plus the 5 content bytes, while the count of 1 leaves
        // the list out.
        QCOMPARE(parser.Int(), qint32(line.size() + 5));
        QCOMPARE(parser.Int(), 1);
        QCOMPARE(parser.Bytes(parser.Int()), QByteArray("FILE:LIST"));

        const QString target = root.filePath("Restored");
        QVERIFY(QDir().mkpath(target));
        QVERIFY(backup.Restore(root.filePath("a.bak"), target));
        // The list entry is not restored as a file.
        QCOMPARE(ReadFiles(target), (TFiles{{"One.DB", "12345"}}));
    }

    void damagedArchive_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<qint64>("at"); // from the end of the archive
        // The value -1 stands for truncating to 6 bytes, which lands inside the header.
        QTest::newRow("cut inside the header") << "cut" << qint64(-1);
        QTest::newRow("cut inside the last file") << "cut" << qint64(100);
        // Cutting 4 bytes removes just the final zero end mark.
        QTest::newRow("end mark missing") << "cut" << qint64(4);
        QTest::newRow("bit flipped in compressed data") << "flip" << qint64(40);
        // The value -2 stands for the second byte of the first block length. Flipping its bit 4
        // changes that length by 4096.
        QTest::newRow("block length flipped") << "flip" << qint64(-2);
    }

    // A restore from a damaged archive changes nothing: files that decoded
    // before the damage do not replace the previous ones either.
    void damagedArchive()
    {
        QFETCH(QString, damage);
        QFETCH(qint64, at);
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        const QString target = root.filePath("Live");
        const QString archive = root.filePath("a.bak");
        QVERIFY(QDir().mkpath(source) && QDir().mkpath(target));
        // 0New.DB sorts first, so its one-byte content decodes completely before any damage
        // further on.
        QVERIFY(WriteFiles(source, {{"A.DB", RowBytes(30000, 1)}, {"B.DB", RowBytes(40000, 2)}, {"0New.DB", "n"}}));
        // The target already holds different content, including Keep.txt, which is not in the
        // archive.
        const TFiles previous{{"A.DB", "old a"}, {"B.DB", "old b"}, {"Keep.txt", "k"}};
        QVERIFY(WriteFiles(target, previous));

        TQXBackupFile backup;
        Watch(backup);
        QVERIFY(backup.Backup(source, archive, true));
        QByteArray bytes = ReadFile(archive);
        if (damage == "cut") {
            bytes.truncate(at < 0 ? 6 : bytes.size() - at);
        } else {
            // -2: the first block length of the first file, after the header and the file's entry head
            const qsizetype firstEntry = 4 + 4 + 4 + 4 + QFile::encodeName(QDir(source).absoluteFilePath("0New.DB")).size();
            // Skips the 4-byte time and the 4-byte tag, then moves 1 byte into the length.
            const qsizetype pos = at < 0 ? firstEntry + 4 + 4 + 1 : bytes.size() - at;
            bytes[pos] = char(bytes.at(pos) ^ 0x10);
        }
        QVERIFY(WriteFile(archive, bytes));

        QVERIFY(!backup.Restore(archive, target));
        // Exactly one error is reported, and its code matches ErrorCode().
        QCOMPARE(errors_.size(), 1);
        QCOMPARE(errors_.first(), backup.ErrorCode());
        QVERIFY(backup.ErrorCode() != TQXBackupFile::ecNone);
        // Every previous file keeps its old bytes, and no archived file, not even the fully
        // decoded 0New.DB, is added.
        QCOMPARE(ReadFiles(target), previous);
    }

    // An archive written into the folder it backs up never stores itself,
    // also when an older archive of the same name lies there.
    void excludesItself()
    {
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        // The archive is placed inside the folder being backed up.
        const QString archive = source + "/Backup.BAK";
        QVERIFY(QDir().mkpath(source));
        const TFiles files{{"A.DB", RowBytes(500, 1)}, {"Z.DB", RowBytes(900, 2)}};
        QVERIFY(WriteFiles(source, files));

        TQXBackupFile backup;
        Watch(backup);
        QVERIFY(backup.Backup(source, archive, true));
        // The second run finds the archive from the first run in the folder and must skip it too.
        QVERIFY(backup.Backup(source, archive, true));
        TArchiveParser parser(ReadFile(archive));
        parser.Bytes(parser.Int());
        // The total and the count cover only A.DB and Z.DB.
        QCOMPARE(parser.Int(), qint32(files.value("A.DB").size() + files.value("Z.DB").size()));
        QCOMPARE(parser.Int(), 2);

        const QString target = root.filePath("Restored");
        QVERIFY(QDir().mkpath(target));
        QVERIFY(backup.Restore(archive, target));
        QCOMPARE(ReadFiles(target), files);
    }

    // Stopping from the progress handler leaves no archive behind.
    void cancelledBackup()
    {
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        QVERIFY(QDir().mkpath(source));
        QVERIFY(WriteFile(source + "/A.DB", RowBytes(100000, 1)));
        TQXBackupFile backup;
        Watch(backup);
        // Calls with an empty file name always continue. For a named file, the backup stops once
        // percent reaches 30.
        backup.OnProgress = [](const QString& fileName, int percent, bool& cont) {
            cont = fileName.isEmpty() || percent < 30;
        };
        QVERIFY(!backup.Backup(source, root.filePath("a.bak"), true));
        QVERIFY(!QFileInfo::exists(root.filePath("a.bak")));
        QCOMPARE(errors_, QList<int>());
        // The root holds only the Data folder, so no archive and no leftover temporary file remain
        // beside it.
        QCOMPARE(ReadFiles(root.path()).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestQXBackupFile)
#include "tst_qxbackupfile.moc"
