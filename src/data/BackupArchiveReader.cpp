#include "BackupArchiveReader.h"

#include "BackupArchiveWriter.h"

#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

std::optional<qint32> TBackupArchiveReader::ReadInt()
{
    const std::optional<QByteArray> bytes = ReadBytes(4);
    if (!bytes)
        return std::nullopt;
    return qFromLittleEndian<qint32>(bytes->constData());
}

std::optional<QByteArray> TBackupArchiveReader::ReadBytes(qint32 length)
{
    // A damaged length must not make us reserve gigabytes for bytes that are not there.
    if (length < 0 || (!archive_.isSequential() && archive_.size() - archive_.pos() < length))
        return std::nullopt;
    QByteArray bytes = archive_.read(length);
    if (bytes.size() != length)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> TBackupArchiveReader::DecodeBlock(qint32 length, const QByteArray& data)
{
    if (length < 0)
        return data;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    QByteArray block(TBackupArchiveWriter::BlockSize, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(block.data());
    stream.avail_out = uInt(block.size());
    const int result = inflate(&stream, Z_FINISH);
    const qsizetype decoded = block.size() - qsizetype(stream.avail_out);
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole)
        return std::nullopt;
    block.truncate(decoded);
    return block;
}

TBackupArchiveReader::TStreamResult TBackupArchiveReader::DecodeBlockStream(QIODevice* target,
                                                                            const std::function<bool(qint64)>& onBlock)
{
    const std::optional<QByteArray> magic = ReadBytes(4);
    if (!magic)
        return TStreamResult::ReadFailed;
    if (magic->left(magic->indexOf('\0')) != "EC2")
        return TStreamResult::BadMagic;
    for (;;) {
        const std::optional<qint32> length = ReadInt();
        if (!length)
            return TStreamResult::ReadFailed;
        if (*length == 0)
            return TStreamResult::Done;
        // No block is longer than BlockSize either way; a longer length is damage.
        if (qAbs(qint64(*length)) > TBackupArchiveWriter::BlockSize)
            return TStreamResult::DecodeFailed;
        const qint32 size = qint32(qAbs(*length));
        qint64 blockBytes = 0;
        if (target) {
            const std::optional<QByteArray> data = ReadBytes(size);
            if (!data)
                return TStreamResult::ReadFailed;
            const std::optional<QByteArray> block = DecodeBlock(*length, *data);
            if (!block)
                return TStreamResult::DecodeFailed;
            if (target->write(*block) != block->size())
                return TStreamResult::WriteFailed;
            blockBytes = block->size();
        } else if (archive_.skip(size) != size) {
            return TStreamResult::ReadFailed;
        }
        if (onBlock && !onBlock(blockBytes))
            return TStreamResult::Stopped;
    }
}
