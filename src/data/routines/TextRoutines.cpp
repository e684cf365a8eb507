#include "TextRoutines.h"

#include <QList>
#include <QStringList>
#include <vector>

namespace {

bool IsSingleByte(char32_t c)
{
    return c < 0x80;
}

// One byte of a text seen as GBK: a character of two bytes appears as a lead
// byte (which carries the character) and a trail byte; both count as "high".
struct TGbkByte
{
    char32_t character = 0;
    bool high = false;
    bool lead = false;
};

std::vector<TGbkByte> ToGbkBytes(const QString& text)
{
    std::vector<TGbkByte> bytes;
    for (const char32_t c : text.toUcs4()) {
        if (IsSingleByte(c)) {
            bytes.push_back({c, false, false});
        } else {
            bytes.push_back({c, true, true});
            bytes.push_back({c, true, false});
        }
    }
    return bytes;
}

QString FromGbkBytes(const std::vector<TGbkByte>& bytes)
{
    QString text;
    for (const TGbkByte& byte : bytes) {
        if (!byte.high || byte.lead)
            text += QString::fromUcs4(&byte.character, 1);
    }
    return text;
}

} // namespace

int GbkLength(const QString& text)
{
    int length = 0;
    for (const char32_t c : text.toUcs4())
        length += IsSingleByte(c) ? 1 : 2;
    return length;
}

QString WrapText(const QString& text, int width)
{
    if (width < 1)
        return text;
    std::vector<TGbkByte> bytes = ToGbkBytes(text);
    const TGbkByte cr{U'\r', false, false};
    const TGbkByte lf{U'\n', false, false};
    int highBytes = 0; // high bytes among the first p bytes
    std::size_t lastBreakEnd = 0; // index just behind the last inserted CR LF
    for (std::size_t p = 1; p <= bytes.size(); ++p) {
        if (bytes[p - 1].high)
            ++highBytes;
        if (p % static_cast<std::size_t>(width + 1) != 0)
            continue;
        // An odd count means byte p starts a double-byte character: break before it.
        const std::size_t at = (highBytes % 2 == 1) ? p - 1 : p;
        if (at >= bytes.size())
            break; // never a break at the very end of the text
        // With width 1 the inserted CR LF fills a whole step, so the next step
        // would land right behind it again and again: a line is never empty there.
        if (width == 1 && lastBreakEnd != 0 && at == lastBreakEnd)
            continue;
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), {cr, lf});
        lastBreakEnd = at + 2;
        if (at == p - 1)
            --highBytes; // byte p moved behind the break
    }
    return FromGbkBytes(bytes);
}

QString ExtractPart(const QString& text, const QString& delimiter, int n)
{
    const QStringList parts = text.split(delimiter);
    if (n == -1)
        return parts.last();
    if (n < 0 || n >= parts.size())
        return {};
    return parts[n];
}

QString TooLongMessage(const QString& caption, int width)
{
    return caption + "的内容太长,最多只能输入" + QString::number(width)
           + "个字节(一个汉字占两个字节),数据太大,不能保存数据";
}
