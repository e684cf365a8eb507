#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <zlib.h>

// Archives of the first format, which carries no check values, put together
// byte by byte as the program wrote them before: a restore must still read
// them. The pieces (all integers 32 bits, little-endian):
//   header:  title length, title, total bytes, file count
//   entry:   name length, name, DOS date-time, block stream
//   stream:  "EC2\0", blocks, 0; a block is its length L and L bytes of one
//            complete zlib stream, or -L and the L bytes as they are
//   end:     a name length of 0
// A volume ends with a stream's end mark and the entry "NEXT:DISK" plus three
// digits; the next volume goes straight on with a block stream.
namespace FirstFormatArchive {

constexpr int BlockSize = 16384;

inline QByteArray Int(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray Text(const QByteArray& text)
{
    return Int(qint32(text.size())) + text;
}

inline QByteArray Header(const QByteArray& title, qint32 totalBytes, qint32 fileCount)
{
    return Text(title) + Int(totalBytes) + Int(fileCount);
}

inline QByteArray EntryHead(const QByteArray& name, qint32 dosTime)
{
    return Text(name) + Int(dosTime);
}

// One block: a complete zlib stream when that is shorter, else the bytes as they are.
inline QByteArray Block(const QByteArray& bytes)
{
    QByteArray packed(qsizetype(compressBound(uLong(bytes.size()))), '\0');
    uLongf size = uLongf(packed.size());
    const bool compressed = compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                                      reinterpret_cast<const Bytef*>(bytes.constData()), uLong(bytes.size()), 6)
        == Z_OK;
    if (compressed && qsizetype(size) < bytes.size())
        return Int(qint32(size)) + packed.left(qsizetype(size));
    return Int(-qint32(bytes.size())) + bytes;
}

// The blocks of `content`, without the stream's magic and end mark.
inline QByteArray Blocks(const QByteArray& content)
{
    QByteArray blocks;
    for (qsizetype at = 0; at < content.size(); at += BlockSize)
        blocks += Block(content.mid(at, BlockSize));
    return blocks;
}

inline QByteArray BlockStream(const QByteArray& content)
{
    return QByteArray("EC2\0", 4) + Blocks(content) + Int(0);
}

struct TFile
{
    QByteArray name;
    QByteArray content;
    qint32 dosTime = 0;
};

// A whole archive in one volume.
inline QByteArray Archive(const QList<TFile>& files)
{
    qint32 total = 0;
    for (const TFile& file : files)
        total += qint32(file.content.size());
    QByteArray archive = Header("Fleet", total, qint32(files.size()));
    for (const TFile& file : files)
        archive += EntryHead(file.name, file.dosTime) + BlockStream(file.content);
    return archive + Int(0);
}

} // namespace FirstFormatArchive
