/*
 * Draws grid cells through Qt's item style after adjusting each cell's style option. Numeric
 * fields get their display pattern applied to the raw edit value, and then the BeforePaint hook
 * may restyle the cell. Columns whose LedgerRuleOf rule is a ledger rule are drawn as digit cells
 * by TLedgerCells, blob fields as stretched images, and memo fields as one line cut by CutToFit.
 * Every other cell goes to the style as it is. Field facts are read only when the model is a
 * TRecordModel; any other model gets plain drawing.
 */
#include "GridCellDelegate.h"

#include "LedgerCells.h"
#include "NumberPattern.h"
#include "RecordModel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

namespace {

// Returns null when the model is not a TRecordModel or the column lies outside its field list, so
// callers treat the cell as plain.
const TFieldInfo* FieldOf(const QModelIndex& index)
{
    const auto* model = qobject_cast<const TRecordModel*>(index.model());
    if (!model || index.column() < 0 || index.column() >= model->Fields().size())
        return nullptr;
    return &model->Fields()[index.column()];
}

QStyle* StyleOf(const QStyleOptionViewItem& cell)
{
    return cell.widget ? cell.widget->style() : QApplication::style();
}

// The background a cell is filled with: the selection colour, the colour
// the grid asked for, or the grid's base colour.
QColor BackgroundOf(const QStyleOptionViewItem& cell)
{
    // Inactive colours are used when the view is not active, matching the colours the style itself
    // uses for such cells.
    const QPalette::ColorGroup group = cell.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    if (cell.state & QStyle::State_Selected)
        return cell.palette.color(group, QPalette::Highlight);
    if (cell.backgroundBrush.style() != Qt::NoBrush)
        return cell.backgroundBrush.color();
    return cell.palette.color(group, QPalette::Base);
}

QColor TextColorOf(const QStyleOptionViewItem& cell)
{
    const QPalette::ColorGroup group = cell.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
    return cell.palette.color(group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text);
}

} // namespace

TGridCellDelegate::TGridCellDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

void TGridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const TFieldInfo* field = FieldOf(index);
    // The pattern is applied to the edit value rather than the display text, so it works on the
    // number itself.
    const QVariant value = index.data(Qt::EditRole);
    if (field && field->IsNumeric() && !field->DisplayFormat.isEmpty() && !value.isNull())
        cell.text = TNumberPattern::Apply(field->DisplayFormat, value.toDouble());
    // Runs after the number is formatted, so the hook sees the final text and may still replace it
    // or change the colours.
    if (BeforePaint)
        BeforePaint(cell, index);

    // Checked before the field type, so a ledger column is drawn in digit cells whatever type its
    // field has.
    const TFieldsData* ledger = LedgerRuleOf ? LedgerRuleOf(index.column()) : nullptr;
    if (ledger && ledger->Ledger) {
        PaintLedger(painter, cell, index, *ledger);
        return;
    }
    if (field && field->Type == TFieldType::Blob) {
        PaintPicture(painter, cell, index);
        return;
    }
    if (field && field->Type == TFieldType::Memo) {
        const QStyle* style = StyleOf(cell);
        // The style's focus-frame margin plus one pixel is taken off each side, so the cut text
        // stays within the room the style leaves for text.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
        cell.text = CutToFit(MemoLine(index.data(Qt::DisplayRole).toString()), cell.fontMetrics,
                             cell.rect.width() - 2 * margin);
        // Turning eliding off keeps CutToFit's own "..." as the only shortening.
        cell.textElideMode = Qt::ElideNone;
    }
    StyleOf(cell)->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}

void TGridCellDelegate::PaintLedger(QPainter* painter, const QStyleOptionViewItem& cell, const QModelIndex& index,
                                    const TFieldsData& rule) const
{
    painter->save();
    // The cell's font is set first, so CellWidth measures the same glyphs that Paint draws.
    painter->setFont(cell.font);
    const TLedgerLayout layout =
        TLedgerCells::Layout(TLedgerCells::AmountText(index.data(Qt::EditRole)), rule.LedgerDigits, cell.rect.width(),
                             TLedgerCells::CellWidth(painter->fontMetrics()));
    TLedgerCells::Paint(*painter, cell.rect, layout, BackgroundOf(cell), TextColorOf(cell),
                        cell.palette.color(QPalette::Disabled, QPalette::Text));
    painter->restore();
}

void TGridCellDelegate::PaintPicture(QPainter* painter, const QStyleOptionViewItem& cell, const QModelIndex& index) const
{
    // The background is filled first, so data that does not load as an image leaves an empty cell
    // of the right colour.
    painter->fillRect(cell.rect, BackgroundOf(cell));
    QImage picture;
    if (picture.loadFromData(index.data(Qt::EditRole).toByteArray()))
        painter->drawImage(cell.rect, picture);
}

QString TGridCellDelegate::MemoLine(const QString& text)
{
    QString line = text;
    // "\r\n" is replaced before the single breaks, so one Windows line break becomes one blank,
    // not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (const QChar lineBreak : {QChar('\n'), QChar('\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        line.replace(lineBreak, QLatin1Char(' '));
    return line;
}

QString TGridCellDelegate::CutToFit(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const QString ending = QStringLiteral("...");
    // The longest beginning that fits with the ending: found by halving, as
    // a memo may be long.
    int fits = 0;
    int tooLong = static_cast<int>(text.size());
    while (tooLong - fits > 1) {
        const int middle = (fits + tooLong) / 2;
        if (metrics.horizontalAdvance(text.left(middle) + ending) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    // Steps back when the cut falls inside a surrogate pair, so no half character is drawn.
    if (fits > 0 && text[fits - 1].isHighSurrogate())
        --fits;
    return text.left(fits) + ending;
}
