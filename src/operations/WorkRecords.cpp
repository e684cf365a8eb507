#include "WorkRecords.h"

#include "Session.h"
#include "StampFields.h"

namespace {

TFieldsData Amount(const QString& column, const QString& caption)
{
    return {.FieldName = column, .Caption = caption, .Width = 16, .Ledger = true, .LedgerDigits = 9,
            .Footer = "@Sum", .DataType = "N", .Alias = "A", .FindKind = "T"};
}

TCheckData Rule(const QString& column, const QString& selectSql, const QString& message)
{
    TCheckData check;
    check.Fields = {{.FieldName = column, .Column = column, .DataType = "C"}};
    check.Message = message;
    check.TriggerField = column;
    check.SelectSql = selectSql;
    return check;
}

} // namespace

QString TWorkRecords::ListHead()
{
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
    const auto text = [](const QString& column, const QString& caption, const QString& alias,
                         const QString& findKind) {
        return TFieldsData{.FieldName = column, .Caption = caption, .DataType = "C", .Alias = alias,
                           .FindKind = findKind};
    };
    const auto hidden = [](const QString& column, const QString& caption, bool required) {
        return TFieldsData{.FieldName = column, .Caption = caption, .DataType = "C", .Required = required,
                           .Shown = false};
    };
    TFieldsDataArray rules{
        {.FieldName = "STATUS", .Caption = "状态", .Footer = "合计", .DataType = "C",
         .Values = Completed + ";" + Open, .Alias = "A", .FindKind = "B", .Required = true},
        {.FieldName = "WORK_ID", .Caption = "工作编号", .Footer = "@Count", .DataType = "C", .Alias = "A",
         .FindKind = "T", .Required = true},
        {.FieldName = "WORK_START_DATE", .Caption = "起始日期", .DataType = "D", .Alias = "A", .FindKind = "D",
         .Required = true, .Shown = false},
        {.FieldName = "WORK_END_DATE", .Caption = "结束日期", .DataType = "D", .Alias = "A", .FindKind = "D",
         .Shown = false},
        text("CAR_ID", "车辆牌号", "B", "T"),
        {.FieldName = "CAR_DRIVER_EMPLOYEE", .Caption = "驾驶员", .DataType = "C", .Alias = "B", .FindKind = "T",
         .Shown = false},
        {.FieldName = "CAR_TYPE_NAME", .Caption = "车辆类别", .DataType = "C", .Values = "CAR_TYPE_ID",
         .Alias = "B", .FindKind = "ES", .Shown = false},
        {.FieldName = "WORK_TYPE_NAME", .Caption = "工作类别", .DataType = "C", .Alias = "A", .FindKind = "BS",
         .Required = true},
        text("WORK_PLACE", "工作地点", "A", "DT"),
        text("WORK_CONTENT", "工作任务", "A", "T"),
        text("WORK_COMPANY", "工作单位", "A", "DT"),
        text("WORK_RELATION_MAN", "联系人员", "A", "T"),
        text("WORK_RELATION_PHONE", "联系电话", "A", "T"),
        {.FieldName = "WORK_PRICE", .Caption = "收费单价", .DataType = "N", .Alias = "A", .FindKind = "T"},
        {.FieldName = "WORK_NUMBER", .Caption = "工作次数", .Footer = "@Sum", .DataType = "N", .Alias = "A",
         .FindKind = "T"},
        Amount("WORK_MONEY", "收费金额"),
        Amount("WORK_PAY_MONEY", "已收金额"),
        Amount("WORK_OWE_MONEY", "未收金额"),
        text("COMPANY_NAME", "部门名称", "A", "BS"),
        text("NOTE", "备注", "A", "T"),
        text("VERIFY_NAME", "审核人员", "A", "T"),
        {.FieldName = "VERIFY_DATE", .Caption = "审核日期", .DataType = "D", .Alias = "A", .FindKind = "D"}};
    rules << text("EDIT_NAME", "修改人员", "A", "T")
          << TFieldsData{.FieldName = "EDIT_DATE", .Caption = "修改日期", .DataType = "D", .Alias = "A", .FindKind = "D"}
          << text("CREATE_NAME", "建档人员", "A", "T")
          << TFieldsData{.FieldName = "CREATE_DATE", .Caption = "建档日期", .DataType = "D", .Alias = "A",
                         .FindKind = "D"};
    rules << hidden("CAR_RECORD_ID", "CAR_RECORD_ID", true) << hidden("CAR_WORK_ID", "纪录编号", true)
          << hidden("COMPANY_ID", "COMPANY_ID", true)
          << TFieldsData{.FieldName = "WORK_SDATE_TIME", .Caption = "起始时间", .DataType = "C"}
          << TFieldsData{.FieldName = "WORK_EDATE_TIME", .Caption = "结束时间", .DataType = "C"}
          << hidden("WORK_START_TIME", "起始时间", false) << hidden("WORK_END_TIME", "结束时间", false)
          << hidden("WORK_TYPE_ID", "WORK_TYPE_ID", false);
    return rules;
}

TUpdateSql TWorkRecords::UpdateSql()
{
    const QStringList columns{"CAR_WORK_ID", "WORK_TYPE_ID", "CAR_RECORD_ID", "WORK_ID", "COMPANY_ID",
                              "WORK_START_DATE", "WORK_START_TIME", "WORK_END_DATE", "WORK_END_TIME",
                              "WORK_PLACE", "WORK_CONTENT", "WORK_COMPANY", "WORK_RELATION_MAN",
                              "WORK_RELATION_PHONE", "WORK_PRICE", "WORK_NUMBER", "WORK_MONEY", "WORK_PAY_MONEY",
                              "WORK_OWE_MONEY", "NOTE", "STATUS", "VERIFY_NAME", "VERIFY_DATE", "EDIT_NAME",
                              "EDIT_DATE", "CREATE_NAME", "CREATE_DATE"};
    return TUpdateSql::ForTable(Table, columns, {"CAR_WORK_ID"});
}

TCheckDataArray TWorkRecords::CheckRules()
{
    const QString ownRows = "SELECT CAR_WORK_ID FROM QX_CAR_WORK_TABLE WHERE ";
    TCheckData recordId = Rule("CAR_WORK_ID", ownRows, "纪录编号重复");
    recordId.MustNotExist = true;
    TCheckData plate = Rule("CAR_ID", "SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE ",
                            "错误的车牌号码,车辆数据库里没有该牌号的车辆");
    plate.CopyFields = "CAR_RECORD_ID";
    plate.SkipEmpty = true;
    TCheckData number = Rule("WORK_ID", ownRows, "已有此工作任务编号,任务编号重复");
    number.MustNotExist = true;
    return {recordId, plate, number};
}

TInsertDataArray TWorkRecords::InsertRules(bool automaticNumbers)
{
    TInsertDataArray rules;
    TStampFields::AddInsertRules(rules);
    rules << TInsertData{.FieldName = "WORK_START_DATE", .Caption = "起始日期", .Value = WorkDate, .Kind = "A"}
          << TInsertData{.FieldName = "STATUS", .Caption = "状态", .Value = Open, .Kind = "A"}
          << TInsertData{.FieldName = "CAR_WORK_ID", .Caption = "纪录编号", .Width = 12, .Kind = "T", .Prefix = "C"};
    if (automaticNumbers)
        rules << TInsertData{.FieldName = "WORK_ID", .Caption = "工作编号", .Width = 10, .Kind = "Y"};
    return rules;
}

QString TWorkRecords::DateTime(const QString& date, const QString& time)
{
    return date + " " + time;
}
