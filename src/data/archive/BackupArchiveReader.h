#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

class QIODevice;
class TBlockWorkers;

// Reads a backup archive back from a device: the format written by
// TBackupArchiveWriter (see BackupArchiveWriter.h), whose every block, name,
// date and length carries a check, and the first format, which has none and
// is read as it always was. Every read checks that the archive really holds
// the bytes it announces, and, where the archive carries them, that the
// bytes agree with their checks, so a truncated or damaged archive is
// reported instead of decoded into garbage.
//
// Block lengths and data are read in order while the workers check and
// decode the blocks; the decoded blocks are written to the target in order.
class TBackupArchiveReader
{
public:
    // Longer names than this are damage, not names.
    static constexpr qint32 MaxNameLength = 32768;

    // What reading a header or an entry's head came to: read, the archive
    // ended first, bytes that disagree with their check (or that no archive
    // of the version holds), or a version this program does not know.
    enum class THeadResult { Read, ReadFailed, Damaged, UnknownVersion };
    enum class TStreamResult { Done, Stopped, ReadFailed, BadMagic, DecodeFailed, Damaged, WriteFailed };

    struct THeader
    {
        qint32 version = 0;
        QByteArray title;
        qint32 totalBytes = 0;
        qint32 fileCount = 0;
    };

    struct TEntryHead
    {
        enum class TKind { File, NextVolume, End };
        TKind kind = TKind::End;
        // The stored name; for NextVolume the marker ("NEXT:DISK" and digits).
        QByteArray name;
        qint32 dosTime = 0;
    };

    // Without `workers` every block is decoded on the calling thread.
    explicit TBackupArchiveReader(QIODevice& archive, TBlockWorkers* workers = nullptr);

    // Goes on reading from another device: the next volume of the archive.
    void SetDevice(QIODevice& archive);

    // The header, which tells the version of the rest.
    THeadResult ReadHeader(THeader& header);
    // The head of the next entry: a file, the marker of the next volume, or
    // the end of the archive.
    THeadResult ReadEntryHead(TEntryHead& head);

    std::optional<qint32> ReadInt();
    // A text of `length` bytes; nothing when the archive ends first.
    std::optional<QByteArray> ReadBytes(qint32 length);

    // Decodes one block stream into `target`; with no target the stream is
    // passed over without decompressing it (its checks are still read).
    // `onBlock` gets the bytes of each block and returns false to stop.
    TStreamResult DecodeBlockStream(QIODevice* target, const std::function<bool(qint64)>& onBlock);

private:
    bool Checked() const;
    // Reads the check that follows `bytes` and compares.
    THeadResult ReadCheckOf(const QByteArray& bytes);
    // Reads the check that follows an end mark of `count` blocks or entries.
    TStreamResult ReadEndCheck(quint32 count);
    TStreamResult PassOverBlocks(const std::function<bool(qint64)>& onBlock);

    QIODevice* archive_;
    // The archive's size, asked once per volume: it does not change while it is read.
    qint64 archiveSize_ = 0;
    TBlockWorkers* workers_;
    // The first format until a header says otherwise.
    qint32 version_ = 1;
    // Blocks of the current file's stream read so far, over all its volumes.
    quint32 streamBlocks_ = 0;
    quint32 entries_ = 0;
};
