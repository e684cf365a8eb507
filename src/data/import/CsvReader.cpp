/*
 * Turns the bytes of a CSV file into a sheet of rows of text cells. Decode picks the text
 * encoding: a leading UTF-8 BOM wins over any choice, then an explicit or detected UTF-8, else
 * GB18030 through iconv. Parse then splits the text into fields and rows in one pass, tracking
 * whether it is inside quotes.
 */
#include "CsvReader.h"

#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

} // namespace

bool TCsvReader::EncodingByName(const QString& name, TTextEncoding& encoding)
{
    // Case and surrounding spaces are ignored: " UTF8 " gives Utf8.
    const QString lower = name.trimmed().toLower();
    if (lower.isEmpty())
        encoding = TTextEncoding::Detect;
    else if (lower == "utf-8" || lower == "utf8")
        encoding = TTextEncoding::Utf8;
    else if (lower == "gbk" || lower == "gb18030" || lower == "gb2312")
        encoding = TTextEncoding::Gbk;
    else
        return false;
    return true;
}

TImportSheet TCsvReader::Read(const QByteArray& bytes, TTextEncoding encoding)
{
    return Parse(Decode(bytes, encoding));
}

QString TCsvReader::Decode(const QByteArray& bytes, TTextEncoding encoding)
{
    // The BOM is stripped so the first cell does not start with it.
    if (bytes.startsWith(Utf8Bom))
        return QString::fromUtf8(bytes.mid(Utf8Bom.size()));
    if (encoding == TTextEncoding::Utf8 || (encoding == TTextEncoding::Detect && IsUtf8(bytes)))
        return QString::fromUtf8(bytes);
    return FromGb18030(bytes);
}

bool TCsvReader::IsUtf8(const QByteArray& bytes)
{
    // Stateless with no carried state, so any invalid or truncated sequence sets hasError; empty
    // input counts as UTF-8.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

// GB18030 contains GBK and GB2312; glibc's iconv knows it on every system.
QString TCsvReader::FromGb18030(const QByteArray& bytes)
{
    iconv_t converter = iconv_open("UTF-8", "GB18030");
    // Without a GB18030 converter the bytes are read in the local 8-bit encoding.
    if (converter == reinterpret_cast<iconv_t>(-1))
        return QString::fromLocal8Bit(bytes);
    QByteArray input = bytes;
    // The buffer starts at twice the input plus 16 bytes and doubles on E2BIG, keeping the bytes
    // already written.
    QByteArray output(bytes.size() * 2 + 16, '\0');
    char* in = input.data();
    std::size_t inLeft = static_cast<std::size_t>(input.size());
    char* out = output.data();
    std::size_t outLeft = static_cast<std::size_t>(output.size());
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            continue;
        if (errno == E2BIG) {
            const qsizetype used = out - output.data();
            output.resize(output.size() * 2);
            out = output.data() + used;
            outLeft = static_cast<std::size_t>(output.size() - used);
            continue;
        }
        // A byte that is no GB18030: shown as the replacement character.
        const qsizetype used = out - output.data();
        // Any other failure, including an incomplete sequence at the end, drops to what was
        // written, appends three bytes, makes room for four per remaining input byte plus 16, and
        // skips one input byte.
        output.resize(used);
        output.append("\xEF\xBF\xBD");
        output.resize(output.size() + static_cast<qsizetype>(inLeft) * 4 + 16);
        out = output.data() + used + 3;
        outLeft = static_cast<std::size_t>(output.size() - used - 3);
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    // Trimmed to the bytes actually written.
    output.resize(out - output.data());
    return QString::fromUtf8(output);
}

TImportSheet TCsvReader::Parse(const QString& text)
{
    TImportSheet sheet;
    QStringList row;
    QString field;
    bool quoted = false;
    bool rowHasData = false;
    // Marking the row as having data makes a trailing comma yield a last empty field: "a," gives
    // ["a", ""].
    const auto endField = [&] {
        row << field;
        field.clear();
        rowHasData = true;
    };
    const auto endRow = [&] {
        // A blank line still appends a row, with no fields.
        if (rowHasData || !field.isEmpty())
            endField();
        sheet.Rows << row;
        row.clear();
        rowHasData = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote is one quote; a line break or carriage return is kept
            // as text.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                // Characters after the closing quote go on in the same field: a"b"c gives abc.
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            // Counts as data so an empty quoted field "" still makes a row.
            quoted = true;
            rowHasData = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n') {
            endRow();
        } else if (c != '\r') {
            field += c;
        }
    }
    // Ends a last row without a final line break; text ending in one adds no extra row.
    if (rowHasData || !field.isEmpty())
        endRow();
    return sheet;
}
