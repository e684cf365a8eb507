/*
 * Builds the format's magics and check values on libdeflate's CRC-32, feeding every 32-bit number
 * in as four little-endian bytes so checks agree across machines.
 */
#include "ArchiveFormat.h"

#include <QtEndian>

#include <libdeflate.h>

namespace {

QByteArray WordBytes(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

QByteArray TArchiveFormat::StreamMagic(qint32 version)
{
    return version == CheckedVersion ? QByteArray("EC3\0", MagicSize) : QByteArray("EC2\0", MagicSize);
}

qint32 TArchiveFormat::VersionOfMagic(const QByteArray& magic)
{
    for (const qint32 version : {FirstVersion, CheckedVersion}) {
        if (magic == StreamMagic(version))
            return version;
    }
    return 0;
}

quint32 TArchiveFormat::Crc(const char* data, qsizetype size, quint32 crc)
{
    return libdeflate_crc32(crc, data, size_t(size));
}

quint32 TArchiveFormat::BlockCheck(quint32 number, const char* archiveForm, qsizetype size)
{
    // The block number goes into the CRC first, so an intact block found at another position still
    // fails its check.
    return Crc(archiveForm, size, Crc(WordBytes(number)));
}

quint32 TArchiveFormat::EndCheck(quint32 count)
{
    // The count's word is taken first, then the zero end-mark word.
    return Crc(WordBytes(0), Crc(WordBytes(count)));
}

QByteArray TArchiveFormat::CheckBytes(quint32 check)
{
    return WordBytes(check);
}

quint32 TArchiveFormat::CheckOf(const char* bytes)
{
    return qFromLittleEndian<quint32>(bytes);
}
