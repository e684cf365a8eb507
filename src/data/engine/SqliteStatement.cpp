/*
 * Runs one statement directly on the SQLite handle under a Qt connection and reads its rows
 * without QSqlQuery. The constructor borrows a prepared statement from the handle's
 * TStatementCache when one is there, or prepares its own. It then binds params by name and records
 * the column names and declared types. Step advances and throws EDBEngineError on failure. ReadRow
 * turns the current row into QVariants or hands it to a row store. The destructor returns a
 * borrowed statement or finalises its own one. Texts read into QVariants go through one TTextCache
 * per column, made on first use.
 */
#include "SqliteStatement.h"

#include "RowStore.h"
#include "StatementCache.h"
#include "TextCache.h"
#include "VectorRegisters.h"

#include <QSqlDriver>
#include <cstring>
#include <vector>
#include <sqlite3.h>

namespace {

EDBEngineError Failure(sqlite3* handle, const QString& sql)
{
    TNativeError native;
    // The extended code keeps SQLite's detail, ProgramCode maps it to the program's own code, and
    // the statement text follows the message.
    native.NativeCode = sqlite3_extended_errcode(handle);
    native.ErrorCode = TDatabaseEngine::ProgramCode(native.NativeCode);
    native.Message = QString::fromUtf8(sqlite3_errmsg(handle));
    return EDBEngineError(native.Message + "\n" + sql, {native});
}

QVariant ParamValue(const TParams& params, const QString& name)
{
    auto it = params.constFind(name);
    if (it == params.constEnd())
        it = params.constFind(name.mid(1)); // keys may come without the colon
    return it == params.constEnd() ? QVariant() : it.value();
}

void BindValue(sqlite3_stmt* statement, int index, const QVariant& value)
{
    // A null QString binds as empty text, not NULL, so an empty string stores ''. Nulls of other
    // types, and parameters missing from params, bind NULL.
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
        // Bool binds as 0 or 1.
        sqlite3_bind_int64(statement, index, value.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_bind_double(statement, index, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy, since `bytes` is freed on return.
        sqlite3_bind_blob(statement, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        // Every other type binds as its toString form in UTF-8, copied for the same reason.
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
        // Parameters without a name ('?') are skipped and stay unbound.
        if (name)
            BindValue(statement, i, ParamValue(params, QString::fromUtf8(name)));
    }
}

QVariant TextValue(sqlite3_stmt* statement, int column, TTextCache& cache)
{
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The UTF-8 bytes and their length go to this column's cache, which returns the QString.
    return QVariant(cache.Text({text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))}));
}

QVariant ColumnValue(sqlite3_stmt* statement, int column, TTextCache& cache)
{
    // The QVariant type follows the value's storage class in this row, not the declared type; an
    // INTEGER column holding 1.5 reads as a double.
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

struct TSqliteStatement::TTextCaches
{
    std::vector<TTextCache> Columns;
};

sqlite3* TSqliteStatement::Handle(const QString& databaseName)
{
    const QSqlDatabase db = TDatabaseEngine::Database(databaseName);
    const QVariant handle = db.driver()->handle();
    // The handle is accepted only when its type name is sqlite3*, so a connection of another
    // driver fails here with CannotOpen.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw TDatabaseEngine::MakeError(TDatabaseEngine::CannotOpen, "数据库连接不可用");
    // The QVariant holds the pointer itself, and constData points at that pointer.
    return *static_cast<sqlite3* const*>(handle.constData());
}

TSqliteStatement::TSqliteStatement(sqlite3* handle, const QString& sql, const TParams& params)
    : handle_(handle), sql_(sql)
{
    // lender_ is set only when a borrow succeeds, so the destructor gives back just borrowed
    // statements and finalises the rest.
    if (TStatementCache* cache = TStatementCache::Of(handle)) {
        statement_ = cache->Borrow(sql);
        if (statement_)
            lender_ = cache;
    }
    if (!statement_) {
        const QByteArray text = sql.toUtf8();
        // On failure sqlite3_prepare_v2 leaves no statement, and the throw happens before any row
        // state exists.
        if (sqlite3_prepare_v2(handle, text.constData(), static_cast<int>(text.size()), &statement_, nullptr)
            != SQLITE_OK)
            throw Failure(handle, sql);
    }
    // Every named parameter is bound, whether the statement was borrowed or prepared here.
    BindAll(statement_, params);
    const int count = sqlite3_column_count(statement_);
    for (int i = 0; i < count; ++i) {
        // SQLite gives no declared type for an expression column, which leaves the type empty.
        const char* declared = sqlite3_column_decltype(statement_, i);
        columns_.append({QString::fromUtf8(sqlite3_column_name(statement_, i)),
                         declared ? QString::fromUtf8(declared) : QString()});
    }
}

TSqliteStatement::~TSqliteStatement()
{
    // GiveBack hands the statement back to the cache it came from instead of finalising it.
    if (lender_)
        lender_->GiveBack(statement_);
    else
        sqlite3_finalize(statement_);
}

bool TSqliteStatement::Step()
{
    ClearUpperVectorRegisters();
    const int step = sqlite3_step(statement_);
    if (step == SQLITE_ROW)
        return true;
    // SQLITE_DONE ends the rows with false; any other code throws with the handle's message and
    // the statement text.
    if (step != SQLITE_DONE)
        throw Failure(handle_, sql_);
    return false;
}

void TSqliteStatement::ReadRow(QVariant* cells)
{
    // `cells` must hold one slot per column.
    for (int i = 0; i < columns_.size(); ++i)
        cells[i] = ColumnValue(statement_, i, Caches().Columns[static_cast<std::size_t>(i)]);
}

void TSqliteStatement::ReadRow(TRowSink& sink)
{
    // Without a row store the values go into the sink's new row as QVariants. With one,
    // AppendKeptRow starts a row and each value is appended in its raw form, bypassing the text
    // caches.
    TRowStore* store = sink.KeptRows();
    if (!store) {
        ReadRow(sink.NewRow());
        return;
    }
    store->AppendKeptRow();
    for (int i = 0; i < columns_.size(); ++i) {
        switch (sqlite3_column_type(statement_, i)) {
        case SQLITE_INTEGER:
            store->KeepInteger(sqlite3_column_int64(statement_, i));
            break;
        case SQLITE_FLOAT:
            store->KeepDouble(sqlite3_column_double(statement_, i));
            break;
        case SQLITE_TEXT: {
            // The bytes before their size, as the engine asks.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, i));
            store->KeepText(text, sqlite3_column_bytes(statement_, i));
            break;
        }
        case SQLITE_BLOB: {
            // A zero-length blob may give a null pointer with size 0.
            const void* blob = sqlite3_column_blob(statement_, i);
            store->KeepBlob(blob, sqlite3_column_bytes(statement_, i));
            break;
        }
        default:
            // NULL is the only storage class left.
            store->KeepNull();
            break;
        }
    }
}

TSqliteStatement::TTextCaches& TSqliteStatement::Caches()
{
    // Made on first use: a statement whose rows keep their texts needs none.
    if (!caches_) {
        caches_ = std::make_unique<TTextCaches>();
        // One cache per column, indexed like the columns.
        caches_->Columns.resize(static_cast<std::size_t>(columns_.size()));
    }
    return *caches_;
}
