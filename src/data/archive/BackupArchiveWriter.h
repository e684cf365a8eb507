#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;
class TBlockWorkers;

// Writes the pieces of a backup archive to a device: little-endian 32-bit
// integers, length-prefixed texts and "EC2" block streams of independent
// zlib blocks. Each call returns false when the device refused a write.
//
// Blocks are compressed by the workers while they are written in file order,
// so the archive has the same bytes whatever the number of threads. With a
// volume size the archive is split: when a volume is full, the block stream
// is ended, the marker entry "NEXT:DISK" with the next volume's number is
// written, and the stream goes on in the next volume.
class TBackupArchiveWriter
{
public:
    static constexpr int BlockSize = 16384;
    // Room kept free below the volume size: one full block, its length word
    // and the marker entry.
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

    bool WriteInt(qint32 value);
    bool WriteText(const QByteArray& text);

    // Stores all remaining bytes of `source` as one block stream at the zlib
    // `level` (0..9 or Z_DEFAULT_COMPRESSION). `onBlock` gets the bytes of each
    // block written and returns false to stop; the stream is then left without
    // its end mark.
    TStreamResult WriteBlockStream(QIODevice& source, int level, const std::function<bool(qint64)>& onBlock);

    // A block as it goes into the archive: a positive length and one complete
    // zlib stream, or, when that would not fit in BlockSize bytes, the
    // negated length and the bytes as they are. Empty on a compressor error.
    static QByteArray EncodeBlock(const QByteArray& block, int level);

    // The marker entry's name for volume `volume`: "NEXT:DISK" and the last
    // three digits of the number.
    static QByteArray NextDiskName(int volume);
    // The file of volume `volume` (2 and up) of the archive `archiveName`:
    // its extension replaced by the three digits.
    static QString VolumeFileName(const QString& archiveName, int volume);

private:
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
};
