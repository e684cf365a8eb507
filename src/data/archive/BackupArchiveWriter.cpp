#include "BackupArchiveWriter.h"

#include "BlockCodec.h"
#include "BlockWorkers.h"

#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

#include <deque>

namespace {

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
    return ("00" + QString::number(volume)).right(3);
}

// The archive form of each BlockSize bytes of the `size` bytes at `data`, one
// after the other; nothing when the compressor failed.
std::optional<QByteArray> EncodeBlocks(const char* data, qsizetype size, int level)
{
    constexpr qsizetype BlockSize = TBackupArchiveWriter::BlockSize;
    QByteArray encoded((size + BlockSize - 1) / BlockSize * TBlockCodec::MaxEncodedSize, Qt::Uninitialized);
    qsizetype written = 0;
    for (qsizetype at = 0; at < size; at += BlockSize) {
        const qsizetype bytes =
            TBlockCodec::EncodeInto(data + at, qMin(BlockSize, size - at), level, encoded.data() + written);
        if (bytes < 0)
            return std::nullopt;
        written += bytes;
    }
    encoded.truncate(written);
    return encoded;
}

// Reads until `size` bytes are in or the source ends: how many came, or
// nothing when the source failed.
std::optional<qsizetype> ReadFully(QIODevice& source, char* data, qsizetype size)
{
    qsizetype got = 0;
    while (got < size) {
        const qint64 read = source.read(data + got, size - got);
        if (read < 0)
            return std::nullopt;
        if (read == 0)
            break;
        got += read;
    }
    return got;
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
    return TBlockCodec::Encode(block, level).value_or(QByteArray());
}

QByteArray TBackupArchiveWriter::NextDiskName(int volume)
{
    return "NEXT:DISK" + VolumeDigits(volume).toLatin1();
}

QString TBackupArchiveWriter::VolumeFileName(const QString& archiveName, int volume)
{
    const QFileInfo info(archiveName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf('.');
    const QString base = dot < 0 ? name : name.left(dot);
    const QString folder = archiveName.left(archiveName.size() - name.size());
    return folder + base + "." + VolumeDigits(volume);
}

bool TBackupArchiveWriter::Put(const char* bytes, qsizetype size)
{
    pendingOutput_.append(bytes, size);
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
    if (maxSize_ <= 0)
        return false;
    // A volume smaller than the head room still takes one block, or the
    // archive would never get past it.
    if (volume_ > 1 && blocksInVolume_ == 0)
        return false;
    return archive_->pos() + pendingOutput_.size() >= maxSize_ - VolumeHeadroom;
}

TBackupArchiveWriter::TStreamResult TBackupArchiveWriter::NextVolume()
{
    const int next = volume_ + 1;
    if (!Flush() || !WriteInt(0) || !WriteText(NextDiskName(next)))
        return TStreamResult::WriteFailed;
    QIODevice* const device = nextVolume_ ? nextVolume_(next) : nullptr;
    if (!device)
        return TStreamResult::Stopped;
    archive_ = device;
    volume_ = next;
    blocksInVolume_ = 0;
    return archive_->write(StreamMagic) == StreamMagic.size() ? TStreamResult::Done : TStreamResult::WriteFailed;
}

TBackupArchiveWriter::TStreamResult TBackupArchiveWriter::WriteBlocks(const QByteArray& encoded, qint64 inputSize,
                                                                      const std::function<bool(qint64)>& onBlock)
{
    // The encoded blocks lie one after the other, each led by its length;
    // each but the last came from BlockSize bytes of the file.
    qsizetype at = 0;
    for (qint64 inputAt = 0; at < encoded.size(); inputAt += BlockSize) {
        const qint32 length = qFromLittleEndian<qint32>(encoded.constData() + at);
        const qsizetype blockBytes = 4 + qAbs(length);
        if (VolumeFull()) {
            const TStreamResult changed = NextVolume();
            if (changed != TStreamResult::Done)
                return changed;
        }
        if (!Put(encoded.constData() + at, blockBytes))
            return TStreamResult::WriteFailed;
        at += blockBytes;
        ++blocksInVolume_;
        if (onBlock && !onBlock(qMin<qint64>(BlockSize, inputSize - inputAt)))
            return TStreamResult::Stopped;
    }
    return TStreamResult::Done;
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
    constexpr qsizetype JobBytes = qsizetype(TBlockWorkers::BlocksPerJob) * BlockSize;
    bool sourceDone = false;
    for (;;) {
        // Blocks are read and handed to the workers ahead of the writing,
        // each job's bytes read straight into a buffer of its own.
        while (!sourceDone && int(pending.size()) < window) {
            QByteArray input(JobBytes, Qt::Uninitialized);
            const std::optional<qsizetype> size = ReadFully(source, input.data(), JobBytes);
            if (!size)
                return TStreamResult::ReadFailed;
            if (*size < JobBytes)
                sourceDone = true;
            if (*size == 0)
                break;
            input.truncate(*size);
            auto job = [input = std::move(input), level] { return EncodeBlocks(input.constData(), input.size(), level); };
            std::future<TBlockWorkers::TResult> encoded;
            if (workers_) {
                encoded = workers_->Submit(std::move(job));
            } else {
                std::promise<TBlockWorkers::TResult> done;
                done.set_value(job());
                encoded = done.get_future();
            }
            pending.push_back({std::move(encoded), *size});
        }
        if (pending.empty())
            break;
        TPending next = std::move(pending.front());
        pending.pop_front();
        const TBlockWorkers::TResult encoded = next.encoded.get();
        if (!encoded)
            return TStreamResult::CompressFailed;
        const TStreamResult written = WriteBlocks(*encoded, next.size, onBlock);
        if (written != TStreamResult::Done)
            return written;
    }
    return Flush() && WriteInt(0) ? TStreamResult::Done : TStreamResult::WriteFailed;
}
