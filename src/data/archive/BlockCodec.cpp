/*
 * Turns one block of at most BlockSize bytes into its archive form and back: a little-endian
 * length word followed by a zlib stream, or by the raw bytes under a negated length when the
 * stream would not fit in BlockSize. Each thread keeps its own libdeflate compressor and
 * decompressor, so worker threads encode and decode without sharing state. Encode and Decode wrap
 * EncodeInto and DecodeInto with buffers of their own.
 */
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
    // A level change frees the old compressor and makes a new one. A failed allocation leaves it
    // null, so EncodeInto returns -1 and the next call tries again.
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
    QByteArray encoded(MaxEncodedSize, Qt::Uninitialized);
    const qsizetype size = EncodeInto(block.constData(), block.size(), level, encoded.data());
    if (size < 0)
        return std::nullopt;
    encoded.truncate(size);
    return encoded;
}

qsizetype TBlockCodec::EncodeInto(const char* data, qsizetype size, int level, char* out)
{
    libdeflate_compressor* const compressor = ThreadCompressor(level < 0 ? DefaultLevel : level);
    if (!compressor)
        return -1;
    // The output is capped at BlockSize bytes after the length word; libdeflate returns 0 when the
    // stream does not fit.
    const size_t compressed = libdeflate_zlib_compress(compressor, data, size_t(size), out + 4, BlockSize);
    // For example, 16384 incompressible bytes give the length word -16384 followed by the bytes,
    // and 4 + 16384 = 16388 is returned.
    if (compressed == 0) {
        // The stream would not fit in a block: the bytes are cheaper stored as they are.
        qToLittleEndian(-qint32(size), out);
        std::copy(data, data + size, out + 4);
        return 4 + size;
    }
    qToLittleEndian(qint32(compressed), out);
    return 4 + qsizetype(compressed);
}

std::optional<QByteArray> TBlockCodec::Decode(qint32 length, const QByteArray& data)
{
    QByteArray block(BlockSize, Qt::Uninitialized);
    const qsizetype size = DecodeInto(length, data.constData(), data.size(), block.data());
    if (size < 0)
        return std::nullopt;
    block.truncate(size);
    return block;
}

qsizetype TBlockCodec::DecodeInto(qint32 length, const char* data, qsizetype size, char* out)
{
    if (length < 0) {
        // A stored block longer than BlockSize cannot come from the encoder and would overrun
        // `out`.
        if (size > BlockSize)
            return -1;
        std::copy(data, data + size, out);
        return size;
    }
    libdeflate_decompressor* const decompressor = ThreadDecompressor();
    if (!decompressor)
        return -1;
    size_t used = 0;
    size_t decoded = 0;
    // Any output larger than BlockSize makes the call fail rather than grow `out`.
    const libdeflate_result result =
        libdeflate_zlib_decompress_ex(decompressor, data, size_t(size), out, BlockSize, &used, &decoded);
    // Bytes after the stream are damage as much as a broken stream is.
    if (result != LIBDEFLATE_SUCCESS || used != size_t(size))
        return -1;
    return qsizetype(decoded);
}
