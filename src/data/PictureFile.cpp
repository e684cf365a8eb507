/*
 * Reads a picture only when its content, not its extension, is JPEG, PNG, BMP or GIF, and gives
 * the file-dialog filter.
 */
#include "PictureFile.h"

#include <QImageReader>
#include <QStringList>

namespace {

const QStringList& ReadableFormats()
{
    static const QStringList formats{"jpeg", "png", "bmp", "gif"};
    return formats;
}

} // namespace

QImage TPictureFile::Read(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // Any other or undetectable format returns a null QImage.
    if (!ReadableFormats().contains(QString::fromLatin1(reader.format()).toLower()))
        return {};
    return reader.read();
}

QString TPictureFile::OpenFilter()
{
    return "BMP JPG JPEG PNG GIF (*.bmp *.BMP *.jpg *.JPG *.jpeg *.JPEG *.png *.PNG *.gif *.GIF)";
}
