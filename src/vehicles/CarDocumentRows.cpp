/*
 * Gathers the rules for vehicle document rows: the list statement with its parameters, field and
 * find rules, the update statement keyed by FILE_RECORD_ID, the uniqueness check and the insert
 * defaults. Each of these includes the stamp columns supplied by TStampFields.
 */
#include "CarDocumentRows.h"

#include "FindCondition.h"
#include "QXQuery.h"
#include "Session.h"
#include "StampFields.h"

QString TCarDocumentRows::ListStatement(const QString& vehicleId, const TFindCondition& find, TParams& params)
{
    // The find's params replace the whole set, and then CAR_RECORD_ID is added over any parameter
    // of the same name.
    params = find.Params;
    params.insert("CAR_RECORD_ID", vehicleId);
    // For example, a find with Sql "NOTE LIKE :P" gives "... WHERE CAR_RECORD_ID = :CAR_RECORD_ID
    // AND NOTE LIKE :P ORDER BY SAVE_DATE,FILE_TITLE_NAME".
    return "SELECT  *  FROM  QX_CAR_FILE_TABLE WHERE CAR_RECORD_ID  = :CAR_RECORD_ID"
           + (find.IsEmpty() ? QString() : " AND " + find.Sql) + " ORDER BY SAVE_DATE,FILE_TITLE_NAME";
}

TFieldsDataArray TCarDocumentRows::FieldRules()
{
    TFieldsDataArray rules{
        {.FieldName = "FILE_RECORD_ID", .Caption = "纪录编号", .DataType = "C", .Required = true, .Shown = false},
        {.FieldName = "CAR_RECORD_ID", .Caption = "CAR_RECORD_ID", .DataType = "C", .Required = true,
         .Shown = false},
        {.FieldName = "FILE_TITLE_NAME", .Caption = "文档题目", .DataType = "C", .FindKind = "T", .Required = true},
        {.FieldName = "FILE_SAVE_NAME", .Caption = "文档名称", .DataType = "C", .FindKind = "T"},
        {.FieldName = "SAVE_DATE", .Caption = "保存日期", .DataType = "D", .FindKind = "D"},
        {.FieldName = "NOTE", .Caption = "备注", .DataType = "C", .FindKind = "T"}};
    TStampFields::AddFieldRules(rules);
    // Stamp columns become findable, date columns by date and all others as text.
    for (TFieldsData& rule : rules) {
        if (TStampFields::Columns().contains(rule.FieldName))
            rule.FindKind = rule.DataType == "D" ? "D" : "T";
    }
    return rules;
}

TUpdateSql TCarDocumentRows::UpdateSql()
{
    // FILE_RECORD_ID is the key by which the update statement identifies rows.
    return TUpdateSql::ForTable(Table,
                                QStringList{"FILE_RECORD_ID", "CAR_RECORD_ID", "FILE_TITLE_NAME", "FILE_SAVE_NAME",
                                            "SAVE_DATE", "NOTE"}
                                    + TStampFields::Columns(),
                                {"FILE_RECORD_ID"});
}

TCheckDataArray TCarDocumentRows::CheckRules()
{
    TCheckData unique;
    unique.Fields = {{.FieldName = "FILE_RECORD_ID", .Column = "FILE_RECORD_ID", .DataType = "C"}};
    unique.Message = "纪录编号重复";
    unique.TriggerField = "FILE_RECORD_ID";
    unique.SelectSql = "SELECT FILE_RECORD_ID FROM QX_CAR_FILE_TABLE  WHERE ";
    // An id that already exists in QX_CAR_FILE_TABLE is refused with the message 纪录编号重复.
    unique.MustNotExist = true;
    return {unique};
}

TInsertDataArray TCarDocumentRows::InsertRules(TQXQuery& vehicles)
{
    // CAR_RECORD_ID is tied to the vehicle query's CAR_RECORD_ID column, so a new document belongs
    // to the current vehicle.
    TInsertDataArray rules{{.FieldName = "CAR_RECORD_ID", .Caption = "CAR_RECORD_ID", .Value = "CAR_RECORD_ID",
                            .DataSet = &vehicles, .Kind = "B"}};
    TStampFields::AddInsertRules(rules);
    // The stamp rules come before the record id and SAVE_DATE, which defaults to WorkDate.
    rules << TInsertData{.FieldName = "FILE_RECORD_ID", .Caption = "纪录编号", .Width = 12, .Kind = "T",
                         .Prefix = "B"}
          << TInsertData{.FieldName = "SAVE_DATE", .Caption = "保存日期", .Value = WorkDate, .Kind = "A"};
    return rules;
}
