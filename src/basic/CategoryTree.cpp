/*
 * Holds the fixed settings of the five category trees and turns a tree's table description into
 * the records its edit screen needs. Each accessor builds its settings once, as a function-local
 * static, and returns a reference, so a screen may keep that reference for its whole life. The
 * rule builders take table and column names from Table(), which looks the tree's kind up, and add
 * the shared stamp columns and rules. CheckRules returns its checks in a fixed order that callers
 * index by position, and NumberAmongSiblings rewrites the ORDER_ID rule of an InsertRules result
 * before each add.
 */
#include "CategoryTree.h"

#include "SqlDialect.h"
#include "StampFields.h"

const TCategoryTree& TCategoryTree::CarTypes()
{
    // Values follow the struct's field order: screen name, caption, program name, kind, word, id
    // prefix, in-use table, the three messages, report title and print button; the detail table
    // and its words stay empty here.
    static const TCategoryTree tree{"CarTypeForm",
                                    "车辆类别资料录入编辑窗口",
                                    "车辆类别资料录入编辑",
                                    TTree::CarTypes,
                                    "车辆类别",
                                    "",
                                    "QX_CAR_TABLE",
                                    "有该车辆类别的车辆资料，该车辆类别不能删除",
                                    "请先删除该车辆类别的下级车辆类别",
                                    "车辆类别只能有四级",
                                    "车辆类别资料",
                                    true};
    return tree;
}

const TCategoryTree& TCategoryTree::WorkTypes()
{
    static const TCategoryTree tree{"CarWorkTypeForm",
                                    "车辆工作任务类别录入编辑窗口",
                                    "车辆工作任务类别录入编辑",
                                    TTree::WorkTypes,
                                    "工作类别",
                                    "A",
                                    "QX_CAR_WORK_TABLE",
                                    "有该工作类别的车辆工作记录，该工作类别不能删除",
                                    "请先删除该工作类别的下级工作类别",
                                    "工作类别只能有四级",
                                    "工作类别",
                                    false};
    return tree;
}

const TCategoryTree& TCategoryTree::RepairTypes()
{
    static const TCategoryTree tree{"RepairTypeForm",
                                    "车辆维修类别资料录入编辑窗口",
                                    "车辆维修类别资料录入编辑",
                                    TTree::RepairTypes,
                                    "维修类别",
                                    "",
                                    "QX_CAR_REPAIR_TABLE",
                                    "有该维修类别的车辆维修记录，该维修类别不能删除",
                                    "请先删除该维修类别的下级维修类别",
                                    "维修类别只能有四级",
                                    "维修类别资料",
                                    true};
    return tree;
}

const TCategoryTree& TCategoryTree::MoneyTypes()
{
    // The only tree here with a detail table, so the screen hands its money-name rows to the
    // query.
    static const TCategoryTree tree{"MoneyIntoOutTypeForm",
                                    "单位帐款类别资料录入编辑窗口",
                                    "单位帐款类别录入编辑",
                                    TTree::MoneyTypes,
                                    "帐款类别",
                                    "A",
                                    "QX_INTO_OUT_MONEY_TABLE",
                                    "有该帐款类别的收支记录，该帐款类别不能删除",
                                    "请先删除该帐款类别的下级帐款类别",
                                    "帐款类别只能有四级",
                                    "帐款类别",
                                    false,
                                    "QX_MONEY_NAME_TABLE",
                                    "该帐款类别的帐款名称"};
    return tree;
}

const TCategoryTree& TCategoryTree::Departments()
{
    // The depth message is empty; whether a level may take children is left to the tree table's
    // AllowsChildrenAt.
    static const TCategoryTree tree{"DeptForm",
                                    "单位部门资料录入编辑窗口",
                                    "单位部门资料录入编辑",
                                    TTree::Departments,
                                    "部门名称",
                                    "B",
                                    "QX_EMPLOYEE_TABLE",
                                    "有该部门的员工记录的引用,该部门记录不能删除",
                                    "请先删除该部门的下级部门",
                                    "",
                                    "单位部门资料",
                                    true};
    return tree;
}

TUpdateSql TCategoryTree::UpdateSql() const
{
    const QString id = Table().IdColumn;
    // The id is written and is also the only key column, so updates and deletes find a row by its
    // id alone.
    return TUpdateSql::ForTable(
        Table().Table, QStringList{id, Table().NameColumn, "PRIOR_ID", "ORDER_ID", "NOTE"} + TStampFields::Columns(),
        {id});
}

TFieldsDataArray TCategoryTree::FieldRules() const
{
    // ORDER_ID and the name are required; the name's caption is the tree's word, so its messages
    // name the category this screen shows.
    TFieldsDataArray rules = {{.FieldName = "ORDER_ID", .Caption = "序号", .DataType = "C", .Required = true},
                              {.FieldName = Table().IdColumn, .Caption = "纪录编号", .DataType = "C"},
                              {.FieldName = Table().NameColumn, .Caption = Word, .DataType = "C", .Required = true},
                              {.FieldName = "NOTE", .Caption = "备注", .DataType = "C"}};
    TStampFields::AddFieldRules(rules);
    return rules;
}

TCheckDataArray TCategoryTree::CheckRules() const
{
    const QString id = Table().IdColumn;
    const QString name = Table().NameColumn;
    // All three checks share this head and add their own field conditions; MustNotExist makes any
    // row found a failure.
    const QString head = "SELECT " + id + " FROM " + Table().Table + " WHERE ";
    TCheckData sibling;
    // Same parent and same ORDER_ID: two siblings may not share a position.
    sibling.Fields = {{"PRIOR_ID", "PRIOR_ID", {}, {}, "C"}, {"ORDER_ID", "ORDER_ID", {}, {}, "C"}};
    sibling.Message = "序号重复";
    sibling.TriggerField = "ORDER_ID";
    sibling.SelectSql = head;
    sibling.MustNotExist = true;
    TCheckData unique;
    unique.Fields = {{id, id, {}, {}, "C"}};
    unique.Message = "纪录编号重复";
    unique.TriggerField = id;
    unique.SelectSql = head;
    unique.MustNotExist = true;
    // Two siblings of one name could not be told apart in the tree.
    TCheckData sameName;
    sameName.Fields = {{"PRIOR_ID", "PRIOR_ID", {}, {}, "C"}, {name, name, {}, {}, "C"}};
    sameName.Message = Word + "重复";
    sameName.TriggerField = name;
    sameName.SelectSql = head;
    sameName.MustNotExist = true;
    sameName.NoRegenerate = true;
    // The order is relied on: the form attaches index 0, the position check, to the order edit and
    // index 2, the name check, to the name edit.
    return {sibling, unique, sameName};
}

TInsertDataArray TCategoryTree::InsertRules() const
{
    // A new id is 12 wide with the tree's prefix, which is empty for the car and repair trees.
    TInsertDataArray rules = {
        {.FieldName = Table().IdColumn, .Caption = "纪录编号", .Width = 12, .Kind = "T", .Prefix = IdPrefix},
        {.FieldName = "ORDER_ID", .Caption = "序号", .Kind = "C"}};
    TStampFields::AddInsertRules(rules);
    return rules;
}

void TCategoryTree::NumberAmongSiblings(TInsertDataArray& rules, const QString& parentId)
{
    // Only the ORDER_ID rule changes, and its condition is replaced rather than extended, so a
    // later call for another parent leaves no trace of the first. For parentId G001 the counter is
    // limited to rows whose PRIOR_ID equals the quoted literal of G001, the children of that node.
    for (TInsertData& rule : rules)
        if (rule.FieldName == "ORDER_ID")
            rule.Condition = "  PRIOR_ID = " + TSqlDialect::Literal(parentId);
}
