/*
 * Turns an indented outline into a flat list of nodes. Each line's level is its count of leading
 * blanks plus one, its parent is the last node kept on the level above (the root id "G001" for
 * level one), and its order counts it among its siblings. A node stops being a leaf as soon as a
 * child follows it. Leaves(), LeavesUnder() and Find() return pointers into nodes_, which stay
 * valid only while that list is unchanged.
 */
#include "DemoCategories.h"

#include "DemoIds.h"

TDemoCategories::TDemoCategories(const QString& outline, const QString& prefix, const QDate& day, TDemoIds& ids)
{
    // The last node seen on each level is the parent of the next level.
    QStringList parents{"G001"};
    QList<int> childCounts{0};
    int second = 9 * 3600;
    for (const QString& line : outline.split('\n', Qt::SkipEmptyParts)) {
        const QString name = line.trimmed();
        // " 重型货车" has one leading blank, so indexOf gives 1 and the level is 2. A line skipping a
        // level (level 4 right after level 2) fails the next test and is dropped.
        const int level = static_cast<int>(line.indexOf(name)) + 1;
        if (name.isEmpty() || level > parents.size())
            continue;
        // Cutting both lists back to `level` entries drops the deeper branch. After a level-4
        // node, parents is [G001, L1, L2, L3, L4]; a new level-2 line keeps [G001, L1], so
        // parents.last() is its parent and childCounts.last() counts its siblings.
        parents.resize(level);
        childCounts.resize(level);
        TNode node;
        // Each node asks for its id at a moment 17 seconds after the previous one, starting at
        // 09:00 of `day`.
        node.Id = ids.Take(prefix, day, second);
        second += 17;
        node.Name = name;
        node.ParentId = parents.last();
        node.Order = ++childCounts.last();
        node.Level = level;
        // Any earlier node that is this node's parent now has a child, so it is no longer a leaf.
        for (TNode& other : nodes_) {
            if (other.Id == node.ParentId)
                other.Leaf = false;
        }
        parents << node.Id;
        // A fresh zero for the new node, so its first child gets order 1.
        childCounts << 0;
        nodes_ << node;
    }
}

QList<const TDemoCategories::TNode*> TDemoCategories::Leaves() const
{
    QList<const TNode*> leaves;
    for (const TNode& node : nodes_) {
        if (node.Leaf)
            leaves << &node;
    }
    return leaves;
}

QList<const TDemoCategories::TNode*> TDemoCategories::LeavesUnder(const QString& name) const
{
    const TNode* top = Find(name);
    QList<const TNode*> leaves;
    if (!top)
        return leaves;
    for (const TNode& node : nodes_) {
        if (node.Leaf && (node.Id == top->Id || IsBelow(node, top->Id)))
            leaves << &node;
    }
    return leaves;
}

const TDemoCategories::TNode* TDemoCategories::Find(const QString& name) const
{
    for (const TNode& node : nodes_) {
        if (node.Name == name)
            return &node;
    }
    return nullptr;
}

// Climbs parent ids until the root "G001"; an id not found among the nodes ends the climb with
// false.
bool TDemoCategories::IsBelow(const TNode& node, const QString& ancestorId) const
{
    QString parent = node.ParentId;
    while (parent != "G001") {
        if (parent == ancestorId)
            return true;
        const auto found = std::find_if(nodes_.begin(), nodes_.end(),
                                        [&parent](const TNode& other) { return other.Id == parent; });
        if (found == nodes_.end())
            return false;
        parent = found->ParentId;
    }
    return false;
}

const QString& TDemoCategories::CarTypes()
{
    // Each level is indented by one more blank; the empty lines at the start and end are removed
    // by SkipEmptyParts.
    static const QString outline = R"(
货运车辆
 重型货车
  牵引车
   东风牵引车
   解放牵引车
   重汽牵引车
  自卸车
   前四后八自卸车
   后八轮自卸车
  专用车
   混凝土搅拌车
   油罐车
   冷藏车
 中轻型货车
  厢式货车
   中型厢式车
   轻型厢式车
  栏板货车
   中型栏板车
   轻型栏板车
客运车辆
 大型客车
  旅游客车
   45座旅游车
   53座旅游车
  通勤班车
   员工班车
 中小型客车
  商务车
   七座商务车
  中巴车
   19座中巴
公务车辆
 轿车
  公务轿车
   中级轿车
 越野车
  皮卡
   双排皮卡
)";
    return outline;
}

const QString& TDemoCategories::WorkTypes()
{
    static const QString outline = R"(
货物运输
 长途运输
  干线运输
   京津冀干线
   跨省干线
  专线运输
   港口专线
 短途运输
  市内配送
   快递配送
   商超配送
  工地运输
   土方运输
   建材运输
   商砼运输
客运服务
 包车业务
  旅游包车
   一日游包车
   多日游包车
  会议包车
   会议接送
 班车业务
  通勤班车
   员工通勤
   学校班车
设备租赁
 工程机械租赁
  吊装作业
   汽车吊作业
)";
    return outline;
}

const QString& TDemoCategories::RepairTypes()
{
    static const QString outline = R"(
定期保养
 一级维护
  日常保养
   换机油机滤
   检查紧固
 二级维护
  全面保养
   底盘保养
   电气保养
故障维修
 发动机维修
  发动机大修
   缸体缸盖
  发动机小修
   燃油系统
   冷却系统
 底盘维修
  传动系统
   离合器
   变速箱
  行驶系统
   轮胎
   悬挂
  制动转向
   制动系统
   转向系统
 电气维修
  车身电器
   灯光电路
   空调系统
事故修理
 钣金喷漆
  车身修复
   钣金
   喷漆
)";
    return outline;
}

const QString& TDemoCategories::MoneyTypes()
{
    static const QString outline = R"(
收入
 运输收入
  货运收入
   工作任务收款
   长途货运
   短途配送
  客运收入
   包车收入
   班车收入
 其他收入
  租赁收入
   车辆出租
   场地出租
  营业外收入
   保险理赔
   废旧物资
支出
 车辆费用
  燃油费用
   柴油
   汽油
  路桥费用
   高速通行费
   停车费
  维修保养
   维修付款
   维修费用
  保险年检
   车辆保险
   年检费用
 人员费用
  工资福利
   驾驶员工资
   管理人员工资
   社会保险
 管理费用
  办公费用
   办公用品
   通讯费
   水电费
  税费
   增值税
   印花税
)";
    return outline;
}

// Every leaf with that name is changed; a branch with the same name keeps its made id.
void TDemoCategories::GiveLeafId(const QString& name, const QString& id)
{
    for (TNode& node : nodes_) {
        if (node.Name == name && node.Leaf)
            node.Id = id;
    }
}
