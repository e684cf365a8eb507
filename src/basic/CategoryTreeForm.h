#pragma once

#include "CategoryTree.h"
#include "QXDForm.h"

class QGroupBox;
class QTreeWidgetItem;
class TPrevForm;
class TQXDBEdit;
class TQXTreeView;

// A category tree of at most four levels kept in its own table: the tree on
// the left, the selected category's fields on the right. The vehicle, work
// and repair category screens are this screen with their own table, words
// and messages.
class TCategoryTreeForm : public TQXDForm
{
    Q_OBJECT

public:
    TCategoryTreeForm(const TCategoryTree& tree, QWidget* owner = nullptr);

    TQXTreeView* QXTreeView;
    TQXDBEdit* NameEdit;
    TQXDBEdit* NoteEdit;
    TQXDBEdit* OrderEdit;

    // The printed lines of the last print (a scratch list: never written).
    TQXQuery* PrintList;

    const TCategoryTree& Tree() const { return tree_; }
    // The id of the selected node; "G001" for the root or no selection.
    QString SelectedId() const { return selectedId_; }

    void AddClick() override;
    void EditClick() override;
    void DeleteClick() override;
    void SaveClick() override;
    void FirstClick() override;
    void PriorClick() override;
    void NextClick() override;
    void LastClick() override;

protected:
    void FormShow() override;
    void PrintClick() override;

    // Hook points for a tree screen built on this one (the departments).
    // The group of the name, remark and order edits.
    QGroupBox* FieldsBox = nullptr;
    QTreeWidgetItem* SelectedNode() const { return selectedNode_; }
    bool NodeChosen();
    void ShowSelected();
    // True (after its message) when the selected node may not be deleted.
    virtual bool DeleteRefused();
    virtual void UpdateTreeAfterSave(bool inserted, const QString& savedId, const QString& name);
    virtual void FillPrintList(bool numbered);
    virtual TPrevForm* Preview(bool numbered);

private:
    void BuildControls();
    void SetRules();
    void SelectNode(QTreeWidgetItem* node);

    const TCategoryTree& tree_;
    QTreeWidgetItem* selectedNode_ = nullptr;
    QString selectedId_ = "G001";
};
