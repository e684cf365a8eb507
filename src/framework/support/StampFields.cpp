/*
 * Defines the four stamp columns in one place: their field rules, the insert rules for CREATE_NAME
 * and CREATE_DATE, the edit rules for EDIT_NAME and EDIT_DATE, and a box of display-only edits for
 * them. SessionUserName and WorkDate are read when each function is called, so rules built earlier
 * keep the values of that time.
 */
#include "StampFields.h"

#include "QXDBEdit.h"
#include "Session.h"

#include <QFormLayout>
#include <QGroupBox>

const QStringList& TStampFields::Columns()
{
    static const QStringList columns{"EDIT_NAME", "EDIT_DATE", "CREATE_NAME", "CREATE_DATE"};
    return columns;
}

void TStampFields::AddFieldRules(TFieldsDataArray& rules)
{
    rules << TFieldsData{.FieldName = "CREATE_NAME", .Caption = "建档人员", .DataType = "C"}
          << TFieldsData{.FieldName = "CREATE_DATE", .Caption = "建档日期", .DataType = "D"}
          << TFieldsData{.FieldName = "EDIT_NAME", .Caption = "修改人员", .DataType = "C"}
          << TFieldsData{.FieldName = "EDIT_DATE", .Caption = "修改日期", .DataType = "D"};
}

void TStampFields::AddInsertRules(TInsertDataArray& rules)
{
    rules << TInsertData{.FieldName = "CREATE_NAME", .Caption = "建档人员", .Value = SessionUserName, .Kind = "A"}
          << TInsertData{.FieldName = "CREATE_DATE", .Caption = "建档日期", .Value = WorkDate, .Kind = "A"};
}

TEditDataArray TStampFields::EditRules()
{
    return {{"EDIT_NAME", {}, SessionUserName}, {"EDIT_DATE", {}, WorkDate}};
}

QGroupBox* TStampFields::AddEdits(QWidget* parent, TQXDataSource* source)
{
    // The captions are in the same order as Columns(), from 修改人员 for EDIT_NAME to 建档日期 for
    // CREATE_DATE.
    static const QStringList captions{"修改人员", "修改日期", "建档人员", "建档日期"};
    auto* box = new QGroupBox(parent);
    auto* layout = new QFormLayout(box);
    for (int i = 0; i < Columns().size(); ++i)
        layout->addRow(captions[i], TQXDBEdit::ForField(parent, source, Columns()[i], tagStamp));
    return box;
}
