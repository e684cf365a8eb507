#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDemoIds;

// A category tree of the demo fleet, four levels deep, written from an
// outline in which each level is indented by one more blank.
class TDemoCategories
{
public:
    struct TNode
    {
        QString Id;
        QString Name;
        QString ParentId;
        int Order = 0;
        int Level = 0;
        bool Leaf = true;
    };

    // The four outlines.
    static const QString& CarTypes();
    static const QString& WorkTypes();
    static const QString& RepairTypes();
    static const QString& MoneyTypes();

    // Ids are `prefix` + the 12 digits of a moment of `day`.
    TDemoCategories(const QString& outline, const QString& prefix, const QDate& day, TDemoIds& ids);

    const QList<TNode>& Nodes() const { return nodes_; }
    QList<const TNode*> Leaves() const;
    // The leaves below the node named `name` (the node itself when it is one).
    QList<const TNode*> LeavesUnder(const QString& name) const;
    const TNode* Find(const QString& name) const;
    // Gives the leaf named `name` the id `id` instead of a made one.
    void GiveLeafId(const QString& name, const QString& id);

private:
    bool IsBelow(const TNode& node, const QString& ancestorId) const;

    QList<TNode> nodes_;
};
