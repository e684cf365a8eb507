#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
class TBlockWorkers;

// Writes a backup archive to a device. The format, all integers 32 bits and
// little-endian; a "check" is a CRC-32 word (see ArchiveFormat.h):
//
//   header  -2: the version, negated (the first format begins with its
//           title's length, never negative); title length, title, total
//           bytes, file count; the check of the header's bytes before it
//   entry   name length (above 0), name, DOS date-time; the check of those
//           three; then the file's block stream
//   stream  "EC3\0", the blocks, 0, and the check of the number of blocks
//   block   a length L and L bytes of one complete zlib stream of at most
//           BlockSize bytes, or -L and the L bytes as they are (a block that
//           does not shrink); then the check of the block's number in the
//           stream (from 0) and its length word and bytes
//   end     0 where a name length would be, and the check of the number of
//           entries
//
// So every byte has its check: a changed block, name, date or length, and
// an end mark or an entry gained or lost, is found before anything is put in
// place. The header's total bytes and file count are written again when the
// archive is whole.
//
// With a volume size the archive is split: when a volume is full, the block
// stream is ended (0 and its check), the marker entry follows (its name
// "NEXT:DISK" with the next volume's three digits, and the check of its
// length word and name; no date), and the next volume goes straight on with
// the stream ("EC3\0", the blocks numbered on).
//
// The first format, written before archives carried checks and still read by
// TBackupArchiveReader, is the same without the version word and without any
// check, and its streams begin with "EC2\0".
//
// Blocks are compressed, and their checks made, by the workers while they
// are written in file order, so the archive has the same bytes whatever the
// number of threads. Each call returns false when the device refused a write.
class TBackupArchiveWriter
{
public:
    static constexpr int BlockSize = 16384;
    // Room kept free below the volume size: one full block with its length
    // word and check, the stream's end mark and the marker entry.
    static constexpr qint64 VolumeHeadroom = 16484;

    // Result of storing one file's bytes as a block stream.
    enum class TStreamResult { Done, Stopped, ReadFailed, WriteFailed, CompressFailed };

    // The device of the next volume (its number given), or nullptr when there
    // is none: the writer then stops. The previous volume is the caller's to close.
    using TNextVolume = std::function<QIODevice*(int volume)>;

    // Without `workers` every block is compressed on the calling thread.
    explicit TBackupArchiveWriter(QIODevice& archive, TBlockWorkers* workers = nullptr);

    // Splits the archive into volumes of at most `maxSize` bytes (0: one file).
    void SetVolumes(qint64 maxSize, TNextVolume nextVolume);
    int Volume() const { return volume_; }

    // Written first, and again over the first one when the counts are known
    // (the title is the same, so the header keeps its length).
    bool WriteHeader(const QByteArray& title, qint32 totalBytes, qint32 fileCount);
    // The head of a file's entry; its block stream follows.
    bool WriteEntryHead(const QByteArray& name, qint32 dosTime);
    // Stores all remaining bytes of `source` as one block stream at the zlib
    // `level` (0..9 or Z_DEFAULT_COMPRESSION). `onBlock` gets the bytes of each
    // block written and returns false to stop; the stream is then left without
    // its end mark.
    TStreamResult WriteBlockStream(QIODevice& source, int level, const std::function<bool(qint64)>& onBlock);
    // The end of the archive, after the last entry.
    bool WriteEnd();

    // The marker entry's name for volume `volume`: "NEXT:DISK" and the last
    // three digits of the number.
    static QByteArray NextDiskName(int volume);
    // The file of volume `volume` (2 and up) of the archive `archiveName`:
    // its extension replaced by the three digits.
    static QString VolumeFileName(const QString& archiveName, int volume);

private:
    bool WriteInt(qint32 value);
    // `bytes` and their check.
    bool WriteChecked(const QByteArray& bytes);
    // A stream's end mark and its check.
    bool WriteStreamEnd();
    bool VolumeFull() const;
    TStreamResult NextVolume();
    TStreamResult WriteBlocks(const QByteArray& encoded, qint64 inputSize, const std::function<bool(qint64)>& onBlock);
    bool Put(const char* bytes, qsizetype size);
    bool Flush();

    QIODevice* archive_;
    // Bytes of the block stream being written that have not reached the device yet.
    QByteArray pendingOutput_;
    TBlockWorkers* workers_;
    qint64 maxSize_ = 0;
    TNextVolume nextVolume_;
    int volume_ = 1;
    int blocksInVolume_ = 0;
    // Blocks of the stream being written, over all its volumes.
    quint32 streamBlocks_ = 0;
    quint32 entries_ = 0;
};
