#include "BackupArchiveWriter.h"

#include "ArchiveFormat.h"
#include "BlockCodec.h"
#include "BlockWorkers.h"

#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

#include <deque>

namespace {

const QByteArray StreamMagic = TArchiveFormat::StreamMagic(TArchiveFormat::CheckedVersion);
// The archive form of a block with its check.
constexpr qsizetype MaxCheckedBlock = TBlockCodec::MaxEncodedSize + TArchiveFormat::CheckSize;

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
// after the other, each with its check; the first is block `firstBlock` of
// its stream. Nothing when the compressor failed.
std::optional<QByteArray> EncodeBlocks(const char* data, qsizetype size, int level, quint32 firstBlock)
{
    constexpr qsizetype BlockSize = TBackupArchiveWriter::BlockSize;
    QByteArray encoded((size + BlockSize - 1) / BlockSize * MaxCheckedBlock, Qt::Uninitialized);
    qsizetype written = 0;
    quint32 number = firstBlock;
    for (qsizetype at = 0; at < size; at += BlockSize) {
        char* const block = encoded.data() + written;
        const qsizetype bytes = TBlockCodec::EncodeInto(data + at, qMin(BlockSize, size - at), level, block);
        if (bytes < 0)
            return std::nullopt;
        qToLittleEndian(TArchiveFormat::BlockCheck(number++, block, bytes), block + bytes);
        written += bytes + TArchiveFormat::CheckSize;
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

bool TBackupArchiveWriter::WriteChecked(const QByteArray& bytes)
{
    return archive_->write(bytes + TArchiveFormat::CheckBytes(TArchiveFormat::Crc(bytes))) == bytes.size() + 4;
}

bool TBackupArchiveWriter::WriteHeader(const QByteArray& title, qint32 totalBytes, qint32 fileCount)
{
    return WriteChecked(IntBytes(-TArchiveFormat::CheckedVersion) + IntBytes(qint32(title.size())) + title
                        + IntBytes(totalBytes) + IntBytes(fileCount));
}

bool TBackupArchiveWriter::WriteEntryHead(const QByteArray& name, qint32 dosTime)
{
    ++entries_;
    return WriteChecked(IntBytes(qint32(name.size())) + name + IntBytes(dosTime));
}

bool TBackupArchiveWriter::WriteStreamEnd()
{
    return WriteInt(0) && archive_->write(TArchiveFormat::CheckBytes(TArchiveFormat::EndCheck(streamBlocks_))) == 4;
}

bool TBackupArchiveWriter::WriteEnd()
{
    return WriteInt(0) && archive_->write(TArchiveFormat::CheckBytes(TArchiveFormat::EndCheck(entries_))) == 4;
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
    const QByteArray marker = NextDiskName(next);
    if (!Flush() || !WriteStreamEnd() || !WriteChecked(IntBytes(qint32(marker.size())) + marker))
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
    // The encoded blocks lie one after the other, each led by its length and
    // followed by its check; each but the last came from BlockSize bytes of
    // the file.
    qsizetype at = 0;
    for (qint64 inputAt = 0; at < encoded.size(); inputAt += BlockSize) {
        const qint32 length = qFromLittleEndian<qint32>(encoded.constData() + at);
        const qsizetype blockBytes = 4 + qAbs(length) + TArchiveFormat::CheckSize;
        if (VolumeFull()) {
            const TStreamResult changed = NextVolume();
            if (changed != TStreamResult::Done)
                return changed;
        }
        if (!Put(encoded.constData() + at, blockBytes))
            return TStreamResult::WriteFailed;
        at += blockBytes;
        ++blocksInVolume_;
        ++streamBlocks_;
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

    // Blocks are numbered from 0 in each file's stream, on the writing side
    // and for the workers alike.
    streamBlocks_ = 0;
    quint32 blocksSubmitted = 0;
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
            const quint32 firstBlock = blocksSubmitted;
            blocksSubmitted += quint32((*size + BlockSize - 1) / BlockSize);
            auto job = [input = std::move(input), level, firstBlock] {
                return EncodeBlocks(input.constData(), input.size(), level, firstBlock);
            };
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
    return Flush() && WriteStreamEnd() ? TStreamResult::Done : TStreamResult::WriteFailed;
}
