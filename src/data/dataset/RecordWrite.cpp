#include "RecordWrite.h"

#include "MessageBoxes.h"
#include "QueryShortcuts.h"
#include "QXQuery.h"
#include "RowReader.h"
#include "Transaction.h"

#include <QHash>
#include <QRegularExpression>
#include <optional>

TRecordWrite::TRecordWrite(TQXQuery& query)
    : query_(query), database_(query.DatabaseName)
{
}

bool TRecordWrite::Save()
{
    if (query_.BulkInsert && query_.state_ == TQXQuery::Insert && !query_.UpdateSql.InsertSql.isEmpty())
        return InsertOnly();
    const QStringList keyColumns = query_.UpdateSql.KeyColumns();
    if (!query_.tableName_.isEmpty() && !keyColumns.isEmpty())
        return WriteThrough(keyColumns);
    return WriteWithTemplates();
}

QString TRecordWrite::KeyConditionSql(const QStringList& keyColumns) const
{
    QStringList parts;
    for (const QString& column : keyColumns)
        parts << column + " = :KEY_" + column;
    return "  " + parts.join(" AND ");
}

TParams TRecordWrite::KeyParams(const QStringList& keyColumns, bool fromOldValues) const
{
    TParams params;
    for (const QString& column : keyColumns) {
        const int index = query_.model_->FieldIndex(column);
        QVariant value;
        if (index >= 0)
            value = fromOldValues ? query_.editSnapshot_[static_cast<std::size_t>(index)]
                                  : query_.model_->Value(query_.current_, index);
        params.insert("KEY_" + column, value);
    }
    return params;
}

// The values for a template: ":COL" the record's value (or, for a column the
// data set does not show, the row's own), ":OLD_COL" the value the row had.
TParams TRecordWrite::TemplateParams(const TRowSet* tableRow) const
{
    TParams params;
    const bool hasSnapshot = !query_.editSnapshot_.empty();
    for (int i = 0; i < query_.model_->Fields().size(); ++i) {
        const QString name = query_.model_->Fields()[i].Name.toUpper();
        params.insert(name, query_.model_->Value(query_.current_, i));
        params.insert("OLD_" + name, hasSnapshot ? query_.editSnapshot_[static_cast<std::size_t>(i)] : QVariant());
    }
    if (!tableRow)
        return params;
    const bool found = !tableRow->Rows.empty();
    for (int i = 0; i < tableRow->Columns.size(); ++i) {
        const QString name = tableRow->Columns[i].Name.toUpper();
        const QVariant old = found ? tableRow->Rows.front()[static_cast<std::size_t>(i)] : QVariant();
        if (query_.model_->FieldIndex(name) < 0)
            params.insert(name, old);
        params.insert("OLD_" + name, old);
    }
    return params;
}

bool TRecordWrite::WriteThrough(const QStringList& keyColumns)
{
    if (query_.BeforePost)
        query_.BeforePost();
    const bool editing = query_.state_ == TQXQuery::Edit;
    const QString select = "SELECT * FROM " + query_.tableName_ + "  WHERE " + KeyConditionSql(keyColumns);
    // Several seats share a server: the row is locked until this save ends,
    // so no other seat writes between the comparison below and the write.
    const bool server = TDatabaseEngine::IsServer(database_);
    TTransaction transaction(database_);
    const TRowSet row = TRowReader::ReadAll(database_, server && editing ? select + " FOR UPDATE" : select,
                                            KeyParams(keyColumns, editing));
    if (row.Rows.empty() && editing) {
        if (query_.Unchecked)
            query_.CancelRecord();
        ShowInfo("该记录已被其它用户删除或在其它窗口被删除");
        return false;
    }
    // Another seat's change is never overwritten unseen: the operator reads
    // the record again and decides.
    if (server && editing && ChangedSinceRead(row)) {
        ShowInfo(TDatabaseEngine::RecordChangedMessage());
        return false;
    }
    // Nor is a record another seat added with this key since the check: for
    // a new record the key counts as taken, as the unique key would say.
    if (server && !editing && !row.Rows.empty())
        throw TDatabaseEngine::MakeError(TDatabaseEngine::KeyViolation,
                                         "另一个用户已保存了这个键值的纪录: " + select);
    if (query_.BeforeWrite && !query_.BeforeWrite())
        return false;
    const QString statement = row.Rows.empty() ? query_.UpdateSql.InsertSql : query_.UpdateSql.ModifySql;
    TDatabaseEngine::Run(database_, statement, TemplateParams(&row));
    if (row.Rows.empty()
        && TRowReader::ReadAll(database_, select, KeyParams(keyColumns, false)).Rows.empty()) {
        ShowInfo("数据保存过程发生错误,可能数据库索引已损坏，请先修复损坏的数据库索引");
        return false;
    }
    if (query_.AfterWrite && !query_.AfterWrite())
        return false;
    transaction.Commit();
    query_.AcceptRecord();
    return true;
}

namespace {

// The names of a statement's placeholders (":COL" gives "COL"), found once
// per statement text.
const QStringList& PlaceholderNames(const QString& sql)
{
    static QHash<QString, QStringList> known;
    const auto found = known.constFind(sql);
    if (found != known.constEnd())
        return found.value();
    static const QRegularExpression placeholder(R"(:(\w+))");
    QStringList names;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(sql))
        if (!names.contains(match.captured(1)))
            names << match.captured(1);
    return known.insert(sql, names).value();
}

} // namespace

TParams TRecordWrite::InsertParams() const
{
    TParams params;
    for (const QString& name : PlaceholderNames(query_.UpdateSql.InsertSql)) {
        const int index = query_.model_->FieldIndex(name);
        params.insert(name, index < 0 ? QVariant() : query_.model_->Value(query_.current_, index));
    }
    return params;
}

// The same hooks in the same order as a save through the key. A hook after
// the row writes what goes with it and may refuse: then, in a unit of its
// own, the row goes too. A server's transaction fails whole with a failed
// statement, so there every row has its unit. Otherwise the insert alone is
// whole or nothing.
bool TRecordWrite::InsertOnly()
{
    if (query_.BeforePost)
        query_.BeforePost();
    std::optional<TTransaction> unit;
    if (query_.AfterWrite || TDatabaseEngine::IsServer(database_))
        unit.emplace(database_);
    if (query_.BeforeWrite && !query_.BeforeWrite())
        return false;
    TDatabaseEngine::Run(database_, query_.UpdateSql.InsertSql, InsertParams());
    if (query_.AfterWrite && !query_.AfterWrite())
        return false;
    if (unit)
        unit->Commit();
    query_.AcceptRecord();
    return true;
}

namespace {

// Equal as the program sees values: numbers by their value, an empty text
// and no value alike, everything else by its text.
bool SameValue(const QVariant& left, const QVariant& right)
{
    const bool leftEmpty = left.isNull() || left.toString().isEmpty();
    const bool rightEmpty = right.isNull() || right.toString().isEmpty();
    if (leftEmpty || rightEmpty)
        return leftEmpty == rightEmpty;
    bool leftNumber = false;
    bool rightNumber = false;
    const double leftValue = left.toString().toDouble(&leftNumber);
    const double rightValue = right.toString().toDouble(&rightNumber);
    if (leftNumber && rightNumber)
        return qFuzzyCompare(leftValue + 1.0, rightValue + 1.0);
    return left.toString() == right.toString();
}

} // namespace

bool TRecordWrite::ChangedSinceRead(const TRowSet& tableRow) const
{
    if (tableRow.Rows.empty() || query_.editSnapshot_.empty())
        return false;
    // A column the save leaves alone (a password changed elsewhere) is no
    // conflict: nothing of it is overwritten.
    const QStringList written = query_.UpdateSql.WrittenColumns();
    const TDataRow& stored = tableRow.Rows.front();
    for (int i = 0; i < tableRow.Columns.size(); ++i) {
        if (!written.contains(tableRow.Columns[i].Name.toUpper()))
            continue;
        const int field = query_.model_->FieldIndex(tableRow.Columns[i].Name);
        if (field < 0 || static_cast<std::size_t>(field) >= query_.editSnapshot_.size())
            continue;
        if (!SameValue(query_.editSnapshot_[static_cast<std::size_t>(field)], stored[static_cast<std::size_t>(i)]))
            return true;
    }
    return false;
}

bool TRecordWrite::WriteWithTemplates()
{
    const TUpdateSql& templates = query_.UpdateSql;
    const QString statement = query_.state_ == TQXQuery::Insert ? templates.InsertSql : templates.ModifySql;
    if (!statement.isEmpty()) {
        if (query_.BeforePost)
            query_.BeforePost();
        TTransaction transaction(database_);
        if (query_.BeforeWrite && !query_.BeforeWrite())
            return false;
        TDatabaseEngine::Run(database_, statement, TemplateParams(nullptr));
        if (query_.AfterWrite && !query_.AfterWrite())
            return false;
        transaction.Commit();
    }
    query_.AcceptRecord();
    return true;
}

// The record and its detail rows go in one transaction: either both or neither.
bool TRecordWrite::Delete()
{
    const QStringList keyColumns = query_.UpdateSql.KeyColumns();
    const bool byKey = !query_.tableName_.isEmpty() && !keyColumns.isEmpty();
    TTransaction transaction(database_);
    if (!query_.DetailTable.isEmpty()) {
        if (query_.QyDetail)
            query_.QyDetail->CloseData();
        const int keyIndex = query_.model_->FieldIndex(query_.KeyValue);
        const QString detailKey =
            keyIndex < 0 ? QString()
                         : TRecordModel::ValueText(query_.editSnapshot_[static_cast<std::size_t>(keyIndex)]);
        const QString keyColumn = query_.DetailKeyColumn.isEmpty() ? query_.KeyValue : query_.DetailKeyColumn;
        if (!ExecSql(database_, "DELETE FROM " + query_.DetailTable + " WHERE " + keyColumn + " = :KEY_VALUE",
                     {{"KEY_VALUE", detailKey}})) {
            ShowInfo(query_.DetailDError + "删除过程发生错误");
            return false;
        }
    }
    try {
        if (byKey)
            TDatabaseEngine::Run(database_,
                                 "DELETE FROM " + query_.tableName_ + "  WHERE " + KeyConditionSql(keyColumns),
                                 KeyParams(keyColumns, true));
        else if (!query_.UpdateSql.DeleteSql.isEmpty())
            TDatabaseEngine::Run(database_, query_.UpdateSql.DeleteSql, TemplateParams(nullptr));
        if (query_.AfterDeleteWrite && !query_.AfterDeleteWrite())
            return false;
        transaction.Commit();
    } catch (const EDBEngineError&) {
        ShowInfo("数据删除过程发生错误");
        return false;
    }
    return true;
}
