/*
 * Binds a record grid to a query, lays out its columns from the screen's field rules, and opens a
 * note window when a memo or blob cell is clicked. SetQuery registers the grid as the query's
 * DBGride. The destructor and a re-bind clear that pointer only while it still names this grid, so
 * another grid's registration is left alone. ApplyLayout does nothing on a closed query; otherwise
 * it prepares the field display, shows the prepared fields, adjusts each ruled column, then
 * reselects the current record.
 */
#include "QXDBGrid.h"

#include "DataControl.h"
#include "FieldDisplay.h"
#include "MemoFieldWindow.h"
#include "QXQuery.h"

namespace {

// A grid with this Tag shows columns of rule width -1 this wide.
constexpr int WideGridTag = 100;
constexpr int WideColumnWidth = 200;

} // namespace

TQXDBGrid::TQXDBGrid(QWidget* parent) : TRecordGrid(parent)
{
    connect(this, &QAbstractItemView::clicked, this, &TQXDBGrid::OpenFieldWindow);
}

TQXDBGrid::~TQXDBGrid()
{
    if (Query() && Query()->DBGride == this)
        Query()->DBGride = nullptr;
}

void TQXDBGrid::SetQuery(TQXQuery* query)
{
    if (Query() && Query()->DBGride == this)
        Query()->DBGride = nullptr;
    AttachQuery(query);
    if (!query)
        return;
    query->DBGride = this;
    if (query->IsOpen())
        ApplyLayout();
}

int TQXDBGrid::GridTag() const
{
    return TagOf(this);
}

void TQXDBGrid::SetEditLock(bool locked)
{
    setEnabled(!locked);
}

void TQXDBGrid::ApplyLayout()
{
    TQXQuery* query = Query();
    if (!query || !query->IsOpen())
        return;
    if (FieldRules())
        TFieldDisplay::Prepare(*query->Model(), *FieldRules());
    ShowPreparedFields();
    if (FieldRules()) {
        for (const TFieldsData& rule : *FieldRules()) {
            const int column = ColumnOfField(rule.FieldName);
            if (column < 0)
                continue;
            // A width of -1 keeps the width ShowPreparedFields gave. For example, a shown rule of
            // width -1 gets 200 pixels in a grid tagged 100 and keeps its width in any other grid;
            // a hidden rule only hides its column.
            int width = -1;
            if (rule.Shown && rule.Width > 0)
                width = rule.Width;
            else if (rule.Shown && rule.Width == -1 && GridTag() == WideGridTag)
                width = WideColumnWidth;
            SetColumn(column, rule.Shown, width);
        }
    }
    SelectQueryRecord();
}

void TQXDBGrid::OpenFieldWindow(const QModelIndex& index)
{
    // Without a query the type counts as String, so the click does nothing.
    const TFieldType type = Query() ? Query()->FieldType(FieldOfColumn(index.column())) : TFieldType::String;
    if (type != TFieldType::Memo && type != TFieldType::Blob)
        return;
    // The window is created once, as a child of the grid, and reused for later clicks.
    if (!window_)
        window_ = new TMemoFieldWindow(this);
    window_->ShowField(Query(), FieldOfColumn(index.column()), MemoEditable);
}
