/*
 * Rounds doubles and formats money on strings of decimal digits instead of floating arithmetic.
 * ExactDecimal writes a double in fixed notation with std::to_chars, which yields the shortest
 * digits that read back as the same double; RoundHalfAway and AddUnits then work on those digits
 * and ToText joins them again. RoundToText combines these with the rounding mode, NumberToMoney
 * passes its result through GroupedText and fills the decimals, and MoneyToNumber with
 * IsNumberText read such text back.
 */
#include "MoneyRoutines.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// A decimal number as digits: sign, integer digits and fraction digits.
struct TDecimal
{
    bool negative = false;
    std::string integer = "0";
    std::string fraction;
};

TDecimal ExactDecimal(double value)
{
    // Fixed notation of any finite double, from the largest to the smallest subnormal, stays well
    // under 400 characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    TDecimal number;
    if (!text.empty() && text[0] == '-') {
        number.negative = true;
        text.erase(0, 1);
    }
    const auto point = text.find('.');
    // Without a point substr(0, npos) takes the whole text and the fraction stays empty.
    number.integer = text.substr(0, point);
    if (point != std::string::npos)
        number.fraction = text.substr(point + 1);
    return number;
}

// Adds one to a string of digits, growing it on overflow ("99" -> "100").
void Increment(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// Rounds the magnitude to `places` fraction digits, half away from zero.
TDecimal RoundHalfAway(TDecimal number, int places)
{
    const std::size_t kept = static_cast<std::size_t>(places);
    // With no more digits than asked, the fraction is only padded: 2.5 at two places gives 2.50.
    if (number.fraction.size() <= kept) {
        number.fraction.append(kept - number.fraction.size(), '0');
        return number;
    }
    // Only the first dropped digit decides: 2.345 at two places sees '5', "234" becomes "235",
    // giving integer "2" and fraction "35".
    const bool up = number.fraction[kept] >= '5';
    std::string digits = number.integer + number.fraction.substr(0, kept);
    if (up)
        Increment(digits);
    number.integer = digits.substr(0, digits.size() - kept);
    number.fraction = digits.substr(digits.size() - kept);
    if (number.integer.empty())
        number.integer = "0";
    return number;
}

bool IsZero(const std::string& digits)
{
    return digits.find_first_not_of('0') == std::string::npos;
}

// Adds `units` (|units| < 10) of the last fraction digit to the number.
TDecimal AddUnits(TDecimal number, int units)
{
    const std::size_t places = number.fraction.size();
    std::string digits = number.integer + number.fraction;
    // Positive units on a positive number, or negative units on a negative one, grow the
    // magnitude; the other two cases shrink it.
    const bool addToMagnitude = (units > 0) != number.negative;
    const int amount = std::abs(units);
    if (addToMagnitude) {
        for (int i = 0; i < amount; ++i)
            Increment(digits);
    } else {
        const auto first = digits.find_first_not_of('0');
        const std::string significant = first == std::string::npos ? "0" : digits.substr(first);
        // Magnitudes of three or more significant digits count as 100, which exceeds any |units|
        // below 10, so only one- or two-digit magnitudes need reading exactly.
        const long long small = significant.size() <= 2 ? std::stoll(significant) : 100;
        if (small < amount) {
            // The magnitude is smaller than the step: the sign flips.
            digits = std::to_string(amount - small);
            number.negative = !number.negative;
        } else {
            for (int i = 0; i < amount; ++i) {
                // Subtracts one unit with borrowing: trailing zeros become nines until a nonzero
                // digit is lowered.
                for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
                    if (*it != '0') {
                        --*it;
                        break;
                    }
                    *it = '9';
                }
            }
        }
    }
    // Padding leaves at least one integer digit once the last `places` digits are split off.
    if (digits.size() < places + 1)
        digits.insert(0, places + 1 - digits.size(), '0');
    number.integer = digits.substr(0, digits.size() - places);
    number.fraction = digits.substr(digits.size() - places);
    const auto first = number.integer.find_first_not_of('0');
    number.integer = first == std::string::npos ? "0" : number.integer.substr(first);
    return number;
}

QString ToText(const TDecimal& number)
{
    QString text = QString::fromStdString(number.integer);
    if (!number.fraction.empty())
        text += '.' + QString::fromStdString(number.fraction);
    const bool zero = IsZero(number.integer) && IsZero(number.fraction);
    // A value whose digits are all zero loses its minus: -0.001 at two places prints "0.00".
    return (number.negative && !zero) ? '-' + text : text;
}

// The offset is added, in units of the digit after the kept places, before ordinary rounding; the
// modes differ only in this offset.
int RoundingOffset(const QString& mode)
{
    if (mode == "五舍六入")
        return -1;
    if (mode == "三舍四入")
        return 1;
    if (mode == "二舍三入")
        return 2;
    if (mode == "一舍二入")
        return 3;
    return 0;
}

// "###,###.####": thousands separators, no forced digits (zero gives "").
QString GroupedText(const QString& plain)
{
    QString text = plain;
    bool negative = false;
    if (text.startsWith('-')) {
        negative = true;
        text.remove(0, 1);
    }
    const int point = text.indexOf('.');
    QString integer = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    while (fraction.endsWith('0'))
        fraction.chop(1);
    while (integer.startsWith('0'))
        integer.remove(0, 1);
    // "1234567" gets a comma at 4, then at 1: "1,234,567".
    for (int i = integer.size() - 3; i > 0; i -= 3)
        integer.insert(i, ',');
    QString result = integer;
    if (!fraction.isEmpty())
        result += '.' + fraction;
    // Zero loses all its digits here: integer "0" is stripped and the fraction is empty.
    if (result.isEmpty())
        return {};
    // A value below one keeps its leading zero, also when negative.
    if (result.startsWith('.'))
        result.prepend('0');
    return negative ? '-' + result : result;
}

} // namespace

QString RoundToText(int decimals, const QString& mode, double value)
{
    if (!std::isfinite(value))
        return "0";
    // Decimals outside 1..9 round to a whole number.
    const int places = (decimals >= 1 && decimals <= 9) ? decimals : 0;
    TDecimal number = ExactDecimal(value);
    const int offset = RoundingOffset(mode);
    // At one place, an offset of -1 takes 2.35 to 2.34 and then 2.3, while 2.36 becomes 2.35 and
    // then 2.4; an offset of +1 takes 2.34 to 2.35 and then 2.4. The value is first rounded to
    // places + 1, so 2.3449 counts as 2.34.
    if (offset != 0)
        number = AddUnits(RoundHalfAway(number, places + 1), offset);
    const QString text = ToText(RoundHalfAway(number, places)).trimmed();
    return text.isEmpty() ? "0" : text;
}

QString NumberToMoney(int decimals, bool withSign, double value)
{
    int places = decimals;
    // Decimals above 4 are capped at 4 except 10, and negatives count as 0.
    if (places > 4 && places != 10)
        places = 4;
    if (places < 0)
        places = 0;
    // Mode 10 rounds to two places but skips the zero filling below.
    QString text = GroupedText(RoundToText(places == 10 ? 2 : places, QString(), value)).trimmed();
    const QString sign = withSign ? "￥" : "";
    if (places >= 1 && places <= 4) {
        // "5,678.5" becomes "5,678.50000" and is cut to point + 1 + places, "5,678.50" at two
        // places; zero becomes "0.0000" and is cut the same way.
        if (text.contains('.'))
            text += "0000";
        else if (text.isEmpty())
            text = "0.0000";
        else
            text += ".0000";
        text = text.left(text.indexOf('.') + 1 + places);
        return sign + text;
    }
    if (!text.isEmpty())
        return sign + text;
    // Reached only for zero with 0 or 10 decimals.
    return withSign ? "￥0.00" : "0";
}

bool IsNumberText(const QString& text)
{
    // Unlike TAmountText's number pattern, this one takes a leading '+' and an exponent.
    static const QRegularExpression number(R"(^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$)");
    return number.match(text).hasMatch();
}

double MoneyToNumber(const QString& text)
{
    QString plain = text.trimmed();
    // Commas go wherever they stand, so "1,2,3" reads as 123.
    plain.remove(',');
    if (!IsNumberText(plain))
        return 0.0;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // A text such as "1e999" that overflows a double gives 0 instead of infinity.
    return ok && std::isfinite(value) ? value : 0.0;
}

QString ZeroPad(const QString& text, int width)
{
    // ZeroPad("42", 5) gives "00042"; a text longer than `width` is cut from the left,
    // ZeroPad("123456", 3) giving "456".
    return ("000000000" + text).right(width);
}
