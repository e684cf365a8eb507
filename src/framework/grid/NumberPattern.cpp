/*
 * Formats a number by a display pattern. The first run of pattern characters is the number part;
 * the text around it is kept as prefix and suffix. After the point, '0' and '#' together set the
 * most decimals and '0' alone the fewest. Before the point, the pattern decides whether a lone
 * zero shows and whether digits are grouped.
 */
#include "NumberPattern.h"

#include "MoneyRoutines.h"

namespace {

bool IsPatternChar(QChar c)
{
    return c == '0' || c == '#' || c == ',' || c == '.';
}

// Inserts a ',' between every group of three integer digits.
QString Grouped(const QString& digits)
{
    QString text = digits;
    for (int i = text.size() - 3; i > 0; i -= 3)
        text.insert(i, ',');
    return text;
}

} // namespace

QString TNumberPattern::Apply(const QString& pattern, double value)
{
    int start = 0;
    while (start < pattern.size() && !IsPatternChar(pattern[start]))
        ++start;
    int end = start;
    while (end < pattern.size() && IsPatternChar(pattern[end]))
        ++end;
    const QString prefix = pattern.left(start);
    const QString suffix = pattern.mid(end);
    const QString digits = pattern.mid(start, end - start);

    const int point = digits.indexOf('.');
    const QString integerPart = point < 0 ? digits : digits.left(point);
    const QString fractionPart = point < 0 ? QString() : digits.mid(point + 1);
    // At most nine decimals.
    const int maxDecimals = qMin(9, static_cast<int>(fractionPart.size()));
    // Counts every '0' after the point wherever it stands, so "0.0#0" keeps at least two decimals.
    const int minDecimals = qMin(maxDecimals, static_cast<int>(fractionPart.count('0')));

    // RoundToText gives exactly maxDecimals places (none for 0).
    QString text = RoundToText(maxDecimals, QString(), value);
    const bool negative = text.startsWith('-');
    if (negative)
        text.remove(0, 1);
    const int textPoint = text.indexOf('.');
    QString integer = textPoint < 0 ? text : text.left(textPoint);
    QString fraction = textPoint < 0 ? QString() : text.mid(textPoint + 1);
    // Trailing zeros are dropped down to the minimum: 2.5 under "0.0##" rounds to "2.500" and
    // becomes "2.5".
    while (fraction.size() > minDecimals && fraction.endsWith('0'))
        fraction.chop(1);
    // With no '0' before the point, a zero integer part disappears: 0.5 under "#.##" gives ".5".
    if (integer == "0" && !integerPart.contains('0'))
        integer.clear();
    if (integerPart.contains(','))
        integer = Grouped(integer);

    QString number = fraction.isEmpty() ? integer : integer + '.' + fraction;
    // A minus sign is added only when some number is left to carry it.
    if (negative && !number.isEmpty())
        number.prepend('-');
    return prefix + number + suffix;
}
