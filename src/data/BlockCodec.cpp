#include "BlockCodec.h"

#include <QtEndian>

#include <isa-l/igzip_lib.h>
#include <libdeflate.h>

#include <memory>
#include <vector>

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

// ISA-L's level-1 coder with its work areas. It writes the same complete zlib
// streams as libdeflate and zlib, at about twice libdeflate's speed for a
// slightly larger output, so the fastest level (every backup's level unless
// set otherwise) goes through it. Other levels stay with libdeflate, which
// honours zlib's meaning of 0 (stored) and of the higher levels.
struct TFastDeflate
{
    isal_zstream stream;
    std::vector<uint8_t> levelBuffer = std::vector<uint8_t>(ISAL_DEF_LVL1_DEFAULT);

    // The length of the zlib stream of `size` bytes at `data`, written to
    // `out` (room for `room` bytes); 0 when it does not fit, -1 on any other failure.
    qsizetype Compress(const char* data, qsizetype size, char* out, qsizetype room)
    {
        isal_deflate_stateless_init(&stream);
        stream.next_in = reinterpret_cast<uint8_t*>(const_cast<char*>(data));
        stream.avail_in = uint32_t(size);
        stream.next_out = reinterpret_cast<uint8_t*>(out);
        stream.avail_out = uint32_t(room);
        stream.level = 1;
        stream.level_buf = levelBuffer.data();
        stream.level_buf_size = uint32_t(levelBuffer.size());
        stream.gzip_flag = IGZIP_ZLIB;
        stream.end_of_stream = 1;
        stream.flush = NO_FLUSH;
        const int result = isal_deflate_stateless(&stream);
        if (result == STATELESS_OVERFLOW)
            return 0;
        return result == COMP_OK ? qsizetype(stream.total_out) : -1;
    }
};

// The stream struct is some 80 KiB: kept on the heap, one per thread.
TFastDeflate& ThreadFastDeflate()
{
    thread_local const std::unique_ptr<TFastDeflate> fast = std::make_unique<TFastDeflate>();
    return *fast;
}

// The zlib stream of the block at the level, written to `out` (room for
// BlockSize bytes); 0 when it does not fit in BlockSize bytes, -1 on failure.
qsizetype CompressBlock(const char* data, qsizetype size, int level, char* out)
{
    if (level == 1)
        return ThreadFastDeflate().Compress(data, size, out, TBlockCodec::BlockSize);
    libdeflate_compressor* const compressor = ThreadCompressor(level < 0 ? DefaultLevel : level);
    if (!compressor)
        return -1;
    return qsizetype(libdeflate_zlib_compress(compressor, data, size_t(size), out, TBlockCodec::BlockSize));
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
    const qsizetype compressed = CompressBlock(data, size, level, out + 4);
    if (compressed < 0)
        return -1;
    if (compressed == 0) {
        // The stream would not fit in a block: the bytes are cheaper stored as they are.
        qToLittleEndian(-qint32(size), out);
        std::copy(data, data + size, out + 4);
        return 4 + size;
    }
    qToLittleEndian(qint32(compressed), out);
    return 4 + compressed;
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
    const libdeflate_result result =
        libdeflate_zlib_decompress_ex(decompressor, data, size_t(size), out, BlockSize, &used, &decoded);
    // Bytes after the stream are damage as much as a broken stream is.
    if (result != LIBDEFLATE_SUCCESS || used != size_t(size))
        return -1;
    return qsizetype(decoded);
}
