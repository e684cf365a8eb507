/*
 * Holds the rules a reminder data set is configured with: field rules, the update statement keyed
 * on id and vehicle, a uniqueness check on the reminder id, and insert rules that fill the
 * vehicle, id, stamps and status. It also has the actions screens share: changing the status
 * through a dialog, colouring valid rows in a grid, and building a print preview that can also
 * export.
 */
#include "AwakeRecords.h"

#include "PrevForm.h"
#include "QXQuery.h"
#include "RecordGrid.h"
#include "Report.h"
#include "Session.h"
#include "SetStatusForm.h"
#include "QXComboBox.h"
#include "StampFields.h"

#include <QStyleOptionViewItem>

TFieldsDataArray TAwakeRecords::FieldRules()
{
    // STATUS accepts only the Valid and Cancelled values; id, date, content and person are
    // required.
    TFieldsDataArray rules{
        {.FieldName = "STATUS", .Caption = "状态", .DataType = "C", .Values = Valid + ";" + Cancelled, .FindKind = "B"},
        {.FieldName = "AWAKE_ID", .Caption = "提醒编号", .DataType = "C", .FindKind = "T", .Required = true},
        {.FieldName = "AWAKE_DATE", .Caption = "提醒日期", .DataType = "D", .FindKind = "D", .Required = true},
        {.FieldName = "AWAKE_NAME", .Caption = "提醒内容", .DataType = "C", .FindKind = "DT", .Required = true},
        {.FieldName = "AWAKE_RESULT", .Caption = "处理结果", .DataType = "C", .FindKind = "DT"},
        {.FieldName = "AWAKE_EMPLOYEE_NAME", .Caption = "提醒人员", .DataType = "C", .FindKind = "DT", .Required = true},
        {.FieldName = "NOTE", .Caption = "备注", .DataType = "C", .FindKind = "T"},
        {.FieldName = "VERIFY_NAME", .Caption = "审核人员", .DataType = "C", .FindKind = "T"},
        {.FieldName = "VERIFY_DATE", .Caption = "审核日期", .DataType = "D", .FindKind = "D"}};
    // The stamp fields and a hidden CAR_RECORD_ID follow the visible fields.
    rules << TFieldsData{.FieldName = "CREATE_NAME", .Caption = "建档人员", .DataType = "C", .FindKind = "T"}
          << TFieldsData{.FieldName = "CREATE_DATE", .Caption = "建档日期", .DataType = "D", .FindKind = "D"}
          << TFieldsData{.FieldName = "EDIT_NAME", .Caption = "修改人员", .DataType = "C", .FindKind = "T"}
          << TFieldsData{.FieldName = "EDIT_DATE", .Caption = "修改日期", .DataType = "D", .FindKind = "D"}
          << TFieldsData{.FieldName = "CAR_RECORD_ID", .Caption = "CAR_RECORD_ID", .DataType = "C", .Shown = false};
    return rules;
}

TUpdateSql TAwakeRecords::UpdateSql()
{
    const QStringList columns{"AWAKE_ID", "CAR_RECORD_ID", "AWAKE_DATE", "AWAKE_NAME", "AWAKE_RESULT",
                              "AWAKE_EMPLOYEE_NAME", "NOTE", "STATUS", "VERIFY_NAME", "VERIFY_DATE",
                              "EDIT_NAME", "EDIT_DATE", "CREATE_NAME", "CREATE_DATE"};
    // Rows are updated by AWAKE_ID together with CAR_RECORD_ID.
    return TUpdateSql::ForTable(Table, columns, {"AWAKE_ID", "CAR_RECORD_ID"});
}

TCheckDataArray TAwakeRecords::CheckRules()
{
    // A select on AWAKE_ID that must find nothing, so a duplicate id is refused with the message
    // set below and reported against the id field.
    TCheckData unique;
    unique.Fields = {{.FieldName = "AWAKE_ID", .Column = "AWAKE_ID", .DataType = "C"}};
    unique.Message = "提醒编号重复";
    unique.TriggerField = "AWAKE_ID";
    unique.SelectSql = "SELECT AWAKE_ID FROM " + Table + " WHERE ";
    unique.MustNotExist = true;
    return {unique};
}

// Rows written before the general id was used everywhere carry no id.
bool TAwakeRecords::IsGeneral(const QString& carRecordId)
{
    // Empty or whitespace-only ids count as general, as well as GeneralVehicleId.
    return carRecordId.trimmed().isEmpty() || carRecordId == GeneralVehicleId;
}

TInsertDataArray TAwakeRecords::InsertRules(const QString& carRecordId)
{
    // CAR_RECORD_ID takes the caller's value; AWAKE_ID is numbered with width 10. The stamp rules
    // come next, and STATUS starts as Valid.
    TInsertDataArray rules{
        {.FieldName = "CAR_RECORD_ID", .Caption = "CAR_RECORD_ID", .Value = carRecordId, .Kind = "A"},
        {.FieldName = "AWAKE_ID", .Caption = "提醒编号", .Width = 10, .Kind = "Y"}};
    TStampFields::AddInsertRules(rules);
    rules << TInsertData{.FieldName = "STATUS", .Caption = "状态", .Value = Valid, .Kind = "A"};
    return rules;
}

void TAwakeRecords::ChangeStatus(TQXQuery& query, QWidget* owner)
{
    // Does nothing on a closed or empty query, or while a record is being edited.
    if (!query.IsOpen() || query.IsEmpty() || query.IsEditing())
        return;
    TSetStatusForm dialog(owner);
    dialog.ComboBox1->addItems({Valid, Cancelled});
    // Does nothing if the dialog is cancelled or the chosen status equals the current one.
    if (dialog.RunModal() != QDialog::Accepted || dialog.Status() == query.FieldText("STATUS"))
        return;
    query.SetStatus(dialog.Status());
}

void TAwakeRecords::ColourRows(TRecordGrid& grid)
{
    // Only rows whose trimmed STATUS equals Valid are coloured. The current row (RecNo) gets only
    // text colours; the other valid rows get a background brush and black text.
    grid.OnApplyCellAttr = [&grid](const QString&, QStyleOptionViewItem& cell, int row) {
        TQXQuery* query = grid.Query();
        if (!query)
            return;
        // If there is no STATUS column, no row is coloured.
        const int status = query->Model()->FieldIndex("STATUS");
        if (status < 0 || query->Model()->Value(row, status).toString().trimmed() != Valid)
            return;
        if (row == query->RecNo()) {
            cell.palette.setColor(QPalette::HighlightedText, QColor(57, 180, 16));
            cell.palette.setColor(QPalette::Text, QColor(57, 180, 16));
            return;
        }
        cell.backgroundBrush = QColor(152, 252, 224);
        cell.palette.setColor(QPalette::Text, Qt::black);
    };
}

TPrevForm* TAwakeRecords::Preview(QWidget* owner, TQXQuery* query, const QString& vehicleLine)
{
    auto* preview = new TPrevForm(owner);
    // The report is parented to the preview, so it lives as long as the preview does.
    auto* report = new TReport(preview);
    report->Name = "RepAwake";
    report->ReportTitle = "事务提醒资料";
    // A4 landscape with 10 mm margins on every side.
    report->Page = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                               QPageLayout::Millimeter);
    report->HeaderLines = {TReportHeaderLine::Title(), TReportHeaderLine{SessionCompanyName, Qt::AlignHCenter}};
    // The vehicle line is added to the header only when the caller gives one.
    if (!vehicleLine.isEmpty())
        report->HeaderLines << TReportHeaderLine{vehicleLine, Qt::AlignLeft};
    report->Columns << TReportColumn::Numbering(14) << TReportColumn::Field("提醒日期", "AWAKE_DATE", 24)
                    << TReportColumn::Wrapped("提醒内容", "AWAKE_NAME", 90, 60)
                    << TReportColumn::Field("提醒人员", "AWAKE_EMPLOYEE_NAME", 30)
                    << TReportColumn::Wrapped("处理结果", "AWAKE_RESULT", 90, 59)
                    << TReportColumn::Field("状态", "STATUS", 22);
    report->DataSet = query;
    // Every page is laid out with at least 23 detail lines.
    report->OnStartPage = [](TReport& page, int) { page.SetMinDetailLines(23); };
    preview->LoadMargins(*report, 20, 20);
    // The export lists the id and note, which the printed columns leave out.
    preview->SetExport(query, "事务提醒资料",
                       {{"STATUS", {}, "状态"},
                        {"AWAKE_ID", {}, "提醒编号"},
                        {"AWAKE_DATE", {}, "提醒日期"},
                        {"AWAKE_NAME", {}, "提醒内容"},
                        {"AWAKE_RESULT", {}, "处理结果"},
                        {"AWAKE_EMPLOYEE_NAME", {}, "提醒人员"},
                        {"NOTE", {}, "备注"}},
                       {}, {}, false);
    preview->ShowReport(*report);
    // The preview is created here and handed back; the caller decides how it is kept.
    return preview;
}
