/*
 * Describes the repair table to the generic query machinery. ListHead gives the SELECT that joins
 * each repair to its vehicle row and looks up the type and department names. FieldRules describes
 * every column of that list, UpdateSql names the stored columns written back, and CheckRules and
 * InsertRules give the save checks and the defaults of a new row. The list, the field rules and
 * the update columns must stay in step: each written column appears in the SELECT, while the
 * looked-up names are listed but never written. TotalCost adds the two cost texts for 合计费用.
 */
#include "RepairRecords.h"

#include "MoneyRoutines.h"
#include "Session.h"
#include "StampFields.h"
#include "VehicleRecordRules.h"

namespace {

using Rules = TVehicleRecordRules;

} // namespace

QString TRepairRecords::ListHead()
{
    // The aliases A and B are the ones the field rules' Alias values name. The join through
    // CAR_RECORD_ID leaves out any repair whose vehicle row is missing. The two scalar subselects
    // give NULL when no type or department matches; they do not drop the row.
    return "SELECT A.STATUS,A.REPAIR_ID,A.CAR_REPAIR_DATE,B.CAR_ID,"
           "(SELECT T.REPAIR_TYPE_NAME FROM QX_REPAIR_TYPE_TABLE T WHERE T.REPAIR_TYPE_ID = A.REPAIR_TYPE_ID) "
           "AS REPAIR_TYPE_NAME,A.CAR_REPAIR_PLACE,A.CAR_REPAIR_PART,A.CAR_REPAIR_MAN,A.CAR_REPAIR_HARDWARE,"
           "A.CAR_HARDWARE_MONEY,A.CAR_SERVER_MONEY,A.CAR_REPAIR_MONEY,A.CAR_REPAIR_PAY_MONEY,"
           "A.CAR_REPAIR_OWE_MONEY,"
           "(SELECT C.COMPANY_NAME FROM SYS_COMPANY_TABLE C WHERE C.COMPANY_ID = A.COMPANY_ID) AS COMPANY_NAME,"
           "A.EMPLOYEE_NAME,A.NOTE,A.VERIFY_NAME,A.VERIFY_DATE,A.EDIT_NAME,A.EDIT_DATE,A.CREATE_NAME,"
           "A.CREATE_DATE,A.CAR_RECORD_ID,A.CAR_REPAIR_ID,A.COMPANY_ID,A.REPAIR_TYPE_ID "
           "FROM QX_CAR_REPAIR_TABLE A,QX_CAR_TABLE B WHERE A.CAR_RECORD_ID = B.CAR_RECORD_ID";
}

TFieldsDataArray TRepairRecords::FieldRules()
{
    // Date and part come from the shared builders, which leave Required at its default, so they
    // are marked required afterwards.
    TFieldsData date = Rules::Date("CAR_REPAIR_DATE", "维修日期", "D");
    date.Required = true;
    TFieldsData part = Rules::Text("CAR_REPAIR_PART", "维修部位", "A", "DT");
    part.Required = true;
    // The two balances are plain amounts without footer sums.
    const TFieldsData paid{.FieldName = "CAR_REPAIR_PAY_MONEY", .Caption = "已付金额", .DataType = "N",
                           .Alias = "A", .FindKind = "T"};
    const TFieldsData owed{.FieldName = "CAR_REPAIR_OWE_MONEY", .Caption = "未付金额", .DataType = "N",
                           .Alias = "A", .FindKind = "T"};
    // The order here is the column order of the list. STATUS carries the 合计 footer label, and its
    // Values are the two states; REPAIR_ID counts the rows. CAR_DRIVER_EMPLOYEE and CAR_TYPE_NAME
    // are not selected by ListHead: they are unshown rules on alias B that still carry a find
    // kind.
    TFieldsDataArray rules{
        {.FieldName = "STATUS", .Caption = "状态", .Footer = "合计", .DataType = "C",
         .Values = Approved + ";" + Open, .Alias = "A", .FindKind = "B", .Required = true},
        {.FieldName = "REPAIR_ID", .Caption = "维修编号", .Footer = "@Count", .DataType = "C", .Alias = "A",
         .FindKind = "T", .Required = true},
        date,
        Rules::Text("CAR_ID", "车辆牌号", "B", "T"),
        {.FieldName = "CAR_DRIVER_EMPLOYEE", .Caption = "驾驶员", .DataType = "C", .Alias = "B", .FindKind = "T",
         .Shown = false},
        {.FieldName = "CAR_TYPE_NAME", .Caption = "车辆类别", .DataType = "C", .Values = "CAR_TYPE_ID",
         .Alias = "B", .FindKind = "ES", .Shown = false},
        Rules::Text("REPAIR_TYPE_NAME", "维修类别", "A", "BS"),
        Rules::Text("CAR_REPAIR_PLACE", "维修地点", "A", "DT"),
        part,
        Rules::Text("CAR_REPAIR_MAN", "维修人员", "A", "T"),
        Rules::Text("CAR_REPAIR_HARDWARE", "维修材料", "A", "T"),
        Rules::Amount("CAR_HARDWARE_MONEY", "材料费用"),
        Rules::Amount("CAR_SERVER_MONEY", "人工费用"),
        Rules::Amount("CAR_REPAIR_MONEY", "合计费用"),
        paid,
        owed,
        Rules::Text("COMPANY_NAME", "部门名称", "A", "BS"),
        Rules::Text("EMPLOYEE_NAME", "经办人员", "A", "DT"),
        Rules::Text("NOTE", "备注", "A", "T")};
    // The verify date is found with kind DT here, where work tasks pass D.
    rules << Rules::Stamps("DT");
    // The ids go last and are hidden. REPAIR_TYPE_ID is the one id not marked required.
    rules << Rules::Hidden("CAR_RECORD_ID", "CAR_RECORD_ID", true)
          << Rules::Hidden("CAR_REPAIR_ID", "纪录编号", true) << Rules::Hidden("COMPANY_ID", "COMPANY_ID", true)
          << Rules::Hidden("REPAIR_TYPE_ID", "REPAIR_TYPE_ID", false);
    return rules;
}

TUpdateSql TRepairRecords::UpdateSql()
{
    // Only columns of this table are listed. The plate from QX_CAR_TABLE and the subselected names
    // are left out because they are not stored here.
    const QStringList columns{"CAR_REPAIR_ID",     "REPAIR_TYPE_ID",       "CAR_RECORD_ID",
                              "REPAIR_ID",         "COMPANY_ID",           "CAR_REPAIR_DATE",
                              "CAR_REPAIR_PLACE",  "CAR_REPAIR_PART",      "CAR_REPAIR_MAN",
                              "CAR_REPAIR_HARDWARE", "CAR_HARDWARE_MONEY", "CAR_SERVER_MONEY",
                              "CAR_REPAIR_MONEY",  "CAR_REPAIR_PAY_MONEY", "CAR_REPAIR_OWE_MONEY",
                              "EMPLOYEE_NAME",     "STATUS",               "NOTE",
                              "VERIFY_NAME",       "VERIFY_DATE",          "EDIT_NAME",
                              "EDIT_DATE",         "CREATE_NAME",          "CREATE_DATE"};
    // CAR_REPAIR_ID is the key by which the update finds the row.
    return TUpdateSql::ForTable(Table, columns, {"CAR_REPAIR_ID"});
}

TCheckDataArray TRepairRecords::CheckRules()
{
    // The record id and the repair number must each be new in this table, and the plate must name
    // a vehicle.
    return Rules::SaveChecks(Table, "CAR_REPAIR_ID", "REPAIR_ID", "已有此维修编号,维修编号重复");
}

TInsertDataArray TRepairRecords::InsertRules(bool automaticNumbers)
{
    TInsertDataArray rules;
    // The stamp defaults go in first, then the repair's own: the work date, the open status and a
    // record id of width 12 with prefix B.
    TStampFields::AddInsertRules(rules);
    rules << TInsertData{.FieldName = "CAR_REPAIR_DATE", .Caption = "维修日期", .Value = WorkDate, .Kind = "A"}
          << TInsertData{.FieldName = "STATUS", .Caption = "状态", .Value = Open, .Kind = "A"}
          << TInsertData{.FieldName = "CAR_REPAIR_ID", .Caption = "纪录编号", .Width = 12, .Kind = "T",
                         .Prefix = "B"};
    // Without automatic numbers, REPAIR_ID gets no default and is typed by hand; its required rule
    // and uniqueness check still apply.
    if (automaticNumbers)
        rules << TInsertData{.FieldName = "REPAIR_ID", .Caption = "维修编号", .Width = 10, .Kind = "Y"};
    return rules;
}

QString TRepairRecords::TotalCost(const QString& hardware, const QString& labour)
{
    // Example: "120.5" and "30" give 150.5, turned into text at two decimals; an empty labour text
    // adds 0.
    return RoundToText(2, QString(), MoneyToNumber(hardware) + MoneyToNumber(labour));
}
