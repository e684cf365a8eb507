/*
 * Turns amounts into digit strings and lays them out as ledger cells. AmountText or
 * FooterAmountText gives the digits with two decimals and no point, and Layout decides how many
 * cells the column holds. Paint then draws the cells from right to left, or the formatted text
 * when the digits outnumber the cells. CellWidth and ColumnWidthFor share one width, so callers
 * can size a column that Paint then fills exactly.
 */
#include "LedgerCells.h"

#include "MoneyRoutines.h"
#include "RecordModel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRect>

namespace {

const QColor LedgerGreen(0, 128, 0);
const QColor LedgerRed(Qt::red);

QString TwoDecimalsWithoutPoint(double value)
{
    // Rounds to two decimals and removes the point, so 12.5 becomes "1250"; a minus sign stays in
    // front.
    return RoundToText(2, QString(), value).remove('.');
}

} // namespace

QString TLedgerLayout::DigitOfCell(int cell) const
{
    if (cell < 1 || cell > Digits.size())
        return {};
    // Cells count from the right, so cell 1 takes the last character: for "1250", cell 1 is "0"
    // and cell 4 is "1".
    return Digits.mid(Digits.size() - cell, 1);
}

// Grouped from the digits themselves, so that no amount loses a digit to
// floating point.
QString TLedgerLayout::PlainText() const
{
    if (Digits.isEmpty())
        return {};
    // Padding to three digits keeps at least one yuan digit: "5" becomes "005" and so "0.05". For
    // "123450", yuan is "1234", grouped to "1,234", giving "1,234.50".
    const QString digits = Digits.rightJustified(3, '0');
    QString yuan = digits.left(digits.size() - 2);
    for (int i = static_cast<int>(yuan.size()) - 3; i > 0; i -= 3)
        yuan.insert(i, ',');
    return (Red ? "-" : "") + yuan + "." + digits.right(2);
}

QString TLedgerCells::AmountText(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return {};
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    // String values, and values that do not convert to a number, are parsed as money text; any
    // other value converts directly.
    if (value.typeId() == QMetaType::QString || !isNumber)
        return TwoDecimalsWithoutPoint(MoneyToNumber(TRecordModel::ValueText(value)));
    return TwoDecimalsWithoutPoint(number);
}

QString TLedgerCells::FooterAmountText(const QString& footer)
{
    QString text = footer.trimmed();
    // The full-width yuan sign is dropped before parsing.
    if (text.startsWith(QStringLiteral("￥")))
        text.remove(0, 1);
    return TwoDecimalsWithoutPoint(MoneyToNumber(text));
}

int TLedgerCells::DigitCount(const QString& amountText)
{
    return static_cast<int>(amountText.size()) - (amountText.startsWith('-') ? 1 : 0);
}

TLedgerLayout TLedgerCells::Layout(const QString& amountText, int ledgerDigits, int columnWidth, int cellWidth)
{
    TLedgerLayout layout;
    layout.Digits = amountText;
    if (layout.Digits.startsWith('-')) {
        layout.Digits.remove(0, 1);
        layout.Red = true;
    }
    // The number of whole cells the column holds. It is zero when cellWidth is not positive, which
    // makes any non-empty amount fail to fit.
    const int fitting = cellWidth > 0 ? columnWidth / cellWidth : 0;
    const int digits = static_cast<int>(layout.Digits.size());
    layout.Fits = digits <= fitting;
    // At least ledgerDigits cells, more if the amount is longer, but never more than fit. With 12
    // ledger digits, a 5-digit amount and room for 10 cells, 10 cells are drawn.
    layout.Cells = qMin(qMax(digits, ledgerDigits), fitting);
    return layout;
}

QColor TLedgerCells::LineColor(int cell, const QColor& grey)
{
    // The right edges of cell 1 and of cells 6, 9, 12, 15 and 18 are green; the edge of cell 3,
    // between the yuan ones digit and jiao, is red.
    if (cell == 1 || (cell >= 6 && cell <= 18 && cell % 3 == 0))
        return LedgerGreen;
    if (cell == 3)
        return LedgerRed;
    return grey;
}

int TLedgerCells::CellWidth(const QFontMetrics& metrics)
{
    return metrics.horizontalAdvance('0') + 4;
}

int TLedgerCells::ColumnWidthFor(int digits, const QFontMetrics& metrics)
{
    // With 12-pixel cells, 10 digits need (10 + 1) × 12 + 1 = 133 pixels.
    return (digits + 1) * CellWidth(metrics) + 1;
}

void TLedgerCells::Paint(QPainter& painter, const QRect& rect, const TLedgerLayout& layout,
                         const QColor& background, const QColor& text, const QColor& grey)
{
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, background);
    const QFontMetrics metrics = painter.fontMetrics();
    if (!layout.Fits) {
        // Too narrow for the cells: the whole amount as text, cut visibly
        // ("…") only when even the text does not fit.
        constexpr int margin = 2;
        painter.setPen(layout.Red ? LedgerRed : text);
        const QRect textRect = rect.adjusted(margin, 0, -margin, 0);
        painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter,
                         metrics.elidedText(layout.PlainText(), Qt::ElideRight, textRect.width()));
        painter.restore();
        return;
    }
    const int cellWidth = CellWidth(metrics);
    for (int cell = 1; cell <= layout.Cells; ++cell) {
        // Cell n's right edge lies n − 1 cell widths left of the rect's right edge.
        const int right = rect.right() - (cell - 1) * cellWidth;
        const QString digit = layout.DigitOfCell(cell);
        if (!digit.isEmpty()) {
            painter.setPen(layout.Red ? LedgerRed : text);
            // The digit starts 2 pixels right of the cell's left line, which keeps it clear of
            // that line.
            const QRect digitRect(right - cellWidth + 1 + 2, rect.top(), cellWidth - 2, rect.height());
            painter.drawText(digitRect, Qt::AlignLeft | Qt::AlignVCenter, digit);
        }
        painter.setPen(LineColor(cell, grey));
        painter.drawLine(right, rect.top(), right, rect.bottom());
    }
    painter.restore();
}
