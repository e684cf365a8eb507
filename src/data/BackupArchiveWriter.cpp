/*
 * Writes backup archives: little-endian integers, length-prefixed texts and "EC2" block streams.
 * WriteBlockStream reads the source in large pieces and cuts it into BlockSize blocks. It encodes
 * up to one window of blocks ahead, on the workers or inline, and writes them in order through the
 * Put buffer. When SetVolumes has given a size limit, a nearly full volume is closed with an end
 * mark and a next-disk text, and writing continues on the device the callback returns. The archive
 * device, volume number, block count and output buffer are shared by these steps, so SetVolumes
 * must be called before WriteBlockStream.
 */
#include "BackupArchiveWriter.h"

#include "BlockCodec.h"
#include "BlockWorkers.h"

#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

#include <deque>

namespace {

// The explicit length keeps the trailing NUL, making the magic four bytes long.
const QByteArray StreamMagic("EC2\0", 4);

// Files are read, and the archive written, in pieces of about this size: far
// fewer system calls than one per block.
constexpr qint64 IoChunk = 1024 * 1024;

QByteArray IntBytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The last three digits of "00" followed by the number.
QString VolumeDigits(int volume)
{
    // For example, 7 gives "007", 12 gives "012" and 1234 gives "234".
    return ("00" + QString::number(volume)).right(3);
}

} // namespace

TBackupArchiveWriter::TBackupArchiveWriter(QIODevice& archive, TBlockWorkers* workers)
    : archive_(&archive)
    , workers_(workers)
{
}

void TBackupArchiveWriter::SetVolumes(qint64 maxSize, TNextVolume nextVolume)
{
    maxSize_ = maxSize;
    nextVolume_ = std::move(nextVolume);
}

bool TBackupArchiveWriter::WriteInt(qint32 value)
{
    return archive_->write(IntBytes(value)) == 4;
}

bool TBackupArchiveWriter::WriteText(const QByteArray& text)
{
    return WriteInt(qint32(text.size())) && archive_->write(text) == text.size();
}

QByteArray TBackupArchiveWriter::EncodeBlock(const QByteArray& block, int level)
{
    // A compressor error yields an empty array.
    return TBlockCodec::Encode(block, level).value_or(QByteArray());
}

QByteArray TBackupArchiveWriter::NextDiskName(int volume)
{
    // For example, volume 2 gives "NEXT:DISK002".
    return "NEXT:DISK" + VolumeDigits(volume).toLatin1();
}

QString TBackupArchiveWriter::VolumeFileName(const QString& archiveName, int volume)
{
    const QFileInfo info(archiveName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf('.');
    const QString base = dot < 0 ? name : name.left(dot);
    // The folder keeps its trailing separator. For example, "/b/data.bak" with volume 3 gives
    // "/b/data.003", and "/b/data" with no dot gives the same result.
    const QString folder = archiveName.left(archiveName.size() - name.size());
    return folder + base + "." + VolumeDigits(volume);
}

bool TBackupArchiveWriter::Put(const QByteArray& bytes)
{
    pendingOutput_ += bytes;
    // Bytes stay buffered until at least IoChunk have gathered, then all of them are written at
    // once.
    return pendingOutput_.size() < IoChunk || Flush();
}

bool TBackupArchiveWriter::Flush()
{
    const bool written = archive_->write(pendingOutput_) == pendingOutput_.size();
    pendingOutput_.resize(0);
    return written;
}

bool TBackupArchiveWriter::VolumeFull() const
{
    // A limit of zero or below means the archive is never split.
    if (maxSize_ <= 0)
        return false;
    // A volume smaller than the head room still takes one block, or the
    // archive would never get past it.
    if (volume_ > 1 && blocksInVolume_ == 0)
        return false;
    // Counts the buffered bytes not yet written, and leaves VolumeHeadroom bytes below maxSize_
    // unused.
    return archive_->pos() + pendingOutput_.size() >= maxSize_ - VolumeHeadroom;
}

TBackupArchiveWriter::TStreamResult TBackupArchiveWriter::NextVolume()
{
    const int next = volume_ + 1;
    // Flushing first puts all of this volume's blocks ahead of its end mark; the end mark is a
    // zero length, followed by the next disk's name.
    if (!Flush() || !WriteInt(0) || !WriteText(NextDiskName(next)))
        return TStreamResult::WriteFailed;
    QIODevice* const device = nextVolume_ ? nextVolume_(next) : nullptr;
    // With no callback or no device, writing stops; the old volume is already closed with its
    // marks.
    if (!device)
        return TStreamResult::Stopped;
    archive_ = device;
    volume_ = next;
    blocksInVolume_ = 0;
    // Each new volume opens with the magic, as the first volume does.
    return archive_->write(StreamMagic) == StreamMagic.size() ? TStreamResult::Done : TStreamResult::WriteFailed;
}

TBackupArchiveWriter::TStreamResult TBackupArchiveWriter::WriteBlockStream(QIODevice& source, int level,
                                                                           const std::function<bool(qint64)>& onBlock)
{
    if (archive_->write(StreamMagic) != StreamMagic.size())
        return TStreamResult::WriteFailed;

    struct TPending
    {
        std::future<TBlockWorkers::TResult> encoded;
        qint64 size = 0;
    };
    std::deque<TPending> pending;
    const int window = workers_ ? workers_->Window() : 1;
    QByteArray input;
    qsizetype inputUsed = 0;
    bool sourceDone = false;
    for (;;) {
        // Blocks are read and handed to the workers ahead of the writing.
        while (!sourceDone && int(pending.size()) < window) {
            // Every block but the file's last holds BlockSize bytes, however
            // the reads came back.
            if (input.size() - inputUsed < BlockSize && !source.atEnd()) {
                // The unused tail is kept and the next read is appended, so blocks stay whole
                // across reads; one megabyte read yields exactly 64 blocks.
                input = input.mid(inputUsed) + source.read(IoChunk);
                inputUsed = 0;
            }
            // An empty buffer while the source is not at its end means the read returned nothing,
            // which is treated as a failure.
            if (inputUsed == input.size()) {
                if (!source.atEnd())
                    return TStreamResult::ReadFailed;
                sourceDone = true;
                break;
            }
            // The job shares the piece read instead of copying its block out.
            const qsizetype offset = inputUsed;
            const qsizetype size = qMin<qsizetype>(BlockSize, input.size() - inputUsed);
            inputUsed += size;
            // The job holds its own handle on this piece, so assigning a new buffer to input later
            // does not disturb it.
            auto job = [input, offset, size, level] {
                return TBlockCodec::Encode(input.constData() + offset, size, level);
            };
            std::future<TBlockWorkers::TResult> encoded;
            if (workers_) {
                encoded = workers_->Submit(job);
            } else {
                std::promise<TBlockWorkers::TResult> done;
                done.set_value(job());
                encoded = done.get_future();
            }
            // The unencoded size is kept for the callback.
            pending.push_back({std::move(encoded), size});
        }
        if (pending.empty())
            break;
        TPending next = std::move(pending.front());
        pending.pop_front();
        const TBlockWorkers::TResult encoded = next.encoded.get();
        if (!encoded)
            return TStreamResult::CompressFailed;
        // The check runs before each block is written, so volumes change only between whole
        // blocks.
        if (VolumeFull()) {
            const TStreamResult changed = NextVolume();
            if (changed != TStreamResult::Done)
                return changed;
        }
        if (!Put(*encoded))
            return TStreamResult::WriteFailed;
        ++blocksInVolume_;
        if (onBlock && !onBlock(next.size))
            return TStreamResult::Stopped;
    }
    // The zero length written after the last block ends the stream.
    return Flush() && WriteInt(0) ? TStreamResult::Done : TStreamResult::WriteFailed;
}
