/*
 * A read-only table over a TQXQuery's model that keeps its current row and the query's current
 * record in step in both directions. AttachQuery swaps the model, connects the query's
 * CurrentChanged to ShowRecord and puts the grid into the query's link slot for its kind; Unlink
 * empties that slot again on re-attach or destruction. Query-driven moves pass through ShowRecord,
 * while mouse and key input pass through FollowUserMove, which asks the query to MoveTo the row.
 * Columns are laid out by ShowFieldsByRules, then ShowPreparedFields, then SetColumn, with widths
 * from DefaultColumnWidth. The focus handlers swap the palette and restore the saved one.
 */
#include "RecordGrid.h"

#include "DataControl.h"
#include "FieldDisplay.h"
#include "GridCellDelegate.h"
#include "GridIndicator.h"
#include "QXQuery.h"

#include <QKeyEvent>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace {

// Room for the sort-free title's margins beside its text.
constexpr int TitlePadding = 12;

} // namespace

TRecordGrid::TRecordGrid(TLinkKind kind, QWidget* parent)
    : QTableView(parent), kind_(kind), delegate_(new TGridCellDelegate(this))
{
    // Rows are one font line high plus 6 pixels.
    setVerticalHeader(new TGridIndicator(this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setItemDelegate(delegate_);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(2);
    // Lets eventFilter see presses on the column titles.
    horizontalHeader()->viewport()->installEventFilter(this);
    viewport()->setCursor(Qt::PointingHandCursor);
    // A light selection keeps the coloured text of marked rows readable.
    QPalette selection = palette();
    selection.setColor(QPalette::Highlight, QColor(204, 228, 247));
    selection.setColor(QPalette::HighlightedText, QColor(Qt::black));
    setPalette(selection);

    // Each painted cell is offered to OnApplyCellAttr with its column's field name, which is ""
    // when no query is attached.
    delegate_->BeforePaint = [this](QStyleOptionViewItem& cell, const QModelIndex& index) {
        if (OnApplyCellAttr)
            OnApplyCellAttr(FieldOfColumn(index.column()), cell, index.row());
    };
}

TRecordGrid::~TRecordGrid()
{
    Unlink();
}

TLinkedGrid*& TRecordGrid::LinkIn(TQXQuery& query) const
{
    // Returned by reference so callers can both read and assign the query's slot: Older uses
    // DBGride, Newer uses DBNGride.
    return kind_ == TLinkKind::Older ? query.DBGride : query.DBNGride;
}

void TRecordGrid::Unlink()
{
    // The slot is cleared only while it still points at this grid, so a grid that took the slot
    // since then keeps it.
    if (query_ && LinkIn(*query_) == this)
        LinkIn(*query_) = nullptr;
}

bool TRecordGrid::UsableWhileEditing() const
{
    return TagOf(this) == tagUsableWhileEditing;
}

void TRecordGrid::SetEditLock(bool locked)
{
    // The whole widget is disabled, so neither mouse nor keys can move the record during the edit.
    setEnabled(!locked);
}

void TRecordGrid::AttachQuery(TQXQuery* query)
{
    // Unlinking must come first, while query_ still names the old data set.
    Unlink();
    if (query_)
        disconnect(query_, nullptr, this, nullptr);
    // setModel replaces the selection model, so the old one is kept here and released afterwards.
    QAbstractItemModel* oldModel = model();
    QItemSelectionModel* oldSelection = selectionModel();
    query_ = query;
    setModel(query ? query->Model() : nullptr);
    if (oldModel && oldModel != model())
        disconnect(oldModel, nullptr, this, nullptr);
    if (oldSelection && oldSelection != selectionModel())
        oldSelection->deleteLater();
    // A null query leaves the grid empty, unconnected and linked to nothing.
    if (!query)
        return;
    connect(query, &TQXQuery::CurrentChanged, this, &TRecordGrid::ShowRecord);
    // The selection is synced before the grid registers itself as the linked grid.
    SelectQueryRecord();
    LinkIn(*query) = this;
}

QString TRecordGrid::FieldOfColumn(int column) const
{
    // "" is returned without a query or for a column outside the field list.
    if (!query_ || column < 0 || column >= query_->Model()->Fields().size())
        return {};
    return query_->Model()->Fields()[column].Name;
}

int TRecordGrid::ColumnOfField(const QString& field) const
{
    return query_ ? query_->Model()->FieldIndex(field) : -1;
}

const TFieldsData* TRecordGrid::RuleOfColumn(int column) const
{
    const QString field = FieldOfColumn(column);
    // nullptr when no rules are set or the column has no field.
    if (!rules_ || field.isEmpty())
        return nullptr;
    return TFieldDisplay::RuleOf(*rules_, field);
}

bool TRecordGrid::ShowFieldsByRules()
{
    if (!query_ || !query_->IsOpen())
        return false;
    // Without rules the fields are shown as the model already has them prepared.
    if (rules_)
        TFieldDisplay::Prepare(*query_->Model(), *rules_);
    ShowPreparedFields();
    return true;
}

void TRecordGrid::ShowPreparedFields()
{
    if (!query_)
        return;
    const QList<TFieldInfo>& fields = query_->Model()->Fields();
    // Every column is given its default width, then shown or hidden by its field's Visible flag.
    for (int column = 0; column < fields.size(); ++column)
        SetColumn(column, fields[column].Visible, DefaultColumnWidth(column));
    // Refreshes the titles; an empty field list is skipped because the last section would be -1.
    if (!fields.isEmpty())
        horizontalHeader()->headerDataChanged(Qt::Horizontal, 0, static_cast<int>(fields.size()) - 1);
}

int TRecordGrid::DefaultColumnWidth(int column) const
{
    // Expects query_ to be set and column in range; nothing here checks either.
    const TFieldInfo& field = query_->Model()->Fields()[column];
    if (field.DisplayWidth > 0)
        return TFieldDisplay::PixelsFromChars(field.DisplayWidth);
    const int title = horizontalHeader()->fontMetrics().horizontalAdvance(field.DisplayLabel) + TitlePadding;
    // Example: a 40-pixel title becomes 52 with padding, and the column gets the larger of 52 and
    // its type's default width.
    return qMax(TFieldDisplay::PixelsFromChars(TFieldDisplay::DefaultChars(field.Type)), title);
}

void TRecordGrid::SetColumn(int column, bool visible, int width)
{
    // A negative width leaves the column's width untouched and only sets its visibility.
    if (width >= 0) {
        setColumnHidden(column, false);
        setColumnWidth(column, width);
    }
    setColumnHidden(column, !visible);
}

int TRecordGrid::FirstVisibleColumn() const
{
    const QHeaderView* header = horizontalHeader();
    // Walks in visual order but returns the logical index; 0 when every column is hidden.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            return column;
    }
    return 0;
}

void TRecordGrid::SelectQueryRecord()
{
    if (query_)
        ShowRecord(query_->RecNo());
}

void TRecordGrid::ShowRecord(int row)
{
    // showingRecord_ keeps ShowRecord from re-entering itself while it moves the current index.
    if (!model() || showingRecord_)
        return;
    showingRecord_ = true;
    // A row outside the model, such as -1 or any row of an empty set, clears the selection.
    if (row < 0 || row >= model()->rowCount()) {
        selectionModel()->clear();
    } else {
        const QModelIndex current = currentIndex();
        // The user's column is kept unless it is hidden, so moving records does not jump sideways.
        const int column =
            current.isValid() && !isColumnHidden(current.column()) ? current.column() : FirstVisibleColumn();
        const QModelIndex target = model()->index(row, column);
        setCurrentIndex(target);
        scrollTo(target);
    }
    showingRecord_ = false;
    // The indicator column marks the current row and is redrawn after every move.
    verticalHeader()->viewport()->update();
}

// Only what the user does in the grid moves the data set: changes the
// model makes to the selection (rows removed, a reset) do not.
void TRecordGrid::FollowUserMove()
{
    if (!query_ || !query_->IsOpen())
        return;
    const int row = currentIndex().row();
    // Nothing is sent when there is no current row or the row is already the query's record.
    if (row < 0 || row == query_->RecNo())
        return;
    // A record being added or edited is left only through save or cancel.
    if (query_->IsEditing() || !query_->MoveTo(row))
        SelectQueryRecord();
}

// An item view repaints its rows whenever its window gains or loses the
// focus, for colours that may differ; the grid's do not (its palette is the
// same in both), so a dialog or another screen taking the focus does not
// repaint the rows of every open grid.
bool TRecordGrid::viewportEvent(QEvent* event)
{
    const bool activation = event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
    // With identical active and inactive palettes, the activation event skips QTableView's handler
    // and its row repaint.
    if (activation && palette().isEqual(QPalette::Active, QPalette::Inactive))
        return QAbstractScrollArea::viewportEvent(event);
    return QTableView::viewportEvent(event);
}

bool TRecordGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Pressing on the titles (to drag a column's width) gives the grid the
    // focus, as the titles belong to it.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress)
        setFocus(Qt::MouseFocusReason);
    return QTableView::eventFilter(watched, event);
}

void TRecordGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // focusColoured_ makes sure the palette is saved only once, so the coloured palette is never
    // stored as the one to restore.
    if (FocusColorChange && ColorOnFocus.isValid() && !focusColoured_) {
        paletteBeforeFocus_ = palette();
        QPalette coloured = palette();
        coloured.setColor(QPalette::Base, ColorOnFocus);
        setPalette(coloured);
        focusColoured_ = true;
    }
}

void TRecordGrid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    if (focusColoured_) {
        setPalette(paletteBeforeFocus_);
        focusColoured_ = false;
    }
}

void TRecordGrid::mousePressEvent(QMouseEvent* event)
{
    // The base handler runs first so currentIndex already holds the clicked row.
    QTableView::mousePressEvent(event);
    FollowUserMove();
}

void TRecordGrid::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging across rows moves the record along with the selection.
    QTableView::mouseMoveEvent(event);
    FollowUserMove();
}

void TRecordGrid::keyPressEvent(QKeyEvent* event)
{
    // The last record is the data set's, not the last one read so far.
    if (query_ && event->key() == Qt::Key_End && (event->modifiers() & Qt::ControlModifier))
        query_->FetchAll();
    // FetchAll runs before the base handler, so Ctrl+End reaches the row that is truly last.
    QTableView::keyPressEvent(event);
    FollowUserMove();
}

void TRecordGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // Repaints the indicator so its mark follows the new current row.
    verticalHeader()->viewport()->update();
}
