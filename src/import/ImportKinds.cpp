/*
 * Describes each kind of data that can be imported from a sheet: its table, the rules copied from
 * its screen, the columns a file may give, and the checks made before a row is saved. A column
 * either copies text into a field or carries an Apply function that looks up trees, employees or
 * vehicles and fills several fields; Apply returns false with a message to refuse the row.
 * BeforeSave adds the refusals the screen makes through its own dialogs. SameRowColumns name the
 * fields compared to spot a row already present. ByName builds a fresh TImportKind on each call
 * for the names KindNames lists.
 */
#include "ImportKinds.h"

#include "CarRecords.h"
#include "CarRows.h"
#include "CategoryTree.h"
#include "ImportLookups.h"
#include "ImportPayment.h"
#include "DeptRecords.h"
#include "EmployeeRecords.h"
#include "MoneyItemOwner.h"
#include "MoneyNameRecords.h"
#include "MoneyRecords.h"
#include "MoneyRoutines.h"
#include "QXQuery.h"
#include "RepairRecords.h"
#include "VehicleRecordHooks.h"
#include "WorkAmounts.h"
#include "WorkRecords.h"
#include "RecordModel.h"
#include "RowReader.h"
#include "Session.h"
#include "SettingsTable.h"
#include "StampFields.h"
#include "TreePath.h"

namespace {

// The captions the screen gives its fields.
constexpr auto CaptionOf = &TQXQuery::CaptionIn;

// Compose names used in the rights check: the tree kinds, employees and money names use the first,
// and vehicles, tasks, repairs and the ledger use the second.
const QString BasicData = "基本数据录入编辑";
const QString Vehicles = "车辆管理";

struct TKindName
{
    QString Name;
    QString Title;
};

// This order is the order of Names and so of the dialog's kind list; every name here needs a case
// in ByName, because AllowedKinds dereferences its result.
const QList<TKindName>& KindNames()
{
    static const QList<TKindName> names{
        {"vehicles", "车辆资料"},         {"employees", "单位员工资料"},   {"departments", "单位部门资料"},
        {"car-types", "车辆类别"},        {"work-types", "车辆工作任务类别"}, {"repair-types", "车辆维修类别"},
        {"money-types", "单位帐款类别"},  {"money-names", "帐款名称"},      {"tasks", "车辆工作任务"},       {"repairs", "车辆维修资料"},
        {"ledger", "单位收支资料"}};
    return names;
}

// Columns whose text goes into the field as typed, captioned as the screen
// captions them.
QList<TImportColumn> Typed(const TFieldsDataArray& rules, const QStringList& fields)
{
    // Each column's caption is looked up for its field in the rules given, and the column writes
    // that field directly.
    QList<TImportColumn> columns;
    for (const QString& field : fields)
        columns << TImportColumn{.Caption = CaptionOf(rules, field), .Field = field};
    return columns;
}

// Columns of amounts of money, typed as the screen's amount edits take them.
QList<TImportColumn> Amounts(const TFieldsDataArray& rules, const QStringList& fields)
{
    QList<TImportColumn> columns = Typed(rules, fields);
    // Marks each column as an amount; everything else stays as Typed made it.
    for (TImportColumn& column : columns)
        column.Amount = true;
    return columns;
}

// A column naming a node of a tree by its name or its path; it fills the
// record's id and name fields (a data set without the name: the id only),
// as the screen's picker does. An empty cell
// leaves them empty for the screen's own rules to refuse.
TImportColumn TreeColumn(const QString& caption, TTree tree, const QString& word, const QString& idField,
                         const QString& nameField)
{
    // Fills lists the name field first and the id field second; with an empty name field it holds
    // an empty entry, which MoneyNameKind replaces.
    TImportColumn column{.Caption = caption, .Fills = {nameField, idField}};
    // The tree and the field names are captured by value, so the column can outlive this call.
    column.Apply = [tree, word, idField, nameField](TQXQuery& record, const QString& text, QString& message) {
        // A blank cell succeeds and leaves the fields as they were.
        if (text.trimmed().isEmpty())
            return true;
        // The key joins the tree's number and the cell text with a separator character, so the
        // same text in two trees gets two keys; the lambda runs TTreePath::Find on a name or a
        // path.
        const TTreePath::TFound found = TImportLookups::Remembered<TTreePath::TFound>(
            "tree" + QString::number(static_cast<int>(tree)) + QChar(0x1F) + text,
            [&] { return TTreePath(TTreeTable::Of(tree), word).Find(text); });
        // An empty id means the node was not found, and the finder's message becomes the refusal
        // text.
        if (found.Id.isEmpty()) {
            message = found.Message;
            return false;
        }
        record.SetFieldText(idField, found.Id);
        // Skipped when no name field is given, as for money names.
        if (!nameField.isEmpty())
            record.SetFieldText(nameField, found.Name);
        return true;
    };
    return column;
}

TImportColumn DepartmentColumn(const QString& caption, const QString& nameField = "COMPANY_NAME")
{
    // Departments always fill COMPANY_ID, with COMPANY_NAME as the name field unless the caller
    // names another.
    return TreeColumn(caption, TTree::Departments, "部门", "COMPANY_ID", nameField);
}

// The name column of a tree's own rows: "上级/下级/名称" puts the new node
// under the path before its last part, a bare name at the top. It numbers
// the node among its new siblings, as an add under the selected node does.
TImportColumn OwnNodeColumn(const TCategoryTree& tree, const QString& caption)
{
    TImportColumn column{.Caption = caption, .Fills = {tree.Table().NameColumn, "PRIOR_ID"}};
    // The tree is captured by reference, so the TCategoryTree passed in must live as long as the
    // column does.
    column.Apply = [&tree](TQXQuery& record, const QString& text, QString& message) {
        QStringList parts = TTreePath::Parts(text);
        // With no parts the fields stay empty and the row goes on to the screen's rules.
        if (parts.isEmpty())
            return true;
        // For 货车/重型货车 the name is 重型货车 and the remaining part 货车 names the parent; a bare name
        // keeps the root id as parent.
        const QString name = parts.takeLast();
        QString parentId = tree.Table().RootId;
        if (!parts.isEmpty()) {
            // The parent is looked up by its path from the top, and a failed lookup refuses the
            // row with the finder's message.
            const TTreePath::TFound parent = TTreePath(tree.Table(), tree.Word).ByPath(parts);
            if (parent.Id.isEmpty()) {
                message = parent.Message;
                return false;
            }
            parentId = parent.Id;
        }
        // The depth passed is the number of ancestors given: 0 for a bare name, 1 for 货车/重型货车.
        if (!tree.Table().AllowsChildrenAt(static_cast<int>(parts.size()))) {
            message = tree.DepthMessage;
            return false;
        }
        record.SetFieldText("PRIOR_ID", parentId);
        record.SetFieldText(tree.Table().NameColumn, name);
        // The insert rules are copied, renumbered for the new parent and set back. The ORDER_ID
        // rule then runs again so the number counts among that parent's children, and its result
        // decides whether the row stands.
        TInsertDataArray rules = record.InsertRules();
        TCategoryTree::NumberAmongSiblings(rules, parentId);
        record.SetInsertRules(rules);
        return record.RerunInsertRule("ORDER_ID");
    };
    return column;
}

TImportKind TreeKind(const QString& name, const TCategoryTree& tree)
{
    // The empty query yields the table's columns with no rows, a blank record to fill.
    TImportKind kind{.Name = name,
                     .Title = TImportKinds::TitleOf(name),
                     .ComposeName = BasicData,
                     .ProgramName = tree.ProgramName,
                     .Table = tree.Table().Table,
                     .EmptySql = "SELECT * FROM " + tree.Table().Table + " WHERE 1 = 0",
                     .UpdateSql = tree.UpdateSql(),
                     .FieldRules = tree.FieldRules(),
                     .CheckRules = tree.CheckRules(),
                     .InsertRules = tree.InsertRules()};
    // A tree's rows take their name or path from a column captioned with the tree's word, plus the
    // note.
    kind.Columns << OwnNodeColumn(tree, tree.Word) << Typed(kind.FieldRules, {"NOTE"});
    return kind;
}

// The names of money categories, the category by its name or path.
TImportKind MoneyNameKind()
{
    TImportKind kind{.Name = "money-names",
                     .Title = TImportKinds::TitleOf("money-names"),
                     .ComposeName = BasicData,
                     .ProgramName = TCategoryTree::MoneyTypes().ProgramName,
                     .Table = TMoneyNameRecords::Table,
                     .EmptySql = "SELECT * FROM " + TMoneyNameRecords::Table + " WHERE 1 = 0",
                     .UpdateSql = TMoneyNameRecords::UpdateSql(),
                     .FieldRules = TMoneyNameRecords::FieldRules(),
                     .CheckRules = TMoneyNameRecords::CheckRules()};
    TStampFields::AddInsertRules(kind.InsertRules);
    const QString word = TCategoryTree::MoneyTypes().Word;
    // Money names store only the category id, so no name field is given.
    TImportColumn category = TreeColumn(word, TTree::MoneyTypes, word, "MONEY_TYPE_ID", {});
    // Replaces the two-entry Fills, whose name entry is empty, with the id alone.
    category.Fills = {"MONEY_TYPE_ID"};
    kind.Columns << category << Typed(kind.FieldRules, {"MONEY_NAME"});
    // A blank category cell passes Apply and leaves MONEY_TYPE_ID empty; this refuses such a row
    // at that field.
    kind.BeforeSave = [word](TQXQuery& record, TImportRefusal& refusal) {
        if (!record.FieldText("MONEY_TYPE_ID").isEmpty())
            return true;
        refusal = {"MONEY_TYPE_ID", word + "必须有一个值"};
        return false;
    };
    return kind;
}

TImportKind DepartmentKind()
{
    const TCategoryTree& tree = TCategoryTree::Departments();
    // Starts from the tree kind, then swaps in the department update SQL and field rules.
    TImportKind kind = TreeKind("departments", tree);
    kind.UpdateSql = TDeptRecords::UpdateSql();
    kind.FieldRules = TDeptRecords::FieldRules();
    // The name's messages name the field a department shows.
    for (TFieldsData& rule : kind.FieldRules)
        if (rule.FieldName == "COMPANY_NAME")
            rule.Caption = tree.Word;
    // Replaces the tree kind's columns entirely, so the note column is rebuilt from the department
    // rules along with the other fields.
    kind.Columns = {OwnNodeColumn(tree, tree.Word)};
    kind.Columns << Typed(kind.FieldRules, {"COMPANY_ADDRESS", "COMPANY_POSTCODE", "COMPANY_PHONE", "COMPANY_FAX",
                                            "COMPANY_EMAIL", "ACCOUNT_NUMBER", "COMPANY_BANK", "NOTE"});
    return kind;
}

// The driver by employee number or by name; like the picker, the driver
// also gives the vehicle a department when none is given.
TImportColumn DriverColumn(const QString& caption)
{
    // Field is empty, so the column writes only through Apply.
    TImportColumn column{.Caption = caption, .Field = {}, .Fills = {"CAR_DRIVER_EMPLOYEE"}};
    column.Apply = [](TQXQuery& record, const QString& text, QString& message) {
        const QString given = text.trimmed();
        if (given.isEmpty())
            return true;
        // Selects employee name, then department id and department name, in the order the indexes
        // below read them.
        const QString head = "SELECT E.EMPLOYEE_NAME, E.COMPANY_ID, C.COMPANY_NAME FROM QX_EMPLOYEE_TABLE E "
                             "LEFT JOIN SYS_COMPANY_TABLE C ON C.COMPANY_ID = E.COMPANY_ID WHERE ";
        // Keyed by the given text. The employee number is tried first, and the name only when no
        // employee has that number.
        const TRowSet found = TImportLookups::Remembered<TRowSet>("driver" + QString(QChar(0x1F)) + given, [&] {
            const TRowSet byNumber =
                TRowReader::ReadAll(MainDatabaseName, head + "E.EMPLOYEE_ID = :GIVEN", {{"GIVEN", given}});
            return byNumber.Rows.empty()
                       ? TRowReader::ReadAll(MainDatabaseName, head + "E.EMPLOYEE_NAME = :GIVEN", {{"GIVEN", given}})
                       : byNumber;
        });
        if (found.Rows.empty()) {
            message = "没有姓名或编号为“" + given + "”的员工";
            return false;
        }
        // Two employees with one name cannot be told apart, so the row is refused and the number
        // asked for.
        if (found.Rows.size() > 1) {
            message = "姓名为“" + given + "”的员工不止一个,请写员工编号";
            return false;
        }
        const TDataRow& employee = found.Rows.front();
        // The driver field gets the employee's name even when the cell gave the number.
        record.SetFieldText("CAR_DRIVER_EMPLOYEE", TRecordModel::ValueText(employee[0]));
        // Only an empty department is filled, so a department already set on the record keeps its
        // value.
        if (record.FieldText("COMPANY_ID").isEmpty()) {
            record.SetFieldText("COMPANY_ID", TRecordModel::ValueText(employee[1]));
            record.SetFieldText("COMPANY_NAME", TRecordModel::ValueText(employee[2]));
        }
        return true;
    };
    return column;
}

TImportKind VehicleKind()
{
    // The on/off state of the 车辆编号 setting is handed to the insert rules.
    TImportKind kind{.Name = "vehicles",
                     .Title = TImportKinds::TitleOf("vehicles"),
                     .ComposeName = Vehicles,
                     .ProgramName = "车辆资料录入编辑",
                     .Table = TCarRecords::Table,
                     .EmptySql = TCarRows::Head() + " WHERE 1 = 0",
                     .UpdateSql = TCarRecords::UpdateSql(),
                     .FieldRules = TCarRecords::FieldRules(),
                     .CheckRules = TCarRecords::CheckRules(),
                     .InsertRules = TCarRecords::InsertRules(SettingIsOn("车辆编号"))};
    const TFieldsDataArray& rules = kind.FieldRules;
    // Both department columns fill the same fields, so a file may use either caption.
    kind.Columns << Typed(rules, {"CAR_ORDER_ID", "CAR_ID", "CAR_NAME"})
                 << TreeColumn(CaptionOf(rules, "CAR_TYPE_NAME"), TTree::CarTypes, "车辆类别", "CAR_TYPE_ID",
                               "CAR_TYPE_NAME")
                 << DepartmentColumn(CaptionOf(rules, "COMPANY_NAME"))
                 // The vehicle list exports the department as 单位名称.
                 << DepartmentColumn("单位名称")
                 << DriverColumn(CaptionOf(rules, "CAR_DRIVER_EMPLOYEE"))
                 << Typed(rules, {"CAR_BUY_DATE"}) << Amounts(rules, {"CAR_BUY_MONEY"})
                 << Typed(rules, {"ENGINE_NUMBER", "BATHOLITH_NUMBER", "CAR_LOAD_NUMBER", "CAR_PEW_NUMBER",
                                  "CAR_VERIFY_CIRCS", "CAR_INSURE_CIRCS", "CAR_STATUS", "NOTE"});
    return kind;
}

TImportKind EmployeeKind()
{
    TImportKind kind{.Name = "employees",
                     .Title = TImportKinds::TitleOf("employees"),
                     .ComposeName = BasicData,
                     .ProgramName = "单位员工资料录入编辑",
                     .Table = TEmployeeRecords::Table,
                     .EmptySql = TEmployeeRecords::ListHead + " WHERE 1 = 0",
                     .UpdateSql = TEmployeeRecords::UpdateSql(),
                     .FieldRules = TEmployeeRecords::FieldRules(),
                     .CheckRules = TEmployeeRecords::CheckRules(),
                     .InsertRules = TEmployeeRecords::InsertRules(SettingIsOn("员工编号"))};
    // Again two department captions fill the same fields: the screen's one and the export's one.
    kind.Columns << Typed(kind.FieldRules,
                          {"EMPLOYEE_ID", "EMPLOYEE_NAME", "EMPLOYEE_SEX", "EMPLOYEE_BIRTHDAY", "EMPLOYEE_CARD",
                           "EMPLOYEE_MARRIAGE", "EMPLOYEE_CULTURE_LEVEL", "EMPLOYEE_TECHNIC_POST", "EMPLOYEE_POST",
                           "EMPLOYEE_HANDSET", "EMPLOYEE_WORK_PHONE", "EMPLOYEE_FAMILY_PHONE",
                           "EMPLOYEE_FAMILY_ADDRESS", "EMPLOYEE_STIPEND", "EMPLOYEE_BANK",
                           "EMPLOYEE_ACCOUNT_NUMBER", "EMPLOYEE_DRIVER_ID", "EMPLOYEE_DRIVER_DATE",
                           "EMPLOYEE_DRIVER_LIMIT", "EMPLOYEE_DRIVER_TYPE", "EMPLOYEE_DRIVER_CIRCS", "NOTE"})
                 // The screen shows the department as 任职部门, its list exports it as 部门名称.
                 << DepartmentColumn(CaptionOf(kind.FieldRules, "COMPANY_NAME")) << DepartmentColumn("部门名称");
    // Refuses an employee with no department and a sex other than the two offered; a blank sex
    // passes.
    kind.BeforeSave = [](TQXQuery& record, TImportRefusal& refusal) {
        // The screen adds an employee only under a chosen department.
        if (record.FieldText("COMPANY_ID").isEmpty()) {
            refusal = {"COMPANY_NAME", "必须选择一个部门(节点)"};
            return false;
        }
        // The screen offers only these two.
        const QString sex = record.FieldText("EMPLOYEE_SEX").trimmed();
        if (!sex.isEmpty() && sex != "男" && sex != "女") {
            refusal = {"EMPLOYEE_SEX", "员工性别只能是男或女"};
            return false;
        }
        return true;
    };
    // With automatic numbers a file without them says nothing of the number.
    kind.SameRowColumns = {"COMPANY_ID", "EMPLOYEE_NAME", "EMPLOYEE_CARD"};
    kind.SameRowMessage = "该部门已有同名同身份证的员工,不再增加";
    return kind;
}

// Returns the message of the first check triggered by that field, or an empty string when none is;
// the plate columns use it for an unknown plate.
QString CheckMessage(const TCheckDataArray& checks, const QString& triggerField)
{
    for (const TCheckData& check : checks)
        if (check.TriggerField == triggerField)
            return check.Message;
    return {};
}

// The vehicle by its plate, as the screens take a typed plate: its record id
// and, when no department is given, its department. An unknown plate is
// refused with the screen's message for it.
TImportColumn PlateColumn(const QString& caption, const QString& unknownMessage)
{
    // CAR_ID always gets the trimmed plate; CAR_RECORD_ID only gets a value for a known plate.
    TImportColumn column{.Caption = caption, .Fills = {"CAR_ID", "CAR_RECORD_ID"}};
    column.Apply = [unknownMessage](TQXQuery& record, const QString& text, QString& message) {
        const QString plate = text.trimmed();
        record.SetFieldText("CAR_ID", plate);
        if (plate.isEmpty())
            return true;
        // Reads the vehicle for the plate, with its department's name joined in for the fill
        // below.
        const TRowSet found = TImportLookups::Remembered<TRowSet>("plate" + QString(QChar(0x1F)) + plate, [&] {
            return TRowReader::ReadAll(MainDatabaseName,
                                       "SELECT V.CAR_RECORD_ID, V.COMPANY_ID, C.COMPANY_NAME FROM QX_CAR_TABLE V "
                                       "LEFT JOIN SYS_COMPANY_TABLE C ON C.COMPANY_ID = V.COMPANY_ID "
                                       "WHERE V.CAR_ID = :PLATE",
                                       {{"PLATE", plate}});
        });
        // An unknown plate is refused with the given message; a blank plate returned earlier and
        // is left to HasVehicle or the kind's own rules.
        if (found.Rows.empty()) {
            message = unknownMessage;
            return false;
        }
        const TDataRow& vehicle = found.Rows.front();
        // Only the first matching vehicle is used.
        record.SetFieldText("CAR_RECORD_ID", TRecordModel::ValueText(vehicle[0]));
        if (record.FieldText("COMPANY_ID").isEmpty()) {
            record.SetFieldText("COMPANY_ID", TRecordModel::ValueText(vehicle[1]));
            record.SetFieldText("COMPANY_NAME", TRecordModel::ValueText(vehicle[2]));
        }
        return true;
    };
    return column;
}

// 起始时间 / 结束时间 as typed on the screen (a time of day), or as the task
// list shows and exports them: the date and the time after it ("2026-04-01
// 08:30", the time may be missing). The date then fills the date field
// unless the file gives that too.
TImportColumn TaskMomentColumn(const QString& caption, const QString& dateField, const QString& timeField)
{
    // Fills lists the time field first and the date field second.
    TImportColumn column{.Caption = caption, .Fills = {timeField, dateField}};
    column.Apply = [dateField, timeField](TQXQuery& record, const QString& text, QString&) {
        const QString given = text.trimmed();
        // A dash or a slash marks a date. Anything else counts as a time of day, including a blank
        // cell, which clears the time.
        const bool withDate = given.contains('-') || given.contains('/');
        if (!withDate) {
            record.SetFieldText(timeField, given);
            return true;
        }
        // Worked: 2026-04-01 08:30 gives the date 2026-04-01 and the time 08:30; 2026-04-01 alone
        // gives an empty time.
        const QString date = given.section(' ', 0, 0);
        // The date is written only while the date field is blank, so a date already set is kept.
        if (record.FieldText(dateField).trimmed().isEmpty())
            record.SetFieldText(dateField, date);
        record.SetFieldText(timeField, given.section(' ', 1).trimmed());
        return true;
    };
    return column;
}

// A task or a repair is always of a vehicle.
bool HasVehicle(const TQXQuery& record, const TFieldsDataArray& rules, TImportRefusal& refusal)
{
    // Only a plate that PlateColumn found sets CAR_RECORD_ID, so a blank or unknown plate ends
    // here.
    if (!record.FieldText("CAR_RECORD_ID").isEmpty())
        return true;
    // The refusal names CAR_ID, the field the operator fills, with its caption.
    refusal = {"CAR_ID", CaptionOf(rules, "CAR_ID") + "必须有一个值"};
    return false;
}

// What tasks and repairs share: their screens' hooks keep the amounts paid
// and owed in step with their money items, and a repair's cost entry with
// the repair; a paid amount in the file becomes the new record's one item.
TImportKind TaskKind()
{
    // The empty query adds AND 1 = 0 to the task list head, so it has the list's columns and no
    // rows.
    TImportKind kind{.Name = "tasks",
                     .Title = TImportKinds::TitleOf("tasks"),
                     .ComposeName = Vehicles,
                     .ProgramName = "车辆工作任务管理",
                     .Table = TWorkRecords::Table,
                     .EmptySql = TWorkRecords::ListHead() + " AND 1 = 0",
                     .UpdateSql = TWorkRecords::UpdateSql(),
                     .FieldRules = TWorkRecords::FieldRules(),
                     .CheckRules = TWorkRecords::CheckRules(),
                     .InsertRules = TWorkRecords::InsertRules(SettingIsOn("任务编号"))};
    const TFieldsDataArray& rules = kind.FieldRules;
    kind.Columns << Typed(rules, {"WORK_ID", "WORK_START_DATE", "WORK_END_DATE"})
                 << TaskMomentColumn(CaptionOf(rules, "WORK_START_TIME"), "WORK_START_DATE", "WORK_START_TIME")
                 << TaskMomentColumn(CaptionOf(rules, "WORK_END_TIME"), "WORK_END_DATE", "WORK_END_TIME")
                 << PlateColumn(CaptionOf(rules, "CAR_ID"), CheckMessage(kind.CheckRules, "CAR_ID"))
                 << TreeColumn(CaptionOf(rules, "WORK_TYPE_NAME"), TTree::WorkTypes, "工作类别", "WORK_TYPE_ID",
                               "WORK_TYPE_NAME")
                 << Typed(rules, {"WORK_PLACE", "WORK_CONTENT", "WORK_COMPANY", "WORK_RELATION_MAN",
                                  "WORK_RELATION_PHONE", "WORK_NUMBER"})
                 << Amounts(rules, {"WORK_PRICE", "WORK_MONEY"})
                 << DepartmentColumn(CaptionOf(rules, "COMPANY_NAME")) << Typed(rules, {"NOTE"});
    // Gives the record the task screen's range rules, then installs its work-task hooks with a
    // null first argument.
    kind.Configure = [](TQXQuery& record) {
        record.SetRangeRules(TWorkRecords::RangeRules());
        TVehicleRecordHooks::WorkTasks(nullptr, record);
    };
    // As typing the price and count does on the screen.
    kind.BeforeSave = [rules](TQXQuery& record, TImportRefusal& refusal) {
        // A task without a known vehicle is refused before any money is worked out.
        if (!HasVehicle(record, rules, refusal))
            return false;
        // A blank money field is computed with TWorkAmounts::Money from the price and the count; a
        // money value given in the file is kept.
        if (record.FieldText("WORK_MONEY").trimmed().isEmpty())
            record.SetFieldText("WORK_MONEY",
                                TWorkAmounts::Money(record.FieldText("WORK_PRICE"), record.FieldText("WORK_NUMBER")));
        return true;
    };
    // The fields compared against existing tasks to spot a row already present; the task number
    // and the times are not among them.
    kind.SameRowColumns = {"WORK_START_DATE", "WORK_END_DATE", "CAR_RECORD_ID", "WORK_TYPE_ID", "WORK_PLACE",
                           "WORK_CONTENT", "WORK_COMPANY", "WORK_MONEY", "COMPANY_ID"};
    kind.SameRowMessage = "已有相同的工作任务,不再增加";
    // Adds payment handling for work tasks, dated by the start date.
    TImportPayment(TMoneyItemOwner::WorkTask(), "工作任务收款", "WORK_START_DATE").AddTo(kind);
    return kind;
}

TImportKind RepairKind()
{
    TImportKind kind{.Name = "repairs",
                     .Title = TImportKinds::TitleOf("repairs"),
                     .ComposeName = Vehicles,
                     .ProgramName = "车辆维修资料管理",
                     .Table = TRepairRecords::Table,
                     .EmptySql = TRepairRecords::ListHead() + " AND 1 = 0",
                     .UpdateSql = TRepairRecords::UpdateSql(),
                     .FieldRules = TRepairRecords::FieldRules(),
                     .CheckRules = TRepairRecords::CheckRules(),
                     .InsertRules = TRepairRecords::InsertRules(SettingIsOn(TRepairRecords::NumberSwitch))};
    const TFieldsDataArray& rules = kind.FieldRules;
    kind.Columns << Typed(rules, {"REPAIR_ID", "CAR_REPAIR_DATE"})
                 << PlateColumn(CaptionOf(rules, "CAR_ID"), CheckMessage(kind.CheckRules, "CAR_ID"))
                 << TreeColumn(CaptionOf(rules, "REPAIR_TYPE_NAME"), TTree::RepairTypes, "维修类别",
                               "REPAIR_TYPE_ID", "REPAIR_TYPE_NAME")
                 << Typed(rules, {"CAR_REPAIR_PLACE", "CAR_REPAIR_PART", "CAR_REPAIR_MAN", "CAR_REPAIR_HARDWARE"})
                 << Amounts(rules, {"CAR_HARDWARE_MONEY", "CAR_SERVER_MONEY", "CAR_REPAIR_MONEY"})
                 << DepartmentColumn(CaptionOf(rules, "COMPANY_NAME")) << Typed(rules, {"EMPLOYEE_NAME", "NOTE"});
    // Only the repair hooks are installed; no range rules are set for repairs.
    kind.Configure = [](TQXQuery& record) { TVehicleRecordHooks::Repairs(nullptr, record); };
    // As typing the two costs does on the screen.
    kind.BeforeSave = [rules](TQXQuery& record, TImportRefusal& refusal) {
        if (!HasVehicle(record, rules, refusal))
            return false;
        // A blank total is computed from the hardware and service costs; a total given in the file
        // is kept as typed.
        if (record.FieldText("CAR_REPAIR_MONEY").trimmed().isEmpty())
            record.SetFieldText("CAR_REPAIR_MONEY", TRepairRecords::TotalCost(record.FieldText("CAR_HARDWARE_MONEY"),
                                                                              record.FieldText("CAR_SERVER_MONEY")));
        return true;
    };
    // The repair number is left out, so rows are compared on date, vehicle, type, place, part,
    // total cost and department.
    kind.SameRowColumns = {"CAR_REPAIR_DATE", "CAR_RECORD_ID", "REPAIR_TYPE_ID", "CAR_REPAIR_PLACE",
                           "CAR_REPAIR_PART", "CAR_REPAIR_MONEY", "COMPANY_ID"};
    kind.SameRowMessage = "已有相同的维修记录,不再增加";
    // Payments for repairs are dated by the repair date.
    TImportPayment(TMoneyItemOwner::Repair(), "维修付款", "CAR_REPAIR_DATE").AddTo(kind);
    return kind;
}

TImportKind LedgerKind()
{
    TImportKind kind{.Name = "ledger",
                     .Title = TImportKinds::TitleOf("ledger"),
                     .ComposeName = Vehicles,
                     .ProgramName = "单位收支资料管理",
                     .Table = TMoneyRecords::Table,
                     .EmptySql = TMoneyRecords::ListHead() + " WHERE 1 = 0",
                     .UpdateSql = TMoneyRecords::UpdateSql(),
                     .FieldRules = TMoneyRecords::FieldRules(),
                     .CheckRules = TMoneyRecords::CheckRules(true),
                     .InsertRules = TMoneyRecords::InsertRules("M")};
    const TFieldsDataArray& rules = kind.FieldRules;
    // MONEY_TYPE can come from its captioned column or from 收支类别; both write the same field.
    kind.Columns << Typed(rules, {"MONEY_DATE", "MONEY_TYPE"})
                 << PlateColumn(CaptionOf(rules, "CAR_ID"), CheckMessage(kind.CheckRules, "CAR_ID"))
                 // The ledger's list exports the direction as 收支类别.
                 << TImportColumn{.Caption = "收支类别", .Field = "MONEY_TYPE"}
                 << TreeColumn(CaptionOf(rules, "MONEY_TYPE_NAME"), TTree::MoneyTypes, "帐款类别", "MONEY_TYPE_ID",
                               "MONEY_TYPE_NAME")
                 << Typed(rules, {"MONEY_NAME", "MONEY_ID"})
                 << Amounts(rules, {"MONEY_INTO_NUMBER", "MONEY_OUT_NUMBER", "MONEY_NUMBER"})
                 << DepartmentColumn(CaptionOf(rules, "COMPANY_NAME"))
                 << Typed(rules, {"EMPLOYEE_NAME", "NOTE"});
    // Installs a BeforePost on the record it is given; the lambda holds that record by reference,
    // so it acts on that record only.
    kind.Configure = [](TQXQuery& record) {
        // As on the screen: no plate, no vehicle.
        record.BeforePost = [&record] {
            // A blank plate clears CAR_RECORD_ID, so no vehicle stays linked.
            if (record.FieldText("CAR_ID").trimmed().isEmpty())
                record.SetFieldText("CAR_RECORD_ID", QString());
        };
    };
    kind.BeforeSave = [](TQXQuery& record, TImportRefusal& refusal) {
        const QString direction = record.FieldText("MONEY_TYPE").trimmed();
        // After trimming, the direction must equal one of the two texts exactly.
        if (direction != TMoneyRecords::Income && direction != TMoneyRecords::Expense) {
            refusal = {"MONEY_TYPE", "类别只能是" + TMoneyRecords::Income + "或" + TMoneyRecords::Expense};
            return false;
        }
        // One amount, in the column of the entry's direction.
        const QString own = record.FieldText(direction == TMoneyRecords::Expense ? "MONEY_OUT_NUMBER"
                                                                                  : "MONEY_INTO_NUMBER");
        // MONEY_NUMBER wins when given. Otherwise the direction's own column is used: an expense
        // with 120.00 in MONEY_OUT_NUMBER and a blank MONEY_NUMBER takes 120.00.
        const QString given = record.FieldText("MONEY_NUMBER");
        const QString amount = given.trimmed().isEmpty() ? own : given;
        // A missing amount, as TMoneyRecords judges it, is refused at MONEY_NUMBER.
        if (TMoneyRecords::AmountMissing(amount)) {
            refusal = {"MONEY_NUMBER", TMoneyRecords::MissingAmountMessage};
            return false;
        }
        // The screen asks before it keeps a negative amount; a file cannot be asked.
        if (MoneyToNumber(amount) < 0) {
            // The refusal repeats the screen's question and adds that this entry must be made on
            // the ledger screen.
            refusal = {"MONEY_NUMBER", TMoneyRecords::NegativeAmountQuestion(MoneyToNumber(amount))
                                           + "?导入时不能回答这个问题,请在单位收支资料管理里录入这笔帐款"};
            return false;
        }
        // Stores the one chosen amount on the record.
        TMoneyRecords::WriteAmount(record, amount);
        return true;
    };
    // The fields compared to spot an entry already present, the note included.
    kind.SameRowColumns = {"MONEY_DATE", "MONEY_TYPE", "MONEY_TYPE_ID", "MONEY_NAME", "MONEY_ID",
                           "MONEY_INTO_NUMBER", "MONEY_OUT_NUMBER", "COMPANY_ID", "CAR_RECORD_ID", "EMPLOYEE_NAME",
                           "NOTE"};
    kind.SameRowMessage = "已有相同的收支记录,不再增加";
    return kind;
}

} // namespace

const QStringList& TImportKinds::Names()
{
    // Built once, on first use, from KindNames in the same order.
    static const QStringList names = [] {
        QStringList list;
        for (const TKindName& kind : KindNames())
            list << kind.Name;
        return list;
    }();
    return names;
}

QString TImportKinds::TitleOf(const QString& name)
{
    for (const TKindName& kind : KindNames())
        if (kind.Name == name)
            return kind.Title;
    // An unknown name gets an empty title.
    return {};
}

// Each call builds the kind anew, reading its rules and settings again. A name without a case
// gives nullopt, which RunImport reports as no kind chosen.
std::optional<TImportKind> TImportKinds::ByName(const QString& name)
{
    if (name == "vehicles")
        return VehicleKind();
    if (name == "employees")
        return EmployeeKind();
    if (name == "departments")
        return DepartmentKind();
    if (name == "car-types")
        return TreeKind(name, TCategoryTree::CarTypes());
    if (name == "work-types")
        return TreeKind(name, TCategoryTree::WorkTypes());
    if (name == "repair-types")
        return TreeKind(name, TCategoryTree::RepairTypes());
    if (name == "money-types")
        return TreeKind(name, TCategoryTree::MoneyTypes());
    if (name == "money-names")
        return MoneyNameKind();
    if (name == "tasks")
        return TaskKind();
    if (name == "repairs")
        return RepairKind();
    if (name == "ledger")
        return LedgerKind();
    return std::nullopt;
}
