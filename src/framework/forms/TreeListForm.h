#pragma once

#include "FindCondition.h"
#include "QXDForm.h"
#include "TreeListTerms.h"

#include <functional>

class QColor;
class QLabel;
class QPushButton;
class QTreeWidgetItem;
class TFindFormDialog;
class TQXNDBGrid;
class TQXTreeView;
class TSelectTreeForm;

// A document screen whose list is chosen by a category tree on the left:
// the node lists its category and every category below it, a find narrows
// the list further, 移动 moves a row to another category, 审核 and 重置
// switch its status. The screen fills in its terms, its edit panel, its
// list statement and its category picker; everything else happens here.
class TTreeListForm : public TQXDForm
{
    Q_OBJECT

public:
    TTreeListForm(const TTreeListTerms& terms, QWidget* owner = nullptr);

    QLabel* FindBanner;
    TQXTreeView* QXTreeView;
    TQXNDBGrid* DBGrid1;
    TFindFormDialog* FindFormDialog;

    QString Ordering() const { return ordering_; }
    const TTreeListTerms& Terms() const { return terms_; }

    void AddClick() override;
    void CheckClick() override;

protected:
    void FormShow() override;
    void FindClick() override;
    void OtherClick() override;

    // The statement of the list up to its conditions; it either ends with a
    // join condition (the conditions follow with " AND ") or has none.
    virtual QString ListHead() const = 0;
    virtual bool ListHeadHasCondition() const { return true; }
    virtual TInsertDataArray InsertRules() const = 0;
    // The picker 移动 offers; kept by the screen.
    virtual TSelectTreeForm* CategoryPicker() = 0;
    // After 审核 or 重置 changed the current row's status.
    virtual void StatusChanged() {}
    // The marked colours of a list row: the background and, in the
    // selected row, the text colour. Rows in the open status are marked;
    // false keeps the grid's normal colours.
    virtual bool RowMark(int row, QColor& background, QColor& selectedText) const;

    // Areas: the find banner on top, the tree on the left, the edit panel
    // above the grid, `buttons` in a row below it.
    void LayOut(QWidget* fields, const QList<QPushButton*>& buttons);
    // True when the list is open with at least one row and not being edited.
    bool HasRows() const;
    void ShowCheckCaption();
    // Runs `run` for the current row while `button` is disabled. On an empty
    // list it shows `emptyMessage` (nothing when it is empty) instead.
    void RunForRow(QPushButton* button, const QString& emptyMessage, const std::function<void()>& run);

private:
    void ColourRows();
    void ChooseOrdering();
    void SelectNode(QTreeWidgetItem* node);
    void LoadList(bool force);
    // The list of the chosen category narrowed by `find`.
    QString ListStatement(const TFindCondition& find, TParams& params) const;
    void OfferAllData();
    void ShowFind();
    void StateChanged();
    void Move();

    const TTreeListTerms terms_;
    QString ordering_;
    QTreeWidgetItem* selectedNode_ = nullptr;
    QString selectedId_ = "G001";
    QString selectedName_;
    QString loadedId_;
    bool building_ = false; // the tree's first selection loads nothing
    TFindCondition find_;
};
