/*
 * Wraps one sqlite3_stmt and passes SQLite's result codes and messages straight through; a prepare
 * failure is kept as text rather than thrown. A caller prepares, binds, steps until SQLITE_DONE or
 * an error, reads columns while on a row, and may Reset to run again; the destructor finalises.
 */
#include "RawStatement.h"

#include <sqlite3.h>

TRawStatement::TRawStatement(sqlite3* handle, const QString& sql) : handle_(handle)
{
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle_, text.constData(), int(text.size()), &statement_, nullptr) != SQLITE_OK) {
        // The message is copied now, because the handle's error text changes with its next call.
        prepareError_ = QString::fromUtf8(sqlite3_errmsg(handle_));
        // finalize accepts whatever prepare left, null included; clearing the pointer is what
        // makes Prepared() false.
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
}

TRawStatement::~TRawStatement()
{
    sqlite3_finalize(statement_);
}

QString TRawStatement::Error() const
{
    if (!statement_)
        return prepareError_;
    // Once the statement is prepared, the text is the handle's latest error, e.g. from a failed
    // Step.
    return QString::fromUtf8(sqlite3_errmsg(handle_));
}

void TRawStatement::BindInt64(int index, qint64 value)
{
    sqlite3_bind_int64(statement_, index, value);
}

void TRawStatement::BindText(int index, const QString& value)
{
    const QByteArray text = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since `text` is freed when this method
    // returns.
    sqlite3_bind_text(statement_, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void TRawStatement::BindValue(int index, const sqlite3_value* value)
{
    sqlite3_bind_value(statement_, index, value);
}

int TRawStatement::Step()
{
    if (!statement_)
        return SQLITE_MISUSE;
    return sqlite3_step(statement_);
}

void TRawStatement::Reset()
{
    if (!statement_)
        return;
    sqlite3_reset(statement_);
    // reset alone keeps the old bindings; clearing them makes an unbound parameter NULL on the
    // next run instead of the previous value.
    sqlite3_clear_bindings(statement_);
}

int TRawStatement::ColumnCount() const
{
    return statement_ ? sqlite3_column_count(statement_) : 0;
}

qint64 TRawStatement::ColumnInt64(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

QString TRawStatement::ColumnText(int column) const
{
    // A NULL column gives a null pointer and so a null QString; passing the byte count keeps text
    // containing zero bytes whole.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(statement_, column)) : QString();
}

bool TRawStatement::ColumnIsNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

sqlite3_value* TRawStatement::ColumnValue(int column) const
{
    return sqlite3_column_value(statement_, column);
}
