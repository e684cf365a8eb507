#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

class QIODevice;
class TBlockWorkers;

// Reads the pieces of a backup archive back from a device. Every read checks
// that the archive really holds the bytes it announces, so a truncated or
// damaged archive is reported instead of decoded into garbage.
//
// Block lengths and data are read in order while the workers decode the
// blocks; the decoded blocks are written to the target in order.
class TBackupArchiveReader
{
public:
    enum class TStreamResult { Done, Stopped, ReadFailed, BadMagic, DecodeFailed, WriteFailed };

    // Without `workers` every block is decoded on the calling thread.
    explicit TBackupArchiveReader(QIODevice& archive, TBlockWorkers* workers = nullptr);

    // Goes on reading from another device: the next volume of the archive.
    void SetDevice(QIODevice& archive);

    std::optional<qint32> ReadInt();
    // A text of `length` bytes; nothing when the archive ends first.
    std::optional<QByteArray> ReadBytes(qint32 length);

    // Decodes one block stream into `target`; with no target the stream is
    // passed over without decompressing it. `onBlock` gets the bytes of each
    // block and returns false to stop.
    TStreamResult DecodeBlockStream(QIODevice* target, const std::function<bool(qint64)>& onBlock);

    // The bytes of one block from its archive form (length sign and data);
    // nothing when they are damaged.
    static std::optional<QByteArray> DecodeBlock(qint32 length, const QByteArray& data);

private:
    TStreamResult PassOverBlocks(const std::function<bool(qint64)>& onBlock);

    QIODevice* archive_;
    // The archive's size, asked once per volume: it does not change while it is read.
    qint64 archiveSize_ = 0;
    TBlockWorkers* workers_;
};
