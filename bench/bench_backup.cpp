// The backup archive's speed on a data directory of database files filled
// with the program's own rows (demo fleets of different seeds, one SQLite
// file each, until the directory holds the asked size), against:
//  - a one-core loop of zlib's compress2 at level 1 over the same 16384-byte
//    blocks of the same files (read from the files, output kept in memory);
//  - `pigz -1 -p 2` on the same files (each file to its own .gz);
//  - a one-core loop of zlib's uncompress over the blocks the first loop made.
// The backup and the restore run once on every core and once on one thread.
// Every timing is the best of `runs`; the files are read once before any
// timing, so all runs read them from the page cache alike. Peak memory is the
// process's peak resident size, reset before each backup and restore.
// Run: bench/bench_backup.sh [megabytes] [runs] [data directory]
// (default 1024 and 2; a data directory given is generated when empty and
// kept, so later runs skip the generation)

#include "BenchSupport.h"
#include "DatabaseEngine.h"
#include "DemoFleet.h"
#include "Installer.h"
#include "QXBackupFile.h"
#include "Session.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <functional>
#include <sys/resource.h>
#include <stdexcept>
#include <vector>
#include <zlib.h>

namespace {

constexpr int BlockSize = 16384;

QTextStream out(stdout);

// Rows of one demo fleet at scale 1 are about this many bytes on disk.
constexpr double BytesPerScale = 490.0 * 1024 * 1024;

QStringList DataFiles(const QString& directory)
{
    QStringList files;
    for (const QString& name : QDir(directory).entryList(QDir::Files, QDir::Name))
        files << QDir(directory).filePath(name);
    return files;
}

qint64 DirectoryBytes(const QString& directory)
{
    qint64 bytes = 0;
    for (const QString& file : DataFiles(directory))
        bytes += QFileInfo(file).size();
    return bytes;
}

// One demo fleet per seed, each database moved into `data` under its own
// name with its stored pictures, until `data` holds `target` bytes.
void Generate(const QTemporaryDir& root, const QString& data, qint64 target)
{
    QDir().mkpath(data);
    for (int seed = 1; DirectoryBytes(data) < target; ++seed) {
        const QString installation = root.filePath(QString("fleet%1").arg(seed));
        QString message;
        if (!TInstaller::Install(installation, message))
            throw std::runtime_error(message.toStdString());
        TDatabaseEngine::Connect(MainDatabaseName, installation);
        TDemoOptions options;
        options.Seed = std::uint64_t(seed);
        options.Scale = qBound(0.02, double(target - DirectoryBytes(data)) / BytesPerScale, 1.0);
        options.LastDay = QDate(2026, 6, 30);
        TDemoFleet::Generate(MainDatabaseName, installation, options);
        TDatabaseEngine::Disconnect(MainDatabaseName);
        for (const QString& file : DataFiles(installation)) {
            const QFileInfo info(file);
            const QString name = info.completeBaseName() + QString("-%1.").arg(seed) + info.suffix();
            if (!QFile::rename(file, QDir(data).filePath(name)))
                throw std::runtime_error("cannot move " + file.toStdString());
        }
        QDir(installation).removeRecursively();
        out << "  fleet " << seed << " at scale " << QString::number(options.Scale, 'f', 2) << ": "
            << DirectoryBytes(data) / (1024 * 1024) << " MiB so far\n";
        out.flush();
    }
}

// Reads every file of `data` in blocks and hands each block to `use`.
void ForEachBlock(const QString& data, const std::function<void(const QByteArray&)>& use)
{
    for (const QString& path : DataFiles(data)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + path.toStdString());
        for (QByteArray block = file.read(BlockSize); !block.isEmpty(); block = file.read(BlockSize))
            use(block);
    }
}

// Processor seconds of this program and of the children it waited for.
double ProcessorSeconds()
{
    double seconds = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        seconds += double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    return seconds;
}

struct TTiming
{
    double wall = 1e300;
    double processor = 0;
};

// The run of `work` with the shortest wall-clock time, of `runs`.
TTiming Best(int runs, const std::function<void()>& work, const std::function<void()>& prepare = [] {})
{
    TTiming best;
    for (int run = 0; run < runs; ++run) {
        prepare();
        const double processor = ProcessorSeconds();
        QElapsedTimer timer;
        timer.start();
        work();
        const double wall = double(timer.nsecsElapsed()) / 1e9;
        if (wall < best.wall)
            best = {wall, ProcessorSeconds() - processor};
    }
    return best;
}

// The process's peak resident size starts again from its present size.
void ResetPeakMemory()
{
    QFile clear("/proc/self/clear_refs");
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}


QByteArray DirectoryDigest(const QString& directory)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& path : DataFiles(directory)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        hash.addData(QFileInfo(path).fileName().toUtf8());
        hash.addData(&file);
    }
    return hash.result();
}

struct TMeasured
{
    TTiming timing;
    qint64 peakKiB = 0;
};

struct TRow
{
    QString what;
    TTiming timing;
    QString memory;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QString(argv[1]).toLongLong() : 1024;
    const int runs = argc > 2 ? QString(argv[2]).toInt() : 2;
    const QTemporaryDir root;
    qputenv("VEKORA_SETTINGS", root.filePath("settings.ini").toLocal8Bit());
    const QString data = argc > 3 ? QDir(argv[3]).absolutePath() : root.filePath("data");
    const QString archive = root.filePath("backup.bak");
    const QString restored = root.filePath("restored");
    const QString pigzOut = root.filePath("pigz");
    QDir().mkpath(pigzOut);

    if (DirectoryBytes(data) == 0) {
        out << "generating " << megabytes << " MiB of demo fleets in " << data << "\n";
        out.flush();
        Generate(root, data, megabytes * 1024 * 1024);
    }
    const qint64 bytes = DirectoryBytes(data);
    const double mib = double(bytes) / (1024 * 1024);
    ForEachBlock(data, [](const QByteArray&) {}); // into the page cache

    // For a profiler: BENCH_BACKUP_ONLY=backup or =restore runs just that, every core, `runs` times.
    const QByteArray only = qgetenv("BENCH_BACKUP_ONLY");
    if (!only.isEmpty()) {
        TQXBackupFile archiver;
        if (only == "restore" && !QFileInfo::exists(archive) && !archiver.Backup(data, archive, true))
            return 1;
        for (int run = 0; run < runs; ++run) {
            QDir(restored).removeRecursively();
            QDir().mkpath(restored);
            const bool done = only == "restore" ? archiver.Restore(archive, restored) : archiver.Backup(data, archive, true);
            if (!done)
                return 1;
        }
        return 0;
    }

    // The one-core zlib loops; the compressed blocks are kept for the uncompress loop.
    std::vector<std::pair<QByteArray, int>> compressed;
    const TTiming zlibCompress = Best(runs, [&] {
        compressed.clear();
        ForEachBlock(data, [&compressed](const QByteArray& block) {
            QByteArray packed(int(compressBound(BlockSize)), Qt::Uninitialized);
            uLongf size = uLongf(packed.size());
            compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                      reinterpret_cast<const Bytef*>(block.constData()), uLong(block.size()), 1);
            packed.truncate(qsizetype(size));
            compressed.emplace_back(std::move(packed), int(block.size()));
        });
    });
    qint64 zlibBytes = 0;
    for (const auto& block : compressed)
        zlibBytes += block.first.size();
    const TTiming zlibUncompress = Best(runs, [&] {
        QByteArray plain(BlockSize, Qt::Uninitialized);
        for (const auto& [packed, size] : compressed) {
            uLongf length = BlockSize;
            if (uncompress(reinterpret_cast<Bytef*>(plain.data()), &length,
                           reinterpret_cast<const Bytef*>(packed.constData()), uLong(packed.size())) != Z_OK
                || int(length) != size)
                throw std::runtime_error("zlib uncompress failed");
        }
    });
    compressed.clear();
    compressed.shrink_to_fit();

    const auto backup = [&](int threads) {
        TMeasured measured;
        qint64 peak = 0;
        measured.timing = Best(
            runs,
            [&] {
                TQXBackupFile archiver;
                archiver.Threads = threads;
                if (!archiver.Backup(data, archive, true))
                    throw std::runtime_error("backup failed");
                peak = std::max(peak, qint64(ProcessStatusMiB("VmHWM") * 1024));
            },
            [&] {
                QFile::remove(archive);
                ResetPeakMemory();
            });
        measured.peakKiB = peak;
        return measured;
    };
    const auto restore = [&](int threads) {
        TMeasured measured;
        qint64 peak = 0;
        measured.timing = Best(
            runs,
            [&] {
                TQXBackupFile archiver;
                archiver.Threads = threads;
                if (!archiver.Restore(archive, restored))
                    throw std::runtime_error("restore failed");
                peak = std::max(peak, qint64(ProcessStatusMiB("VmHWM") * 1024));
            },
            [&] {
                QDir(restored).removeRecursively();
                QDir().mkpath(restored);
                ResetPeakMemory();
            });
        measured.peakKiB = peak;
        return measured;
    };

    const qint64 baseKiB = qint64(ProcessStatusMiB("VmRSS") * 1024);
    const int cores = QThread::idealThreadCount();
    const TMeasured backupOne = backup(1);
    const TMeasured backupAll = backup(0);
    const qint64 archiveBytes = QFileInfo(archive).size();
    const TMeasured restoreOne = restore(1);
    const TMeasured restoreAll = restore(0);
    const bool same = DirectoryDigest(restored) == DirectoryDigest(data);

    const QString pigz = QStandardPaths::findExecutable("pigz");
    TTiming pigzTiming{0, 0};
    qint64 pigzBytes = 0;
    if (!pigz.isEmpty()) {
        pigzTiming = Best(runs, [&] {
            for (const QString& path : DataFiles(data)) {
                QProcess process;
                process.setStandardOutputFile(QDir(pigzOut).filePath(QFileInfo(path).fileName() + ".gz"));
                process.start(pigz, {"-1", "-p", "2", "-c", path});
                if (!process.waitForFinished(-1) || process.exitCode() != 0)
                    throw std::runtime_error("pigz failed");
            }
        });
        pigzBytes = DirectoryBytes(pigzOut);
    }

    const auto rate = [mib](double seconds) { return QString::number(mib / seconds, 'f', 0); };
    const auto memory = [baseKiB](const TMeasured& measured) {
        return QString::number(double(measured.peakKiB - baseKiB) / 1024, 'f', 1);
    };
    out << "\n" << QString::number(mib, 'f', 0) << " MiB in " << DataFiles(data).size() << " files, "
        << cores << " cores; archive " << QString::number(100.0 * double(archiveBytes) / double(bytes), 'f', 1)
        << "% of the data (zlib level 1: " << QString::number(100.0 * double(zlibBytes) / double(bytes), 'f', 1)
        << "%" << (pigz.isEmpty() ? QString() : ", pigz -1: " + QString::number(100.0 * double(pigzBytes) / double(bytes), 'f', 1) + "%")
        << "); restored files " << (same ? "equal to" : "DIFFERENT FROM") << " the data\n\n";
    out << "| work | wall s | MiB/s | processor s | peak memory above the start (MiB) |\n"
        << "|---|---:|---:|---:|---:|\n";
    const QList<TRow> rows{
        {"zlib compress2 level 1 loop, one core", zlibCompress, "-"},
        {QString("pigz -1 -p 2, each file"), pigzTiming, "-"},
        {"backup, one thread", backupOne.timing, memory(backupOne)},
        {QString("backup, every core (%1)").arg(cores), backupAll.timing, memory(backupAll)},
        {"zlib uncompress loop, one core", zlibUncompress, "-"},
        {"restore, one thread", restoreOne.timing, memory(restoreOne)},
        {QString("restore, every core (%1)").arg(cores), restoreAll.timing, memory(restoreAll)},
    };
    for (const TRow& row : rows) {
        if (row.timing.wall <= 0)
            continue;
        out << "| " << row.what << " | " << QString::number(row.timing.wall, 'f', 2) << " | "
            << rate(row.timing.wall) << " | " << QString::number(row.timing.processor, 'f', 2) << " | "
            << row.memory << " |\n";
    }
    const auto ratio = [](double slower, double faster) { return QString::number(slower / faster, 'f', 2); };
    out << "\nwall-clock ratios\nbackup / zlib compress loop: " << ratio(zlibCompress.wall, backupAll.timing.wall)
        << "x (target 4)\n";
    if (pigzTiming.wall > 0)
        out << "backup / pigz -1 -p 2: " << ratio(pigzTiming.wall, backupAll.timing.wall) << "x (target 1.5)\n";
    else
        out << "pigz is not installed: bench/bench_backup.sh installs it\n";
    out << "restore / zlib uncompress loop: " << ratio(zlibUncompress.wall, restoreAll.timing.wall)
        << "x (target 4)\n";
    return same ? 0 : 1;
}
