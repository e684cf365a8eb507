#pragma once

#include "ListOrdering.h"
#include "TreeTable.h"

#include <QList>
#include <QString>

// What a screen with a category tree beside its list names: the tree and
// the list's category column, the statuses of 审核 and 重置, the sort
// orders and the messages of its refusals.
struct TTreeListTerms
{
    TTree Tree = TTree::WorkTypes;
    QString RootCaption;   // "工作类别"
    QString TreeColumn;    // the list's category column, with its alias: "A.WORK_TYPE_ID"
    QString TypeIdField;   // set from the node on add and by 移动
    QString TypeNameField;
    QString OpenStatus;    // 重置 sets it; the status under which a row may be edited
    QString CheckedStatus; // 审核 sets it
    bool CheckedMayMove = false;
    QList<TListOrdering> Orderings; // four or five, asked at the start and after each find
    // The order before any choice, kept when the sort dialog is closed.
    QString InitialOrdering;
    QString FindCaption;
    // A find dialog closed at the start lists nothing under any category
    // until a find is made (a very long list is never read unasked).
    bool ClosedFindHidesAll = false;
    QString NoCategoriesMessage;  // 增加 while the tree has no category
    QString AddNoNodeMessage;     // 增加 with no node selected
    QString AddRootMessage;       // 增加 with the root selected
    QString FindNoNodeMessage;    // 查找 with no node selected
    QString MoveEmptyMessage;     // 移动 on an empty list
};
