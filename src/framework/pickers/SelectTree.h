#pragma once

#include "TreeTable.h"

#include <QString>

// What tells the tree pickers apart: the tree they choose from, their
// caption and root caption, the message of 确定 without a choice, and what
// their find mode hands back.
struct TSelectTree
{
    enum class TFindGives {
        Id,       // the chosen id, for a find field that compares keys itself
        Subtree,  // a condition naming the chosen node and every node below it
    };

    QString ScreenName; // object name of the picker, e.g. "SelectCarTypeForm"
    QString Caption;
    TTree Kind;
    QString RootCaption;
    QString NoSelectionMessage;
    TFindGives FindGives = TFindGives::Subtree;

    const TTreeTable& Table() const { return TTreeTable::Of(Kind); }
};
