#pragma once

#include <QByteArray>

// What the archive writer and reader share of the format (described in
// BackupArchiveWriter.h): its versions, magics and check values. A check value
// is the CRC-32 (zlib's polynomial) of the bytes it follows, sometimes with a
// count in front, written as a little-endian 32-bit word.
class TArchiveFormat
{
public:
    // The first format: no version field and no check values.
    static constexpr qint32 FirstVersion = 1;
    // Every block, name, date and length carries a check value.
    static constexpr qint32 CheckedVersion = 2;

    static constexpr int CheckSize = 4;
    static constexpr int MagicSize = 4;

    // The magic that begins each block stream of an archive of `version`.
    static QByteArray StreamMagic(qint32 version);
    // The version whose block streams begin with `magic`; 0 for none.
    static qint32 VersionOfMagic(const QByteArray& magic);

    // CRC-32 of the `size` bytes at `data`, going on from `crc`.
    static quint32 Crc(const char* data, qsizetype size, quint32 crc = 0);
    static quint32 Crc(const QByteArray& bytes, quint32 crc = 0) { return Crc(bytes.constData(), bytes.size(), crc); }

    // The check of a block: its number in the file's stream (from 0, going on
    // over volumes), then its archive form (length word and data).
    static quint32 BlockCheck(quint32 number, const char* archiveForm, qsizetype size);
    // The check that follows an end mark (a 0 word): the number of blocks the
    // stream held so far, or of files the archive held.
    static quint32 EndCheck(quint32 count);

    static QByteArray CheckBytes(quint32 check);
    static quint32 CheckOf(const char* bytes);
};
