#pragma once

#include "LinkedGrid.h"
#include "QXQuery.h"
#include "RecordRules.h"

#include <QColor>
#include <QPalette>
#include <QPointer>
#include <QTableView>
#include <functional>

class TGridCellDelegate;

// What both data grids share: a read-only table of a data set's working copy
// with whole-row selection, an indicator column and a hand-point cursor. The
// grid follows the data set's current record, and what the user selects in
// the grid becomes the data set's current record. The grid is the data set's
// linked grid of its kind: the older grid (DBGride) or the newer one
// (DBNGride).
class TRecordGrid : public QTableView, public TLinkedGrid
{
    Q_OBJECT

public:
    enum class TLinkKind { Older, Newer };

    TRecordGrid(TLinkKind kind, QWidget* parent);
    ~TRecordGrid() override;

    TQXQuery* Query() const { return query_; }
    // The screen keeps the array alive for the grid's lifetime.
    void SetFieldRules(TFieldsDataArray* rules) { rules_ = rules; }
    TFieldsDataArray* FieldRules() const { return rules_; }

    // Grid colour while the grid has the focus, when FocusColorChange is on.
    QColor ColorOnFocus;
    bool FocusColorChange = false;
    // Called before each data cell is drawn; the screen may change the cell's
    // background (cell.backgroundBrush) and text colour (cell.palette).
    std::function<void(const QString& field, QStyleOptionViewItem& cell, int row)> OnApplyCellAttr;

    // The field a column shows ("" for none) and the column of a field (-1).
    QString FieldOfColumn(int column) const;
    int ColumnOfField(const QString& field) const;
    // The rule for the field of a column; nullptr when there is none.
    const TFieldsData* RuleOfColumn(int column) const;

    // The grid's Tag, and the lock during an edit: the grid is disabled.
    bool UsableWhileEditing() const override;
    void SetEditLock(bool locked) override;

protected:
    // Shows the data set's working copy, follows its current record and
    // becomes its linked grid; the data set shown before loses the link.
    void AttachQuery(TQXQuery* query);
    TGridCellDelegate* CellDelegate() const { return delegate_; }

    // Prepares the open data set's fields by the field rules and gives the
    // columns their titles, widths and visibility; false when no data set
    // is open.
    bool ShowFieldsByRules();
    // Width in pixels of a column shown at its field's display width.
    int DefaultColumnWidth(int column) const;
    // Shows or hides a column; a width >= 0 is given to it first.
    void SetColumn(int column, bool visible, int width = -1);
    // Selects the data set's current record.
    void SelectQueryRecord();

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    // The data set's pointer to its linked grid of this grid's kind.
    TLinkedGrid*& LinkIn(TQXQuery& query) const;
    void Unlink();
    // Titles, widths and visibility of the columns as the fields are set up
    // to be shown.
    void ShowPreparedFields();
    void ShowRecord(int row);
    void FollowUserMove();
    int FirstVisibleColumn() const;

    TLinkKind kind_;
    QPointer<TQXQuery> query_;
    TFieldsDataArray* rules_ = nullptr;
    TGridCellDelegate* delegate_;
    QPalette paletteBeforeFocus_;
    bool focusColoured_ = false;
    bool showingRecord_ = false;
};
