/*
 * Decodes pictures from a path or from bytes through one shared routine that lets Qt find the
 * format from the content and accepts only four formats.
 */
#include "PictureFile.h"

#include <QBuffer>
#include <QImageReader>
#include <QStringList>

namespace {

const QStringList& ReadableFormats()
{
    static const QStringList formats{"jpeg", "png", "bmp", "gif"};
    return formats;
}

QImage Decoded(QImageReader& reader)
{
    // Set before format() is asked, so the format comes from the bytes, not from the file name's
    // extension.
    reader.setDecideFormatFromContent(true);
    // Any other format Qt recognises gives a null image without being decoded.
    if (!ReadableFormats().contains(QString::fromLatin1(reader.format()).toLower()))
        return {};
    return reader.read();
}

} // namespace

QImage TPictureFile::Read(const QString& path)
{
    QImageReader reader(path);
    return Decoded(reader);
}

QImage TPictureFile::FromContent(const QByteArray& content)
{
    // The buffer outlives the reader within this call, and the reader opens it itself.
    QBuffer buffer;
    buffer.setData(content);
    QImageReader reader(&buffer);
    return Decoded(reader);
}

QString TPictureFile::OpenFilter()
{
    return "BMP JPG JPEG PNG GIF (*.bmp *.BMP *.jpg *.JPG *.jpeg *.JPEG *.png *.PNG *.gif *.GIF)";
}
