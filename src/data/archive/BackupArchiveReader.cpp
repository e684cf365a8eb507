#include "BackupArchiveReader.h"

#include "ArchiveFormat.h"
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

const QByteArray NextDiskMark("NEXT:DISK");

QByteArray IntBytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// The bytes of the blocks stored one after the other in `group`, each led by
// its length and, when `checked`, followed by its check (the first block is
// number `firstBlock` of its stream), decoded into `decoded` (room for as
// many blocks as the group was said to hold); nothing when one of them is
// damaged.
std::optional<QByteArray> DecodeBlocks(const QByteArray& group, QByteArray decoded, bool checked, quint32 firstBlock)
{
    const qsizetype checkSize = checked ? TArchiveFormat::CheckSize : 0;
    qsizetype written = 0;
    quint32 number = firstBlock;
    for (qsizetype at = 0; at < group.size();) {
        if (written + TBlockCodec::BlockSize > decoded.size())
            return std::nullopt; // more blocks than the group was said to hold
        const char* const block = group.constData() + at;
        const qint32 length = qFromLittleEndian<qint32>(block);
        const qsizetype size = qAbs(length);
        if (checked && TArchiveFormat::CheckOf(block + 4 + size) != TArchiveFormat::BlockCheck(number++, block, 4 + size))
            return std::nullopt;
        const qsizetype bytes = TBlockCodec::DecodeInto(length, block + 4, size, decoded.data() + written);
        if (bytes < 0)
            return std::nullopt;
        written += bytes;
        at += 4 + size + checkSize;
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

bool TBackupArchiveReader::Checked() const
{
    return version_ == TArchiveFormat::CheckedVersion;
}

TBackupArchiveReader::THeadResult TBackupArchiveReader::ReadCheckOf(const QByteArray& bytes)
{
    const std::optional<QByteArray> check = ReadBytes(TArchiveFormat::CheckSize);
    if (!check)
        return THeadResult::ReadFailed;
    return TArchiveFormat::CheckOf(check->constData()) == TArchiveFormat::Crc(bytes) ? THeadResult::Read
                                                                                     : THeadResult::Damaged;
}

TBackupArchiveReader::TStreamResult TBackupArchiveReader::ReadEndCheck(quint32 count)
{
    const std::optional<QByteArray> check = ReadBytes(TArchiveFormat::CheckSize);
    if (!check)
        return TStreamResult::ReadFailed;
    return TArchiveFormat::CheckOf(check->constData()) == TArchiveFormat::EndCheck(count) ? TStreamResult::Done
                                                                                          : TStreamResult::Damaged;
}

TBackupArchiveReader::THeadResult TBackupArchiveReader::ReadHeader(THeader& header)
{
    // The first format begins with the title's length, later ones with
    // their version, negated.
    const std::optional<qint32> first = ReadInt();
    if (!first)
        return THeadResult::ReadFailed;
    if (*first >= 0)
        version_ = TArchiveFormat::FirstVersion;
    else if (*first == -TArchiveFormat::CheckedVersion)
        version_ = TArchiveFormat::CheckedVersion;
    else
        return THeadResult::UnknownVersion;
    const std::optional<qint32> titleLength = Checked() ? ReadInt() : first;
    if (Checked() && titleLength && (*titleLength < 0 || *titleLength > MaxNameLength))
        return THeadResult::Damaged;
    const std::optional<QByteArray> title = titleLength ? ReadBytes(*titleLength) : std::nullopt;
    const std::optional<qint32> total = title ? ReadInt() : std::nullopt;
    const std::optional<qint32> count = total ? ReadInt() : std::nullopt;
    if (!count)
        return THeadResult::ReadFailed;
    header = {version_, *title, *total, *count};
    entries_ = 0;
    if (!Checked())
        return THeadResult::Read;
    return ReadCheckOf(IntBytes(*first) + IntBytes(*titleLength) + *title + IntBytes(*total) + IntBytes(*count));
}

TBackupArchiveReader::THeadResult TBackupArchiveReader::ReadEntryHead(TEntryHead& head)
{
    head = TEntryHead{};
    std::optional<qint32> nameLength = ReadInt();
    // The first format passes over negative lengths.
    while (!Checked() && nameLength && *nameLength < 0)
        nameLength = ReadInt();
    if (!nameLength)
        return THeadResult::ReadFailed;
    if (*nameLength == 0) {
        if (!Checked())
            return THeadResult::Read;
        const TStreamResult end = ReadEndCheck(entries_);
        return end == TStreamResult::Done      ? THeadResult::Read
            : end == TStreamResult::Damaged ? THeadResult::Damaged
                                            : THeadResult::ReadFailed;
    }
    head.kind = TEntryHead::TKind::File;
    if (*nameLength < 0 || *nameLength > MaxNameLength)
        return Checked() ? THeadResult::Damaged : THeadResult::ReadFailed;
    const std::optional<QByteArray> name = ReadBytes(*nameLength);
    if (!name)
        return THeadResult::ReadFailed;
    head.name = *name;
    QByteArray checked = IntBytes(*nameLength) + *name;
    if (name->startsWith(NextDiskMark)) {
        head.kind = TEntryHead::TKind::NextVolume;
    } else {
        const std::optional<qint32> dosTime = ReadInt();
        if (!dosTime)
            return THeadResult::ReadFailed;
        head.dosTime = *dosTime;
        checked += IntBytes(*dosTime);
        ++entries_;
        streamBlocks_ = 0;
    }
    return Checked() ? ReadCheckOf(checked) : THeadResult::Read;
}

TBackupArchiveReader::TStreamResult TBackupArchiveReader::PassOverBlocks(const std::function<bool(qint64)>& onBlock)
{
    for (;;) {
        const std::optional<qint32> length = ReadInt();
        if (!length)
            return TStreamResult::ReadFailed;
        if (*length == 0)
            return Checked() ? ReadEndCheck(streamBlocks_) : TStreamResult::Done;
        if (qAbs(qint64(*length)) > TBlockCodec::BlockSize)
            return Checked() ? TStreamResult::Damaged : TStreamResult::DecodeFailed;
        const qint32 size = qint32(qAbs(*length));
        if (Checked()) {
            // Not decoded, but checked: a damaged archive is refused whichever
            // of its files the damage hit.
            const std::optional<QByteArray> block = ReadBytes(size + TArchiveFormat::CheckSize);
            if (!block)
                return TStreamResult::ReadFailed;
            const QByteArray form = IntBytes(*length) + block->left(size);
            if (TArchiveFormat::CheckOf(block->constData() + size)
                != TArchiveFormat::BlockCheck(streamBlocks_++, form.constData(), form.size()))
                return TStreamResult::Damaged;
        } else if (archive_->skip(size) != size) {
            return TStreamResult::ReadFailed;
        }
        if (onBlock && !onBlock(0))
            return TStreamResult::Stopped;
    }
}

TBackupArchiveReader::TStreamResult TBackupArchiveReader::DecodeBlockStream(QIODevice* target,
                                                                            const std::function<bool(qint64)>& onBlock)
{
    const std::optional<QByteArray> magic = ReadBytes(TArchiveFormat::MagicSize);
    if (!magic)
        return TStreamResult::ReadFailed;
    if (TArchiveFormat::VersionOfMagic(*magic) != version_)
        return TStreamResult::BadMagic;
    if (!target)
        return PassOverBlocks(onBlock);

    const bool checked = Checked();
    const qsizetype checkSize = checked ? TArchiveFormat::CheckSize : 0;
    // A block that does not decode is damage in an archive with checks.
    const TStreamResult blockFailed = checked ? TStreamResult::Damaged : TStreamResult::DecodeFailed;
    std::deque<std::future<TBlockWorkers::TResult>> pending;
    const int window = workers_ ? workers_->Window() : 1;
    TBlockSink sink(*target);
    // Takes the oldest decoded block; the blocks reach the target in archive order.
    const auto writeOldest = [&]() {
        TBlockWorkers::TResult block = pending.front().get();
        pending.pop_front();
        if (!block)
            return blockFailed;
        const qint64 size = block->size();
        if (!sink.Add(std::move(*block)))
            return TStreamResult::WriteFailed;
        if (onBlock && !onBlock(size))
            return TStreamResult::Stopped;
        return TStreamResult::Done;
    };

    // Blocks go to the workers in groups, each as read: length, data, check.
    // Room for a whole group of stored blocks, so the group never grows by copying.
    const qsizetype groupRoom = TBlockWorkers::BlocksPerJob * (4 + TBlockCodec::BlockSize + checkSize);
    QByteArray group;
    group.reserve(groupRoom);
    int groupBlocks = 0;
    const auto submitGroup = [&]() {
        // The output is made here, not on the worker: memory a worker thread
        // takes comes from its own heap, which glibc hands back to the system
        // whenever it empties, so every job would fault in fresh pages again.
        QByteArray decoded(qsizetype(groupBlocks) * TBlockCodec::BlockSize, Qt::Uninitialized);
        const quint32 firstBlock = streamBlocks_ - quint32(groupBlocks);
        auto job = [group = std::move(group), decoded = std::move(decoded), checked, firstBlock]() mutable {
            return DecodeBlocks(group, std::move(decoded), checked, firstBlock);
        };
        if (workers_) {
            pending.push_back(workers_->Submit(std::move(job)));
        } else {
            std::promise<TBlockWorkers::TResult> done;
            done.set_value(job());
            pending.push_back(done.get_future());
        }
        group = QByteArray();
        group.reserve(groupRoom);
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
        if (*length == 0) {
            if (checked)
                end = ReadEndCheck(streamBlocks_);
            break;
        }
        // No block is longer than BlockSize either way; a longer length is damage.
        if (qAbs(qint64(*length)) > TBlockCodec::BlockSize) {
            end = blockFailed;
            break;
        }
        // The block goes straight from the archive into the group, behind its length.
        const qsizetype size = qAbs(*length) + checkSize;
        const qsizetype at = group.size();
        group.resize(at + 4 + size);
        qToLittleEndian(*length, group.data() + at);
        if (archive_->read(group.data() + at + 4, size) != size) {
            group.truncate(at); // the group keeps whole blocks only
            end = TStreamResult::ReadFailed;
            break;
        }
        ++streamBlocks_;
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
