/*
 * Describes the work-task table to the generic query machinery, as the repair records do: the list
 * SELECT, field rules, update columns, save checks, time-range check and insert defaults. Start
 * and end are stored as separate date and time columns. The list also shows each pair joined into
 * one text, and DateTime rebuilds that text the same way when a task is saved, so both must keep
 * one format. The joined texts are list-only and are not among the update columns.
 */
#include "WorkRecords.h"

#include "Session.h"
#include "StampFields.h"
#include "VehicleRecordRules.h"

namespace {

using Rules = TVehicleRecordRules;

// A time of the day typed beside its date, checked on save.
TFieldsData TimeOfDay(const QString& column, const QString& caption)
{
    // Built on Hidden, then given data type T so the value is taken as a time.
    TFieldsData rule = Rules::Hidden(column, caption, false);
    rule.DataType = "T";
    return rule;
}

} // namespace

QString TWorkRecords::ListHead()
{
    // IFNULL turns a missing date or time into an empty text, so the joined column is never NULL;
    // a task with neither end date nor end time shows a single space.
    return "SELECT A.STATUS,A.WORK_ID,"
           "IFNULL(A.WORK_START_DATE,'') || ' ' || IFNULL(A.WORK_START_TIME,'') AS WORK_SDATE_TIME,"
           "IFNULL(A.WORK_END_DATE,'') || ' ' || IFNULL(A.WORK_END_TIME,'') AS WORK_EDATE_TIME,B.CAR_ID,"
           "(SELECT T.WORK_TYPE_NAME FROM QX_WORK_TYPE_TABLE T WHERE T.WORK_TYPE_ID = A.WORK_TYPE_ID) "
           "AS WORK_TYPE_NAME,A.WORK_PRICE,A.WORK_NUMBER,A.WORK_MONEY,A.WORK_PAY_MONEY,A.WORK_OWE_MONEY,"
           "A.WORK_PLACE,A.WORK_CONTENT,A.WORK_COMPANY,A.WORK_RELATION_MAN,A.WORK_RELATION_PHONE,"
           "(SELECT C.COMPANY_NAME FROM SYS_COMPANY_TABLE C WHERE C.COMPANY_ID = A.COMPANY_ID) AS COMPANY_NAME,"
           "A.NOTE,A.VERIFY_NAME,A.VERIFY_DATE,A.EDIT_NAME,A.EDIT_DATE,A.CREATE_NAME,A.CREATE_DATE,"
           "A.WORK_START_DATE,A.WORK_END_DATE,A.WORK_START_TIME,A.WORK_END_TIME,A.CAR_RECORD_ID,A.CAR_WORK_ID,"
           "A.COMPANY_ID,A.WORK_TYPE_ID FROM QX_CAR_WORK_TABLE A,QX_CAR_TABLE B "
           "WHERE A.CAR_RECORD_ID = B.CAR_RECORD_ID";
}

TFieldsDataArray TWorkRecords::FieldRules()
{
    // The date columns themselves are hidden, and the list shows the joined date-and-time texts
    // instead. Only the start date is required.
    TFieldsData startDate = Rules::Date("WORK_START_DATE", "起始日期", "D");
    startDate.Required = true;
    startDate.Shown = false;
    TFieldsData endDate = Rules::Date("WORK_END_DATE", "结束日期", "D");
    endDate.Shown = false;
    // STATUS offers Completed and Open as values. WORK_TYPE_NAME is required, unlike the repair
    // type, and WORK_NUMBER is summed without ledger cells.
    TFieldsDataArray rules{
        {.FieldName = "STATUS", .Caption = "状态", .Footer = "合计", .DataType = "C",
         .Values = Completed + ";" + Open, .Alias = "A", .FindKind = "B", .Required = true},
        {.FieldName = "WORK_ID", .Caption = "工作编号", .Footer = "@Count", .DataType = "C", .Alias = "A",
         .FindKind = "T", .Required = true},
        startDate,
        endDate,
        Rules::Text("CAR_ID", "车辆牌号", "B", "T"),
        {.FieldName = "CAR_DRIVER_EMPLOYEE", .Caption = "驾驶员", .DataType = "C", .Alias = "B", .FindKind = "T",
         .Shown = false},
        {.FieldName = "CAR_TYPE_NAME", .Caption = "车辆类别", .DataType = "C", .Values = "CAR_TYPE_ID",
         .Alias = "B", .FindKind = "ES", .Shown = false},
        {.FieldName = "WORK_TYPE_NAME", .Caption = "工作类别", .DataType = "C", .Alias = "A", .FindKind = "BS",
         .Required = true},
        Rules::Text("WORK_PLACE", "工作地点", "A", "DT"),
        Rules::Text("WORK_CONTENT", "工作任务", "A", "T"),
        Rules::Text("WORK_COMPANY", "工作单位", "A", "DT"),
        Rules::Text("WORK_RELATION_MAN", "联系人员", "A", "T"),
        Rules::Text("WORK_RELATION_PHONE", "联系电话", "A", "T"),
        {.FieldName = "WORK_PRICE", .Caption = "收费单价", .DataType = "N", .Alias = "A", .FindKind = "T"},
        {.FieldName = "WORK_NUMBER", .Caption = "工作次数", .Footer = "@Sum", .DataType = "N", .Alias = "A",
         .FindKind = "T"},
        Rules::Amount("WORK_MONEY", "收费金额"),
        Rules::Amount("WORK_PAY_MONEY", "已收金额"),
        Rules::Amount("WORK_OWE_MONEY", "未收金额"),
        Rules::Text("COMPANY_NAME", "部门名称", "A", "BS"),
        Rules::Text("NOTE", "备注", "A", "T")};
    // The verify date is found with kind D here, where repairs pass DT.
    rules << Rules::Stamps("D");
    // The joined texts have no alias or find kind. The time columns are hidden and not required,
    // and WORK_TYPE_ID is the one id not marked required.
    rules << Rules::Hidden("CAR_RECORD_ID", "CAR_RECORD_ID", true) << Rules::Hidden("CAR_WORK_ID", "纪录编号", true)
          << Rules::Hidden("COMPANY_ID", "COMPANY_ID", true)
          << TFieldsData{.FieldName = "WORK_SDATE_TIME", .Caption = "起始时间", .DataType = "C"}
          << TFieldsData{.FieldName = "WORK_EDATE_TIME", .Caption = "结束时间", .DataType = "C"}
          << TimeOfDay("WORK_START_TIME", "起始时间") << TimeOfDay("WORK_END_TIME", "结束时间")
          << Rules::Hidden("WORK_TYPE_ID", "WORK_TYPE_ID", false);
    return rules;
}

TUpdateSql TWorkRecords::UpdateSql()
{
    // WORK_SDATE_TIME and WORK_EDATE_TIME are left out: the SELECT computes them and does not
    // store them.
    const QStringList columns{"CAR_WORK_ID", "WORK_TYPE_ID", "CAR_RECORD_ID", "WORK_ID", "COMPANY_ID",
                              "WORK_START_DATE", "WORK_START_TIME", "WORK_END_DATE", "WORK_END_TIME",
                              "WORK_PLACE", "WORK_CONTENT", "WORK_COMPANY", "WORK_RELATION_MAN",
                              "WORK_RELATION_PHONE", "WORK_PRICE", "WORK_NUMBER", "WORK_MONEY", "WORK_PAY_MONEY",
                              "WORK_OWE_MONEY", "NOTE", "STATUS", "VERIFY_NAME", "VERIFY_DATE", "EDIT_NAME",
                              "EDIT_DATE", "CREATE_NAME", "CREATE_DATE"};
    // CAR_WORK_ID is the key by which the update finds the row.
    return TUpdateSql::ForTable(Table, columns, {"CAR_WORK_ID"});
}

TCheckDataArray TWorkRecords::CheckRules()
{
    // The record id and the task number must each be new in this table, and the plate must name a
    // vehicle.
    return Rules::SaveChecks(Table, "CAR_WORK_ID", "WORK_ID", "已有此工作任务编号,任务编号重复");
}

TRangeDataArray TWorkRecords::RangeRules()
{
    // There is one range: the end date and time against the start date and time, with the message
    // shown when the end comes first.
    return {{.StartDate = "WORK_START_DATE",
             .StartTime = "WORK_START_TIME",
             .EndDate = "WORK_END_DATE",
             .EndTime = "WORK_END_TIME",
             .Message = "结束时间不能早于起始时间"}};
}

TInsertDataArray TWorkRecords::InsertRules(bool automaticNumbers)
{
    TInsertDataArray rules;
    TStampFields::AddInsertRules(rules);
    // New tasks start on the work date with the open status, and their record ids are 12 wide with
    // prefix C, where repairs use B.
    rules << TInsertData{.FieldName = "WORK_START_DATE", .Caption = "起始日期", .Value = WorkDate, .Kind = "A"}
          << TInsertData{.FieldName = "STATUS", .Caption = "状态", .Value = Open, .Kind = "A"}
          << TInsertData{.FieldName = "CAR_WORK_ID", .Caption = "纪录编号", .Width = 12, .Kind = "T", .Prefix = "C"};
    // Without automatic numbers, WORK_ID gets no default and is typed by hand; its required rule
    // and uniqueness check still apply.
    if (automaticNumbers)
        rules << TInsertData{.FieldName = "WORK_ID", .Caption = "工作编号", .Width = 10, .Kind = "Y"};
    return rules;
}

QString TWorkRecords::DateTime(const QString& date, const QString& time)
{
    // This must match the list's join of date, one space and time: a date with an empty time still
    // ends in the space, as the SELECT's IFNULL gives.
    return date + " " + time;
}
