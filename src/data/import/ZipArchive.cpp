/*
 * Wraps minizip. The constructor opens the archive and leaves a null handle when it can't, and the
 * destructor closes it. Entry locates a name case-sensitively and unpacks it in 64 KiB chunks,
 * giving nothing on any error.
 */
#include "ZipArchive.h"

#include <QFile>
#include <unzip.h>

TZipArchive::TZipArchive(const QString& path)
{
    zip_ = unzOpen64(QFile::encodeName(path).constData());
}

TZipArchive::~TZipArchive()
{
    if (zip_)
        unzClose(zip_);
}

std::optional<QByteArray> TZipArchive::Entry(const QString& name) const
{
    if (!zip_ || unzLocateFile(zip_, name.toUtf8().constData(), 1) != UNZ_OK)
        return std::nullopt;
    if (unzOpenCurrentFile(zip_) != UNZ_OK)
        return std::nullopt;
    QByteArray data;
    char buffer[65536];
    int read = 0;
    while ((read = unzReadCurrentFile(zip_, buffer, sizeof buffer)) > 0)
        data.append(buffer, read);
    // A failed CRC shows only at the close.
    const bool whole = unzCloseCurrentFile(zip_) == UNZ_OK && read == 0;
    if (!whole)
        return std::nullopt;
    return data;
}
