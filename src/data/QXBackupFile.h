#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QFileDevice;
class QIODevice;
class TBackupArchiveWriter;
class TBackupArchiveReader;
class TRestoreBatch;

enum class TBackupMode { bmAll, bmIncremental };
enum class TCompressionLevel { clFastest, clNone, clDefault, clMax };
enum class TRestoreMode { rmAll, rmNoOverwrite, rmNewer, rmExisting, rmExistingNewer };

// Packs the files of a folder into one compressed archive and writes them
// back. Widget-free: errors go to OnError, else to the error message box.
//
// A restore writes every file beside its target under a temporary name and
// puts the files in place only when the whole archive decoded; a damaged or
// truncated archive leaves the previous files as they were.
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
    };

    // Handler may clear `cont` to stop the run.
    using TProgressEvent = std::function<void(const QString& fileName, int percent, bool& cont)>;
    // Before a file is restored: may change its target and veto it. `dosTime`
    // is the stored date-time.
    using TRestoreFileEvent = std::function<void(QString& fileName, qint32 dosTime, bool& doRestore)>;
    using TErrorEvent = std::function<void(int code, const QString& text)>;

    explicit TQXBackupFile(QObject* parent = nullptr);

    QString Version() const { return "5.00"; }

    QString BackupTitle;
    TCompressionLevel CompressionLevel = TCompressionLevel::clFastest;
    TRestoreMode RestoreMode = TRestoreMode::rmAll;
    // Stores a list of the saved files as the first entry, "FILE:LIST".
    bool SaveFileID = false;

    TProgressEvent OnProgress;
    TRestoreFileEvent OnRestoreFile;
    TErrorEvent OnError;

    // Stores the files lying directly in `source` (a folder, when
    // `sourceIsDirectory`) or the single file `source` into the archive
    // `destination`, which never stores itself. The archive appears under its
    // name only when written to its end; true then.
    bool Backup(const QString& source, const QString& destination, bool sourceIsDirectory);
    // Writes the archived files back: into `targetDir` under their file
    // names, or, with an empty `targetDir`, to their stored paths. True when
    // the whole archive decoded and every file is in place.
    bool Restore(const QString& archiveName, const QString& targetDir);

    void ReportError(int code);
    static QString ErrorText(int code);

    int ErrorCode() const { return errorCode_; }
    bool Busy() const { return busy_; }
    qint64 TotalBytes() const { return totalBytes_; }
    qint64 BytesDone() const { return bytesDone_; }
    int FileCount() const { return fileCount_; }
    int FilesDone() const { return filesDone_; }

    // The name under which the list of saved files is stored.
    static constexpr const char* FileListName = "FILE:LIST";

private:
    struct TListedFile
    {
        QString path;
        qint64 size = 0;
    };

    void StartRun();
    void FinishRun();
    void SetError(int code);
    void Progress(const QString& fileName);
    int ZlibLevel() const;

    QList<TListedFile> ListFiles(const QString& source, const QString& destination, bool sourceIsDirectory) const;
    QByteArray FileListText(const QList<TListedFile>& files) const;
    bool WriteArchive(QFileDevice& archive, const QList<TListedFile>& files);
    bool StoreEntry(TBackupArchiveWriter& writer, const QByteArray& name, QIODevice& data, qint32 dosTime);

    bool ReadArchive(QIODevice& archive, const QString& targetDir, TRestoreBatch& batch);
    bool ReadEntry(TBackupArchiveReader& reader, const QByteArray& name, const QString& targetDir,
                   TRestoreBatch& batch);
    QString TargetOf(const QByteArray& name, const QString& targetDir) const;
    bool ShouldRestore(const QString& target, qint32 dosTime) const;
    bool RestoreFile(TBackupArchiveReader& reader, const QString& target, qint32 dosTime, TRestoreBatch& batch);
    bool PassOver(TBackupArchiveReader& reader);

    bool continue_ = true;
    int errorCode_ = ecNone;
    bool busy_ = false;
    qint64 totalBytes_ = 0;
    qint64 bytesDone_ = 0;
    int fileCount_ = 0;
    int filesDone_ = 0;
};
