/*
 * The newer grid shows and sizes its columns from the field rules and from per-operator widths
 * saved in a layout table. A footer row of sums, counts or fixed texts sits between the data area
 * and the horizontal scroll bar, and ledger columns are widened until their digits fit. Totals are
 * computed from the loaded rows once every row is read. Until then a TTotalsReader asks the
 * database for the whole result's count and sums, keyed by database, SQL and parameters so that
 * totals of another result are dropped. Column resizes made while the grid has focus update
 * widths_, and SaveColumnWidths writes back the changed ones.
 */
#include "QXNDBGrid.h"

#include "FieldDisplay.h"
#include "GridCellDelegate.h"
#include "LedgerCells.h"
#include "MessageBoxes.h"
#include "MoneyRoutines.h"
#include "NumberPattern.h"
#include "QXQuery.h"
#include "QueryShortcuts.h"
#include "TotalsReader.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// A saved width at or below this many pixels hides a column without a total.
constexpr int NarrowestShownWidth = 10;

// The rows of one operator's grid in a column-width table.
const QString LayoutCondition = " WHERE  USE_ID = :USE_ID AND FORM_NAME = :FORM_NAME AND DBGRID_NAME = :DBGRID_NAME";

// Columns with a sum or count footer are kept shown even when their saved width would hide them.
bool CarriesTotal(const TFieldsData& rule)
{
    return TFieldDisplay::IsSumFooter(rule) || TFieldDisplay::IsCountFooter(rule);
}

} // namespace

TQXNDBGrid::TQXNDBGrid(QWidget* parent)
    : TRecordGrid(TLinkKind::Newer, parent), footer_(new TGridFooter(this)), totalsReader_(new TTotalsReader(this))
{
    // A zero-interval single shot merges several RecalculateFooters calls in one event-loop turn
    // into one totals request.
    totalsTimer_.setSingleShot(true);
    totalsTimer_.setInterval(0);
    connect(&totalsTimer_, &QTimer::timeout, this, &TQXNDBGrid::RequestTotals);
    // Arriving totals replace the stored ones, and the footer is rebuilt from them.
    totalsReader_->OnReady = [this](const TResultTotals& totals) {
        totals_ = totals;
        ShowFooters();
    };
    // The delegate looks up the ledger rule of each column through the grid.
    CellDelegate()->LedgerRuleOf = [this](int column) { return RuleOfColumn(column); };
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        // A resize is recorded only when the operator makes it: not while FitLedgerColumns widens
        // a column, not before the layout is first applied, not without focus (SetColWidthChange
        // follows focus), and not while the data set is closed.
        if (!fittingLedger_ && SetColWidthChange && applied_ && Query() && Query()->IsOpen())
            RecordWidths();
        footer_->update();
    });
    // The footer repaints on horizontal scrolling, so its cells follow the columns.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, footer_, qOverload<>(&QWidget::update));
}

void TQXNDBGrid::SetQuery(TQXQuery* query)
{
    AttachQuery(query);
    if (!query)
        return;
    // A deleted record and a closed data set change the totals at once.
    connect(query->Model(), &QAbstractItemModel::rowsRemoved, this, &TQXNDBGrid::RecalculateFooters);
    connect(query->Model(), &QAbstractItemModel::modelReset, this, &TQXNDBGrid::RecalculateFooters);
    // Rows read on demand may hold larger amounts.
    connect(query->Model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { FitLedgerColumns(first, last); });
    if (query->IsOpen())
        ApplyLayout();
}

void TQXNDBGrid::StopWidthRecording()
{
    SetColWidthChange = false;
}

TParams TQXNDBGrid::LayoutKey()
{
    // Falls back to the session user when no operator was set, and keeps that value.
    if (UseID.isEmpty())
        UseID = SessionUserId;
    // Rows are keyed by operator, form and the grid's object name, so two grids on one form keep
    // separate widths.
    return {{"USE_ID", UseID}, {"FORM_NAME", FormName}, {"DBGRID_NAME", objectName()}};
}

// ---------------------------------------------------------------- saved widths

void TQXNDBGrid::PrepareLayout()
{
    // Without a form name there is no layout key, so nothing is loaded.
    if (FormName.isEmpty())
        return;
    // Widths are loaded once; later calls reuse widths_ until SaveColumnWidths clears it.
    if (widths_.isEmpty())
        LoadSavedWidths();
    AdjustRulesBySavedWidths();
}

void TQXNDBGrid::LoadSavedWidths()
{
    const QString sql =
        "SELECT FIELD_WIDTH,FIELD_NAME FROM " + LayoutTable + LayoutCondition + " ORDER BY FIELD_NAME";
    try {
        QSqlQuery rows = TDatabaseEngine::Run(LayoutDataBase, sql, LayoutKey());
        while (rows.next()) {
            const QString field = rows.value(1).toString();
            if (field.trimmed().isEmpty())
                continue;
            const int width = rows.value(0).toInt();
            // Loaded entries remember the width they had when read, so SaveColumnWidths can skip
            // those left unchanged.
            widths_.append({field, width, true, width});
        }
    } catch (const EDBEngineError&) {
        // Without saved widths the grid shows the default layout.
        widths_.clear();
    }
}

const TQXNDBGrid::TColumnWidth* TQXNDBGrid::SavedWidthOf(const QString& field) const
{
    for (const TColumnWidth& entry : widths_) {
        // Field names match regardless of case, and the first match wins.
        if (entry.Field.compare(field, Qt::CaseInsensitive) == 0)
            return &entry;
    }
    return nullptr;
}

int TQXNDBGrid::RecordedWidth(const QString& field) const
{
    const TColumnWidth* entry = SavedWidthOf(field);
    return entry ? entry->Width : -1;
}

void TQXNDBGrid::AdjustRulesBySavedWidths()
{
    if (!FieldRules() || widths_.isEmpty())
        return;
    for (const TColumnWidth& saved : widths_) {
        for (TFieldsData& rule : *FieldRules()) {
            // Rules of width -1 are left alone; HideRuledColumns hides those columns whatever
            // width is saved.
            if (rule.FieldName.compare(saved.Field, Qt::CaseInsensitive) != 0 || rule.Width == -1)
                continue;
            // Saved pixels become a rule width in characters. Fewer than two characters means the
            // operator narrowed the column away.
            const int chars = TFieldDisplay::CharsFromPixels(saved.Width);
            if (chars >= 2) {
                rule.Width = chars;
                continue;
            }
            // Narrowed away: hidden from now on, unless its footer carries a
            // total, which keeps it at its default width.
            rule.Width = 0;
            rule.Shown = CarriesTotal(rule);
            // The saved row is deleted. On a later open the field has no saved width, so the loop
            // below hides it.
            if (!rule.Shown && !DeleteHiddenField(rule.FieldName))
                ShowInfo("隐藏字段删除过程发生错误", this);
        }
    }
    // Once saved widths exist, a field without a saved row is hidden: the saved rows stand for the
    // columns to show.
    for (TFieldsData& rule : *FieldRules()) {
        if (!SavedWidthOf(rule.FieldName))
            rule.Shown = false;
    }
}

bool TQXNDBGrid::DeleteHiddenField(const QString& field)
{
    TParams params = LayoutKey();
    params.insert("FIELD_NAME", field);
    return ExecSql(LayoutDataBase, "DELETE FROM " + LayoutTable + LayoutCondition + " AND FIELD_NAME = :FIELD_NAME",
                   params);
}

void TQXNDBGrid::RecordWidths()
{
    // Hidden columns are not recorded, so they never gain a saved row.
    for (int column = 0; column < model()->columnCount(); ++column) {
        if (isColumnHidden(column))
            continue;
        const QString field = FieldOfColumn(column);
        const int width = columnWidth(column);
        auto entry = std::find_if(widths_.begin(), widths_.end(), [&field](const TColumnWidth& saved) {
            return saved.Field.compare(field, Qt::CaseInsensitive) == 0;
        });
        if (entry == widths_.end())
            widths_.append({field, width, false, 1});
        else
            entry->Width = width;
    }
}

void TQXNDBGrid::SaveColumnWidths()
{
    // Nothing is saved after a layout reset, so the deleted rows stay deleted. Nothing is saved
    // either when at most one width is known.
    if (!FormName.isEmpty() && !reset_ && widths_.size() > 1) {
        for (const TColumnWidth& entry : widths_) {
            if (entry.Field.trimmed().isEmpty())
                continue;
            if (entry.Loaded && entry.Width == entry.LoadedWidth)
                continue;
            SaveWidth(entry);
        }
    }
    // Cleared even when nothing was written, so the next PrepareLayout reads the table again.
    widths_.clear();
    reset_ = false;
}

// Saving is silent: a width that cannot be written is simply not kept.
void TQXNDBGrid::SaveWidth(const TColumnWidth& entry)
{
    TParams params = LayoutKey();
    params.insert("FIELD_NAME", entry.Field);
    params.insert("FIELD_WIDTH", entry.Width);
    const QString condition = LayoutCondition + " AND FIELD_NAME = :FIELD_NAME";
    QString statement;
    try {
        QSqlQuery stored =
            TDatabaseEngine::Run(LayoutDataBase, "SELECT FIELD_WIDTH FROM " + LayoutTable + condition, params);
        // No stored row means an insert, a different stored width an update, and an equal width no
        // statement at all.
        if (!stored.next())
            statement = "INSERT INTO " + LayoutTable + "(USE_ID,FORM_NAME,DBGRID_NAME,FIELD_NAME,FIELD_WIDTH) VALUES"
                        + "(:USE_ID,:FORM_NAME,:DBGRID_NAME,:FIELD_NAME,:FIELD_WIDTH)";
        else if (stored.value(0).toInt() != entry.Width)
            statement = "UPDATE " + LayoutTable + " SET FIELD_WIDTH = :FIELD_WIDTH" + condition;
    } catch (const EDBEngineError&) {
        // A failed lookup skips only this field.
        return;
    }
    if (!statement.isEmpty())
        ExecSql(LayoutDataBase, statement, params);
}

void TQXNDBGrid::RestoreDefaultLayout()
{
    if (FormName.isEmpty())
        return;
    if (!AskYes("是否恢复默认显示设置"))
        return;
    // Deletes every saved width of this grid for the operator. The columns stay as they are until
    // the window reopens, and reset_ stops SaveColumnWidths from writing the widths back.
    if (ExecSql(LayoutDataBase, "DELETE FROM " + LayoutTable + LayoutCondition, LayoutKey())) {
        ShowInfo("请关闭窗口后再重新打开", this);
        reset_ = true;
    } else {
        ShowInfo("恢复默认显示设置过程发生错误", this);
    }
}

// ---------------------------------------------------------------- applying the rules

void TQXNDBGrid::ApplyLayout()
{
    if (!ShowFieldsByRules())
        return;
    // Rules are applied only when the model has more than one column.
    if (FieldRules() && model()->columnCount() > 1) {
        ApplyRulesToColumns();
        if (!FormName.isEmpty()) {
            if (widths_.isEmpty())
                LoadSavedWidths();
            // Saved widths can only re-show or hide columns the rules left shown. HideRuledColumns
            // then runs last, so rule widths -1 and -2 win over any saved width.
            ApplySavedWidths();
        }
        HideRuledColumns();
        // From here on, header resizes count as the operator's and are recorded while the grid has
        // focus.
        applied_ = true;
    }
    // Fit the scroll ranges to the new columns now rather than at the next
    // turn of the event loop.
    updateGeometries();
    RecalculateFooters();
    SelectQueryRecord();
}

void TQXNDBGrid::ApplyRulesToColumns()
{
    for (const TFieldsData& rule : *FieldRules()) {
        const int column = ColumnOfField(rule.FieldName);
        if (column >= 0)
            setColumnHidden(column, rule.Width == -1 || rule.Width == -2 || !rule.Shown);
    }
}

void TQXNDBGrid::ApplySavedWidths()
{
    for (const TFieldsData& rule : *FieldRules()) {
        const int column = ColumnOfField(rule.FieldName);
        const TColumnWidth* saved = SavedWidthOf(rule.FieldName);
        if (!rule.Shown || column < 0 || !saved)
            continue;
        // A column saved wider than 10 pixels is shown, and a narrower one is hidden. A narrow
        // column that carries a total instead gets its default width back.
        if (saved->Width > NarrowestShownWidth)
            setColumnHidden(column, false);
        else if (!CarriesTotal(rule))
            setColumnHidden(column, true);
        else
            SetColumn(column, true, DefaultColumnWidth(column));
    }
}

void TQXNDBGrid::HideRuledColumns()
{
    for (const TFieldsData& rule : *FieldRules()) {
        const int column = ColumnOfField(rule.FieldName);
        if (column >= 0 && (rule.Width == -1 || rule.Width == -2))
            setColumnHidden(column, true);
    }
}

// ---------------------------------------------------------------- footers

void TQXNDBGrid::RecalculateFooters()
{
    if (ReadsTotals()) {
        const QString key = TotalsKey();
        // The totals are kept across recalculations of the same result, for example after a row is
        // deleted, until a fresh answer replaces them.
        if (key != totalsKey_) {
            totals_.reset(); // another result: the totals of the last one are wrong
            totalsKey_ = key;
        }
        // The request waits for the timer, so several recalculations in a row make one request.
        totalsTimer_.start();
    } else {
        // Once every row is read, or no rule carries a total, any pending request is dropped and
        // the sums come from the loaded rows.
        totalsTimer_.stop();
        totalsReader_->Cancel();
        totals_.reset();
        totalsKey_.clear();
    }
    // The footer is drawn at once; without totals_, sum and count cells stay blank until the
    // reader answers.
    ShowFooters();
}

void TQXNDBGrid::ShowFooters()
{
    QList<TFooterCell> cells;
    if (Query() && Query()->IsOpen()) {
        for (int column = 0; column < model()->columnCount(); ++column)
            cells.append(FooterOf(column));
    }
    footer_->SetCells(cells);
    // The last row is RecordCount − 1; with no query it is -1, which makes the range empty.
    FitLedgerColumns(0, Query() ? Query()->RecordCount() - 1 : -1);
}

void TQXNDBGrid::FitLedgerColumns(int firstRow, int lastRow)
{
    if (!Query() || !Query()->IsOpen())
        return;
    const QList<TFooterCell>& footers = footer_->Cells();
    for (int column = 0; column < model()->columnCount(); ++column) {
        const TFieldsData* rule = RuleOfColumn(column);
        if (!rule || !rule->Ledger || isColumnHidden(column))
            continue;
        int digits = LargestDigits(column, firstRow, lastRow);
        // The footer's total may have more digits than any single row, so its digits count too.
        if (column < footers.size() && !footers[column].Text.trimmed().isEmpty())
            digits = qMax(digits, TLedgerCells::DigitCount(TLedgerCells::FooterAmountText(footers[column].Text)));
        const int needed = TLedgerCells::ColumnWidthFor(digits, fontMetrics());
        // Columns only widen here. fittingLedger_ keeps the resize from being recorded as the
        // operator's width.
        if (columnWidth(column) >= needed)
            continue;
        fittingLedger_ = true;
        setColumnWidth(column, needed);
        fittingLedger_ = false;
    }
}

// The number of digits grows with the amount's size, so the largest
// amount is found by value and only its digits are counted.
int TQXNDBGrid::LargestDigits(int column, int firstRow, int lastRow) const
{
    const TRecordModel* records = Query()->Model();
    const bool numeric = records->Fields()[column].IsNumeric();
    // -1 marks that no non-null value was seen, which yields 0 digits.
    double largest = -1;
    for (int row = qMax(firstRow, 0); row <= lastRow && row < records->RowCount(); ++row) {
        const QVariant& value = records->Value(row, column);
        if (value.isNull())
            continue;
        const double amount = numeric ? value.toDouble() : MoneyToNumber(TRecordModel::ValueText(value));
        largest = qMax(largest, std::abs(amount));
    }
    // Counted by absolute value, since the sign takes no cell: 1234.5 gives "123450", which is 6
    // digits.
    return largest < 0 ? 0 : TLedgerCells::DigitCount(TLedgerCells::AmountText(largest));
}

TFooterCell TQXNDBGrid::FooterOf(int column) const
{
    TFooterCell cell;
    const TFieldsData* rule = RuleOfColumn(column);
    if (!rule)
        return cell;
    cell.Ledger = rule->Ledger;
    cell.LedgerDigits = rule->LedgerDigits;
    if (TFieldDisplay::IsSumFooter(*rule)) {
        // FooterField lets a column show the sum of another field.
        const QString field = rule->FooterField.isEmpty() ? FieldOfColumn(column) : rule->FooterField;
        const std::optional<double> total = SumOf(field);
        cell.Alignment = Qt::AlignRight;
        // With no total yet, the cell is right-aligned and blank.
        if (!total)
            return cell;
        const double sum = *total;
        // A numeric rule with footer decimals rounds by FooterRounding. Otherwise the summed
        // field's display format is used, or up to eight decimals without trailing zeros.
        if (!rule->FooterDecimals.trimmed().isEmpty() && rule->DataType == "N") {
            cell.Text = RoundToText(rule->FooterDecimals.trimmed().toInt(), rule->FooterRounding, sum);
        } else {
            const int index = ColumnOfField(field);
            const QString format = index >= 0 ? Query()->Model()->Fields()[index].DisplayFormat : QString();
            cell.Text = TNumberPattern::Apply(format.isEmpty() ? "0.########" : format, sum);
        }
    } else if (TFieldDisplay::IsCountFooter(*rule)) {
        cell.Alignment = Qt::AlignRight;
        const std::optional<qint64> total = RowTotal();
        if (!total)
            return cell;
        const qint64 count = *total;
        // With FooterFormat "共0条" and 25 rows, the cell reads "共25条".
        cell.Text = rule->FooterFormat.isEmpty() ? QString::number(count)
                                                 : TNumberPattern::Apply(rule->FooterFormat, static_cast<double>(count));
    } else {
        cell.Text = rule->Footer;
        // A fixed footer text, right-aligned for numeric rules.
        cell.Alignment = rule->DataType == "N" ? Qt::AlignRight : Qt::AlignLeft;
    }
    return cell;
}

std::optional<double> TQXNDBGrid::SumOf(const QString& field) const
{
    const TRecordModel* records = Query()->Model();
    const int index = records->FieldIndex(field);
    // A sum field missing from the result shows 0 rather than waiting for the reader.
    if (index < 0)
        return 0.0;
    if (!records->AllFetched()) {
        // Until every row is read, only the database's totals count. Sums are matched by position
        // to totalColumns_ as sent in the last request, and with no totals yet the result is
        // empty.
        for (int i = 0; i < totalColumns_.size() && totals_; ++i) {
            if (totalColumns_[i].Name.compare(field, Qt::CaseInsensitive) == 0)
                return totals_->Sums.value(i);
        }
        return std::nullopt;
    }
    const bool numeric = records->Fields()[index].IsNumeric();
    double sum = 0;
    for (int row = 0; row < records->RowCount(); ++row) {
        const QVariant& value = records->Value(row, index);
        if (value.isNull())
            continue;
        // Nulls are skipped, and non-numeric fields are parsed as money text.
        sum += numeric ? value.toDouble() : MoneyToNumber(TRecordModel::ValueText(value));
    }
    return sum;
}

std::optional<qint64> TQXNDBGrid::RowTotal() const
{
    // Once every row is read, the loaded count is the whole count.
    if (Query()->Model()->AllFetched())
        return Query()->RecordCount();
    if (totals_)
        return totals_->Count;
    return std::nullopt;
}

// While rows are still to be read, the database counts and sums the whole
// result.
bool TQXNDBGrid::ReadsTotals() const
{
    if (!Query() || !Query()->IsOpen() || Query()->Model()->AllFetched() || !FieldRules())
        return false;
    return std::any_of(FieldRules()->begin(), FieldRules()->end(), CarriesTotal);
}

QList<TTotalColumn> TQXNDBGrid::TotalColumns() const
{
    QList<TTotalColumn> columns;
    const TRecordModel* records = Query()->Model();
    for (int column = 0; column < model()->columnCount(); ++column) {
        const TFieldsData* rule = RuleOfColumn(column);
        if (!rule || !TFieldDisplay::IsSumFooter(*rule))
            continue;
        // Picks fields the same way FooterOf does, so the reader sums exactly the fields the
        // footers show.
        const QString field = rule->FooterField.isEmpty() ? FieldOfColumn(column) : rule->FooterField;
        const int index = records->FieldIndex(field);
        if (index >= 0)
            columns.append({records->Fields()[index].Name, records->Fields()[index].IsNumeric()});
    }
    return columns;
}

QString TQXNDBGrid::TotalsKey() const
{
    // Database name, SQL text and each parameter go into the key, one per line; any change among
    // them means another result.
    QString key = Query()->DatabaseName + '\n' + Query()->SqlText();
    for (auto it = Query()->Params.cbegin(); it != Query()->Params.cend(); ++it)
        key += '\n' + it.key() + '=' + it.value().toString();
    return key;
}

void TQXNDBGrid::RequestTotals()
{
    if (!ReadsTotals())
        return;
    // Kept so that SumOf can match the returned sums by position.
    totalColumns_ = TotalColumns();
    totalsReader_->Request(Query()->DatabaseName, Query()->SqlText(), Query()->Params, totalColumns_);
}

// ---------------------------------------------------------------- drawing

// The footer row lies between the data rows and the horizontal scroll bar:
// the data area is made one footer row shorter than the table view would
// make it.
void TQXNDBGrid::updateGeometries()
{
    // The base lays out the viewport and headers first, and the margins below then shorten that
    // layout.
    TRecordGrid::updateGeometries();
    // Guards against re-entry while the margins and footer are being set.
    if (placingFooter_)
        return;
    placingFooter_ = true;
    const QMargins margins = viewportMargins();
    const int footerHeight = footer_->RowHeight();
    // Layout work is done only when the footer height differs from the current bottom margin.
    if (margins.bottom() != footerHeight) {
        setViewportMargins(margins.left(), margins.top(), margins.right(), footerHeight);
        // Fit the row heads and the vertical scroll range to the shorter area.
        const QRect area = viewport()->geometry();
        const QRect heads = verticalHeader()->geometry();
        // The row heads and the scroll range are fitted here directly, because the base computed
        // them for the taller area.
        verticalHeader()->setGeometry(heads.left(), area.top(), heads.width(), area.height());
        verticalScrollBar()->setPageStep(area.height());
        verticalScrollBar()->setRange(0, qMax(0, verticalHeader()->length() - area.height()));
    }
    PlaceFooter();
    placingFooter_ = false;
}

void TQXNDBGrid::PlaceFooter()
{
    const QRect area = viewport()->geometry();
    // The footer starts under the indicator strip when that is shown; GridFooter draws a divider
    // where the data area begins.
    const int left = verticalHeader()->isHidden() ? area.left() : verticalHeader()->geometry().left();
    footer_->setGeometry(left, area.bottom() + 1, area.right() - left + 1, footer_->RowHeight());
    footer_->update();
}

void TQXNDBGrid::paintEvent(QPaintEvent* event)
{
    TRecordGrid::paintEvent(event);
    PaintEmptyLedgerRows();
}

// Below the last record, ledger columns keep their cell lines.
void TQXNDBGrid::PaintEmptyLedgerRows()
{
    if (!model() || !Query() || !Query()->IsOpen())
        return;
    const int rows = model()->rowCount();
    // Empty rows start below the last row, or at the top when there are no rows.
    const int top = rows > 0 ? rowViewportPosition(rows - 1) + rowHeight(rows - 1) : 0;
    if (top >= viewport()->height())
        return;
    QPainter painter(viewport());
    for (int column = 0; column < model()->columnCount(); ++column) {
        const TFieldsData* rule = RuleOfColumn(column);
        if (isColumnHidden(column) || !rule || !rule->Ledger)
            continue;
        // One pixel less keeps the grid line at the column's right edge visible.
        const int width = columnWidth(column) - 1;
        const QRect rect(columnViewportPosition(column), top, width, viewport()->height() - top);
        // An empty amount draws only the lines of LedgerDigits cells.
        const TLedgerLayout lines =
            TLedgerCells::Layout(QString(), rule->LedgerDigits, width, TLedgerCells::CellWidth(fontMetrics()));
        TLedgerCells::Paint(painter, rect, lines,
                            palette().color(QPalette::Base), palette().color(QPalette::Text),
                            palette().color(QPalette::Disabled, QPalette::Text));
    }
}

// ---------------------------------------------------------------- focus and mouse

void TQXNDBGrid::focusInEvent(QFocusEvent* event)
{
    TRecordGrid::focusInEvent(event);
    // Width recording follows focus: only resizes made while the grid has focus are kept.
    SetColWidthChange = true;
}

void TQXNDBGrid::focusOutEvent(QFocusEvent* event)
{
    TRecordGrid::focusOutEvent(event);
    SetColWidthChange = false;
}

void TQXNDBGrid::mousePressEvent(QMouseEvent* event)
{
    // A right click asks to restore the default layout, and the base handler is not called, so the
    // click does not select anything.
    if (event->button() == Qt::RightButton) {
        RestoreDefaultLayout();
        return;
    }
    TRecordGrid::mousePressEvent(event);
}
