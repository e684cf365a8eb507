#pragma once

#include "BackupArchiveReader.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFile;
class QFileDevice;
class QIODevice;
class TBackupArchiveWriter;
class TBlockWorkers;
class TRestoreBatch;

enum class TBackupMode { bmAll, bmIncremental };
enum class TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum class TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };

// Packs the files of a folder into one compressed archive and writes them
// back. Widget-free: errors go to OnError, else to the error message box.
//
// A restore writes every file beside its target under a temporary name and
// puts the files in place only when the whole archive decoded; a damaged or
// truncated archive, or one whose next volume is missing, leaves the previous
// files as they were. Archives carry a check value for every block, name,
// date and length (see BackupArchiveWriter.h), so one changed bit anywhere
// refuses the archive; archives of the first format, written before they
// carried checks, are restored as they always were.
//
// Blocks are compressed and decoded on every core (see Threads); the archive
// has the same bytes whatever the number of threads.
class TQXBackupFile : public QObject
{
    Q_OBJECT

public:
    enum TErrorCode {
        ecNone = 0,
        ecCannotReadFile = 1,
        ecOverwriteFailed = 2,
        ecCannotReadArchive = 3,
        ecCannotWriteArchive = 4,
        ecInvalidArchive = 5,
        ecCompression = 6,
        ecFileListTemp = 7,
        // Bytes that disagree with their check value.
        ecDamagedArchive = 8,
    };

    // Handler may clear `cont` to stop the run.
    using TProgressEvent = std::function<void(const QString& fileName, int percent, bool& cont)>;
    // Before a file is restored: may change its target and veto it. `dosTime`
    // is the stored date-time.
    using TRestoreFileEvent = std::function<void(QString& fileName, qint32 dosTime, bool& doRestore)>;
    using TErrorEvent = std::function<void(int code, const QString& text)>;
    // The volume `diskId` is needed; clearing `cont` stops the run. A restore
    // asks again while the volume's file is not there.
    using TNeedDiskEvent = std::function<void(int diskId, bool& cont)>;
    // After a file's data is written, before it is dated and closed; the
    // handler may change the name the file is put in place under.
    using TFileRestoredEvent = std::function<void(QString& fileName, QFileDevice& file)>;

    explicit TQXBackupFile(QObject* parent = nullptr);
    ~TQXBackupFile() override;

    QString Version() const { return "5.00"; }

    QString BackupTitle;
    TCompressionLevel CompressionLevel = TCompressionLevel::clFastest;
    TRestoreMode RestoreMode = TRestoreMode::rmAll;
    // Stores a list of the saved files as the first entry, "FILE:LIST".
    bool SaveFileID = false;
    // Volume size in bytes; 0: one archive file of any size. A destination
    // on the floppy drives "A:" or "B:" sets 1400000.
    qint64 MaxSize = 0;
    // After a complete backup, every stored file counts as unchanged (see
    // ArchiveFlag.h) until it is written again.
    bool SetArchiveFlag = false;
    // Threads that compress and decode blocks; 0: one per core.
    int Threads = 0;

    TProgressEvent OnProgress;
    TNeedDiskEvent OnNeedDisk;
    TRestoreFileEvent OnRestoreFile;
    TFileRestoredEvent OnFileRestored;
    TErrorEvent OnError;

    TBackupMode BackupMode() const { return backupMode_; }
    // bmIncremental stores only the files changed since their last backup,
    // and so also sets SetArchiveFlag.
    void SetBackupMode(TBackupMode mode);

    // Stores the files lying directly in `source` (a folder, when
    // `sourceIsDirectory`), or the files matching the pattern `source`
    // (wildcards in the file name; a trailing " /s" takes the subfolders
    // too), into the archive `destination`, which never stores itself. The
    // archive (every volume of it) appears only when written to its end; true then.
    bool Backup(const QString& source, const QString& destination, bool sourceIsDirectory);
    // The same for the files `paths` (full paths), stored in this order.
    bool BackupFiles(const QStringList& paths, const QString& destination);
    // Writes the archived files back: into `targetDir` under their file
    // names, or, with an empty `targetDir`, to their stored paths. True when
    // the whole archive decoded and every file is in place.
    bool Restore(const QString& archiveName, const QString& targetDir);

    // Reports `code` with its text and, for the error of the run, where it was found.
    void ReportError(int code);
    static QString ErrorText(int code);

    int ErrorCode() const { return errorCode_; }
    // The system's error number (errno) of the failed write behind the last
    // error, 0 when none was seen: tells a full or read-only disk apart.
    int SystemError() const { return systemError_; }
    bool Busy() const { return busy_; }
    qint64 TotalBytes() const { return totalBytes_; }
    qint64 BytesDone() const { return bytesDone_; }
    int FileCount() const { return fileCount_; }
    int FilesDone() const { return filesDone_; }
    // The volume being written or read; 1 for the first.
    int Volume() const { return volume_; }

    // The file of volume `volume` (2 and up) of the archive `archiveName`:
    // its extension replaced by the three digits of the number.
    static QString VolumeFileName(const QString& archiveName, int volume);

    // The name under which the list of saved files is stored.
    static constexpr const char* FileListName = "FILE:LIST";

    // True when `file` begins as an archive of this component does (its
    // first volume or a later one).
    static bool LooksLikeArchive(const QString& file);

private:
    struct TListedFile
    {
        QString path;
        qint64 size = 0;
    };

    // The file being restored, which may go on over several volumes.
    struct TRestoring
    {
        bool active = false;
        // The stored name's file name, for messages.
        QString name;
        QFileDevice* file = nullptr; // nullptr: the entry is passed over
        QString target;
        qint32 dosTime = 0;
        qint64 written = 0;
    };

    void StartRun();
    int ThreadCount() const;
    bool AskForDisk(int volume);
    // Reports the end (100 percent only after a success); the handler can no
    // longer change the outcome.
    void FinishRun(bool succeeded);
    void SetError(int code);
    // The archive is damaged; `where` says where, in the operator's words.
    void SetDamage(const QString& where);
    // An error caused by a failed write or file creation: keeps errno.
    void SetWriteError(int code);
    void Progress(const QString& fileName);
    int ZlibLevel() const;

    void SizeForDestination(const QString& destination);
    QList<TListedFile> ListFiles(const QStringList& paths, const QString& destination) const;
    QByteArray FileListText(const QList<TListedFile>& files) const;
    bool WriteArchive(QFileDevice& archive, const QString& destination, const QList<TListedFile>& files);
    bool StoreEntry(TBackupArchiveWriter& writer, const QByteArray& name, QIODevice& data, qint32 dosTime);
    QIODevice* OpenNextVolume(const QString& destination, int volume);
    bool PlaceVolumes();
    void RemoveVolumes();

    bool ReadArchive(QIODevice& archive, const QString& archiveName, const QString& targetDir, TRestoreBatch& batch);
    // Sets the error of a header or entry head that could not be read;
    // `part` names it for the operator should it be damaged.
    void HeadFailed(TBackupArchiveReader::THeadResult result, const QString& part);
    bool StartEntry(TBackupArchiveReader& reader, const TBackupArchiveReader::TEntryHead& head,
                    const QString& targetDir, TRestoreBatch& batch, TRestoring& current);
    bool FinishEntry(TRestoreBatch& batch, TRestoring& current);
    bool ContinueInVolume(TBackupArchiveReader& reader, const QByteArray& marker, const QString& archiveName,
                          TRestoring& current);
    bool DecodeStream(TBackupArchiveReader& reader, TRestoring& current);
    QString TargetOf(const QByteArray& name, const QString& targetDir) const;
    // A stored name that names a file: not empty, "." or "..", and with no
    // target folder an absolute path without such steps.
    static bool IsFileName(const QString& stored, const QString& targetDir);
    bool ShouldRestore(const QString& target, qint32 dosTime) const;

    TBackupMode backupMode_ = TBackupMode::bmAll;
    TBlockWorkers* workers_ = nullptr;
    // Volumes 2 and up, under their temporary names: the one open now and
    // all made so far and not yet put in place.
    std::unique_ptr<QFile> volumeFile_;
    QStringList madeVolumes_;

    bool continue_ = true;
    int errorCode_ = ecNone;
    QString errorPlace_;
    int systemError_ = 0;
    bool busy_ = false;
    qint64 totalBytes_ = 0;
    qint64 bytesDone_ = 0;
    int fileCount_ = 0;
    int filesDone_ = 0;
    int volume_ = 1;
};
