#pragma once

#include "ImportSheet.h"

#include <QByteArray>
#include <QString>

// How the text of a CSV file is encoded: found out (valid UTF-8 is UTF-8,
// anything else the GBK family that Chinese spreadsheet programs write), or
// chosen by the operator.
enum class TTextEncoding { Detect, Utf8, Gbk };

// Reads CSV text: fields separated by commas, quoted fields with doubled
// quotes and line breaks inside, CRLF or LF line ends, an optional UTF-8 BOM.
class TCsvReader
{
public:
    static TImportSheet Read(const QByteArray& bytes, TTextEncoding encoding);
    static QString Decode(const QByteArray& bytes, TTextEncoding encoding);
    static TImportSheet Parse(const QString& text);

    // "utf-8", "gbk" (and "gb18030") or empty for detection; false for any
    // other name.
    static bool EncodingByName(const QString& name, TTextEncoding& encoding);

private:
    static bool IsUtf8(const QByteArray& bytes);
    static QString FromGb18030(const QByteArray& bytes);
};
