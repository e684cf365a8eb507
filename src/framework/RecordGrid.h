#pragma once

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
// the grid becomes the data set's current record.
class TRecordGrid : public QTableView
{
    Q_OBJECT

public:
    explicit TRecordGrid(QWidget* parent = nullptr);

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

protected:
    // Shows the data set's working copy and follows its current record.
    void AttachQuery(TQXQuery* query);
    TGridCellDelegate* CellDelegate() const { return delegate_; }

    // Titles, widths and visibility of the columns as the fields are set up
    // to be shown.
    void ShowPreparedFields();
    // Width in pixels of a column shown at its field's display width.
    int DefaultColumnWidth(int column) const;
    // Shows or hides a column; a width >= 0 is given to it first.
    void SetColumn(int column, bool visible, int width = -1);
    // Selects the data set's current record.
    void SelectQueryRecord();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void ShowRecord(int row);
    void FollowUserMove();
    int FirstVisibleColumn() const;

    QPointer<TQXQuery> query_;
    TFieldsDataArray* rules_ = nullptr;
    TGridCellDelegate* delegate_;
    QPalette paletteBeforeFocus_;
    bool focusColoured_ = false;
    bool showingRecord_ = false;
};
