#pragma once

#include <QString>

// Number and money text. Rounding is done on the decimal value of a number
// (the shortest text that reads back as the same double), so 2.345 rounds like
// the 2.345 the operator typed, not like its binary neighbour 2.34499....

// Rounds `value` to `decimals` places (1..9; anything else means 0) with a
// rounding mode: "五舍六入", "三舍四入", "二舍三入", "一舍二入", or any other
// text for ordinary rounding (half away from zero). Never empty: "0" at least.
QString RoundToText(int decimals, const QString& mode, double value);

// Money text with thousands separators, e.g. ￥5,678.50. decimals above 4 mean
// 4, except 10: two decimals without filling up with zeros.
QString NumberToMoney(int decimals, bool withSign, double value);

// Trims, removes every ',' and reads a decimal number; 0 when the rest is not
// a number (including the empty text). Never raises.
double MoneyToNumber(const QString& text);

// True when the text is a plain decimal number (sign, digits, one point,
// optional exponent; no separators).
bool IsNumberText(const QString& text);

// "000000000" + text, then the last `width` characters.
QString ZeroPad(const QString& text, int width);
