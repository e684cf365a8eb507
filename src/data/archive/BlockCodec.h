#pragma once

#include <QByteArray>

#include <optional>

// One block of a backup archive in its archive form: a little-endian length
// and the data. A positive length is followed by one complete zlib stream of
// the block, a negative one by the block's bytes as they are (used when the
// stream would not fit in BlockSize bytes). Every thread keeps its own
// compressor and decompressor, so blocks may be coded on several threads.
class TBlockCodec
{
public:
    static constexpr int BlockSize = 16384;
    // The most bytes the archive form of one block takes.
    static constexpr int MaxEncodedSize = 4 + BlockSize;

    // The archive form of `block` (at most BlockSize bytes) at the zlib
    // `level` (0..9, or -1 for the library default); nothing when no
    // compressor could be made.
    static std::optional<QByteArray> Encode(const QByteArray& block, int level);
    // The same for the `size` bytes at `data`, written to `out` (room for
    // MaxEncodedSize bytes); the bytes written, or -1.
    static qsizetype EncodeInto(const char* data, qsizetype size, int level, char* out);

    // The bytes of a block from its stored `length` and `data`; nothing when
    // the data is not exactly one complete zlib stream of at most BlockSize bytes.
    static std::optional<QByteArray> Decode(qint32 length, const QByteArray& data);
    // The same for the `size` bytes at `data`, written to `out` (room for
    // BlockSize bytes); the bytes written, or -1.
    static qsizetype DecodeInto(qint32 length, const char* data, qsizetype size, char* out);
};
