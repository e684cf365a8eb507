/*
 * Writes and reads multi-file backup archives and turns their outcome into progress callbacks and
 * coded errors. StartRun resets the counters and continue_. SetError and SetWriteError (which also
 * keeps errno) store a code and clear continue_, and every loop checks that flag. FinishRun sends
 * the final percent and reports the stored code. A backup lists the files, streams them through
 * TBackupArchiveWriter into a QSaveFile and optional .part volumes, and gives them their names
 * only on success. A restore reads entries with TBackupArchiveReader, stages the chosen targets in
 * a TRestoreBatch and commits the batch only after the whole archive has decoded. A TBlockWorkers
 * pool exists for one run and is reached through workers_.
 */
#include "QXBackupFile.h"

#include "ArchiveFlag.h"
#include "ArchiveFormat.h"
#include "ArchiveSources.h"
#include "BackupArchiveReader.h"
#include "BackupArchiveWriter.h"
#include "BlockWorkers.h"
#include "DosDateTime.h"
#include "MessageBoxes.h"
#include "RestoreBatch.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QThread>

#include <cerrno>
#include <filesystem>
#include <limits>
#include <zlib.h>

namespace {

constexpr qint32 MaxNameLength = TBackupArchiveReader::MaxNameLength;
// The volume size of a floppy disk.
constexpr qint64 FloppySize = 1400000;

// A volume marker is this text followed by exactly three digits, the volume number.
// ContinueInVolume checks this form.
const QByteArray NextDiskMark("NEXT:DISK");

// Header fields are 32-bit, so larger totals stop at the int32 maximum instead of wrapping round.
qint32 ClampToInt32(qint64 value)
{
    return qint32(qMin<qint64>(value, std::numeric_limits<qint32>::max()));
}

// The file-name part of a stored path, whichever separator it was written with.
QString FileNamePart(const QString& path)
{
    // With no separator, both searches give -1, so mid(0) returns the whole path.
    const qsizetype slash = qMax(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return path.mid(slash + 1);
}

} // namespace

TQXBackupFile::TQXBackupFile(QObject* parent)
    : QObject(parent)
{
}

TQXBackupFile::~TQXBackupFile() = default;

void TQXBackupFile::SetBackupMode(TBackupMode mode)
{
    backupMode_ = mode;
    // Incremental mode turns on flag clearing. Choosing another mode later does not turn it off.
    if (mode == TBackupMode::bmIncremental)
        SetArchiveFlag = true;
}

QString TQXBackupFile::VolumeFileName(const QString& archiveName, int volume)
{
    return TBackupArchiveWriter::VolumeFileName(archiveName, volume);
}

// Unknown codes, ecNone among them, give an empty text.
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
    case ecDamagedArchive: return "备份文件已损坏";
    default: return QString();
    }
}

void TQXBackupFile::ReportError(int code)
{
    // The stored place of a damage is added only when the code is the run's own error, for example
    // the damaged-archive text followed by the entry's name.
    const QString text = code == errorCode_ && !errorPlace_.isEmpty() ? ErrorText(code) + ": " + errorPlace_
                                                                       : ErrorText(code);
    if (OnError)
        OnError(code, text);
    else
        ShowError(text);
}

// busy_ stays true until FinishRun. volume_ starts at 1, the main archive file.
void TQXBackupFile::StartRun()
{
    continue_ = true;
    errorCode_ = ecNone;
    errorPlace_.clear();
    systemError_ = 0;
    busy_ = true;
    totalBytes_ = 0;
    bytesDone_ = 0;
    fileCount_ = 0;
    filesDone_ = 0;
    volume_ = 1;
}

void TQXBackupFile::FinishRun(bool succeeded)
{
    // A success counts every byte as done, even if files shrank after they were listed.
    if (succeeded)
        bytesDone_ = totalBytes_;
    if (OnProgress) {
        // A run that failed or stopped says how far it came, never "all done".
        const int percent = succeeded ? 100
            : totalBytes_ > 0         ? int(qBound(qint64(0), bytesDone_ * 100 / totalBytes_, qint64(99)))
                                      : 0;
        bool ignored = true;
        // The last call cannot stop anything, so its answer is ignored.
        OnProgress(QString(), percent, ignored);
    }
    busy_ = false;
    if (errorCode_ != ecNone)
        ReportError(errorCode_);
}

void TQXBackupFile::SetError(int code)
{
    errorCode_ = code;
    continue_ = false;
}

void TQXBackupFile::SetDamage(const QString& where)
{
    SetError(ecDamagedArchive);
    errorPlace_ = where;
}

void TQXBackupFile::SetWriteError(int code)
{
    // errno is read before anything else can change it.
    systemError_ = errno;
    SetError(code);
}

void TQXBackupFile::Progress(const QString& fileName)
{
    if (!OnProgress)
        return;
    // Nothing to do counts as all done.
    const int percent = totalBytes_ > 0 ? int(qBound(qint64(0), bytesDone_ * 100 / totalBytes_, qint64(100))) : 100;
    bool cont = continue_;
    OnProgress(fileName, percent, cont);
    // The callback can clear continue_ but never set it again.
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
    // clFastest, and any value the switch does not name, use level 1.
    return 1;
}

int TQXBackupFile::ThreadCount() const
{
    // Threads at 0 or below means one per core. One thread gives a pool with no workers, where
    // each job runs at once on the caller.
    return Threads > 0 ? Threads : qMax(1, QThread::idealThreadCount());
}

bool TQXBackupFile::AskForDisk(int volume)
{
    bool cont = true;
    // Without OnNeedDisk a confirmation box asks. A refusal also clears continue_, so the run
    // stops.
    if (OnNeedDisk)
        OnNeedDisk(volume, cont);
    else
        cont = ConfirmOk(QString("请插入一个空白的磁盘%1并且按《确定》按钮继续。").arg(volume));
    continue_ = continue_ && cont;
    return cont;
}

// ---- Backup ----

bool TQXBackupFile::Backup(const QString& source, const QString& destination, bool sourceIsDirectory)
{
    return BackupFiles(TArchiveSources::Paths(source, sourceIsDirectory), destination);
}

bool TQXBackupFile::BackupFiles(const QStringList& paths, const QString& destination)
{
    StartRun();
    // This may shrink MaxSize to a floppy volume before the files are listed.
    SizeForDestination(destination);
    const QList<TListedFile> files = ListFiles(paths, destination);
    if (OnProgress) {
        bool cont = true;
        // The zero report is the caller's first chance to stop.
        OnProgress(QString(), 0, cont);
        continue_ = cont;
    }
    // totalBytes_ counts the sizes at listing time. WriteArchive adds the saved file list's size.
    for (const TListedFile& file : files)
        totalBytes_ += file.size;
    fileCount_ = int(files.size());

    // Every volume is written under a temporary name and takes its own name
    // only when the archive is complete: a failed run never leaves a
    // cut-short archive, nor spoils an older one of the same name.
    QSaveFile archive(destination);
    // The pool outlives every writer that uses workers_, and workers_ is cleared before the pool
    // is destroyed.
    TBlockWorkers workers(ThreadCount());
    workers_ = &workers;
    bool done = false;
    if (!continue_) {
        // stopped before anything was written
    } else if (!archive.open(QIODevice::WriteOnly)) {
        SetWriteError(ecCannotWriteArchive);
    } else {
        done = WriteArchive(archive, destination, files);
        // The last volume is flushed before renaming. A failed flush fails the whole archive.
        const bool volumesClosed = !volumeFile_ || volumeFile_->flush();
        volumeFile_.reset();
        // The volumes take their names before the main file is committed, so the main file takes
        // its name last.
        if (done && (!volumesClosed || !PlaceVolumes() || !archive.commit())) {
            SetWriteError(ecCannotWriteArchive);
            done = false;
        }
        // Any failure or stop deletes the volumes still listed under their .part names.
        if (!done)
            RemoveVolumes();
    }
    workers_ = nullptr;
    volumeFile_.reset();
    madeVolumes_.clear();
    // Only a complete archive holds the files: before that none counts as stored.
    if (done && SetArchiveFlag) {
        for (const TListedFile& file : files)
            ClearArchiveFlag(file.path);
    }
    FinishRun(done);
    return done;
}

void TQXBackupFile::SizeForDestination(const QString& destination)
{
    // A destination that starts with A: or B: (either case) counts as a floppy drive. The user is
    // told to insert a disk, and volumes are capped at FloppySize.
    static const QRegularExpression floppy("^([AB]):", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch drive = floppy.match(destination);
    if (!drive.hasMatch())
        return;
    ShowInfo("请插入一个空白的软盘到驱动器" + drive.captured(1).toUpper());
    MaxSize = FloppySize;
}

QList<TQXBackupFile::TListedFile> TQXBackupFile::ListFiles(const QStringList& paths, const QString& destination) const
{
    const QString archivePath = QFileInfo(destination).absoluteFilePath();
    // Nor does it store its own later volumes, left there by an earlier run.
    const QFileInfo firstVolume(archivePath);
    // Matches names in the archive's folder made of volume 2's base name and any three-digit
    // extension.
    const QRegularExpression volumeName(
        "^" + QRegularExpression::escape(QFileInfo(VolumeFileName(archivePath, 2)).completeBaseName()) + "\\.\\d{3}$");
    QList<TListedFile> files;
    QStringList listed;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // Comparing QFileInfo objects also catches the archive reached through another spelling of
        // its path.
        if (info.absoluteFilePath() == archivePath || (info.exists() && info == firstVolume))
            continue;
        if (info.absolutePath() == firstVolume.absolutePath() && volumeName.match(info.fileName()).hasMatch())
            continue;
        // A file that vanished is left out; one that cannot be read stays
        // listed, so storing it reports the error instead of a silent gap.
        if (!info.isFile() || listed.contains(path))
            continue;
        // Incremental mode keeps only files whose archive flag is set.
        if (backupMode_ == TBackupMode::bmIncremental && !ArchiveFlagIsSet(path))
            continue;
        listed.append(path);
        files.append({QDir::toNativeSeparators(path), info.size()});
    }
    return files;
}

QByteArray TQXBackupFile::FileListText(const QList<TListedFile>& files) const
{
    QByteArray text;
    for (const TListedFile& file : files) {
        const qint32 dosTime = ToDosDateTime(QFileInfo(file.path).lastModified());
        // Each line holds the native path, a tab, the DOS time in decimal, '=', the size and CRLF,
        // for example a.db<TAB>1234=4096. Names use the local file-name encoding.
        text += QFile::encodeName(file.path) + '\t' + QByteArray::number(dosTime) + '='
            + QByteArray::number(file.size) + "\r\n";
    }
    return text;
}

bool TQXBackupFile::WriteArchive(QFileDevice& archive, const QString& destination, const QList<TListedFile>& files)
{
    TBackupArchiveWriter writer(archive, workers_);
    // The writer asks for each new volume once MaxSize is reached. OpenNextVolume numbers it and
    // asks for the disk.
    writer.SetVolumes(MaxSize, [this, &destination](int volume) { return OpenNextVolume(destination, volume); });
    QByteArray fileList;
    if (SaveFileID) {
        fileList = FileListText(files);
        totalBytes_ += fileList.size();
    }
    const QByteArray title = BackupTitle.toLocal8Bit();
    // This header carries the listed totals. It is written again at the end with what was really
    // stored.
    if (!writer.WriteHeader(title, ClampToInt32(totalBytes_), fileCount_)) {
        SetWriteError(ecCannotWriteArchive);
        return false;
    }

    qint64 storedBytes = 0;
    if (SaveFileID) {
        QBuffer buffer(&fileList);
        buffer.open(QIODevice::ReadOnly);
        // The file list is stored first, under FileListName and dated now.
        if (!StoreEntry(writer, FileListName, buffer, ToDosDateTime(QDateTime::currentDateTime())))
            return false;
        storedBytes += fileList.size();
    }
    int storedFiles = 0;
    for (const TListedFile& listed : files) {
        if (!continue_)
            return false;
        QFile file(listed.path);
        // A file deleted since listing is skipped. One that exists but cannot be opened fails the
        // run.
        if (!file.exists())
            continue;
        if (!file.open(QIODevice::ReadOnly)) {
            SetError(ecCannotReadFile);
            return false;
        }
        const qint32 dosTime = ToDosDateTime(QFileInfo(file).lastModified());
        // The bytes really read are counted, and they differ from the listed size if the file
        // changed.
        const qint64 before = bytesDone_;
        if (!StoreEntry(writer, QFile::encodeName(listed.path), file, dosTime))
            return false;
        storedBytes += bytesDone_ - before;
        ++storedFiles;
        filesDone_ = storedFiles;
    }
    if (!writer.WriteEnd()) {
        SetWriteError(ecCannotWriteArchive);
        return false;
    }
    // The header counts what was really stored, also when a file vanished
    // or changed size after it was listed.
    TBackupArchiveWriter header(archive);
    const bool patched = archive.seek(0) && header.WriteHeader(title, ClampToInt32(storedBytes), storedFiles)
        && archive.seek(archive.size());
    if (!patched)
        SetWriteError(ecCannotWriteArchive);
    return patched;
}

bool TQXBackupFile::StoreEntry(TBackupArchiveWriter& writer, const QByteArray& name, QIODevice& data,
                               qint32 dosTime)
{
    const QString fileName = QFile::decodeName(name);
    if (!writer.WriteEntryHead(name, dosTime)) {
        SetWriteError(ecCannotWriteArchive);
        return false;
    }
    // This runs for each block with the bytes read from `data`. Returning false makes the writer
    // end with Stopped.
    const auto onBlock = [this, &fileName](qint64 bytes) {
        bytesDone_ += bytes;
        Progress(fileName);
        return continue_;
    };
    using TResult = TBackupArchiveWriter::TStreamResult;
    switch (writer.WriteBlockStream(data, ZlibLevel(), onBlock)) {
    case TResult::Done: return true;
    case TResult::Stopped: return false;
    case TResult::CompressFailed: SetError(ecCompression); return false;
    case TResult::ReadFailed: SetError(ecCannotWriteArchive); return false;
    case TResult::WriteFailed: break;
    }
    // Write failures keep errno, so a caller can report a full disk.
    SetWriteError(ecCannotWriteArchive);
    return false;
}

QIODevice* TQXBackupFile::OpenNextVolume(const QString& destination, int volume)
{
    volume_ = volume;
    if (volumeFile_) {
        // The current volume is flushed and closed before the user is asked for the next disk.
        const bool closed = volumeFile_->flush();
        volumeFile_.reset();
        if (!closed) {
            SetWriteError(ecCannotWriteArchive);
            return nullptr;
        }
    }
    if (!AskForDisk(volume))
        return nullptr;
    // Each volume is written under a .part name and renamed by PlaceVolumes only after the whole
    // archive has been written.
    const QString name = VolumeFileName(destination, volume) + ".part";
    volumeFile_ = std::make_unique<QFile>(name);
    if (!volumeFile_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        volumeFile_.reset();
        SetWriteError(ecCannotWriteArchive);
        return nullptr;
    }
    madeVolumes_.append(name);
    return volumeFile_.get();
}

bool TQXBackupFile::PlaceVolumes()
{
    while (!madeVolumes_.isEmpty()) {
        // Names leave the list as they are renamed, so RemoveVolumes later touches only the ones
        // still named .part.
        const QString made = madeVolumes_.takeFirst();
        const QString name = made.chopped(int(qstrlen(".part")));
        // Renaming replaces a volume of an older archive of the same name in one step.
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(made).toStdString(), QFile::encodeName(name).toStdString(),
                                error);
        if (error) {
            QFile::remove(made);
            return false;
        }
    }
    return true;
}

void TQXBackupFile::RemoveVolumes()
{
    volumeFile_.reset();
    for (const QString& name : std::as_const(madeVolumes_))
        QFile::remove(name);
    madeVolumes_.clear();
}

// ---- Restore ----

bool TQXBackupFile::Restore(const QString& archiveName, const QString& targetDir)
{
    StartRun();
    // A missing archive returns false without setting an error code. FinishRun is not called, so
    // no progress or error callback follows.
    if (!QFileInfo(archiveName).isFile()) {
        busy_ = false;
        return false;
    }
    QFile archive(archiveName);
    TRestoreBatch batch;
    TBlockWorkers workers(ThreadCount());
    workers_ = &workers;
    bool complete = false;
    if (!archive.open(QIODevice::ReadOnly)) {
        SetError(ecCannotReadArchive);
    } else {
        // errorCode_ and continue_ are checked again, because a callback may stop the run, or a
        // step may set an error while still returning true.
        complete = ReadArchive(archive, archiveName, targetDir, batch) && errorCode_ == ecNone && continue_;
        // Files staged in the batch are committed only here, after the whole archive decoded
        // without error or stop.
        if (complete && !batch.CommitAll()) {
            SetWriteError(ecOverwriteFailed);
            complete = false;
        }
    }
    workers_ = nullptr;
    volumeFile_.reset();
    FinishRun(complete);
    return complete;
}

bool TQXBackupFile::ReadArchive(QIODevice& archive, const QString& archiveName, const QString& targetDir,
                                TRestoreBatch& batch)
{
    using THeadResult = TBackupArchiveReader::THeadResult;
    using TKind = TBackupArchiveReader::TEntryHead::TKind;
    TBackupArchiveReader reader(archive, workers_);
    TBackupArchiveReader::THeader header;
    const THeadResult headerRead = reader.ReadHeader(header);
    if (headerRead != THeadResult::Read) {
        HeadFailed(headerRead, "文件头");
        return false;
    }
    // A negative total in the header counts as zero.
    totalBytes_ = qMax(0, header.totalBytes);
    fileCount_ = header.fileCount;

    // current carries the entry being restored across volume markers, because one file's data may
    // go on in the next volume.
    TRestoring current;
    int entries = 0;
    // Leaving this loop means a stop or an error. Only the end marker returns success.
    while (continue_) {
        TBackupArchiveReader::TEntryHead head;
        const THeadResult read = reader.ReadEntryHead(head);
        if (read != THeadResult::Read) {
            HeadFailed(read, head.kind == TKind::End          ? QString("结束标记")
                                 : head.kind == TKind::NextVolume ? QString("分卷标记")
                                                                  : QString("第%1个文件的名字或日期").arg(entries + 1));
            return false;
        }
        switch (head.kind) {
        case TKind::End:
            return FinishEntry(batch, current);
        case TKind::NextVolume:
            if (!ContinueInVolume(reader, head.name, archiveName, current))
                return false;
            break;
        case TKind::File:
            ++entries;
            // Each new file head first finishes the entry before it.
            if (!FinishEntry(batch, current) || !StartEntry(reader, head, targetDir, batch, current))
                return false;
            break;
        }
    }
    return false;
}

void TQXBackupFile::HeadFailed(TBackupArchiveReader::THeadResult result, const QString& part)
{
    using THeadResult = TBackupArchiveReader::THeadResult;
    switch (result) {
    case THeadResult::Damaged: SetDamage(part + "与校验码不符"); return;
    case THeadResult::UnknownVersion: SetError(ecInvalidArchive); return;
    // ReadFailed, and Read, which callers never pass, are reported as a read error.
    case THeadResult::ReadFailed:
    case THeadResult::Read: break;
    }
    SetError(ecCannotReadArchive);
}

bool TQXBackupFile::StartEntry(TBackupArchiveReader& reader, const TBackupArchiveReader::TEntryHead& head,
                               const QString& targetDir, TRestoreBatch& batch, TRestoring& current)
{
    current = TRestoring{};
    current.active = true;
    current.name = FileNamePart(QFile::decodeName(head.name));
    current.dosTime = head.dosTime;
    // The stored file list is decoded but not written anywhere, because current.file stays null.
    if (head.name != FileListName) {
        // An empty name, . or .. makes the archive invalid. So does, without a target folder, a
        // path that is not absolute or that holds . or .. steps.
        if (!IsFileName(QFile::decodeName(head.name), targetDir)) {
            SetError(ecInvalidArchive);
            return false;
        }
        QString target = TargetOf(head.name, targetDir);
        bool doRestore = ShouldRestore(target, head.dosTime);
        // OnRestoreFile may change both the target path and the decision.
        if (OnRestoreFile)
            OnRestoreFile(target, head.dosTime, doRestore);
        // A file never takes the place of a folder.
        if (doRestore && QFileInfo(target).isDir()) {
            SetError(ecInvalidArchive);
            return false;
        }
        if (doRestore) {
            current.target = target;
            current.file = batch.Stage(target);
            if (!current.file) {
                SetWriteError(ecCannotReadFile);
                return false;
            }
        }
    }
    return DecodeStream(reader, current);
}

bool TQXBackupFile::FinishEntry(TRestoreBatch& batch, TRestoring& current)
{
    const TRestoring done = current;
    // current is reset before any callback, so a later head or the end marker cannot finish this
    // entry twice.
    current = TRestoring{};
    if (!done.active || !done.file)
        return true;
    QString fileName = done.target;
    if (OnFileRestored)
        OnFileRestored(fileName, *done.file);
    // The batch receives the entry's byte count, the archived date and fileName, which was passed
    // to OnFileRestored as a variable.
    if (!batch.Finish(done.written, FromDosDateTime(done.dosTime), fileName)) {
        SetWriteError(ecCannotReadFile);
        return false;
    }
    ++filesDone_;
    return true;
}

bool TQXBackupFile::ContinueInVolume(TBackupArchiveReader& reader, const QByteArray& marker,
                                     const QString& archiveName, TRestoring& current)
{
    bool numbered = false;
    // For example, NEXT:DISK002 gives volume 2. The size check requires exactly three characters
    // after the mark.
    const int volume = marker.mid(NextDiskMark.size()).toInt(&numbered);
    if (marker.size() != NextDiskMark.size() + 3 || !numbered) {
        SetError(ecCannotReadArchive);
        return false;
    }
    volume_ = volume;
    volumeFile_.reset();
    const QString name = VolumeFileName(archiveName, volume);
    // The user is asked until the volume file exists. A refusal ends the run with a read error.
    do {
        // A volume that is not there cuts the archive short: nothing of it
        // is put in place, and the user is told so.
        if (!AskForDisk(volume)) {
            SetError(ecCannotReadArchive);
            return false;
        }
    } while (!QFileInfo(name).isFile());
    volumeFile_ = std::make_unique<QFile>(name);
    if (!volumeFile_->open(QIODevice::ReadOnly)) {
        SetError(ecCannotReadArchive);
        return false;
    }
    // The reader switches to the new device and goes on decoding the same entry's stream.
    reader.SetDevice(*volumeFile_);
    return DecodeStream(reader, current);
}

bool TQXBackupFile::DecodeStream(TBackupArchiveReader& reader, TRestoring& current)
{
    const QString& shown = current.target;
    const auto onBlock = [this, &current, &shown](qint64 bytes) {
        // Entries that are not restored are still decoded to move past them, but they are neither
        // counted nor written.
        if (current.file) {
            current.written += bytes;
            bytesDone_ += bytes;
            Progress(shown);
        }
        return continue_;
    };
    using TResult = TBackupArchiveReader::TStreamResult;
    switch (reader.DecodeBlockStream(current.file, onBlock)) {
    case TResult::Done: return true;
    case TResult::Stopped: return false;
    case TResult::BadMagic: SetError(ecInvalidArchive); return false;
    // A failure with no output file is blamed on the archive, and one with an output file on the
    // restored file.
    case TResult::DecodeFailed: SetError(current.file ? ecCompression : ecCannotReadArchive); return false;
    case TResult::Damaged: SetDamage(current.name + " 的数据与校验码不符"); return false;
    case TResult::ReadFailed: SetError(current.file ? ecCannotReadFile : ecCannotReadArchive); return false;
    case TResult::WriteFailed: break;
    }
    SetWriteError(ecCannotReadFile);
    return false;
}

QString TQXBackupFile::TargetOf(const QByteArray& name, const QString& targetDir) const
{
    const QString stored = QFile::decodeName(name);
    // Without a target folder, the stored path is used as it is. Otherwise only its file-name part
    // is placed in targetDir.
    if (targetDir.isEmpty())
        return stored;
    const QDir folder(targetDir);
    const QString fileName = FileNamePart(stored);
    // Older archives hold their names in lower case: they go back over the
    // file of the same name whatever its case.
    if (!folder.exists(fileName)) {
        // Hidden and system files are searched as well, so they too are matched without regard to
        // case.
        const QStringList present = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& candidate : present) {
            if (candidate.compare(fileName, Qt::CaseInsensitive) == 0)
                return folder.absoluteFilePath(candidate);
        }
    }
    return folder.absoluteFilePath(fileName);
}

bool TQXBackupFile::IsFileName(const QString& stored, const QString& targetDir)
{
    const QString fileName = FileNamePart(stored);
    if (fileName.trimmed().isEmpty() || fileName == "." || fileName == "..")
        return false;
    if (!targetDir.isEmpty())
        return true;
    const QStringList steps = QString(stored).replace('\\', '/').split('/');
    // For example, /data/x.db is accepted and /data/../x.db is refused.
    return QDir::isAbsolutePath(stored) && !steps.contains(".") && !steps.contains("..");
}

bool TQXBackupFile::LooksLikeArchive(const QString& file)
{
    QFile archive(file);
    if (!archive.open(QIODevice::ReadOnly))
        return false;
    TBackupArchiveReader reader(archive);
    const std::optional<QByteArray> head = reader.ReadBytes(TArchiveFormat::MagicSize);
    // Only a later volume starts with a stream magic, which VersionOfMagic recognises with a
    // nonzero result.
    if (head && TArchiveFormat::VersionOfMagic(*head) != 0)
        return true; // a later volume goes on with a block stream
    if (!archive.seek(0))
        return false;
    // A header whose check agrees, or, of the first format, a header, then
    // the first entry's name and date, then its block stream.
    TBackupArchiveReader::THeader header;
    if (reader.ReadHeader(header) != TBackupArchiveReader::THeadResult::Read)
        return false;
    // Later versions carry a header check, so a header that reads correctly is enough.
    if (header.version != TArchiveFormat::FirstVersion)
        return true;
    if (header.title.size() > MaxNameLength)
        return false;
    const std::optional<qint32> nameLength = reader.ReadInt();
    // The first entry's name and its 4-byte date are skipped before the stream magic is compared.
    if (!nameLength || *nameLength <= 0 || *nameLength > MaxNameLength || !reader.ReadBytes(*nameLength + 4))
        return false;
    const std::optional<QByteArray> magic = reader.ReadBytes(TArchiveFormat::MagicSize);
    return magic && *magic == TArchiveFormat::StreamMagic(TArchiveFormat::FirstVersion);
}

bool TQXBackupFile::ShouldRestore(const QString& target, qint32 dosTime) const
{
    const QFileInfo info(target);
    const bool exists = info.exists();
    // Packed DOS times are compared, so differences under two seconds count as equal. For
    // rmExistingNewer, older already requires that the file exists.
    const bool older = exists && ToDosDateTime(info.lastModified()) < dosTime;
    switch (RestoreMode) {
    case TRestoreMode::rmNoOverwrite: return !exists;
    case TRestoreMode::rmNewer: return !exists || older;
    case TRestoreMode::rmExisting: return exists;
    case TRestoreMode::rmExistingNewer: return older;
    case TRestoreMode::rmAll: break;
    }
    return true;
}
