#pragma once

#include "DatabaseEngine.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>
#include <memory>


// One-line database shortcuts. Each builds, uses and frees its own query,
// except OpenQuery, whose caller owns the open query. Values always go in
// through `params`; the *Fmt variants only fill %s / %d in the statement text
// with column names and numbers the program makes itself.

// Opens a scrollable query; engine errors pass on to the caller.
std::unique_ptr<QSqlQuery> OpenQuery(const QString& database, const QString& sql,
                                     const TParams& params = {});
// Runs a statement that returns no rows; true on success. Never raises and
// shows no message: callers test the result.
bool ExecSql(const QString& database, const QString& sql, const TParams& params = {});
bool ExecSqlFmt(const QString& database, const QString& format, const QStringList& args,
                const TParams& params = {});
// First column of the first row as text; the empty text without a row.
QString QueryString(const QString& database, const QString& sql, const TParams& params = {});
QString QueryStringFmt(const QString& database, const QString& format, const QStringList& args,
                       const TParams& params = {});
// First column of the first row read as a number (MoneyToNumber); 0 without a
// row or for a non-numeric value.
double QueryNumber(const QString& database, const QString& sql, const TParams& params = {});
// Null without a row; the value for one column; a QVariantList of the first
// row's values for several columns.
QVariant QueryValues(const QString& database, const QString& sql, const TParams& params = {});
QVariant QueryValuesFmt(const QString& database, const QString& format, const QStringList& args,
                        const TParams& params = {});
// `field` of every row of a scrollable query (as OpenQuery gives), from the
// first row wherever the query stands.
QStringList ColumnValues(QSqlQuery& query, const QString& field);

// Fills the %s / %d markers of `format` with `args`, in order.
QString FormatStatement(const QString& format, const QStringList& args);
