#include "AmountText.h"

#include <QRegularExpression>

QString TAmountText::Halfwidth(const QString& text)
{
    QString plain = text.trimmed();
    for (QChar& c : plain) {
        const char16_t code = c.unicode();
        // U+FF01..U+FF5E are the full-width forms of ASCII 0x21..0x7E.
        if (code >= 0xFF01 && code <= 0xFF5E) {
            const QChar ascii(char16_t(code - 0xFF01 + 0x21));
            if (ascii.isDigit() || QStringLiteral(".,-+").contains(ascii))
                c = ascii;
        } else if (code == 0x3002 || code == 0xFF61) {
            c = '.'; // the ideographic full stop typed for a point
        }
    }
    return plain.trimmed();
}

QString TAmountText::Problem(const QString& text, const QString& caption, bool money, QString& plain)
{
    plain = Halfwidth(text);
    // Separators only between digits, in groups of three: "1,234.50".
    static const QRegularExpression grouped(R"(^[+-]?\d{1,3}(,\d{3})+(\.\d*)?$)");
    if (grouped.match(plain).hasMatch())
        plain.remove(',');
    static const QRegularExpression number(R"(^-?(\d+\.?\d*|\.\d+)$)");
    if (plain.startsWith('+'))
        plain.remove(0, 1);
    if (!number.match(plain).hasMatch())
        return caption + "是错误的数据";
    if (plain.size() > MaxLength)
        return caption + "的数字太长: " + text.trimmed() + ",最多 " + QString::number(MaxLength)
            + " 个字符(包括小数点和负号),与录入窗口相同";
    // Zeros at the end of the decimals change nothing: "12.300" is 12.30.
    const qsizetype point = plain.indexOf('.');
    qsizetype decimals = point < 0 ? 0 : plain.size() - point - 1;
    while (decimals > 0 && plain.at(point + decimals) == '0')
        --decimals;
    if (money && decimals > 2)
        return caption + "最多只能有两位小数: " + text.trimmed();
    return {};
}
