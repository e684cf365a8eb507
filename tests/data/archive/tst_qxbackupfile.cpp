#include "QXBackupFile.h"

#include "ArchiveFlag.h"
#include "FirstFormatArchive.h"
#include "MessageBoxes.h"
#include "RandomBytes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

Q_DECLARE_METATYPE(TRestoreMode)

namespace {

using TFiles = QMap<QString, QByteArray>;

// A fixed, even-second time: the archive keeps file times to two seconds.
const QDateTime StoredTime(QDate(2024, 3, 5), QTime(14, 7, 32));
// Room a volume keeps free below MaxSize.
constexpr qint64 VolumeHeadroom = 16484;
// The same time packed by hand: date in the high 16 bits, time in the low ones.
const qint32 StoredDosTime = ((2024 - 1980) << 9 | 3 << 5 | 5) << 16 | (14 << 11 | 7 << 5 | 32 / 2);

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
    for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, ReadFile(dir + "/" + name));
    return files;
}

// Table-file-like content: repeated rows with changing numbers; compresses well.
QByteArray RowBytes(qsizetype size, int seed)
{
    QByteArray bytes;
    for (int row = seed; bytes.size() < size; ++row)
        bytes += "QX_CAR_TABLE|" + QByteArray::number(row * 7919 % 100003) + "|京A" + QByteArray::number(row) + ";";
    return bytes.left(size);
}

// Keeps the information texts; answers every question with `answer`.
class TInfoRecorder : public TMessageHandler
{
public:
    QStringList infos;
    QStringList questions;
    bool answer = true;
    void Info(const QString& text, QObject*) override { infos.append(text); }
    void Error(const QString& text, QObject*) override { infos.append("error: " + text); }
    bool Ask(const QString& text) override
    {
        questions.append(text);
        return answer;
    }
};

// The volume files of an archive after the first, in order.
QStringList VolumeFiles(const QString& archive)
{
    QStringList volumes;
    for (int volume = 2; QFileInfo::exists(TQXBackupFile::VolumeFileName(archive, volume)); ++volume)
        volumes.append(TQXBackupFile::VolumeFileName(archive, volume));
    return volumes;
}

QByteArray IntBytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// An archive put together by hand: each entry's name and bytes, stored as
// they are (one block of negative length).
QByteArray HandMadeArchive(const QList<std::pair<QByteArray, QByteArray>>& entries)
{
    QByteArray archive = IntBytes(0);
    qint32 total = 0;
    for (const auto& entry : entries)
        total += qint32(entry.second.size());
    archive += IntBytes(total) + IntBytes(qint32(entries.size()));
    for (const auto& [name, bytes] : entries) {
        archive += IntBytes(qint32(name.size())) + name + IntBytes(StoredDosTime) + QByteArray("EC2\0", 4);
        if (!bytes.isEmpty())
            archive += IntBytes(-qint32(bytes.size())) + bytes;
        archive += IntBytes(0);
    }
    return archive + IntBytes(0);
}

QByteArray Inflate(const QByteArray& data)
{
    QByteArray out(16384, '\0');
    uLongf size = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.constData()),
                   uLong(data.size()))
        != Z_OK)
        return "<damaged>";
    return out.left(qsizetype(size));
}

// Reads the archive back independently of the component, by the format
// (BackupArchiveWriter.h), its check values computed with zlib's crc32. A
// piece that is not there, or whose check disagrees, clears Ok().
class TArchiveParser
{
public:
    struct THeader
    {
        QByteArray title;
        qint32 totalBytes = 0;
        qint32 fileCount = 0;
    };
    struct TEntryHead
    {
        QByteArray name;
        qint32 dosTime = 0;
    };
    struct TBlock
    {
        qint32 length = 0;
        QByteArray data;
    };

    explicit TArchiveParser(const QByteArray& bytes) : bytes_(bytes) {}

    qint32 Int()
    {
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
        if (size < 0 || pos_ + size > bytes_.size()) {
            ok_ = false;
            return {};
        }
        const QByteArray part = bytes_.mid(pos_, size);
        pos_ += size;
        return part;
    }
    bool Ok() const { return ok_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }
    // True when the next word is 0: a stream's or the archive's end mark.
    bool AtEndMark() const { return pos_ + 4 <= bytes_.size() && qFromLittleEndian<qint32>(bytes_.constData() + pos_) == 0; }

    THeader Header()
    {
        const qsizetype from = pos_;
        if (Int() != -2)
            ok_ = false;
        THeader header;
        header.title = Bytes(Int());
        header.totalBytes = Int();
        header.fileCount = Int();
        Check(bytes_.mid(from, pos_ - from));
        return header;
    }
    TEntryHead EntryHead()
    {
        const qsizetype from = pos_;
        TEntryHead head;
        head.name = Bytes(Int());
        head.dosTime = Int();
        Check(bytes_.mid(from, pos_ - from));
        return head;
    }
    // The marker entry of the next volume: its name.
    QByteArray Marker()
    {
        const qsizetype from = pos_;
        const QByteArray name = Bytes(Int());
        Check(bytes_.mid(from, pos_ - from));
        return name;
    }
    // Block `number` of its stream, as it is stored.
    TBlock Block(quint32 number)
    {
        const qsizetype from = pos_;
        TBlock block;
        block.length = Int();
        if (qAbs(block.length) > 16384)
            ok_ = false;
        block.data = Bytes(qAbs(block.length));
        Check(IntBytes(qint32(number)) + bytes_.mid(from, pos_ - from));
        return block;
    }
    // An end mark after `count` blocks of a stream, or entries of the archive.
    void EndMark(quint32 count)
    {
        if (Int() != 0)
            ok_ = false;
        Check(IntBytes(qint32(count)) + IntBytes(0));
    }
    // A whole block stream in one volume: the bytes it holds. `storedBlocks`
    // counts the blocks stored as they are.
    QByteArray Stream(int* storedBlocks = nullptr)
    {
        if (Bytes(4) != QByteArray("EC3\0", 4))
            ok_ = false;
        QByteArray decoded;
        quint32 blocks = 0;
        while (ok_ && !AtEndMark()) {
            const TBlock block = Block(blocks++);
            decoded += block.length < 0 ? block.data : Inflate(block.data);
            if (storedBlocks && block.length < 0)
                ++*storedBlocks;
        }
        EndMark(blocks);
        return decoded;
    }

private:
    void Check(const QByteArray& covered)
    {
        const quint32 expected = quint32(crc32(0, reinterpret_cast<const Bytef*>(covered.constData()), uInt(covered.size())));
        if (quint32(Int()) != expected)
            ok_ = false;
    }

    QByteArray bytes_;
    qsizetype pos_ = 0;
    bool ok_ = true;
};

} // namespace

class TestQXBackupFile : public QObject
{
    Q_OBJECT

private:
    QList<int> errors_;

    void Watch(TQXBackupFile& backup)
    {
        errors_.clear();
        backup.OnError = [this](int code, const QString& text) {
            QVERIFY(!text.isEmpty());
            errors_.append(code);
        };
    }

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<TFiles>("files");
        QTest::addColumn<qint64>("maxSize");
        // The number of volume files; a negative number: at least that many.
        QTest::addColumn<int>("volumes");
        QTest::newRow("empty directory") << TFiles{} << qint64(0) << 1;
        QTest::newRow("0-byte file") << TFiles{{"EMPTY.DB", QByteArray()}} << qint64(0) << 1;
        QTest::newRow("incompressible block") << TFiles{{"noise.bin", RandomBytes(16384, 7)}} << qint64(0) << 1;
        QTest::newRow("exactly one block") << TFiles{{"ONE.DB", RowBytes(16384, 1)}} << qint64(0) << 1;
        QTest::newRow("one block and a byte") << TFiles{{"TWO.DB", RowBytes(16385, 2)}} << qint64(0) << 1;
        QTest::newRow("mixed blocks") << TFiles{{"MIX.DB", RowBytes(20000, 3) + RandomBytes(40000, 3)}} << qint64(0)
                                      << 1;
        TFiles many;
        for (int i = 0; i < 150; ++i)
            many.insert(QString("T%1.DB").arg(i, 3, 10, QChar('0')), RowBytes(i * 13, i));
        QTest::newRow("many small files") << many << qint64(0) << 1;
        const TFiles named{{"车辆档案.DB", RowBytes(3000, 4)}, {"QXMotraDataBase.sqlite", RowBytes(5000, 5)},
                           {"qxmotradatabase.SQLITE", RowBytes(70, 6)}, {"维修 记录.Txt", "x"}};
        QTest::newRow("Chinese names and capitals") << named << qint64(0) << 1;

        // Random blocks do not shrink: each takes 16388 bytes of a volume.
        const TFiles spread{{"A.DB", RandomBytes(5 * 16384 + 100, 21)},
                            {"B.DB", RowBytes(30000, 22)},
                            {"C.DB", RandomBytes(3 * 16384, 23)},
                            {"D.DB", QByteArray()}};
        QTest::newRow("volumes at a small MaxSize") << spread << qint64(16484 + 2 * 16388) << 4;
        // Smaller than one block and its head room: one block per volume still gets through.
        // Smaller than one block and its head room: one block per volume still
        // gets through (6 + 2 + 3 blocks, and the first volume full after its head).
        QTest::newRow("volumes smaller than a block") << spread << qint64(1000) << 12;
        QTest::newRow("volumes and many small files") << many << qint64(16484 + 4000) << -3;
        QTest::newRow("volumes and Chinese names") << named << qint64(16484 + 1) << -2;
    }

    void roundTrip()
    {
        QFETCH(TFiles, files);
        QFETCH(qint64, maxSize);
        QFETCH(int, volumes);
        QTemporaryDir root;
        const QString source = root.filePath("数据 Data");
        const QString target = root.filePath("Restored");
        const QString archive = root.filePath("备份.BAK");
        QVERIFY(QDir().mkpath(source) && QDir().mkpath(target));
        QVERIFY(WriteFiles(source, files));

        TQXBackupFile backup;
        Watch(backup);
        backup.MaxSize = maxSize;
        QList<int> asked;
        backup.OnNeedDisk = [&asked](int disk, bool& cont) {
            asked.append(disk);
            cont = true;
        };
        QVERIFY(backup.Backup(source, archive, true));
        const QStringList volumeFiles = VolumeFiles(archive);
        if (volumes > 0)
            QCOMPARE(volumeFiles.size() + 1, volumes);
        else
            QVERIFY(volumeFiles.size() + 1 >= -volumes);
        QList<int> expectedDisks;
        for (int disk = 2; disk <= volumeFiles.size() + 1; ++disk)
            expectedDisks.append(disk);
        QCOMPARE(asked, expectedDisks);
        if (maxSize > VolumeHeadroom) {
            for (const QString& volume : QStringList{archive} + volumeFiles)
                QVERIFY2(QFileInfo(volume).size() <= maxSize, qPrintable(volume));
        }

        asked.clear();
        QVERIFY(backup.Restore(archive, target));
        QCOMPARE(errors_, QList<int>());
        QCOMPARE(asked, expectedDisks);

        QCOMPARE(ReadFiles(target), files);
        QCOMPARE(backup.FilesDone(), int(files.size()));
        for (const QString& name : files.keys())
            QCOMPARE(QFileInfo(target + "/" + name).lastModified(), StoredTime);
    }

    // A full volume ends its block stream and names the next volume; the
    // next one goes straight on with a block stream of the same file.
    void volumeLayout()
    {
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        const QString archive = root.filePath("a.bak");
        QVERIFY(QDir().mkpath(source));
        const QByteArray noise = RandomBytes(3 * 16384, 31);
        QVERIFY(WriteFile(source + "/N.DB", noise));

        TQXBackupFile backup;
        Watch(backup);
        backup.MaxSize = VolumeHeadroom + 16388; // room for the head and one block
        backup.OnNeedDisk = [](int, bool& cont) { cont = true; };
        QVERIFY(backup.Backup(source, archive, true));
        QCOMPARE(VolumeFiles(archive), (QStringList{root.filePath("a.002"), root.filePath("a.003")}));

        // The blocks are numbered on over the volumes; each volume's part of
        // the stream ends with the number of blocks so far.
        TArchiveParser first(ReadFile(archive));
        QCOMPARE(first.Header().fileCount, 1);
        const TArchiveParser::TEntryHead head = first.EntryHead();
        QCOMPARE(head.name, QFile::encodeName(QDir(source).absoluteFilePath("N.DB")));
        QCOMPARE(head.dosTime, StoredDosTime);
        QCOMPARE(first.Bytes(4), QByteArray("EC3\0", 4));
        TArchiveParser::TBlock block = first.Block(0);
        QCOMPARE(block.length, -16384);
        QCOMPARE(block.data, noise.left(16384));
        first.EndMark(1);
        QCOMPARE(first.Marker(), QByteArray("NEXT:DISK002"));
        QVERIFY(first.Ok() && first.AtEnd());

        TArchiveParser second(ReadFile(root.filePath("a.002")));
        QCOMPARE(second.Bytes(4), QByteArray("EC3\0", 4));
        block = second.Block(1);
        QCOMPARE(block.length, -16384);
        QCOMPARE(block.data, noise.mid(16384, 16384));
        second.EndMark(2);
        QCOMPARE(second.Marker(), QByteArray("NEXT:DISK003"));
        QVERIFY(second.Ok() && second.AtEnd());

        TArchiveParser third(ReadFile(root.filePath("a.003")));
        QCOMPARE(third.Bytes(4), QByteArray("EC3\0", 4));
        block = third.Block(2);
        QCOMPARE(block.length, -16384);
        QCOMPARE(block.data, noise.mid(2 * 16384));
        third.EndMark(3);
        third.EndMark(1); // end of the archive, after one entry
        QVERIFY(third.Ok() && third.AtEnd());
    }

    void volumeFileName_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<int>("volume");
        QTest::addColumn<QString>("expected");
        QTest::newRow("extension replaced") << "/b/备份.BAK" << 2 << "/b/备份.002";
        QTest::newRow("last dot only") << "/b/x.2024.bak" << 12 << "/b/x.2024.012";
        QTest::newRow("no extension") << "/b/archive" << 3 << "/b/archive.003";
        QTest::newRow("dot in a folder") << "/b.d/archive" << 2 << "/b.d/archive.002";
        QTest::newRow("last three digits") << "/b/a.bak" << 1234 << "/b/a.234";
    }

    void volumeFileName()
    {
        QFETCH(QString, archive);
        QFETCH(int, volume);
        QFETCH(QString, expected);
        QCOMPARE(TQXBackupFile::VolumeFileName(archive, volume), expected);
    }

    // Blocks compressed on several threads give the very bytes of the
    // one-thread run, volumes included; and each archive restores.
    void parallelSameBytes()
    {
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        QVERIFY(QDir().mkpath(source));
        QByteArray mixed;
        for (int part = 0; part < 40; ++part)
            mixed += part % 3 == 0 ? RandomBytes(9000 + part * 37, quint32(part)) : RowBytes(30000 + part * 11, part);
        const TFiles files{{"BIG.DB", mixed}, {"E.DB", QByteArray()}, {"S.DB", RowBytes(100, 9)},
                           {"R.DB", RandomBytes(100000, 5)}};
        QVERIFY(WriteFiles(source, files));

        for (const qint64 maxSize : {qint64(0), qint64(VolumeHeadroom + 50000)}) {
            QList<QByteArray> archives;
            for (const int threads : {1, 2, 3, 8}) {
                const QString archive = root.filePath(QString("t%1-%2.bak").arg(threads).arg(maxSize));
                TQXBackupFile backup;
                Watch(backup);
                backup.Threads = threads;
                backup.MaxSize = maxSize;
                backup.OnNeedDisk = [](int, bool& cont) { cont = true; };
                QVERIFY(backup.Backup(source, archive, true));
                QByteArray all = ReadFile(archive);
                for (const QString& volume : VolumeFiles(archive))
                    all += "|" + ReadFile(volume);
                archives.append(all);

                const QString target = root.filePath(QString("r%1-%2").arg(threads).arg(maxSize));
                QVERIFY(QDir().mkpath(target));
                QVERIFY(backup.Restore(archive, target));
                QCOMPARE(ReadFiles(target), files);
            }
            QVERIFY(archives.first().size() < mixed.size());
            for (const QByteArray& archive : archives)
                QVERIFY(archive == archives.first());
        }
    }

    void missingVolume_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("handler");
        QTest::newRow("second volume missing, prompt given up") << "remove 2" << true;
        QTest::newRow("volume missing, box declined") << "remove 3" << false;
        QTest::newRow("last volume cut short") << "cut 3" << true;
    }

    // A volume that is not there, or cut short, stops the restore with an
    // error, and the files in place stay as they were.
    void missingVolume()
    {
        QFETCH(QString, damage);
        QFETCH(bool, handler);
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        const QString target = root.filePath("Live");
        const QString archive = root.filePath("a.bak");
        QVERIFY(QDir().mkpath(source) && QDir().mkpath(target));
        QVERIFY(WriteFiles(source, {{"A.DB", RandomBytes(4 * 16384, 1)}, {"B.DB", RowBytes(40000, 2)}}));
        const TFiles previous{{"A.DB", "old a"}, {"B.DB", "old b"}, {"Keep.txt", "k"}};
        QVERIFY(WriteFiles(target, previous));

        TQXBackupFile backup;
        Watch(backup);
        backup.MaxSize = VolumeHeadroom + 2 * 16388;
        backup.OnNeedDisk = [](int, bool& cont) { cont = true; };
        QVERIFY(backup.Backup(source, archive, true));
        QCOMPARE(VolumeFiles(archive).size(), 2);

        const QString volume = TQXBackupFile::VolumeFileName(archive, damage.right(1).toInt());
        if (damage.startsWith("remove")) {
            QVERIFY(QFile::remove(volume));
        } else {
            const QByteArray bytes = ReadFile(volume);
            QVERIFY(WriteFile(volume, bytes.left(bytes.size() - 9)));
        }
        QList<int> asked;
        backup.OnNeedDisk = nullptr;
        if (handler) {
            backup.OnNeedDisk = [&asked](int disk, bool& cont) {
                asked.append(disk);
                cont = asked.size() < 3;
            };
        }
        QVERIFY(!backup.Restore(archive, target));
        QCOMPARE(errors_.size(), 1);
        QCOMPARE(errors_.first(), backup.ErrorCode());
        QCOMPARE(ReadFiles(target), previous);
        if (damage == "remove 2")
            QCOMPARE(asked, (QList<int>{2, 2, 2}));
        if (damage == "cut 3")
            QCOMPARE(asked, (QList<int>{2, 3}));
    }

    void restoreModes_data()
    {
        QTest::addColumn<TRestoreMode>("mode");
        QTest::addColumn<QString>("absent");
        QTest::addColumn<QString>("older");
        QTest::addColumn<QString>("newer");
        // What each target holds after the restore: "new" the archived bytes, "old" its own, "-" none.
        QTest::newRow("rmAll") << TRestoreMode::rmAll << "new" << "new" << "new";
        QTest::newRow("rmNoOverwrite") << TRestoreMode::rmNoOverwrite << "new" << "old" << "old";
        QTest::newRow("rmNewer") << TRestoreMode::rmNewer << "new" << "new" << "old";
        QTest::newRow("rmExisting") << TRestoreMode::rmExisting << "-" << "new" << "new";
        QTest::newRow("rmExistingNewer") << TRestoreMode::rmExistingNewer << "-" << "new" << "old";
    }

    void restoreModes()
    {
        QFETCH(TRestoreMode, mode);
        QFETCH(QString, absent);
        QFETCH(QString, older);
        QFETCH(QString, newer);
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        const QString target = root.filePath("Live");
        const QString archive = root.filePath("a.bak");
        QVERIFY(QDir().mkpath(source) && QDir().mkpath(target));
        QVERIFY(WriteFiles(source, {{"Absent.DB", "new"}, {"Older.DB", "new"}, {"Newer.DB", "new"}}));
        QVERIFY(WriteFile(target + "/Older.DB", "old", StoredTime.addDays(-1)));
        QVERIFY(WriteFile(target + "/Newer.DB", "old", StoredTime.addDays(1)));

        TQXBackupFile backup;
        Watch(backup);
        QVERIFY(backup.Backup(source, archive, true));
        backup.RestoreMode = mode;
        QVERIFY(backup.Restore(archive, target));
        const auto content = [&target](const QString& name) {
            return QFileInfo::exists(target + "/" + name) ? QString::fromLatin1(ReadFile(target + "/" + name))
                                                          : QString("-");
        };
        QCOMPARE(content("Absent.DB"), absent);
        QCOMPARE(content("Older.DB"), older);
        QCOMPARE(content("Newer.DB"), newer);
        QCOMPARE(QFileInfo(target + "/Newer.DB").lastModified(),
                 newer == "new" ? StoredTime : StoredTime.addDays(1));
    }

    // The restore events: a file can be vetoed or sent elsewhere before it
    // is written, and renamed after.
    void restoreEvents()
    {
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        const QString target = root.filePath("Live");
        const QString archive = root.filePath("a.bak");
        QVERIFY(QDir().mkpath(source) && QDir().mkpath(target));
        QVERIFY(WriteFiles(source, {{"A.DB", "a"}, {"B.DB", "b"}, {"C.DB", RowBytes(40000, 3)}}));
        TQXBackupFile backup;
        Watch(backup);
        backup.SaveFileID = true;
        QVERIFY(backup.Backup(source, archive, true));

        QStringList offered;
        backup.OnRestoreFile = [&](QString& fileName, qint32 dosTime, bool& doRestore) {
            QCOMPARE(dosTime, StoredDosTime);
            offered.append(QFileInfo(fileName).fileName());
            doRestore = !fileName.endsWith("B.DB");
        };
        QList<qint64> sizes;
        backup.OnFileRestored = [&](QString& fileName, QFileDevice& file) {
            sizes.append(file.size());
            if (fileName.endsWith("C.DB"))
                fileName = target + "/C renamed.DB";
        };
        QVERIFY(backup.Restore(archive, target));
        QCOMPARE(offered, (QStringList{"A.DB", "B.DB", "C.DB"})); // never the file list
        QCOMPARE(sizes, (QList<qint64>{1, 40000}));
        QCOMPARE(ReadFiles(target), (TFiles{{"A.DB", "a"}, {"C renamed.DB", RowBytes(40000, 3)}}));
        QCOMPARE(backup.FilesDone(), 2);
    }

    // A pattern with wildcards takes the matching files whatever their
    // case; " /s" takes those of the subfolders first, depth first.
    void sourcePatterns()
    {
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        QVERIFY(QDir().mkpath(source + "/sub/deeper") && QDir().mkpath(source + "/other"));
        QVERIFY(WriteFiles(source, {{"a.db", "1"}, {"B.DB", "2"}, {"c.txt", "3"}, {"sub/d.Db", "4"},
                                    {"sub/deeper/e.db", "5"}, {"other/f.db", "6"}, {"other/g.txt", "7"}}));
        const auto storedNames = [&root](const QString& archive) {
            TArchiveParser parser(ReadFile(archive));
            parser.Header();
            QStringList names;
            while (parser.Ok() && !parser.AtEndMark()) {
                names.append(QFile::decodeName(parser.EntryHead().name).mid(root.path().size() + 6));
                parser.Stream();
            }
            return parser.Ok() ? names : QStringList{"<damaged>"};
        };

        TQXBackupFile backup;
        Watch(backup);
        QVERIFY(backup.Backup(source + "/*.db", root.filePath("flat.bak"), false));
        QCOMPARE(storedNames(root.filePath("flat.bak")), (QStringList{"B.DB", "a.db"}));
        QVERIFY(backup.Backup(source + "/*.DB /S", root.filePath("deep.bak"), false));
        QCOMPARE(storedNames(root.filePath("deep.bak")),
                 (QStringList{"other/f.db", "sub/deeper/e.db", "sub/d.Db", "B.DB", "a.db"}));
        QVERIFY(backup.Backup(source + "/c.txt", root.filePath("one.bak"), false));
        QCOMPARE(storedNames(root.filePath("one.bak")), (QStringList{"c.txt"}));

        // An empty target folder: every file goes back to its stored path.
        QVERIFY(QDir(source).removeRecursively());
        QVERIFY(backup.Restore(root.filePath("deep.bak"), QString()));
        QCOMPARE(ReadFile(source + "/sub/deeper/e.db"), QByteArray("5"));
        QCOMPARE(ReadFile(source + "/B.DB"), QByteArray("2"));
    }

    // An incremental backup stores only what changed since the last complete
    // backup; a backup that failed marks nothing as stored.
    void incremental()
    {
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        QVERIFY(QDir().mkpath(source));
        QVERIFY(WriteFiles(source, {{"A.DB", "a"}, {"B.DB", "b"}}));
        if (!ClearArchiveFlag(source + "/A.DB"))
            QSKIP("the file system of the temporary folder keeps no extended attributes");
        QVERIFY(WriteFile(source + "/A.DB", "a", StoredTime.addSecs(2))); // changed after the record

        TQXBackupFile backup;
        Watch(backup);
        backup.SetBackupMode(TBackupMode::bmIncremental);
        QVERIFY(backup.SetArchiveFlag);
        QVERIFY(backup.Backup(source, root.filePath("1.bak"), true));
        QCOMPARE(backup.FilesDone(), 2);
        QVERIFY(backup.Backup(source, root.filePath("2.bak"), true));
        QCOMPARE(backup.FilesDone(), 0);

        QVERIFY(WriteFile(source + "/B.DB", "b2", StoredTime.addSecs(60)));
        backup.OnProgress = [](const QString& fileName, int, bool& cont) { cont = fileName.isEmpty(); };
        QVERIFY(!backup.Backup(source, root.filePath("3.bak"), true));
        backup.OnProgress = nullptr;
        QVERIFY(backup.Backup(source, root.filePath("4.bak"), true));
        QCOMPARE(backup.FilesDone(), 1);
        const QString target = root.filePath("Restored");
        QVERIFY(QDir().mkpath(target));
        QVERIFY(backup.Restore(root.filePath("4.bak"), target));
        QCOMPARE(ReadFiles(target), (TFiles{{"B.DB", "b2"}}));
    }

    // A destination on a floppy drive asks for an empty disk and splits the
    // archive into floppy-sized volumes; without a need-disk handler the
    // next volume is asked for with the information box.
    void floppyDestination()
    {
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        QVERIFY(QDir().mkpath(source) && QDir().mkpath(root.filePath("A:")));
        QVERIFY(WriteFile(source + "/Big.DB", RandomBytes(1500000, 3)));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(root.path()));
        TInfoRecorder messages;
        SetMessageHandler(&messages);

        TQXBackupFile backup;
        Watch(backup);
        const bool done = backup.Backup(source, "A:/x.bak", true);
        const QStringList infos = messages.infos;
        const QStringList questions = messages.questions;
        messages.questions.clear();
        const bool restored = done && QDir().mkpath("Restored") && backup.Restore("A:/x.bak", "Restored");
        const TFiles files = ReadFiles("Restored");
        SetMessageHandler(nullptr);
        QVERIFY(QDir::setCurrent(previous));

        QVERIFY(done);
        QCOMPARE(infos, QStringList{"请插入一个空白的软盘到驱动器A"});
        QCOMPARE(backup.MaxSize, qint64(1400000));
        QCOMPARE(questions, QStringList{"请插入一个空白的磁盘2并且按《确定》按钮继续。"});
        QVERIFY(QFileInfo(root.filePath("A:/x.002")).size() > 0);
        QVERIFY(QFileInfo(root.filePath("A:/x.bak")).size() <= 1400000);
        QVERIFY(restored);
        QCOMPARE(messages.questions, QStringList{"请插入一个空白的磁盘2并且按《确定》按钮继续。"});
        QCOMPARE(files.value("Big.DB"), RandomBytes(1500000, 3));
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
        QCOMPARE(parser.Int(), -2); // the version, negated
        QCOMPARE(parser.Int(), 5);
        QCOMPARE(parser.Bytes(5), QByteArray("Fleet"));
        QCOMPARE(parser.Int(), qint32(noise.size() + rows.size()));
        QCOMPARE(parser.Int(), 3);
        TArchiveParser header(ReadFile(archive));
        QCOMPARE(header.Header().title, QByteArray("Fleet"));
        QVERIFY(header.Ok());

        const QList<std::pair<QString, QByteArray>> expected{
            {"A_Noise.DB", noise}, {"B_Rows.DB", rows}, {"C_Empty.DB", QByteArray()}};
        for (const auto& [name, content] : expected) {
            const TArchiveParser::TEntryHead head = header.EntryHead();
            QCOMPARE(head.name, QFile::encodeName(QDir(source).absoluteFilePath(name)));
            QCOMPARE(head.dosTime, StoredDosTime);
            QCOMPARE(header.Stream(), content);
        }
        header.EndMark(3);
        QVERIFY(header.Ok() && header.AtEnd());

        // Random data does not shrink: it is stored as it is, with a negative length.
        TArchiveParser first(ReadFile(archive));
        first.Header();
        first.EntryHead();
        QCOMPARE(first.Bytes(4), QByteArray("EC3\0", 4));
        const TArchiveParser::TBlock block = first.Block(0);
        QCOMPARE(block.length, -16384);
        QCOMPARE(block.data, noise);
        first.EndMark(1);
        QVERIFY(first.Ok());
    }

    // Every level writes blocks that zlib itself reads, stores what does not
    // shrink, and the levels keep their order of archive sizes.
    void compressionLevels()
    {
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        QVERIFY(QDir().mkpath(source));
        const QByteArray content = RowBytes(5 * 16384 + 77, 31) + RandomBytes(16384, 32) + RowBytes(9000, 33);
        QVERIFY(WriteFile(source + "/ROWS.DB", content));

        const QList<TCompressionLevel> levels{TCompressionLevel::clNone, TCompressionLevel::clFastest,
                                              TCompressionLevel::clDefault, TCompressionLevel::clMax};
        QList<qint64> sizes;
        for (const TCompressionLevel level : levels) {
            const QString archive = root.filePath(QString("level%1.bak").arg(int(level)));
            TQXBackupFile backup;
            Watch(backup);
            backup.CompressionLevel = level;
            QVERIFY(backup.Backup(source, archive, true));

            TArchiveParser parser(ReadFile(archive));
            parser.Header();
            parser.EntryHead();
            int storedBlocks = 0;
            QCOMPARE(parser.Stream(&storedBlocks), content);
            QVERIFY(parser.Ok());
            // Level 0 only wraps the bytes, which never fits for a full block:
            // all six full blocks are stored, and only the mostly random one at
            // the other levels.
            QCOMPARE(storedBlocks, level == TCompressionLevel::clNone ? 6 : 1);
            sizes.append(QFileInfo(archive).size());
        }
        QVERIFY(sizes[0] > sizes[1] && sizes[1] >= sizes[2] && sizes[2] >= sizes[3]);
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
        const TArchiveParser::THeader header = parser.Header();
        const QByteArray line = QFile::encodeName(QDir(source).absoluteFilePath("One.DB")) + '\t'
            + QByteArray::number(StoredDosTime) + "=5\r\n";
        QCOMPARE(header.totalBytes, qint32(line.size() + 5));
        QCOMPARE(header.fileCount, 1);
        QCOMPARE(parser.EntryHead().name, QByteArray("FILE:LIST"));
        QCOMPARE(parser.Stream(), line);
        QVERIFY(parser.Ok());

        const QString target = root.filePath("Restored");
        QVERIFY(QDir().mkpath(target));
        QVERIFY(backup.Restore(root.filePath("a.bak"), target));
        QCOMPARE(ReadFiles(target), (TFiles{{"One.DB", "12345"}}));
    }

    // A stored name that is no file name ("..", ".", one ending in a
    // separator, a folder of the target) refuses the archive before any of
    // its files is put in place.
    void restoreRefusesNamesThatAreNoFiles_data()
    {
        QTest::addColumn<QString>("name"); // "TARGET" stands for the target folder
        QTest::addColumn<bool>("intoTarget");
        QTest::newRow("parent folder") << "/x/.." << true;
        QTest::newRow("this folder") << "/x/." << true;
        QTest::newRow("ends in a separator") << "/x/Sub/" << true;
        QTest::newRow("a folder of the target") << "/x/Sub" << true;
        QTest::newRow("climbs out without a target") << "TARGET/../Escaped.DB" << false;
    }

    void restoreRefusesNamesThatAreNoFiles()
    {
        QFETCH(QString, name);
        QFETCH(bool, intoTarget);
        QTemporaryDir root;
        const QString target = root.filePath("Live");
        QVERIFY(QDir().mkpath(target + "/Sub"));
        const TFiles previous{{"A.DB", "old a"}};
        QVERIFY(WriteFiles(target, previous));
        const QString archive = root.filePath("a.bak");
        const QByteArray first = intoTarget ? QByteArray("/x/A.DB") : QFile::encodeName(target + "/A.DB");
        QVERIFY(WriteFile(archive, HandMadeArchive({{first, "new a"},
                                                    {QFile::encodeName(QString(name).replace("TARGET", target)), "n"}})));

        TQXBackupFile backup;
        Watch(backup);
        QVERIFY(!backup.Restore(archive, intoTarget ? target : QString()));
        QCOMPARE(backup.ErrorCode(), int(TQXBackupFile::ecInvalidArchive));
        QCOMPARE(ReadFiles(target), previous);
        QVERIFY(QFileInfo(target + "/Sub").isDir());
        QVERIFY(!QFileInfo::exists(root.filePath("Escaped.DB")));
    }

    // The end of a run is reported once its outcome is settled: 100 only
    // after a success, and a stop asked for then changes nothing.
    void endOfARunIsReportedAsItCame_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("whole archive") << false;
        QTest::newRow("damaged archive") << true;
    }

    void endOfARunIsReportedAsItCame()
    {
        QFETCH(bool, damaged);
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        const QString target = root.filePath("Live");
        const QString archive = root.filePath("a.bak");
        QVERIFY(QDir().mkpath(source) && QDir().mkpath(target));
        const TFiles files{{"A.DB", RowBytes(60000, 1)}, {"B.DB", RowBytes(3000, 2)}};
        QVERIFY(WriteFiles(source, files));
        TQXBackupFile backup;
        Watch(backup);
        QVERIFY(backup.Backup(source, archive, true));
        if (damaged) {
            QByteArray bytes = ReadFile(archive);
            bytes.truncate(bytes.size() - 40);
            QVERIFY(WriteFile(archive, bytes));
        }
        QList<int> ends;
        backup.OnProgress = [&ends](const QString& fileName, int percent, bool& cont) {
            if (fileName.isEmpty() && percent > 0) {
                ends << percent;
                cont = false; // "停止", too late
            }
        };
        QCOMPARE(backup.Restore(archive, target), !damaged);
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends.first() == 100, !damaged);
        QCOMPARE(ReadFiles(target), damaged ? TFiles() : files);
    }

    void damagedArchive_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<qint64>("at"); // from the end of the archive
        QTest::newRow("cut inside the header") << "cut" << qint64(-1);
        QTest::newRow("cut inside the last file") << "cut" << qint64(100);
        QTest::newRow("end mark missing") << "cut" << qint64(4);
        QTest::newRow("bit flipped in compressed data") << "flip" << qint64(40);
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
        QVERIFY(WriteFiles(source, {{"A.DB", RowBytes(30000, 1)}, {"B.DB", RowBytes(40000, 2)}, {"0New.DB", "n"}}));
        const TFiles previous{{"A.DB", "old a"}, {"B.DB", "old b"}, {"Keep.txt", "k"}};
        QVERIFY(WriteFiles(target, previous));

        TQXBackupFile backup;
        Watch(backup);
        QVERIFY(backup.Backup(source, archive, true));
        QByteArray bytes = ReadFile(archive);
        if (damage == "cut") {
            bytes.truncate(at < 0 ? 6 : bytes.size() - at);
        } else {
            // -2: the first block length of the first file, after the header
            // (version, title length, counts, check) and the file's entry
            // head (name length, name, date, check) and stream magic
            const qsizetype firstEntry = 4 + 4 + 4 + 4 + 4 + 4 + QFile::encodeName(QDir(source).absoluteFilePath("0New.DB")).size();
            const qsizetype pos = at < 0 ? firstEntry + 4 + 4 + 4 + 1 : bytes.size() - at;
            bytes[pos] = char(bytes.at(pos) ^ 0x10);
        }
        QVERIFY(WriteFile(archive, bytes));

        QVERIFY(!backup.Restore(archive, target));
        QCOMPARE(errors_.size(), 1);
        QCOMPARE(errors_.first(), backup.ErrorCode());
        QVERIFY(backup.ErrorCode() != TQXBackupFile::ecNone);
        QCOMPARE(ReadFiles(target), previous);
    }

    // One bit changed anywhere in an archive refuses it before anything is
    // put in place: in the header, the list of saved files (passed over, not
    // restored), a name, a date, a length, stored or compressed data, an end
    // mark, a volume's marker. Every byte is tried but the stored data's, of
    // which every 509th; the bit tried moves on with the byte. (One file
    // restored: the damage is found before any restored file is flushed to
    // the disk, which keeps the many restores quick.)
    void everyByteIsChecked_data()
    {
        QTest::addColumn<qint64>("maxSize");
        QTest::addColumn<int>("volumes");
        QTest::newRow("one volume") << qint64(0) << 1;
        QTest::newRow("a volume a block") << qint64(VolumeHeadroom + 100) << 3;
    }

    void everyByteIsChecked()
    {
        QFETCH(qint64, maxSize);
        QFETCH(int, volumes);
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        const QString target = root.filePath("Live");
        const QString archive = root.filePath("a.bak");
        QVERIFY(QDir().mkpath(source) && QDir().mkpath(target));
        // A block stored as it is, then a compressed one.
        const QByteArray picture = RandomBytes(16384, 2);
        QVERIFY(WriteFile(source + "/B.jpg", picture + RowBytes(3000, 1)));
        const TFiles previous{{"B.jpg", "old b"}, {"Keep.txt", "k"}};
        QVERIFY(WriteFiles(target, previous));
        TQXBackupFile backup;
        Watch(backup);
        backup.SaveFileID = true;
        backup.MaxSize = maxSize;
        backup.OnNeedDisk = [](int, bool& cont) { cont = true; };
        QVERIFY(backup.Backup(source, archive, true));
        const QStringList files = QStringList{archive} + VolumeFiles(archive);
        QCOMPARE(files.size(), volumes);

        int tried = 0;
        for (const QString& volume : files) {
            const QByteArray bytes = ReadFile(volume);
            const qsizetype stored = bytes.indexOf(picture.left(64));
            for (qsizetype at = 0; at < bytes.size(); ++at) {
                if (stored >= 0 && at > stored + 64 && at < stored + 16384 - 64 && at % 509 != 0)
                    continue;
                QByteArray damaged = bytes;
                damaged[at] = char(damaged.at(at) ^ (1 << (at % 8)));
                QVERIFY(WriteFile(volume, damaged));
                int asked = 0;
                backup.OnNeedDisk = [&asked](int, bool& cont) { cont = ++asked < 3; };
                const QString where = QString("%1, byte %2").arg(QFileInfo(volume).fileName()).arg(at);
                QVERIFY2(!backup.Restore(archive, target), qPrintable(where));
                QVERIFY2(ReadFiles(target) == previous, qPrintable(where));
                ++tried;
            }
            QVERIFY(WriteFile(volume, bytes));
        }
        QVERIFY(tried > 300);
        backup.OnNeedDisk = [](int, bool& cont) { cont = true; };
        QVERIFY(backup.Restore(archive, target));
        QCOMPARE(ReadFile(target + "/B.jpg"), picture + RowBytes(3000, 1));
    }

    // An archive of the first format, which carries no checks, restores as
    // it always did, over volumes too.
    void firstFormatStillRestores()
    {
        using namespace FirstFormatArchive;
        QTemporaryDir root;
        const QString target = root.filePath("Live");
        const QString archive = root.filePath("old.bak");
        QVERIFY(QDir().mkpath(target));
        const QByteArray rows = RowBytes(40000, 1);
        const QByteArray picture = RandomBytes(20000, 2);
        // The picture's blocks go on in the second volume.
        QVERIFY(WriteFile(archive, Header("Fleet", qint32(rows.size() + picture.size()), 3)
                                       + EntryHead("/d/ROWS.DB", StoredDosTime) + BlockStream(rows)
                                       + EntryHead("/d/Picture.jpg", StoredDosTime) + QByteArray("EC2\0", 4)
                                       + Blocks(picture.left(16384)) + Int(0) + Text("NEXT:DISK002")));
        QVERIFY(WriteFile(TQXBackupFile::VolumeFileName(archive, 2),
                          QByteArray("EC2\0", 4) + Blocks(picture.mid(16384)) + Int(0)
                              + EntryHead("/d/EMPTY.DB", StoredDosTime) + BlockStream({}) + Int(0)));
        QVERIFY(TQXBackupFile::LooksLikeArchive(archive));

        TQXBackupFile backup;
        Watch(backup);
        QList<int> asked;
        backup.OnNeedDisk = [&asked](int disk, bool& cont) {
            asked.append(disk);
            cont = true;
        };
        QVERIFY(backup.Restore(archive, target));
        QCOMPARE(asked, QList<int>{2});
        QCOMPARE(ReadFiles(target), (TFiles{{"ROWS.DB", rows}, {"Picture.jpg", picture}, {"EMPTY.DB", {}}}));
        QCOMPARE(QFileInfo(target + "/Picture.jpg").lastModified(), StoredTime);
    }

    // Archives of both formats, first volumes and later ones, are known as
    // archives; other files, and a header whose check disagrees, are not.
    void looksLikeArchive_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("archive");
        QTest::newRow("archive") << "a.bak" << true;
        QTest::newRow("later volume") << "a.002" << true;
        QTest::newRow("first format") << "old.bak" << true;
        QTest::newRow("first format, later volume") << "old.002" << true;
        QTest::newRow("header with a bit changed") << "changed.bak" << false;
        QTest::newRow("a text") << "notes.txt" << false;
        QTest::newRow("empty file") << "empty" << false;
    }

    void looksLikeArchive()
    {
        QFETCH(QString, file);
        QFETCH(bool, archive);
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        QVERIFY(QDir().mkpath(source));
        QVERIFY(WriteFile(source + "/A.DB", RandomBytes(3 * 16384, 1)));
        TQXBackupFile backup;
        Watch(backup);
        backup.MaxSize = VolumeHeadroom + 16388;
        backup.OnNeedDisk = [](int, bool& cont) { cont = true; };
        QVERIFY(backup.Backup(source, root.filePath("a.bak"), true));
        QByteArray changed = ReadFile(root.filePath("a.bak"));
        changed[10] = char(changed.at(10) ^ 0x20);
        QVERIFY(WriteFile(root.filePath("changed.bak"), changed));
        QVERIFY(WriteFile(root.filePath("old.bak"), FirstFormatArchive::Archive({{"/d/A.DB", "a", StoredDosTime}})));
        QVERIFY(WriteFile(root.filePath("old.002"), FirstFormatArchive::BlockStream("a")));
        QVERIFY(WriteFile(root.filePath("notes.txt"), "Some notes, no archive."));
        QVERIFY(WriteFile(root.filePath("empty"), QByteArray()));
        QCOMPARE(TQXBackupFile::LooksLikeArchive(root.filePath(file)), archive);
    }

    // An archive written into the folder it backs up never stores itself,
    // also when an older archive of the same name lies there.
    void excludesItself()
    {
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        const QString archive = source + "/Backup.BAK";
        QVERIFY(QDir().mkpath(source));
        const TFiles files{{"A.DB", RowBytes(500, 1)}, {"Z.DB", RowBytes(900, 2)}};
        QVERIFY(WriteFiles(source, files));

        TQXBackupFile backup;
        Watch(backup);
        QVERIFY(backup.Backup(source, archive, true));
        QVERIFY(backup.Backup(source, archive, true));
        TArchiveParser parser(ReadFile(archive));
        const TArchiveParser::THeader header = parser.Header();
        QCOMPARE(header.totalBytes, qint32(files.value("A.DB").size() + files.value("Z.DB").size()));
        QCOMPARE(header.fileCount, 2);

        const QString target = root.filePath("Restored");
        QVERIFY(QDir().mkpath(target));
        QVERIFY(backup.Restore(archive, target));
        QCOMPARE(ReadFiles(target), files);

        // Nor its later volumes.
        backup.MaxSize = 1000;
        backup.OnNeedDisk = [](int, bool& cont) { cont = true; };
        QVERIFY(backup.Backup(source, archive, true));
        QVERIFY(QFileInfo::exists(source + "/Backup.002"));
        QVERIFY(backup.Backup(source, archive, true));
        TArchiveParser again(ReadFile(archive));
        QCOMPARE(again.Header().fileCount, 2);
    }

    // A failed backup into volumes leaves an older archive of the same name
    // whole, its volumes included, and no volume of its own.
    void failedVolumesKeepOlderArchive()
    {
        QTemporaryDir root;
        const QString source = root.filePath("Data");
        const QString archive = root.filePath("a.bak");
        QVERIFY(QDir().mkpath(source));
        QVERIFY(WriteFile(source + "/A.DB", RandomBytes(5 * 16384, 1)));
        TQXBackupFile backup;
        Watch(backup);
        backup.MaxSize = VolumeHeadroom + 2 * 16388;
        backup.OnNeedDisk = [](int, bool& cont) { cont = true; };
        QVERIFY(backup.Backup(source, archive, true));
        const QStringList volumes = VolumeFiles(archive);
        QCOMPARE(volumes.size(), 2);
        QByteArray older;
        for (const QString& file : QStringList{archive} + volumes)
            older += ReadFile(file);

        QVERIFY(WriteFile(source + "/A.DB", RandomBytes(5 * 16384, 2)));
        backup.OnNeedDisk = [](int disk, bool& cont) { cont = disk < 3; };
        QVERIFY(!backup.Backup(source, archive, true));
        QByteArray after;
        for (const QString& file : QStringList{archive} + VolumeFiles(archive))
            after += ReadFile(file);
        QVERIFY(after == older);
        QCOMPARE(QDir(root.path()).entryList(QDir::Files), (QStringList{"a.002", "a.003", "a.bak"}));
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
        backup.OnProgress = [](const QString& fileName, int percent, bool& cont) {
            cont = fileName.isEmpty() || percent < 30;
        };
        QVERIFY(!backup.Backup(source, root.filePath("a.bak"), true));
        QVERIFY(!QFileInfo::exists(root.filePath("a.bak")));
        QCOMPARE(errors_, QList<int>());
        QCOMPARE(ReadFiles(root.path()).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestQXBackupFile)
#include "tst_qxbackupfile.moc"
