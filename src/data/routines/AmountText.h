#pragma once

#include <QString>

// Numbers given as text where no edit filtered the keys (a cell of an
// imported file), read as the program's number edits take them: digits, one
// point and a leading minus, at most MaxLength characters, never an exponent;
// an amount of money has at most two decimals. Full-width digits and signs,
// as Chinese input methods type them, are read as their plain forms, and
// thousands separators are passed over.
class TAmountText
{
public:
    // The most characters a number edit takes, sign and point included.
    static constexpr int MaxLength = 12;

    // `text` with full-width digits, point, comma, minus and plus in their
    // plain forms and the blanks around it trimmed.
    static QString Halfwidth(const QString& text);

    // Why `text` is no number a number edit could take, named by `caption`
    // in the operator's words; with `money` also more than two decimals.
    // Empty when it is one: `plain` then holds it without separators.
    static QString Problem(const QString& text, const QString& caption, bool money, QString& plain);
};
