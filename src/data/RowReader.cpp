#include "RowReader.h"

#include <QSqlDriver>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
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

// Texts of a column often repeat from row to row (dates, states, names,
// categories): a text seen before in the column shares the string already
// made instead of being decoded and stored again. The cache stops growing
// for columns of mostly different values.
struct TTextHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

struct TTextCache
{
    static constexpr std::size_t Capacity = 256;
    std::unordered_map<std::string, QString, TTextHash, std::equal_to<>> Texts;
};

QVariant TextValue(sqlite3_stmt* statement, int column, TTextCache& cache)
{
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const std::string_view bytes(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
    if (cache.Texts.size() >= TTextCache::Capacity) // a column of mostly different values
        return QVariant(QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())));
    const auto found = cache.Texts.find(bytes);
    if (found != cache.Texts.end())
        return QVariant(found->second);
    const QString decoded = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    cache.Texts.emplace(std::string(bytes), decoded);
    return QVariant(decoded);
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

void TRowReader::Read(const QString& databaseName, const QString& sql, const TParams& params, TRowSink& sink)
{
    sqlite3* handle = Handle(databaseName);
    TStatement statement(handle, sql);
    BindAll(statement.get(), params);

    QList<TResultColumn> columns;
    const int count = sqlite3_column_count(statement.get());
    for (int i = 0; i < count; ++i) {
        const char* declared = sqlite3_column_decltype(statement.get(), i);
        columns.append({QString::fromUtf8(sqlite3_column_name(statement.get(), i)),
                        declared ? QString::fromUtf8(declared) : QString()});
    }
    sink.BeginRows(columns);
    std::vector<TTextCache> caches(static_cast<std::size_t>(count));
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        QVariant* row = sink.NewRow();
        for (int i = 0; i < count; ++i)
            row[i] = ColumnValue(statement.get(), i, caches[static_cast<std::size_t>(i)]);
    }
    if (step != SQLITE_DONE)
        throw Failure(handle, sql);
    sink.EndRows();
}

namespace {

// Collects the rows in a row set.
class TRowSetSink : public TRowSink
{
public:
    explicit TRowSetSink(TRowSet& rows) : rows_(rows) {}
    void BeginRows(const QList<TResultColumn>& columns) override { rows_.Columns = columns; }
    QVariant* NewRow() override
    {
        rows_.Rows.emplace_back(static_cast<std::size_t>(rows_.Columns.size()));
        return rows_.Rows.back().data();
    }
    void EndRows() override {}

private:
    TRowSet& rows_;
};

} // namespace

TRowSet TRowReader::ReadAll(const QString& databaseName, const QString& sql, const TParams& params)
{
    TRowSet rows;
    TRowSetSink sink(rows);
    Read(databaseName, sql, params, sink);
    return rows;
}
