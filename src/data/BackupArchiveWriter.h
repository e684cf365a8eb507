#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

// Writes the pieces of a backup archive to a device: little-endian 32-bit
// integers, length-prefixed texts and "EC2" block streams of independent
// zlib blocks. Each call returns false when the device refused a write.
class TBackupArchiveWriter
{
public:
    static constexpr int BlockSize = 16384;

    // Result of storing one file's bytes as a block stream.
    enum class TStreamResult { Done, Stopped, ReadFailed, WriteFailed, CompressFailed };

    explicit TBackupArchiveWriter(QIODevice& archive) : archive_(archive) {}

    bool WriteInt(qint32 value);
    bool WriteText(const QByteArray& text);

    // Stores all remaining bytes of `source` as one block stream at the zlib
    // `level` (0..9 or Z_DEFAULT_COMPRESSION). `onBlock` gets the bytes of each
    // block read and returns false to stop; the stream is then left without
    // its end mark.
    TStreamResult WriteBlockStream(QIODevice& source, int level, const std::function<bool(qint64)>& onBlock);

    // A block as it goes into the archive: a positive length and one complete
    // zlib stream, or, when that would not fit in BlockSize bytes, the
    // negated length and the bytes as they are. Empty on a compressor error.
    static QByteArray EncodeBlock(const QByteArray& block, int level);

private:
    QIODevice& archive_;
};
