/*
 * Shows a tree whose nodes are read level by level on demand. CreateNode stores a node's id, name
 * and a data flag, and AddPlaceholderIfChildren gives it a placeholder child when the count
 * statement finds children, or when count quoting is "A". Expanding a node lets a tree table, then
 * OnExpanding, set that level's statements; LoadChildren then swaps the placeholder for one child
 * per row the children statement returns. Icons follow child counts, and selected_ mirrors the
 * selection and is cleared before a deletion so it does not outlive its item.
 */
#include "QXTreeView.h"

#include "MessageBoxes.h"
#include "QueryShortcuts.h"
#include "RowReader.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>

namespace {

// Message boxes are owned by the top-level widget named "MainForm"; without one they get no owner.
QWidget* MessageOwner()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "MainForm")
            return widget;
    }
    return nullptr;
}

// Completes a level statement for node `id`.
QString Statement(const QString& text, const QString& quoting, const QString& tail, bool isCount)
{
    // With no quoting the text is complete, and only the children statement gets the tail after a
    // space. Otherwise the text must end where the bound id goes: "SELECT ID, NAME FROM T WHERE
    // PARENT = " with tail "ORDER BY NAME" becomes "... = :NODE_ID ORDER BY NAME".
    if (quoting.isEmpty())
        return isCount ? text : text + " " + tail;
    return text + ":NODE_ID " + tail;
}

QVariant NodeIdValue(const QString& id, const QString& quoting)
{
    // "C" binds the id as text; other quotings bind it as a 64-bit integer when it parses ("42"
    // becomes 42) and as text when it does not ("A7").
    if (quoting == "C")
        return id;
    bool number = false;
    const qlonglong value = id.toLongLong(&number);
    return number ? QVariant(value) : QVariant(id);
}

} // namespace

TQXTreeView::TQXTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // SelectColor with white text marks the selection; BuildRoot applies it again.
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, SelectColor);
    colours.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(colours);
    connect(this, &QTreeWidget::itemExpanded, this, &TQXTreeView::Expanded);
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) { ImageByChildren(node); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, &TQXTreeView::SelectionChanged);
}

void TQXTreeView::mousePressEvent(QMouseEvent* event)
{
    if (!itemAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void TQXTreeView::SetLevelQuery(TStatementKind kind, const QString& text, int captionWidth, const QString& suffix,
                                const QString& quoting, const QString& tail)
{
    // Any kind other than Children writes the count statement. A null text clears Set, while an
    // empty non-null text, as ShowTreeTable passes, keeps it on.
    TLevelQuery& query = kind == Children ? children_ : childCount_;
    query.Set = !text.isNull();
    query.Text = text;
    query.CaptionWidth = captionWidth;
    query.Suffix = suffix;
    query.Quoting = quoting;
    query.Tail = tail;
}

void TQXTreeView::SetImage(QTreeWidgetItem* node, TImage image)
{
    if (!node)
        return;
    // Indexed by TImage, so this order must match the enum; the image is also kept in
    // Qt::UserRole, which the other roles start above.
    static const QStyle::StandardPixmap icons[] = {QStyle::SP_DirClosedIcon, QStyle::SP_DirOpenIcon,
                                                   QStyle::SP_FileIcon};
    node->setIcon(0, style()->standardIcon(icons[image]));
    node->setData(0, Qt::UserRole, image);
}

void TQXTreeView::ImageByChildren(QTreeWidgetItem* node)
{
    SetImage(node, node && node->childCount() > 0 ? ClosedFolder : Leaf);
}

bool TQXTreeView::HasPlaceholder(const QTreeWidgetItem* node)
{
    return node && node->childCount() == 1 && node->child(0)->data(0, PlaceholderRole).toBool();
}

int TQXTreeView::ChildNodeCount(const QTreeWidgetItem* node)
{
    if (!node || HasPlaceholder(node))
        return 0;
    return node->childCount();
}

int TQXTreeView::Level(const QTreeWidgetItem* node)
{
    int level = 0;
    // Counts ancestors, so a node without a parent is level 0.
    for (const QTreeWidgetItem* up = node ? node->parent() : nullptr; up; up = up->parent())
        ++level;
    return level;
}

QString TQXTreeView::NodeId(const QTreeWidgetItem* node) const
{
    return node ? node->data(0, IdRole).toString() : QString();
}

QString TQXTreeView::NodeName(const QTreeWidgetItem* node) const
{
    return node ? node->data(0, NameRole).toString() : QString();
}

void TQXTreeView::SetNodeName(QTreeWidgetItem* node, const QString& name)
{
    if (node)
        node->setData(0, NameRole, name);
}

QString TQXTreeView::Caption(const QString& name) const
{
    // CaptionWidth 5, name "42" and suffix " kg" give "00042 kg"; a longer name is kept whole.
    // Captions use the children statement's settings only.
    const QString padded =
        children_.CaptionWidth > 0 ? name.rightJustified(children_.CaptionWidth, '0') : name;
    return padded + children_.Suffix;
}

QTreeWidgetItem* TQXTreeView::CreateNode(QTreeWidgetItem* parent, const QString& caption, const QString& id,
                                         const QString& name)
{
    // A child needs a root and a top-level node needs an empty tree, so there is at most one
    // top-level node.
    if (parent ? !Root() : Root() != nullptr) {
        // Children need a root; a root needs an empty tree.
        ShowInfo("必须有头节点数据及未节点数据", MessageOwner());
        return nullptr;
    }
    auto* node = new QTreeWidgetItem({caption});
    node->setData(0, IdRole, id);
    node->setData(0, NameRole, name);
    node->setData(0, HasDataRole, true);
    if (parent) {
        // Expanding a parent at its first child shows the new node at once; a parent that was
        // collapsed emits itemExpanded, so Expanded runs on it.
        const bool first = parent->childCount() == 0;
        parent->addChild(node);
        if (first)
            parent->setExpanded(true);
    } else {
        addTopLevelItem(node);
    }
    if (!parent || parent->data(0, HasDataRole).toBool())
        AddPlaceholderIfChildren(node);
    return node;
}

void TQXTreeView::AddPlaceholderIfChildren(QTreeWidgetItem* node)
{
    bool children = false;
    // "A" marks every node expandable without a query; with no count statement set, new nodes get
    // no placeholder and cannot load children. With empty quoting the count statement runs without
    // parameters.
    if (childCount_.Quoting == "A") {
        children = true;
    } else if (childCount_.Set) {
        const TParams params{{"NODE_ID", NodeIdValue(NodeId(node), childCount_.Quoting)}};
        const QString sql = Statement(childCount_.Text, childCount_.Quoting, childCount_.Tail, true);
        children = QueryNumber(DataBaseName, sql, childCount_.Quoting.isEmpty() ? TParams() : params) > 0;
    }
    if (!children)
        return;
    auto* placeholder = new QTreeWidgetItem({"temp"});
    placeholder->setData(0, PlaceholderRole, true);
    node->addChild(placeholder);
}

void TQXTreeView::BuildRoot()
{
    // SelectColor is reset to its default here, replacing any colour set before BuildRoot.
    SelectColor = QColor(0, 128, 192);
    QPalette colours = palette();
    colours.setColor(QPalette::Highlight, SelectColor);
    setPalette(colours);
    if (RootId.isEmpty() || RootName.isEmpty()) {
        ShowInfo("没有节点ID或没有节点名称，不能建立节点", MessageOwner());
        return;
    }
    // The tree is cleared first so CreateNode accepts a new root.
    ClearTree();
    QTreeWidgetItem* root = CreateNode(nullptr, RootName, RootId, RootName);
    // Expanding the root emits itemExpanded, so its children load now when it got a placeholder.
    SetImage(root, ClosedFolder);
    root->setExpanded(true);
}

void TQXTreeView::ShowTreeTable(const TTreeTable& tree, const QString& rootName)
{
    treeTable_ = tree;
    RootId = tree.RootId;
    RootName = rootName;
    // The root shows as expandable before anything is read.
    SetLevelQuery(ChildCount, QString(""), 0, {}, "A");
    BuildRoot();
    setCurrentItem(Root());
}

void TQXTreeView::SetTreeTableLevel(const QTreeWidgetItem* node)
{
    const int level = Level(node);
    // The expanding node's level decides whether its new children are counted; when the tree does
    // not allow it, the count is switched off and those children get no placeholder.
    SetLevelQuery(Children, treeTable_->ChildrenStatement(), 0, {}, "C", " ORDER BY " + treeTable_->OrderColumn);
    if (treeTable_->AllowsChildrenAt(level))
        SetLevelQuery(ChildCount, treeTable_->ChildCountStatement(), 0, {}, "C");
    else
        SetLevelQuery(ChildCount, QString());
}

void TQXTreeView::Expanded(QTreeWidgetItem* node)
{
    // Statements are set only while the placeholder is present, that is on a node's first
    // expansion; OnExpanding runs after the tree table and can override it.
    if (treeTable_ && HasPlaceholder(node))
        SetTreeTableLevel(node);
    if (OnExpanding && HasPlaceholder(node))
        OnExpanding(node);
    LoadChildren(node);
    // An expansion that read no rows turns the node into a leaf.
    if (node->childCount() > 0)
        SetImage(node, OpenFolder);
    else
        SetImage(node, Leaf);
}

void TQXTreeView::LoadChildren(QTreeWidgetItem* node)
{
    if (!HasPlaceholder(node))
        return;
    // The placeholder goes before the read, so a node whose read fails or returns nothing is not
    // read again.
    delete node->takeChild(0);
    if (!children_.Set)
        return;
    if (!children_.Quoting.isEmpty() && !node->data(0, HasDataRole).toBool()) {
        ShowInfo("节点空", MessageOwner());
        return;
    }
    const QString sql = Statement(children_.Text, children_.Quoting, children_.Tail, false);
    const TParams params =
        children_.Quoting.isEmpty() ? TParams() : TParams{{"NODE_ID", NodeIdValue(NodeId(node), children_.Quoting)}};
    const TRowSet rows = TRowReader::ReadAll(DataBaseName, sql, params);
    for (const TDataRow& row : rows.Rows) {
        // A row without a first or second value gives an empty id or name.
        const QString id = row.size() > 0 ? row[0].toString() : QString();
        const QString name = row.size() > 1 ? row[1].toString() : QString();
        QTreeWidgetItem* child = CreateNode(node, Caption(name), id, name);
        SetImage(node, ClosedFolder);
        ImageByChildren(child);
    }
}

QTreeWidgetItem* TQXTreeView::AddChild(QTreeWidgetItem* parent, const QString& caption, const QString& id)
{
    // Children of a parent not yet loaded come from its statement on expansion instead.
    if (!parent || HasPlaceholder(parent))
        return nullptr; // the child shows when the parent is expanded
    QTreeWidgetItem* node = CreateNode(parent, caption, id, caption);
    if (!node)
        return nullptr;
    SetImage(parent, ClosedFolder);
    ImageByChildren(node);
    return node;
}

bool TQXTreeView::DeleteNode(QTreeWidgetItem* node, bool force)
{
    if (!node)
        return false;
    if (node->childCount() > 0 && !force) {
        ShowInfo("请先删除该节点的子节点", MessageOwner());
        return false;
    }
    QTreeWidgetItem* parent = node->parent();
    // Cleared before the delete so SelectedNode never returns a freed item.
    if (node == selected_)
        selected_ = nullptr;
    delete node; // its children go with it
    if (QTreeWidgetItem* now = currentItem())
        ImageByChildren(now);
    if (parent && parent->childCount() == 0)
        SetImage(parent, Leaf);
    return true;
}

void TQXTreeView::RenameNodes(const QString& id, const QString& caption)
{
    QTreeWidgetItemIterator it(this);
    for (; *it; ++it) {
        // Every node carrying the id gets the caption, since one record may show in several
        // places.
        if (NodeId(*it) == id && !(*it)->data(0, PlaceholderRole).toBool())
            (*it)->setText(0, caption);
    }
}

bool TQXTreeView::ClearTree()
{
    selected_ = nullptr;
    clear();
    return true;
}

void TQXTreeView::SelectionChanged()
{
    const QList<QTreeWidgetItem*> chosen = selectedItems();
    // selected_ follows the selection even when the notice is skipped; SetColor skips one notice
    // only.
    selected_ = chosen.isEmpty() ? nullptr : chosen.first();
    if (SetColor) {
        SetColor = false;
        return;
    }
    if (OnChange)
        OnChange(selected_);
}
