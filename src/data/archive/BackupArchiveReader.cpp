#include "BackupArchiveReader.h"

#include "BlockCodec.h"
#include "BlockWorkers.h"

#include <QFileDevice>
#include <QIODevice>
#include <QtEndian>

#include <deque>
#include <vector>

#include <sys/uio.h>

namespace {

// Decoded blocks on their way to the target file, handed over together in one
// system call for many blocks, without copying them into one piece first.
class TBlockSink
{
public:
    explicit TBlockSink(QIODevice& target)
        : target_(target)
    {
        const auto* file = qobject_cast<QFileDevice*>(&target);
        handle_ = file ? file->handle() : -1;
    }

    bool Add(QByteArray block)
    {
        bytes_ += block.size();
        blocks_.push_back(std::move(block));
        return (int(blocks_.size()) < MaxBlocks && bytes_ < MaxBytes) || Flush();
    }

    bool Flush()
    {
        bool written = true;
        if (handle_ < 0 || !target_.isWritable()) {
            for (const QByteArray& block : blocks_)
                written = written && target_.write(block) == block.size();
        } else {
            written = WriteAll() && target_.seek(target_.pos() + bytes_);
        }
        blocks_.clear();
        bytes_ = 0;
        return written;
    }

private:
    static constexpr int MaxBlocks = 64;
    static constexpr qint64 MaxBytes = 1024 * 1024;

    // The file's own buffer is empty (nothing else writes to it meanwhile),
    // so the blocks go straight to its handle at its position.
    bool WriteAll()
    {
        std::vector<iovec> parts;
        parts.reserve(blocks_.size());
        for (QByteArray& block : blocks_)
            parts.push_back({block.data(), size_t(block.size())});
        qint64 offset = target_.pos();
        size_t first = 0;
        while (first < parts.size()) {
            const ssize_t written = pwritev(handle_, parts.data() + first, int(parts.size() - first), offset);
            if (written <= 0)
                return false;
            offset += written;
            // Step over what went out; a part written halfway goes on from its rest.
            size_t done = size_t(written);
            while (first < parts.size() && done >= parts[first].iov_len)
                done -= parts[first++].iov_len;
            if (first < parts.size()) {
                parts[first].iov_base = static_cast<char*>(parts[first].iov_base) + done;
                parts[first].iov_len -= done;
            }
        }
        return true;
    }

    QIODevice& target_;
    int handle_ = -1;
    std::vector<QByteArray> blocks_;
    qint64 bytes_ = 0;
};

// The bytes of the blocks stored one after the other in `group`, each led by
// its length, decoded into `decoded` (room for as many blocks as the group
// was said to hold); nothing when one of them is damaged.
std::optional<QByteArray> DecodeBlocks(const QByteArray& group, QByteArray decoded)
{
    qsizetype written = 0;
    for (qsizetype at = 0; at < group.size();) {
        if (written + TBlockCodec::BlockSize > decoded.size())
            return std::nullopt; // more blocks than the group was said to hold
        const qint32 length = qFromLittleEndian<qint32>(group.constData() + at);
        const qsizetype size = qAbs(length);
        const qsizetype bytes = TBlockCodec::DecodeInto(length, group.constData() + at + 4, size, decoded.data() + written);
        if (bytes < 0)
            return std::nullopt;
        written += bytes;
        at += 4 + size;
    }
    decoded.truncate(written);
    return decoded;
}

} // namespace

TBackupArchiveReader::TBackupArchiveReader(QIODevice& archive, TBlockWorkers* workers)
    : workers_(workers)
{
    SetDevice(archive);
}

void TBackupArchiveReader::SetDevice(QIODevice& archive)
{
    archive_ = &archive;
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
        if (qAbs(qint64(*length)) > TBlockCodec::BlockSize)
            return TStreamResult::DecodeFailed;
        const qint32 size = qint32(qAbs(*length));
        if (archive_->skip(size) != size)
            return TStreamResult::ReadFailed;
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
    const int window = workers_ ? workers_->Window() : 1;
    TBlockSink sink(*target);
    // Takes the oldest decoded block; the blocks reach the target in archive order.
    const auto writeOldest = [&]() {
        TBlockWorkers::TResult block = pending.front().get();
        pending.pop_front();
        if (!block)
            return TStreamResult::DecodeFailed;
        const qint64 size = block->size();
        if (!sink.Add(std::move(*block)))
            return TStreamResult::WriteFailed;
        if (onBlock && !onBlock(size))
            return TStreamResult::Stopped;
        return TStreamResult::Done;
    };

    // Blocks go to the workers in groups, each as read: length and data.
    // Room for a whole group of stored blocks, so the group never grows by copying.
    constexpr qsizetype GroupRoom = TBlockWorkers::BlocksPerJob * (4 + TBlockCodec::BlockSize);
    QByteArray group;
    group.reserve(GroupRoom);
    int groupBlocks = 0;
    const auto submitGroup = [&]() {
        // The output is made here, not on the worker: memory a worker thread
        // takes comes from its own heap, which glibc hands back to the system
        // whenever it empties, so every job would fault in fresh pages again.
        QByteArray decoded(qsizetype(groupBlocks) * TBlockCodec::BlockSize, Qt::Uninitialized);
        auto job = [group = std::move(group), decoded = std::move(decoded)]() mutable {
            return DecodeBlocks(group, std::move(decoded));
        };
        if (workers_) {
            pending.push_back(workers_->Submit(std::move(job)));
        } else {
            std::promise<TBlockWorkers::TResult> done;
            done.set_value(job());
            pending.push_back(done.get_future());
        }
        group = QByteArray();
        group.reserve(GroupRoom);
        groupBlocks = 0;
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
        // The block goes straight from the archive into the group, behind its length.
        const qsizetype size = qAbs(*length);
        const qsizetype at = group.size();
        group.resize(at + 4 + size);
        qToLittleEndian(*length, group.data() + at);
        if (archive_->read(group.data() + at + 4, size) != size) {
            group.truncate(at); // the group keeps whole blocks only
            end = TStreamResult::ReadFailed;
            break;
        }
        if (++groupBlocks < TBlockWorkers::BlocksPerJob)
            continue;
        submitGroup();
        if (int(pending.size()) >= window) {
            const TStreamResult written = writeOldest();
            if (written != TStreamResult::Done)
                return written;
        }
    }
    if (groupBlocks > 0)
        submitGroup();
    while (!pending.empty()) {
        const TStreamResult written = writeOldest();
        if (written != TStreamResult::Done)
            return written;
    }
    if (!sink.Flush())
        return TStreamResult::WriteFailed;
    return end;
}
