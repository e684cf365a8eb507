#pragma once

#include "Session.h"
#include "TreeTable.h"

#include <QColor>
#include <QString>
#include <QTreeWidget>
#include <functional>
#include <optional>

// A tree stored in a table, shown lazily: each node carries its record id and
// name, children are read only when a node is first expanded, and a node that
// may have children shows a placeholder child until then. The screen sets
// the statements that list the children (and count them) for each level.
class TQXTreeView : public QTreeWidget
{
    Q_OBJECT

public:
    // The item roles of a node's data. The placeholder child is marked by its
    // role, so a category named "temp" is a node like any other.
    enum TRole { IdRole = Qt::UserRole + 1, NameRole, PlaceholderRole, HasDataRole };
    enum TStatementKind { Children = 0, ChildCount = 1 };
    enum TImage { ClosedFolder = 0, OpenFolder = 1, Leaf = 2 };

    explicit TQXTreeView(QWidget* parent = nullptr);

    QString DataBaseName = MainDatabaseName;
    QColor SelectColor{0, 128, 192};
    // When true, the next selection change is not passed to OnChange.
    bool SetColor = false;
    QString RootId;
    QString RootName;

    // Called before a node's children are loaded (only while it still shows
    // its placeholder), so the screen can set the statements for its level.
    std::function<void(QTreeWidgetItem* node)> OnExpanding;
    std::function<void(QTreeWidgetItem* node)> OnChange;

    // The statement for the next expansions. `quoting` empty: the text is
    // complete; "C": the node id is compared as text; anything else: as a
    // number; "A" on the count statement gives every new node a placeholder.
    // The id always goes in as a bound value. A null text switches it off.
    void SetLevelQuery(TStatementKind kind, const QString& text, int captionWidth = 0, const QString& suffix = {},
                       const QString& quoting = {}, const QString& tail = {});
    void BuildRoot();
    // Shows a tree kept in a table and selects its root, captioned
    // `rootName`: each level's children are read in their order when their
    // parent first expands, and a node shows as expandable when it has
    // children and the tree's depth allows them. The screen needs no level
    // statements of its own.
    void ShowTreeTable(const TTreeTable& tree, const QString& rootName);
    QTreeWidgetItem* AddChild(QTreeWidgetItem* parent, const QString& caption, const QString& id);
    bool DeleteNode(QTreeWidgetItem* node, bool force);
    void RenameNodes(const QString& id, const QString& caption);
    QString NodeId(const QTreeWidgetItem* node) const;
    QString NodeName(const QTreeWidgetItem* node) const;
    void SetNodeName(QTreeWidgetItem* node, const QString& name);
    bool ClearTree();

    QTreeWidgetItem* Root() const { return topLevelItemCount() > 0 ? topLevelItem(0) : nullptr; }
    QTreeWidgetItem* SelectedNode() const { return selected_; }
    // 0 for the root, 1 for its children, …
    static int Level(const QTreeWidgetItem* node);
    // True while the node still holds only its placeholder.
    static bool HasPlaceholder(const QTreeWidgetItem* node);
    // Children that are real nodes (the placeholder does not count).
    static int ChildNodeCount(const QTreeWidgetItem* node);
    // Loads a node's children now if they are not loaded yet.
    void LoadChildren(QTreeWidgetItem* node);

protected:
    // A click beside the nodes keeps the selected node, as a tree of a
    // desktop program does.
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct TLevelQuery
    {
        bool Set = false;
        QString Text;
        int CaptionWidth = 0;
        QString Suffix;
        QString Quoting;
        QString Tail;
    };

    QTreeWidgetItem* CreateNode(QTreeWidgetItem* parent, const QString& caption, const QString& id,
                                const QString& name);
    void AddPlaceholderIfChildren(QTreeWidgetItem* node);
    void SetImage(QTreeWidgetItem* node, TImage image);
    void ImageByChildren(QTreeWidgetItem* node);
    void Expanded(QTreeWidgetItem* node);
    void SetTreeTableLevel(const QTreeWidgetItem* node);
    void SelectionChanged();
    QString Caption(const QString& name) const;

    std::optional<TTreeTable> treeTable_;
    TLevelQuery children_;
    TLevelQuery childCount_;
    QTreeWidgetItem* selected_ = nullptr;
};
