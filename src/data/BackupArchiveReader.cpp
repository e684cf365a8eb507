/*
 * Reads a backup archive's little-endian integers, length-prefixed bytes and "EC2" block streams
 * from a device set through SetDevice. DecodeBlockStream checks the magic and then reads
 * length-prefixed blocks until a zero length. Each block is decoded either on the workers or
 * inline, with at most one window of blocks pending at a time. Decoded blocks are written to the
 * target in archive order, gathered into pieces of about one megabyte. Without a target, the
 * blocks are only skipped.
 */
#include "BackupArchiveReader.h"

#include "BlockCodec.h"
#include "BlockWorkers.h"

#include <QIODevice>
#include <QtEndian>

#include <deque>

namespace {

// Decoded blocks are handed to the target in pieces of about this size: far
// fewer writes than one per block.
constexpr qsizetype WriteChunk = 1024 * 1024;

} // namespace

TBackupArchiveReader::TBackupArchiveReader(QIODevice& archive, TBlockWorkers* workers)
    : workers_(workers)
{
    SetDevice(archive);
}

void TBackupArchiveReader::SetDevice(QIODevice& archive)
{
    archive_ = &archive;
    // A sequential device has no known size, so 0 is stored and ReadBytes skips its size check for
    // such devices.
    archiveSize_ = archive.isSequential() ? 0 : archive.size();
}

std::optional<qint32> TBackupArchiveReader::ReadInt()
{
    char bytes[4];
    if (archive_->read(bytes, 4) != 4)
        return std::nullopt;
    return qFromLittleEndian<qint32>(bytes);
}

std::optional<QByteArray> TBackupArchiveReader::ReadBytes(qint32 length)
{
    // A damaged length must not make us reserve gigabytes for bytes that are not there.
    if (length < 0 || (!archive_->isSequential() && archiveSize_ - archive_->pos() < length))
        return std::nullopt;
    QByteArray bytes = archive_->read(length);
    if (bytes.size() != length)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> TBackupArchiveReader::DecodeBlock(qint32 length, const QByteArray& data)
{
    return TBlockCodec::Decode(length, data);
}

TBackupArchiveReader::TStreamResult TBackupArchiveReader::PassOverBlocks(const std::function<bool(qint64)>& onBlock)
{
    for (;;) {
        const std::optional<qint32> length = ReadInt();
        if (!length)
            return TStreamResult::ReadFailed;
        if (*length == 0)
            return TStreamResult::Done;
        // Widened before qAbs because the absolute value of the lowest qint32 does not fit in a
        // qint32; as a qint64, 2147483648 still exceeds BlockSize and is rejected.
        if (qAbs(qint64(*length)) > TBlockCodec::BlockSize)
            return TStreamResult::DecodeFailed;
        const qint32 size = qint32(qAbs(*length));
        if (archive_->skip(size) != size)
            return TStreamResult::ReadFailed;
        // Nothing is decoded while skipping, so the callback is told 0 bytes.
        if (onBlock && !onBlock(0))
            return TStreamResult::Stopped;
    }
}

TBackupArchiveReader::TStreamResult TBackupArchiveReader::DecodeBlockStream(QIODevice* target,
                                                                            const std::function<bool(qint64)>& onBlock)
{
    const std::optional<QByteArray> magic = ReadBytes(4);
    if (!magic)
        return TStreamResult::ReadFailed;
    if (magic->left(magic->indexOf('\0')) != "EC2")
        return TStreamResult::BadMagic;
    if (!target)
        return PassOverBlocks(onBlock);

    std::deque<std::future<TBlockWorkers::TResult>> pending;
    // With no workers the window is 1, so each block is written as soon as it has been decoded.
    const int window = workers_ ? workers_->Window() : 1;
    QByteArray chunk;
    // The chunk is written only once it reaches WriteChunk, so it can overrun that size by up to
    // one block.
    chunk.reserve(WriteChunk + TBlockCodec::BlockSize);
    const auto writeChunk = [&]() {
        const bool written = target->write(chunk) == chunk.size();
        // Resizing to zero empties the chunk but keeps its reserved room for the next piece.
        chunk.resize(0);
        return written;
    };
    // Takes the oldest decoded block; the blocks reach the target in archive order.
    const auto writeOldest = [&]() {
        // Blocks until this block's decoding has finished.
        const TBlockWorkers::TResult block = pending.front().get();
        pending.pop_front();
        if (!block)
            return TStreamResult::DecodeFailed;
        chunk += *block;
        if (chunk.size() >= WriteChunk && !writeChunk())
            return TStreamResult::WriteFailed;
        // The callback is given the decoded size of the block.
        if (onBlock && !onBlock(block->size()))
            return TStreamResult::Stopped;
        return TStreamResult::Done;
    };

    // The first fault in archive order wins: a read failure after a damaged
    // block reports the damaged block.
    TStreamResult end = TStreamResult::Done;
    for (;;) {
        const std::optional<qint32> length = ReadInt();
        if (!length) {
            end = TStreamResult::ReadFailed;
            break;
        }
        if (*length == 0)
            break;
        // No block is longer than BlockSize either way; a longer length is damage.
        if (qAbs(qint64(*length)) > TBlockCodec::BlockSize) {
            end = TStreamResult::DecodeFailed;
            break;
        }
        const std::optional<QByteArray> data = ReadBytes(qAbs(*length));
        if (!data) {
            end = TStreamResult::ReadFailed;
            break;
        }
        // The length and bytes are copied into the job, so it stays valid after this loop pass
        // ends.
        auto job = [length = *length, data = *data] { return TBlockCodec::Decode(length, data); };
        if (workers_) {
            pending.push_back(workers_->Submit(job));
        } else {
            // An inline decode is wrapped in a ready future, so one queue serves both paths.
            std::promise<TBlockWorkers::TResult> done;
            done.set_value(job());
            pending.push_back(done.get_future());
        }
        // With a window of 4, the oldest block is written once a fourth block is pending, so no
        // more than 4 are ever in flight.
        if (int(pending.size()) >= window) {
            const TStreamResult written = writeOldest();
            if (written != TStreamResult::Done)
                return written;
        }
    }
    // Blocks read before a fault are still written, so the target holds everything that decoded.
    while (!pending.empty()) {
        const TStreamResult written = writeOldest();
        if (written != TStreamResult::Done)
            return written;
    }
    // The last partial chunk goes out even when a read failure ended the loop.
    if (!writeChunk())
        return TStreamResult::WriteFailed;
    return end;
}
