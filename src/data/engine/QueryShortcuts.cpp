/*
 * Thin wrappers over TDatabaseEngine::Run. Each one runs a single statement with bound params and
 * reduces its result to a success flag, a text, a number, one value or a row's values. The *Fmt
 * variants first pass the statement through FormatStatement, which splices the given strings into
 * %s/%d markers, and then call the plain variant. Except in ExecSql, engine errors from Run reach
 * the caller.
 */
#include "QueryShortcuts.h"

#include "MoneyRoutines.h"

#include <QSqlRecord>

std::unique_ptr<QSqlQuery> OpenQuery(const QString& database, const QString& sql,
                                     const TParams& params)
{
    // Run is given an explicit fourth argument here, unlike the other callers, which leave its
    // default. The resulting query is placed on the heap so that the caller owns it.
    return std::make_unique<QSqlQuery>(TDatabaseEngine::Run(database, sql, params, false));
}

bool ExecSql(const QString& database, const QString& sql, const TParams& params)
{
    // Only EDBEngineError is turned into false; any other exception still propagates.
    try {
        TDatabaseEngine::Run(database, sql, params);
        return true;
    } catch (const EDBEngineError&) {
        return false;
    }
}

bool ExecSqlFmt(const QString& database, const QString& format, const QStringList& args,
                const TParams& params)
{
    return ExecSql(database, FormatStatement(format, args), params);
}

QString QueryString(const QString& database, const QString& sql, const TParams& params)
{
    QSqlQuery query = TDatabaseEngine::Run(database, sql, params);
    return query.next() ? query.value(0).toString() : QString();
}

QString QueryStringFmt(const QString& database, const QString& format, const QStringList& args,
                       const TParams& params)
{
    return QueryString(database, FormatStatement(format, args), params);
}

double QueryNumber(const QString& database, const QString& sql, const TParams& params)
{
    QSqlQuery query = TDatabaseEngine::Run(database, sql, params);
    // The value is read as text and parsed by MoneyToNumber, not converted by QVariant, so it
    // follows the money routines' reading.
    return query.next() ? MoneyToNumber(query.value(0).toString()) : 0.0;
}

QVariant QueryValues(const QString& database, const QString& sql, const TParams& params)
{
    QSqlQuery query = TDatabaseEngine::Run(database, sql, params);
    if (!query.next())
        return {};
    // One column gives the bare value; two or more give a list, e.g. SELECT A, B gives
    // QVariantList{A, B}.
    const int columns = query.record().count();
    if (columns == 1)
        return query.value(0);
    QVariantList values;
    for (int i = 0; i < columns; ++i)
        values << query.value(i);
    return values;
}

QVariant QueryValuesFmt(const QString& database, const QString& format, const QStringList& args,
                        const TParams& params)
{
    return QueryValues(database, FormatStatement(format, args), params);
}

QStringList ColumnValues(QSqlQuery& query, const QString& field)
{
    QStringList values;
    // first() rewinds to row one from wherever the query stands, which needs a query that can move
    // back; it is false when there are no rows, giving an empty list.
    if (query.first()) {
        do {
            values << query.value(field).toString();
        } while (query.next());
    }
    return values;
}

QString FormatStatement(const QString& format, const QStringList& args)
{
    QString result;
    int next = 0;
    for (int i = 0; i < format.size(); ++i) {
        // A marker is '%' followed by 's' or 'd'; a '%' at the end or before any other character
        // is copied as it is. Example: "SELECT %s FROM T WHERE N > %d" with {"NAME", "5"} gives
        // "SELECT NAME FROM T WHERE N > 5".
        const bool marker = format[i] == '%' && i + 1 < format.size()
                            && (format[i + 1] == 's' || format[i + 1] == 'd');
        // Markers beyond the number of args stay as written, and extra args are ignored. Advancing
        // i skips the marker's letter.
        if (marker && next < args.size()) {
            result += args[next++];
            ++i;
        } else {
            result += format[i];
        }
    }
    return result;
}
