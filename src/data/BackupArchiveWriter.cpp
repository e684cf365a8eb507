#include "BackupArchiveWriter.h"

#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

namespace {

const QByteArray StreamMagic("EC2\0", 4);

QByteArray IntBytes(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

bool TBackupArchiveWriter::WriteInt(qint32 value)
{
    return archive_.write(IntBytes(value)) == 4;
}

bool TBackupArchiveWriter::WriteText(const QByteArray& text)
{
    return WriteInt(qint32(text.size())) && archive_.write(text) == text.size();
}

QByteArray TBackupArchiveWriter::EncodeBlock(const QByteArray& block, int level)
{
    z_stream stream{};
    if (deflateInit(&stream, level) != Z_OK)
        return {};
    QByteArray compressed(BlockSize, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.constData()));
    stream.avail_in = uInt(block.size());
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = uInt(compressed.size());
    const int result = deflate(&stream, Z_FINISH);
    const qsizetype written = compressed.size() - qsizetype(stream.avail_out);
    deflateEnd(&stream);

    if (result == Z_STREAM_END)
        return IntBytes(qint32(written)) + compressed.left(written);
    // The output area filled before the stream ended: the block does not
    // shrink, so it is cheaper stored as it is.
    if (result == Z_OK || result == Z_BUF_ERROR)
        return IntBytes(-qint32(block.size())) + block;
    return {};
}

TBackupArchiveWriter::TStreamResult TBackupArchiveWriter::WriteBlockStream(QIODevice& source, int level,
                                                                           const std::function<bool(qint64)>& onBlock)
{
    if (archive_.write(StreamMagic) != StreamMagic.size())
        return TStreamResult::WriteFailed;
    while (!source.atEnd()) {
        const QByteArray block = source.read(BlockSize);
        if (block.isEmpty()) {
            if (!source.atEnd())
                return TStreamResult::ReadFailed;
            break;
        }
        const QByteArray encoded = EncodeBlock(block, level);
        if (encoded.isEmpty())
            return TStreamResult::CompressFailed;
        if (archive_.write(encoded) != encoded.size())
            return TStreamResult::WriteFailed;
        if (onBlock && !onBlock(block.size()))
            return TStreamResult::Stopped;
    }
    return WriteInt(0) ? TStreamResult::Done : TStreamResult::WriteFailed;
}
