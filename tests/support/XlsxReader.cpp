/*
 * Reads back a spreadsheet file by unpacking its zip archive in memory and then parsing three of
 * its parts: the shared strings, the styles and the first worksheet. The shared strings and the
 * text styles become lists indexed by position. The cells of sheet1 then look up their text by
 * string index and their text format by style index. The workbook gives only the first sheet's
 * name. valid_ is set only when the file opened and held a sheet1, so an unreadable file leaves an
 * invalid reader with no cells.
 */
#include "XlsxReader.h"

#include <QFile>
#include <QList>
#include <QXmlStreamReader>
#include <zlib.h>

namespace {

quint32 Read32(const QByteArray& data, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + at);
    // Zip numbers are little-endian; the top byte is widened to quint32 before shifting so that
    // bit 31 does not go through a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (quint32(p[3]) << 24);
}

quint16 Read16(const QByteArray& data, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + at);
    return static_cast<quint16>(p[0] | (p[1] << 8));
}

// The output buffer has exactly the uncompressed size from the zip directory. Anything other than
// reaching the stream's end within that buffer returns an empty array.
QByteArray Inflate(const QByteArray& compressed, quint32 size)
{
    QByteArray out(static_cast<qsizetype>(size), '\0');
    z_stream stream{};
    // A negative window size selects raw deflate, because zip entries carry no zlib header.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = size;
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    return result == Z_STREAM_END ? out : QByteArray();
}

// The files of a zip archive by name.
QHash<QString, QByteArray> Unzip(const QByteArray& zip)
{
    QHash<QString, QByteArray> files;
    // The end-of-central-directory record is searched from the back; without it no files are
    // returned.
    qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return files;
    // The entry count is at offset 10 of that record, and the central directory's start is at
    // offset 16.
    const quint16 entries = Read16(zip, end + 10);
    qsizetype at = Read32(zip, end + 16);
    // Stops early when a 46-byte fixed directory header would not fit in the data.
    for (int i = 0; i < entries && at + 46 <= zip.size(); ++i) {
        const quint16 method = Read16(zip, at + 10);
        const quint32 compressedSize = Read32(zip, at + 20);
        const quint32 size = Read32(zip, at + 24);
        const quint16 nameLength = Read16(zip, at + 28);
        const quint16 extraLength = Read16(zip, at + 30);
        const quint16 commentLength = Read16(zip, at + 32);
        const quint32 local = Read32(zip, at + 42);
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        // The data follows the 30-byte local header plus the local header's own name and extra
        // field lengths, which may differ from the ones in the central directory.
        const qsizetype data = local + 30 + Read16(zip, local + 26) + Read16(zip, local + 28);
        const QByteArray stored = zip.mid(data, compressedSize);
        // Method 0 is stored as is; every other method is treated as deflate.
        files.insert(name, method == 0 ? stored : Inflate(stored, size));
        at += 46 + nameLength + extraLength + commentLength;
    }
    return files;
}

// Joins every text run of one string item, so rich text comes back as plain text. The list
// position is the index that cells of type "s" use.
QList<QString> SharedStrings(const QByteArray& xml)
{
    QList<QString> strings;
    QXmlStreamReader reader(xml);
    QString current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"si")
            current.clear();
        else if (reader.isStartElement() && reader.name() == u"t")
            current += reader.readElementText();
        else if (reader.isEndElement() && reader.name() == u"si")
            strings << current;
    }
    return strings;
}

// Which cell styles have the text number format (built-in format 49 is "@").
QList<bool> TextStyles(const QByteArray& xml)
{
    QList<bool> styles;
    QList<int> textFormats{49};
    QXmlStreamReader reader(xml);
    bool inCellXfs = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"numFmt" && reader.attributes().value("formatCode") == u"@")
            textFormats << reader.attributes().value("numFmtId").toInt();
        if (reader.isStartElement() && reader.name() == u"cellXfs")
            inCellXfs = true;
        else if (reader.isEndElement() && reader.name() == u"cellXfs")
            inCellXfs = false;
        else if (inCellXfs && reader.isStartElement() && reader.name() == u"xf")
            styles << textFormats.contains(reader.attributes().value("numFmtId").toInt());
    }
    return styles;
}

} // namespace

TXlsxReader::TXlsxReader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QHash<QString, QByteArray> files = Unzip(file.readAll());
    if (!files.contains("xl/worksheets/sheet1.xml"))
        return;
    QXmlStreamReader workbook(files.value("xl/workbook.xml"));
    while (!workbook.atEnd()) {
        workbook.readNext();
        if (workbook.isStartElement() && workbook.name() == u"sheet") {
            sheetName_ = workbook.attributes().value("name").toString();
            break;
        }
    }
    const QList<QString> strings = SharedStrings(files.value("xl/sharedStrings.xml"));
    const QList<bool> textStyles = TextStyles(files.value("xl/styles.xml"));
    QXmlStreamReader sheet(files.value("xl/worksheets/sheet1.xml"));
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement() || sheet.name() != u"c")
            continue;
        const QString reference = sheet.attributes().value("r").toString();
        const QString type = sheet.attributes().value("t").toString();
        const int style = sheet.attributes().value("s").toInt();
        TCell cell;
        // A missing "s" attribute reads as style 0, and a style beyond the list counts as not
        // text.
        cell.TextFormat = style < textStyles.size() && textStyles[style];
        // Reads to the end of this cell, taking the text of its value or inline text element.
        while (!(sheet.isEndElement() && sheet.name() == u"c") && !sheet.atEnd()) {
            sheet.readNext();
            if (sheet.isStartElement() && (sheet.name() == u"v" || sheet.name() == u"t"))
                cell.Value = sheet.readElementText();
        }
        cell.IsText = type == "s" || type == "inlineStr" || type == "str";
        if (type == "s")
            cell.Value = strings.value(cell.Value.toInt());
        cells_.insert(reference, cell);
    }
    valid_ = true;
}
