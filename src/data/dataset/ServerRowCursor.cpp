#include "ServerRowCursor.h"

#include "ServerRow.h"
#include "ServerSql.h"

#include <QSqlError>
#include <QSqlRecord>
#include <libpq-fe.h>
#include <vector>

namespace {

const QString CursorName = "vekora_rows";
constexpr Oid ByteaType = 17;

struct TResultClear
{
    void operator()(PGresult* result) const { PQclear(result); }
};

QVariant ParamValue(const TParams& params, const QString& name)
{
    auto it = params.constFind(name);
    if (it == params.constEnd())
        it = params.constFind(":" + name);
    return it == params.constEnd() ? QVariant() : it.value();
}

// The values of a statement in libpq's form: text for everything but bytes,
// which go as binary bytea. The server infers each type from where the value
// is used, as it does for the statements Qt's driver prepares.
class TServerValues
{
public:
    void Add(const QVariant& value)
    {
        // A null text goes in as empty text, as the program stores text.
        const bool null = !value.isValid() || (value.isNull() && value.typeId() != QMetaType::QString);
        const bool bytes = value.typeId() == QMetaType::QByteArray;
        types_.push_back(bytes ? ByteaType : 0);
        formats_.push_back(bytes ? 1 : 0);
        data_.push_back(null ? QByteArray() : Encoded(value));
        null_.push_back(null);
    }

    // Pointers into the data; valid while this object is unchanged.
    std::vector<const char*> Pointers() const
    {
        std::vector<const char*> pointers;
        for (std::size_t i = 0; i < data_.size(); ++i)
            pointers.push_back(null_[i] ? nullptr : data_[i].constData());
        return pointers;
    }
    std::vector<int> Lengths() const
    {
        std::vector<int> lengths;
        for (const QByteArray& data : data_)
            lengths.push_back(static_cast<int>(data.size()));
        return lengths;
    }
    const std::vector<Oid>& Types() const { return types_; }
    const std::vector<int>& Formats() const { return formats_; }
    int Count() const { return static_cast<int>(data_.size()); }

private:
    static QByteArray Encoded(const QVariant& value)
    {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Bool:
            return QByteArray::number(value.toLongLong());
        case QMetaType::Double:
            return QByteArray::number(value.toDouble(), 'g', 17);
        case QMetaType::QByteArray:
            return value.toByteArray();
        default:
            return value.toString().toUtf8();
        }
    }

    std::vector<QByteArray> data_;
    std::vector<bool> null_;
    std::vector<Oid> types_;
    std::vector<int> formats_;
};

EDBEngineError ServerError(const PGresult* result, PGconn* connection, const QString& sql)
{
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    const QString message = QString::fromUtf8(result ? PQresultErrorMessage(result) : PQerrorMessage(connection));
    const int code = TDatabaseEngine::ProgramCodeOfState(state ? QString::fromLatin1(state) : QString("08000"));
    return TDatabaseEngine::MakeError(code, message.trimmed() + "\n" + sql);
}

} // namespace

TServerRowCursor::TServerRowCursor(const QString& location, const QString& sql, const TParams& params)
    : connection_(std::make_unique<TThreadConnection>(location))
{
    TDatabaseEngine::Run(connection_->Name(), "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    Declare(sql, params);
    // Fetching no row yet tells the columns (the driver names each column's
    // table only on a query that is not forward-only).
    const QSqlQuery none = TDatabaseEngine::Run(connection_->Name(), "FETCH FORWARD 0 FROM " + CursorName, {}, false);
    columns_ = TServerRow::Columns(none.record());
}

// Qt's driver sends values by preparing the statement, which the server does
// not allow for DECLARE; libpq sends them with the statement itself.
void TServerRowCursor::Declare(const QString& sql, const TParams& params)
{
    const TServerSql::TPositional positional = TServerSql::Positional(TServerSql::Translate(sql, params));
    TServerValues values;
    for (const QString& name : positional.Names)
        values.Add(ParamValue(params, name));
    const QByteArray statement = ("DECLARE " + CursorName + " NO SCROLL CURSOR FOR " + positional.Sql).toUtf8();
    PGconn* connection = TDatabaseEngine::ServerHandle(connection_->Name());
    const std::vector<const char*> pointers = values.Pointers();
    const std::vector<int> lengths = values.Lengths();
    const std::unique_ptr<PGresult, TResultClear> result(
        PQexecParams(connection, statement.constData(), values.Count(), values.Types().data(), pointers.data(),
                     lengths.data(), values.Formats().data(), 0));
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        throw ServerError(result.get(), connection, sql);
}

int TServerRowCursor::Fetch(TRowSink& sink, int count)
{
    if (atEnd_ || count <= 0)
        return 0;
    QSqlQuery rows =
        TDatabaseEngine::Run(connection_->Name(), "FETCH FORWARD " + QString::number(count) + " FROM " + CursorName);
    int read = 0;
    while (rows.next()) {
        TServerRow::Read(rows, sink.NewRow(), columns_.size());
        ++read;
    }
    // The driver hands over rows as they come; a failure part way through a
    // batch ends it like its end would, but leaves its error behind.
    if (rows.lastError().isValid())
        throw TDatabaseEngine::MakeError(rows.lastError(), "FETCH");
    if (read < count) {
        atEnd_ = true;
        rows = QSqlQuery();
        connection_.reset(); // the snapshot is let go as soon as all is read
    }
    return read;
}
