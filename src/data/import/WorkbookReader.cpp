/*
 * Reads the first worksheet of an .xlsx file into a TImportSheet. Read opens the zip, and
 * FirstSheetPath follows the workbook's first sheet element through the workbook's relationships
 * to its part, falling back to sheet1.xml. SharedStrings collects the shared text table in order.
 * ReadSheet walks the cells, resolving shared indexes, booleans and numbers, and pads rows and
 * cells so each value lands at its reference. A failure at any step ends in the one error message
 * of Read.
 */
#include "WorkbookReader.h"

#include "ZipArchive.h"

#include <QDate>
#include <QXmlStreamReader>
#include <cmath>

namespace {

const QString DefaultSheet = "xl/worksheets/sheet1.xml";

// All text of the current element, including that of runs of rich text;
// phonetic guides (rPh) are no part of the value.
QString ElementText(QXmlStreamReader& xml)
{
    QString text;
    // depth counts the open elements, starting at 1 for the current one, so the loop stops right
    // after that element's own end tag. A skipped rPh is consumed whole by skipCurrentElement and
    // never changes depth.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"rPh") {
                xml.skipCurrentElement();
                continue;
            }
            ++depth;
        } else if (xml.isEndElement()) {
            --depth;
        } else if (xml.isCharacters()) {
            text += xml.text();
        }
    }
    return text;
}

// A number as it was typed: no floating-point noise, no exponent.
QString NumberText(const QString& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value;
    // The number is written with ten fixed decimals, then trailing zeros and a bare point are cut:
    // 0.30000000000000004 becomes 0.3, and 1E3 becomes 1000. Digits past the tenth decimal are
    // lost.
    QString text = QString::number(number, 'f', 10);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    // A tiny negative such as -1e-11 prints as -0.0000000000 and is cut down to -0, which is shown
    // as 0.
    return text == "-0" ? QString("0") : text;
}

} // namespace

bool TWorkbookReader::Read(const QString& path, TImportSheet& sheet, QString& error)
{
    const TZipArchive zip(path);
    // The entry is read only when the zip opened. A missing sheet part and XML that won't parse
    // both end in the same error.
    const std::optional<QByteArray> xml = zip.IsOpen() ? zip.Entry(FirstSheetPath(zip)) : std::nullopt;
    if (!xml || !ReadSheet(*xml, SharedStrings(zip), sheet)) {
        error = "不是可以读取的 .xlsx 电子表格文件";
        return false;
    }
    return true;
}

QString TWorkbookReader::SerialDate(const QString& text)
{
    bool ok = false;
    const double serial = text.trimmed().toDouble(&ok);
    // Text that is no number, serials below 1, and serials at or above the bound give no date.
    if (!ok || serial < 1 || serial >= 2958466)
        return {};
    // floor drops the time of day. Counting from 1899-12-30, serial 1 gives 1899-12-31 and serial
    // 2.5 gives 1900-01-01.
    return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(serial))).toString("yyyy-MM-dd");
}

// The workbook names its sheets in order; the first one's part is found
// through the workbook's relationships.
QString TWorkbookReader::FirstSheetPath(const TZipArchive& zip)
{
    const std::optional<QByteArray> workbook = zip.Entry("xl/workbook.xml");
    const std::optional<QByteArray> relations = zip.Entry("xl/_rels/workbook.xml.rels");
    if (!workbook || !relations)
        return DefaultSheet;
    QString relation;
    QXmlStreamReader book(*workbook);
    // Only the first sheet element counts: the loop stops as soon as relation is set from its
    // attribute whose local name is id.
    while (relation.isEmpty() && !book.atEnd()) {
        book.readNext();
        if (!book.isStartElement() || book.name() != u"sheet")
            continue;
        for (const QXmlStreamAttribute& attribute : book.attributes()) {
            if (attribute.name() == u"id")
                relation = attribute.value().toString();
        }
    }
    QXmlStreamReader links(*relations);
    while (!links.atEnd()) {
        links.readNext();
        if (!links.isStartElement() || links.name() != u"Relationship"
            || links.attributes().value("Id") != relation)
            continue;
        const QString target = links.attributes().value("Target").toString();
        // A target starting with / is taken from the package root. Any other target is relative to
        // xl/, so worksheets/sheet1.xml becomes xl/worksheets/sheet1.xml.
        return target.startsWith('/') ? target.mid(1) : "xl/" + target;
    }
    return DefaultSheet;
}

QStringList TWorkbookReader::SharedStrings(const TZipArchive& zip)
{
    // A workbook without sharedStrings.xml gets an empty table. Each si element adds one entry,
    // and its index is its position.
    QStringList strings;
    const std::optional<QByteArray> data = zip.Entry("xl/sharedStrings.xml");
    if (!data)
        return strings;
    QXmlStreamReader xml(*data);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            strings << ElementText(xml);
    }
    return strings;
}

bool TWorkbookReader::ReadSheet(const QByteArray& data, const QStringList& shared, TImportSheet& sheet)
{
    QXmlStreamReader xml(data);
    int row = -1;
    int column = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"row") {
            const int number = xml.attributes().value("r").toInt();
            // The r attribute is 1-based and the rows here are 0-based. A row without a usable r
            // follows the previous row, and every row starts its column count anew.
            row = number > 0 ? number - 1 : row + 1;
            column = -1;
            continue;
        }
        if (xml.name() != u"c" || row < 0)
            continue;
        const QString reference = xml.attributes().value("r").toString();
        // Likewise, a cell without a reference takes the column after the previous cell of its
        // row.
        column = reference.isEmpty() ? column + 1 : ColumnOf(reference);
        const QString type = xml.attributes().value("t").toString();
        QString value;
        bool found = false;
        // Only v (a stored value) and is (an inline string) give a value, and any other child,
        // such as a formula, is skipped. A cell with neither is left out.
        while (xml.readNextStartElement()) {
            if (xml.name() == u"v" || xml.name() == u"is") {
                value = ElementText(xml);
                found = true;
            } else {
                xml.skipCurrentElement();
            }
        }
        if (!found || column < 0)
            continue;
        // For type s, the value is an index into the shared strings, and an index out of range
        // gives empty text. For type b, 1 is TRUE. Untyped or n cells go through NumberText, and
        // any other type keeps the text as read.
        if (type == "s")
            value = shared.value(value.toInt());
        else if (type == "b")
            value = value == "1" ? "TRUE" : "FALSE";
        else if (type.isEmpty() || type == "n")
            value = NumberText(value);
        // Padding with empty rows and cells keeps later values at their own reference when the
        // sheet skips rows or cells.
        while (sheet.Rows.size() <= row)
            sheet.Rows.append(QStringList());
        QStringList& cells = sheet.Rows[row];
        while (cells.size() <= column)
            cells.append(QString());
        cells[column] = value;
    }
    // Malformed XML fails the whole read, even when some cells were already stored.
    return !xml.hasError();
}

// "AB12" -> 27 (0-based).
int TWorkbookReader::ColumnOf(const QString& reference)
{
    int column = 0;
    for (const QChar c : reference) {
        if (!c.isLetter())
            break;
        // Letters read as a base-26 number with A as 1: AB is 1·26+2 = 28, less one. The first
        // digit ends the scan, and a reference with no letters gives -1, which ReadSheet skips.
        column = column * 26 + (c.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}
