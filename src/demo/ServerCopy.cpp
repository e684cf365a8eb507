/*
 * Batches rows for one PostgreSQL table and sends them with a single COPY FROM STDIN in the text
 * format. Add turns each row of QVariants into tab-separated fields through Field and appends it
 * to a byte buffer. Write looks up the libpq connection of a named database, starts the COPY,
 * sends the whole buffer and drains the results, which CheckResults and ServerError turn into an
 * EDBEngineError. Add may be called any number of times before Write, and Write clears the buffer
 * once the data has been offered to the server.
 */
#include "ServerCopy.h"

#include "DatabaseEngine.h"

#include <QLocale>
#include <libpq-fe.h>
#include <optional>

namespace {

PGconn* Connection(const QString& databaseName)
{
    PGconn* const connection = TDatabaseEngine::ServerHandle(databaseName);
    // Any database whose engine has no libpq handle is refused here, before any statement is sent.
    if (!connection)
        throw TDatabaseEngine::MakeError(TDatabaseEngine::GeneralError,
                                         databaseName + " 不是 PostgreSQL 数据库服务器的连接");
    return connection;
}

EDBEngineError ServerError(PGconn* connection, const PGresult* result, const QString& context)
{
    // Without a result the message comes from the connection, and no SQLSTATE field is read.
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const char* text = result ? PQresultErrorMessage(result) : PQerrorMessage(connection);
    const int code = TDatabaseEngine::ProgramCodeOfState(QString::fromLatin1(state ? state : ""));
    return TDatabaseEngine::MakeError(code, QString::fromUtf8(text).trimmed() + "\n" + context);
}

// Reads every result of the finished COPY; the first failure wins.
void CheckResults(PGconn* connection, const QString& context)
{
    std::optional<EDBEngineError> error;
    // PQgetResult has to be called until it returns null before the connection takes another
    // command, so results after the first failure are still read and cleared.
    while (PGresult* result = PQgetResult(connection)) {
        if (!error && PQresultStatus(result) != PGRES_COMMAND_OK)
            error = ServerError(connection, result, context);
        PQclear(result);
    }
    if (error)
        throw *error;
}

} // namespace

// For table "t" and columns {"a","b"} the statement is "COPY t(a,b) FROM STDIN"; the names are
// inserted as given, without quoting.
TServerCopy::TServerCopy(const QString& table, const QStringList& columns)
    : table_(table), statement_(("COPY " + table + "(" + columns.join(',') + ") FROM STDIN").toUtf8())
{
}

QByteArray TServerCopy::Field(const QVariant& value)
{
    // \N cannot come out of an escaped text, because every backslash in a text is doubled.
    if (value.isNull())
        return "\\N";
    switch (value.typeId()) {
    case QMetaType::Double:
        // The shortest text that reads back as the same double.
        return QByteArray::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Integers need no escaping, because their text has none of the special characters.
        return value.toString().toLatin1();
    default:
        break;
    }
    const QByteArray text = value.toString().toUtf8();
    QByteArray escaped;
    escaped.reserve(text.size());
    // Byte-wise escaping works on UTF-8, since bytes of multibyte characters are all at least 0x80
    // and never equal one of the escaped ASCII characters.
    for (const char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

void TServerCopy::Add(const QVariantList& values)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            buffer_ += '\t';
        buffer_ += Field(values[i]);
    }
    buffer_ += '\n';
    ++rows_;
}

void TServerCopy::Write(const QString& databaseName)
{
    // With no rows kept, nothing is sent and no connection is looked up.
    if (buffer_.isEmpty())
        return;
    PGconn* connection = Connection(databaseName);
    PGresult* start = PQexec(connection, statement_.constData());
    const bool copying = PQresultStatus(start) == PGRES_COPY_IN;
    // On refusal the remaining results are drained before the first error is thrown, and the
    // buffer keeps its rows.
    if (!copying) {
        const EDBEngineError error = ServerError(connection, start, table_);
        PQclear(start);
        CheckResults(connection, table_);
        throw error;
    }
    PQclear(start);
    // PQputCopyData returns 1 only when the data was queued; the buffer size is narrowed to int
    // for libpq.
    const bool sent = PQputCopyData(connection, buffer_.constData(), static_cast<int>(buffer_.size())) == 1;
    // Without the data the COPY is ended as failed, so the server stores none of it.
    PQputCopyEnd(connection, sent ? nullptr : "the rows could not be sent");
    buffer_.clear();
    rows_ = 0;
    // An error from the ended COPY is thrown first; only when the results pass but sending failed
    // is the connection's own message thrown.
    CheckResults(connection, table_);
    if (!sent)
        throw ServerError(connection, nullptr, table_);
}
