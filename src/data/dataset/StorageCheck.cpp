/*
 * Checks a record before it is written by going through the model's fields in order. It stops at
 * the first refused value, shows a message and puts the focus on that field's control.
 */
#include "StorageCheck.h"

#include "MessageBoxes.h"
#include "QXQuery.h"
#include "TextRoutines.h"

namespace {

bool Refuse(TQXQuery& query, const QString& field, const QString& message)
{
    ShowInfo(message);
    query.FocusFieldControl(field);
    return false;
}

} // namespace

bool TStorageCheck::Run(TQXQuery& query)
{
    const QString table = query.TableName();
    for (const TFieldInfo& field : query.Model()->Fields()) {
        const QVariant value = query.FieldValue(field.Name);
        // A numeric field still holding a QString was not turned into a number.
        if (field.IsNumeric() && value.typeId() == QMetaType::QString)
            return Refuse(query, field.Name, query.CaptionOf(field.Name) + "是错误的数据");
        // Width applies only to text values and only when the query names a table.
        if (table.isEmpty() || value.typeId() != QMetaType::QString)
            continue;
        const int width = TDatabaseEngine::ColumnWidth(query.DatabaseName, table, field.Name);
        // A width of 0 means the declared type gave no CHAR width, so there is no limit.
        if (width > 0 && GbkLength(value.toString()) > width)
            return Refuse(query, field.Name, TooLongMessage(query.CaptionOf(field.Name), width));
    }
    return true;
}
