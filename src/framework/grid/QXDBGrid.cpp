/*
 * Lays out the older grid from the field rules when an open query is attached. Each rule shows or
 * hides its column and sets its pixel width. Clicking a memo or blob cell opens a pop-up window
 * that shows that field; the window is created on the first such click and reused after that.
 */
#include "QXDBGrid.h"

#include "ControlTag.h"
#include "MemoFieldWindow.h"
#include "QXQuery.h"

namespace {

// A grid with this Tag shows columns of rule width -1 this wide.
constexpr int WideColumnWidth = 200;

} // namespace

TQXDBGrid::TQXDBGrid(QWidget* parent) : TRecordGrid(TLinkKind::Older, parent)
{
    connect(this, &QAbstractItemView::clicked, this, &TQXDBGrid::OpenFieldWindow);
}

void TQXDBGrid::SetQuery(TQXQuery* query)
{
    AttachQuery(query);
    if (query && query->IsOpen())
        ApplyLayout();
}

void TQXDBGrid::ApplyLayout()
{
    if (!ShowFieldsByRules())
        return;
    if (FieldRules()) {
        for (const TFieldsData& rule : *FieldRules()) {
            const int column = ColumnOfField(rule.FieldName);
            if (column < 0)
                continue;
            // A width of -1 is passed when the rule gives no width. Only a grid whose Tag is
            // tagUntouched widens rule-width -1 columns to WideColumnWidth.
            int width = -1;
            if (rule.Shown && rule.Width > 0)
                width = rule.Width;
            else if (rule.Shown && rule.Width == -1 && TagOf(this) == tagUntouched)
                width = WideColumnWidth;
            SetColumn(column, rule.Shown, width);
        }
    }
    SelectQueryRecord();
}

void TQXDBGrid::OpenFieldWindow(const QModelIndex& index)
{
    const TFieldType type = Query() ? Query()->FieldType(FieldOfColumn(index.column())) : TFieldType::String;
    if (type != TFieldType::Memo && type != TFieldType::Blob)
        return;
    if (!window_)
        window_ = new TMemoFieldWindow(this);
    window_->ShowField(Query(), FieldOfColumn(index.column()), MemoEditable);
}
