#include "BlockCodec.h"

#include <QtEndian>

#include <libdeflate.h>

#include <memory>

namespace {

// zlib's "default" level.
constexpr int DefaultLevel = 6;

struct TCompressorFree
{
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};
struct TDecompressorFree
{
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// The compressor of the calling thread for `level`, made on first use.
libdeflate_compressor* ThreadCompressor(int level)
{
    thread_local std::unique_ptr<libdeflate_compressor, TCompressorFree> compressor;
    thread_local int compressorLevel = -2;
    if (!compressor || compressorLevel != level) {
        compressor.reset(libdeflate_alloc_compressor(level));
        compressorLevel = level;
    }
    return compressor.get();
}

libdeflate_decompressor* ThreadDecompressor()
{
    thread_local std::unique_ptr<libdeflate_decompressor, TDecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    return decompressor.get();
}

} // namespace

std::optional<QByteArray> TBlockCodec::Encode(const QByteArray& block, int level)
{
    return Encode(block.constData(), block.size(), level);
}

std::optional<QByteArray> TBlockCodec::Encode(const char* data, qsizetype blockSize, int level)
{
    libdeflate_compressor* const compressor = ThreadCompressor(level < 0 ? DefaultLevel : level);
    if (!compressor)
        return std::nullopt;
    QByteArray encoded(4 + BlockSize, Qt::Uninitialized);
    const size_t size =
        libdeflate_zlib_compress(compressor, data, size_t(blockSize), encoded.data() + 4, BlockSize);
    if (size == 0) {
        // The stream would not fit in a block: the bytes are cheaper stored as they are.
        encoded.resize(4 + blockSize);
        qToLittleEndian(-qint32(blockSize), encoded.data());
        std::copy(data, data + blockSize, encoded.begin() + 4);
        return encoded;
    }
    encoded.truncate(4 + qsizetype(size));
    qToLittleEndian(qint32(size), encoded.data());
    return encoded;
}

std::optional<QByteArray> TBlockCodec::Decode(qint32 length, const QByteArray& data)
{
    if (length < 0)
        return data;
    libdeflate_decompressor* const decompressor = ThreadDecompressor();
    if (!decompressor)
        return std::nullopt;
    QByteArray block(BlockSize, Qt::Uninitialized);
    size_t used = 0;
    size_t decoded = 0;
    const libdeflate_result result = libdeflate_zlib_decompress_ex(
        decompressor, data.constData(), size_t(data.size()), block.data(), BlockSize, &used, &decoded);
    // Bytes after the stream are damage as much as a broken stream is.
    if (result != LIBDEFLATE_SUCCESS || used != size_t(data.size()))
        return std::nullopt;
    block.truncate(qsizetype(decoded));
    return block;
}
