#pragma once

#include "TreeTable.h"

#include <QString>

// Finds a node of a tree by what a file gives for it: its name, when no
// other node carries that name, or its path from the top ("货车/重型货车").
class TTreePath
{
public:
    TTreePath(const TTreeTable& tree, const QString& word) : tree_(tree), word_(word) {}

    struct TFound
    {
        QString Id;
        QString Name;
        QString Message; // why nothing was found; empty when found
    };
    TFound Find(const QString& text) const;
    // Strictly from the top: the first part is a top-level node.
    TFound ByPath(const QStringList& parts) const;

    // The parts of a path, trimmed, without empty ones.
    static QStringList Parts(const QString& text);

private:
    TFound ByName(const QString& name) const;

    const TTreeTable& tree_;
    QString word_; // 车辆类别 …, in the messages
};
