#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Picture files as the program reads them: JPEG, PNG, BMP and GIF, told apart
// by their content, whatever the name's extension says.
class TPictureFile
{
public:
    // The picture of the file; a null image when it is none of those types
    // or cannot be decoded.
    static QImage Read(const QString& path);
    // The same for the content of such a file.
    static QImage FromContent(const QByteArray& content);
    // The filter of the open-file dialogs that choose a picture.
    static QString OpenFilter();
};
