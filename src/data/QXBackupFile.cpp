/*
 * Writes and reads a backup archive. It holds a header with title, total bytes and file count,
 * then an optional file-list entry, then for each file its name, DOS time and a compressed block
 * stream, closed by a zero name length. StartRun resets per-run state and FinishRun reports the
 * final progress and any error. SetError clears continue_, which the progress callback can also
 * clear to stop a run. Backup writes through QSaveFile. Restore stages files in a TRestoreBatch
 * and commits them only after reading the whole archive.
 */
#include "QXBackupFile.h"

#include "BackupArchiveReader.h"
#include "BackupArchiveWriter.h"
#include "DosDateTime.h"
#include "MessageBoxes.h"
#include "RestoreBatch.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <limits>
#include <zlib.h>

namespace {

// Longer names than this are damage, not names.
constexpr qint32 MaxNameLength = 32768;

const QByteArray NextDiskMark("NEXT:DISK");

// The header fields are 32-bit, so a 3 GB total is stored as 2,147,483,647.
qint32 ClampToInt32(qint64 value)
{
    return qint32(qMin<qint64>(value, std::numeric_limits<qint32>::max()));
}

// The file-name part of a stored path, whichever separator it was written with.
QString FileNamePart(const QString& path)
{
    // "C:\data\A.DB" gives "A.DB"; a name with no separator gives -1 + 1 = 0 and stays whole.
    const qsizetype slash = qMax(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return path.mid(slash + 1);
}

} // namespace

TQXBackupFile::TQXBackupFile(QObject* parent)
    : QObject(parent)
{
}

QString TQXBackupFile::ErrorText(int code)
{
    switch (code) {
    case ecCannotReadFile: return "不能读文件";
    case ecOverwriteFailed: return "覆盖文件失败";
    case ecCannotReadArchive: return "不能读备份的文件";
    case ecCannotWriteArchive: return "不能写备份的文件";
    case ecInvalidArchive: return "无效的备份文件";
    case ecCompression: return "压缩错误";
    case ecFileListTemp: return "不能建立临时文件去保存文件标示";
    default: return QString();
    }
}

void TQXBackupFile::ReportError(int code)
{
    // A set OnError callback replaces the message box.
    if (OnError)
        OnError(code, ErrorText(code));
    else
        ShowError(ErrorText(code));
}

void TQXBackupFile::StartRun()
{
    continue_ = true;
    errorCode_ = ecNone;
    busy_ = true;
    totalBytes_ = 0;
    bytesDone_ = 0;
    fileCount_ = 0;
    filesDone_ = 0;
}

void TQXBackupFile::FinishRun()
{
    // Forces the final progress report to 100% before busy_ is cleared.
    bytesDone_ = totalBytes_;
    Progress(QString());
    busy_ = false;
    if (errorCode_ != ecNone)
        ReportError(errorCode_);
}

void TQXBackupFile::SetError(int code)
{
    errorCode_ = code;
    continue_ = false;
}

void TQXBackupFile::Progress(const QString& fileName)
{
    if (!OnProgress)
        return;
    // Nothing to do counts as all done.
    const int percent = totalBytes_ > 0 ? int(qBound(qint64(0), bytesDone_ * 100 / totalBytes_, qint64(100))) : 100;
    bool cont = continue_;
    OnProgress(fileName, percent, cont);
    continue_ = continue_ && cont;
}

int TQXBackupFile::ZlibLevel() const
{
    switch (CompressionLevel) {
    case TCompressionLevel::clNone: return 0;
    case TCompressionLevel::clDefault: return Z_DEFAULT_COMPRESSION;
    case TCompressionLevel::clMax: return 9;
    case TCompressionLevel::clFastest: break;
    }
    // clFastest, and any value outside the switch, map to level 1.
    return 1;
}

// ---- Backup ----

bool TQXBackupFile::Backup(const QString& source, const QString& destination, bool sourceIsDirectory)
{
    StartRun();
    const QList<TListedFile> files = ListFiles(source, destination, sourceIsDirectory);
    // The first 0% report can cancel the run before the archive is opened.
    if (OnProgress) {
        bool cont = true;
        OnProgress(QString(), 0, cont);
        continue_ = cont;
    }
    for (const TListedFile& file : files)
        totalBytes_ += file.size;
    fileCount_ = int(files.size());

    // The archive is written under a temporary name and takes its own name
    // only when complete: a failed run never leaves a cut-short archive, nor
    // spoils an older one of the same name.
    QSaveFile archive(destination);
    bool done = false;
    // A run cancelled here returns false with no error code.
    if (!continue_) {
        // stopped before anything was written
    } else if (!archive.open(QIODevice::WriteOnly)) {
        SetError(ecCannotWriteArchive);
    } else {
        done = WriteArchive(archive, files);
        // Without a commit, QSaveFile discards its temporary file on destruction.
        if (done && !archive.commit()) {
            SetError(ecCannotWriteArchive);
            done = false;
        }
    }
    FinishRun();
    return done;
}

QList<TQXBackupFile::TListedFile> TQXBackupFile::ListFiles(const QString& source, const QString& destination,
                                                           bool sourceIsDirectory) const
{
    QStringList paths;
    if (sourceIsDirectory) {
        const QDir folder(source);
        // Only files directly in the folder, sorted by name; subfolders are not entered.
        const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString& name : names)
            paths.append(folder.absoluteFilePath(name));
    } else {
        paths.append(QFileInfo(source.trimmed()).absoluteFilePath());
    }

    const QString archivePath = QFileInfo(destination).absoluteFilePath();
    QList<TListedFile> files;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // Skips the archive itself when it is written into the folder being backed up.
        if (info.absoluteFilePath() == archivePath || (info.exists() && info == QFileInfo(archivePath)))
            continue;
        // A file that vanished is left out; one that cannot be read stays
        // listed, so storing it reports the error instead of a silent gap.
        if (!info.isFile())
            continue;
        files.append({QDir::toNativeSeparators(path), info.size()});
    }
    return files;
}

QByteArray TQXBackupFile::FileListText(const QList<TListedFile>& files) const
{
    QByteArray text;
    for (const TListedFile& file : files) {
        const qint32 dosTime = ToDosDateTime(QFileInfo(file.path).lastModified());
        // One line per file: native path, tab, DOS time, '=', size, CRLF.
        text += QFile::encodeName(file.path) + '\t' + QByteArray::number(dosTime) + '='
            + QByteArray::number(file.size) + "\r\n";
    }
    return text;
}

bool TQXBackupFile::WriteArchive(QFileDevice& archive, const QList<TListedFile>& files)
{
    TBackupArchiveWriter writer(archive);
    QByteArray fileList;
    if (SaveFileID) {
        fileList = FileListText(files);
        // The list's bytes count toward the total, so progress covers them.
        totalBytes_ += fileList.size();
    }
    if (!writer.WriteText(BackupTitle.toLocal8Bit()) || !writer.WriteInt(ClampToInt32(totalBytes_))
        || !writer.WriteInt(fileCount_)) {
        SetError(ecCannotWriteArchive);
        return false;
    }
    // Points back at the total and count just written, which take the last eight bytes.
    const qint64 countsAt = archive.pos() - 8;

    qint64 storedBytes = 0;
    if (SaveFileID) {
        QBuffer buffer(&fileList);
        buffer.open(QIODevice::ReadOnly);
        if (!StoreEntry(writer, FileListName, buffer, ToDosDateTime(QDateTime::currentDateTime())))
            return false;
        storedBytes += fileList.size();
    }
    int storedFiles = 0;
    for (const TListedFile& listed : files) {
        if (!continue_)
            return false;
        QFile file(listed.path);
        // A file gone since listing is skipped without error; the patched header leaves it out.
        if (!file.exists())
            continue;
        if (!file.open(QIODevice::ReadOnly)) {
            SetError(ecCannotReadFile);
            return false;
        }
        const qint32 dosTime = ToDosDateTime(QFileInfo(file).lastModified());
        const qint64 before = bytesDone_;
        if (!StoreEntry(writer, QFile::encodeName(listed.path), file, dosTime))
            return false;
        // Counts the bytes the stream reported, not the listed size.
        storedBytes += bytesDone_ - before;
        ++storedFiles;
        filesDone_ = storedFiles;
    }
    if (!writer.WriteInt(0)) {
        SetError(ecCannotWriteArchive);
        return false;
    }
    // The header counts what was really stored, also when a file vanished
    // or changed size after it was listed.
    const bool patched = archive.seek(countsAt) && writer.WriteInt(ClampToInt32(storedBytes))
        && writer.WriteInt(storedFiles) && archive.seek(archive.size());
    if (!patched)
        SetError(ecCannotWriteArchive);
    return patched;
}

bool TQXBackupFile::StoreEntry(TBackupArchiveWriter& writer, const QByteArray& name, QIODevice& data,
                               qint32 dosTime)
{
    const QString fileName = QFile::decodeName(name);
    if (!writer.WriteText(name) || !writer.WriteInt(dosTime)) {
        SetError(ecCannotWriteArchive);
        return false;
    }
    // Returning continue_ lets the progress callback or an error stop the stream.
    const auto onBlock = [this, &fileName](qint64 bytes) {
        bytesDone_ += bytes;
        Progress(fileName);
        return continue_;
    };
    using TResult = TBackupArchiveWriter::TStreamResult;
    // Read and write failures both report ecCannotWriteArchive.
    switch (writer.WriteBlockStream(data, ZlibLevel(), onBlock)) {
    case TResult::Done: return true;
    case TResult::Stopped: return false;
    case TResult::CompressFailed: SetError(ecCompression); return false;
    case TResult::ReadFailed:
    case TResult::WriteFailed: break;
    }
    SetError(ecCannotWriteArchive);
    return false;
}

// ---- Restore ----

bool TQXBackupFile::Restore(const QString& archiveName, const QString& targetDir)
{
    StartRun();
    // A missing archive returns false with no error code and skips FinishRun, so neither progress
    // nor an error is reported.
    if (!QFileInfo(archiveName).isFile()) {
        busy_ = false;
        return false;
    }
    QFile archive(archiveName);
    TRestoreBatch batch;
    bool complete = false;
    if (!archive.open(QIODevice::ReadOnly)) {
        SetError(ecCannotReadArchive);
    } else {
        complete = ReadArchive(archive, targetDir, batch);
        if (complete && !batch.CommitAll()) {
            SetError(ecOverwriteFailed);
            complete = false;
        }
    }
    FinishRun();
    // A cancelled run has no error code but continue_ is false, so it still returns false.
    return complete && errorCode_ == ecNone && continue_;
}

bool TQXBackupFile::ReadArchive(QIODevice& archive, const QString& targetDir, TRestoreBatch& batch)
{
    TBackupArchiveReader reader(archive);
    const std::optional<qint32> titleLength = reader.ReadInt();
    // Each read runs only if the previous one succeeded, so any short header ends as one
    // ecCannotReadArchive.
    const std::optional<QByteArray> title = titleLength ? reader.ReadBytes(*titleLength) : std::nullopt;
    const std::optional<qint32> total = title ? reader.ReadInt() : std::nullopt;
    const std::optional<qint32> count = total ? reader.ReadInt() : std::nullopt;
    if (!count) {
        SetError(ecCannotReadArchive);
        return false;
    }
    // A negative total counts as 0, which Progress shows as 100%.
    totalBytes_ = qMax(0, *total);
    fileCount_ = *count;

    while (continue_) {
        const std::optional<qint32> nameLength = reader.ReadInt();
        if (!nameLength) {
            SetError(ecCannotReadArchive);
            return false;
        }
        if (*nameLength == 0)
            return true;
        // A negative length is skipped with no bytes read; the next int is taken as the next name
        // length.
        if (*nameLength < 0)
            continue;
        const std::optional<QByteArray> name =
            *nameLength <= MaxNameLength ? reader.ReadBytes(*nameLength) : std::nullopt;
        if (!name) {
            SetError(ecCannotReadArchive);
            return false;
        }
        if (!ReadEntry(reader, *name, targetDir, batch))
            return false;
    }
    // The loop ends only when continue_ is cleared, which makes the read incomplete.
    return false;
}

bool TQXBackupFile::ReadEntry(TBackupArchiveReader& reader, const QByteArray& name, const QString& targetDir,
                              TRestoreBatch& batch)
{
    // Archives split into volumes are not read yet.
    if (name.startsWith(NextDiskMark)) {
        SetError(ecCannotReadArchive);
        return false;
    }
    const std::optional<qint32> dosTime = reader.ReadInt();
    if (!dosTime) {
        SetError(ecCannotReadArchive);
        return false;
    }
    // The file list is read through and discarded, never restored.
    if (name == FileListName)
        return PassOver(reader);

    QString target = TargetOf(name, targetDir);
    bool doRestore = ShouldRestore(target, *dosTime);
    // The callback may override the mode's decision.
    if (OnRestoreFile)
        OnRestoreFile(target, *dosTime, doRestore);
    return doRestore ? RestoreFile(reader, target, *dosTime, batch) : PassOver(reader);
}

QString TQXBackupFile::TargetOf(const QByteArray& name, const QString& targetDir) const
{
    const QString stored = QFile::decodeName(name);
    // With no target folder, the stored full path is used as it is.
    if (targetDir.isEmpty())
        return stored;
    const QDir folder(targetDir);
    const QString fileName = FileNamePart(stored);
    // Older archives hold their names in lower case: they go back over the
    // file of the same name whatever its case.
    if (!folder.exists(fileName)) {
        // Used only when the exact name is absent: stored "a.db" over a folder holding "A.DB"
        // restores to "A.DB".
        const QStringList present = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& candidate : present) {
            if (candidate.compare(fileName, Qt::CaseInsensitive) == 0)
                return folder.absoluteFilePath(candidate);
        }
    }
    return folder.absoluteFilePath(fileName);
}

bool TQXBackupFile::ShouldRestore(const QString& target, qint32 dosTime) const
{
    const QFileInfo info(target);
    const bool exists = info.exists();
    const bool older = exists && ToDosDateTime(info.lastModified()) < dosTime;
    // rmAll, and any value outside the switch, always restore.
    switch (RestoreMode) {
    case TRestoreMode::rmNoOverwrite: return !exists;
    case TRestoreMode::rmNewer: return !exists || older;
    case TRestoreMode::rmExisting: return exists;
    case TRestoreMode::rmExistingNewer: return older;
    case TRestoreMode::rmAll: break;
    }
    return true;
}

bool TQXBackupFile::RestoreFile(TBackupArchiveReader& reader, const QString& target, qint32 dosTime,
                                TRestoreBatch& batch)
{
    QFileDevice* const file = batch.Stage(target);
    if (!file) {
        SetError(ecCannotReadFile);
        return false;
    }
    qint64 written = 0;
    const auto onBlock = [this, &written, &target](qint64 bytes) {
        written += bytes;
        bytesDone_ += bytes;
        Progress(target);
        return continue_;
    };
    using TResult = TBackupArchiveReader::TStreamResult;
    switch (reader.DecodeBlockStream(file, onBlock)) {
    case TResult::Done:
        // Finish receives the decoded byte count and the stored time.
        if (!batch.Finish(written, FromDosDateTime(dosTime))) {
            SetError(ecCannotReadFile);
            return false;
        }
        ++filesDone_;
        return true;
    case TResult::Stopped: return false;
    case TResult::BadMagic: SetError(ecInvalidArchive); return false;
    case TResult::DecodeFailed: SetError(ecCompression); return false;
    case TResult::ReadFailed:
    case TResult::WriteFailed: break;
    }
    SetError(ecCannotReadFile);
    return false;
}

bool TQXBackupFile::PassOver(TBackupArchiveReader& reader)
{
    using TResult = TBackupArchiveReader::TStreamResult;
    // A null target decodes just to move past the entry. The callback adds nothing to bytesDone_,
    // so skipped entries do not move progress.
    switch (reader.DecodeBlockStream(nullptr, [this](qint64) { return continue_; })) {
    case TResult::Done: return true;
    case TResult::Stopped: return false;
    case TResult::BadMagic: SetError(ecInvalidArchive); return false;
    default: break;
    }
    SetError(ecCannotReadArchive);
    return false;
}
