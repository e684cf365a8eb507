#include "RowReader.h"

#include <QSqlDriver>
#include <cstring>
#include <string>
#include <sqlite3.h>

namespace {

sqlite3* Handle(const QString& databaseName)
{
    const QSqlDatabase db = TDatabaseEngine::Database(databaseName);
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw TDatabaseEngine::MakeError(TDatabaseEngine::CannotOpen, "数据库连接不可用");
    return *static_cast<sqlite3* const*>(handle.constData());
}

EDBEngineError Failure(sqlite3* handle, const QString& sql)
{
    TNativeError native;
    native.NativeCode = sqlite3_extended_errcode(handle);
    native.ErrorCode = TDatabaseEngine::ProgramCode(native.NativeCode);
    native.Message = QString::fromUtf8(sqlite3_errmsg(handle));
    return EDBEngineError(native.Message + "\n" + sql, {native});
}

// Finalises the statement however the read ends.
class TStatement
{
public:
    TStatement(sqlite3* handle, const QString& sql)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(handle, text.constData(), static_cast<int>(text.size()), &statement_, nullptr)
            != SQLITE_OK)
            throw Failure(handle, sql);
    }
    ~TStatement() { sqlite3_finalize(statement_); }
    TStatement(const TStatement&) = delete;
    TStatement& operator=(const TStatement&) = delete;
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

QVariant ParamValue(const TParams& params, const QString& name)
{
    auto it = params.constFind(name);
    if (it == params.constEnd())
        it = params.constFind(name.mid(1)); // keys may come without the colon
    return it == params.constEnd() ? QVariant() : it.value();
}

void BindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        if (value.typeId() == QMetaType::QString)
            sqlite3_bind_text(statement, index, "", 0, SQLITE_STATIC);
        else
            sqlite3_bind_null(statement, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_bind_double(statement, index, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(statement, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

void BindAll(sqlite3_stmt* statement, const TParams& params)
{
    const int count = sqlite3_bind_parameter_count(statement);
    for (int i = 1; i <= count; ++i) {
        const char* name = sqlite3_bind_parameter_name(statement, i);
        if (name)
            BindValue(statement, i, ParamValue(params, QString::fromUtf8(name)));
    }
}

// Texts of a column often repeat from row to row (dates, states, names): a
// repeated text shares the string already made instead of decoding it again.
struct TTextCache
{
    std::string Bytes; // reused buffer: no allocation for most rows
    QString Text;
};

QVariant TextValue(sqlite3_stmt* statement, int column, TTextCache& cache)
{
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int bytes = sqlite3_column_bytes(statement, column);
    if (cache.Bytes.size() == static_cast<std::size_t>(bytes)
        && std::memcmp(cache.Bytes.data(), text, static_cast<std::size_t>(bytes)) == 0)
        return QVariant(cache.Text);
    cache.Bytes.assign(text, static_cast<std::size_t>(bytes));
    cache.Text = QString::fromUtf8(text, bytes);
    return QVariant(cache.Text);
}

QVariant ColumnValue(sqlite3_stmt* statement, int column, TTextCache& cache)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        return TextValue(statement, column, cache);
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    default:
        return QVariant();
    }
}

} // namespace

TRowSet TRowReader::ReadAll(const QString& databaseName, const QString& sql, const TParams& params)
{
    sqlite3* handle = Handle(databaseName);
    TStatement statement(handle, sql);
    BindAll(statement.get(), params);

    TRowSet result;
    const int columns = sqlite3_column_count(statement.get());
    for (int i = 0; i < columns; ++i) {
        const char* declared = sqlite3_column_decltype(statement.get(), i);
        result.Columns.append({QString::fromUtf8(sqlite3_column_name(statement.get(), i)),
                               declared ? QString::fromUtf8(declared) : QString()});
    }
    std::vector<TTextCache> caches(static_cast<std::size_t>(columns));
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        TDataRow row(static_cast<std::size_t>(columns));
        for (int i = 0; i < columns; ++i)
            row[static_cast<std::size_t>(i)] = ColumnValue(statement.get(), i, caches[static_cast<std::size_t>(i)]);
        result.Rows.push_back(std::move(row));
    }
    if (step != SQLITE_DONE)
        throw Failure(handle, sql);
    return result;
}
