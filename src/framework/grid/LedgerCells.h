#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

class QFontMetrics;
class QPainter;
class QRect;

// What a ledger cell shows: the digits of an amount, fen rightmost, one per
// digit cell counted from the right edge; or, when the column is too narrow
// for every digit, the amount as plain text. Digits are never cut off.
struct TLedgerLayout
{
    QString Digits;   // without sign or point; empty for a null amount
    bool Red = false; // a negative amount
    int Cells = 0;    // digit cells drawn
    bool Fits = true; // every digit has a cell; else the amount is drawn as text

    // The digit of cell `cell` (1 = rightmost); empty when the digits are
    // shorter.
    QString DigitOfCell(int cell) const;
    // The amount as money text with two decimals ("-1,234.50").
    QString PlainText() const;
};

// Amounts drawn in ledger digit cells: each digit in a cell of its own, the
// cells separated by coloured lines as on a paper ledger.
class TLedgerCells
{
public:
    // The digits of a value with two decimals and no point ("-1250" for
    // -12.5, "000" for 0); empty for null.
    static QString AmountText(const QVariant& value);
    // The same for a footer text such as "￥1,234.50".
    static QString FooterAmountText(const QString& footer);
    // How many digit cells the amount takes (the sign takes none).
    static int DigitCount(const QString& amountText);

    // Which digits go into which cells of a column `columnWidth` pixels wide
    // with cells of `cellWidth` pixels, showing at least `ledgerDigits` cells
    // where they fit.
    static TLedgerLayout Layout(const QString& amountText, int ledgerDigits, int columnWidth, int cellWidth);

    // The line at the right edge of cell `cell`: green after fen and each
    // group of thousands, red between yuan and jiao, grey otherwise.
    static QColor LineColor(int cell, const QColor& grey);

    static int CellWidth(const QFontMetrics& metrics);
    // The width a column needs for `digits` digit cells, one cell to spare so
    // that the amount stands apart from the column before it (the grid line
    // included).
    static int ColumnWidthFor(int digits, const QFontMetrics& metrics);

    // Fills `rect` with `background` and draws the cells right-aligned in it,
    // or the amount as right-aligned text when its digits do not fit.
    static void Paint(QPainter& painter, const QRect& rect, const TLedgerLayout& layout,
                      const QColor& background, const QColor& text, const QColor& grey);
};
