/*
 * Counts a statement's rows and sums chosen columns by wrapping the statement in a single
 * aggregate SELECT that the database runs, so no rows are read here. Read first drops a closing
 * ORDER BY through WithoutOrdering, which uses OrderingStart to find it outside quotes and
 * brackets. Each column then gets a sum expression written for SQLite or for the server, and the
 * first result row gives the count followed by one sum per column, in order.
 */
#include "ResultTotals.h"

#include <QRegularExpression>
#include <QSqlQuery>

namespace {

QString Quoted(const QString& name)
{
    QString quoted = name;
    // Doubling embedded quotes makes a name like a"b the SQLite identifier "a""b".
    quoted.replace('"', "\"\"");
    return '"' + quoted + '"';
}

QString SumOf(const TTotalColumn& column)
{
    const QString name = Quoted(column.Name);
    if (column.Numeric)
        return "TOTAL(" + name + ")";
    // Amounts written as text count by their number; other text counts 0.
    const QString plain = "REPLACE(TRIM(" + name + "), ',', '')";
    // TOTAL gives 0.0 when there are no rows instead of null. After trimming and dropping commas,
    // text counts only if it has a digit and nothing but digits, dots and signs: " 1,234.50" adds
    // 1234.50, while "12abc" adds 0.
    return "TOTAL(CASE WHEN typeof(" + name + ") IN ('integer', 'real') THEN " + name + " WHEN " + plain +
           " GLOB '*[0-9]*' AND " + plain + " NOT GLOB '*[^0-9.+-]*' THEN CAST(" + plain + " AS REAL) ELSE 0 END)";
}

QString ServerSumOf(const TTotalColumn& column)
{
    if (column.Numeric)
        return "COALESCE(SUM(" + column.Name + "), 0)";
    const QString plain = "REPLACE(TRIM(CAST(" + column.Name + " AS TEXT)), ',', '')";
    // COALESCE turns the null sum of an empty result into 0. The text must be a plain signed
    // decimal once commas are dropped: "-1,000" becomes "-1000" and counts, while "1e5" counts 0.
    return "COALESCE(SUM(CASE WHEN " + plain + " ~ '^[+-]?[0-9]*[.]?[0-9]+$' THEN CAST(" + plain
           + " AS DOUBLE PRECISION) ELSE 0 END), 0)";
}

// Where the statement's closing ORDER BY starts, outside quotes and
// brackets; -1 when it has none.
qsizetype OrderingStart(const QString& sql)
{
    // Each later top-level match overwrites this, so the last ORDER BY at depth 0 wins.
    qsizetype found = -1;
    int depth = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            // A doubled quote such as 'it''s' closes and reopens the quote, so its inside is still
            // skipped.
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && (c == 'O' || c == 'o') && (i == 0 || sql[i - 1].isSpace())
                   && sql.mid(i, 5).compare("ORDER", Qt::CaseInsensitive) == 0) {
            const QString rest = sql.mid(i + 5).trimmed();
            if (rest.startsWith("BY", Qt::CaseInsensitive))
                found = i;
        }
    }
    return found;
}

} // namespace

QString TResultTotals::WithoutOrdering(const QString& sql)
{
    const qsizetype start = OrderingStart(sql);
    // An ordering that a LIMIT or OFFSET depends on must stay.
    if (start < 0 || sql.mid(start).contains(QRegularExpression("\\b(LIMIT|OFFSET)\\b",
                                                                   QRegularExpression::CaseInsensitiveOption)))
        return sql;
    return sql.left(start);
}

TResultTotals TResultTotals::Read(const QString& databaseName, const QString& sql, const TParams& params,
                                  const QList<TTotalColumn>& columns)
{
    const bool server = TDatabaseEngine::IsServer(databaseName);
    QString select = "SELECT COUNT(*)";
    for (const TTotalColumn& column : columns)
        select += ", " + (server ? ServerSumOf(column) : SumOf(column));
    select += " FROM (" + WithoutOrdering(sql) + ")";
    if (server)
        select += " AS TOTALLED"; // the server wants a name for it
    QSqlQuery query = TDatabaseEngine::Run(databaseName, select, params);
    TResultTotals totals;
    // With no result row, Count stays 0 and Sums stays empty.
    if (!query.next())
        return totals;
    totals.Count = query.value(0).toLongLong();
    for (int i = 0; i < columns.size(); ++i)
        totals.Sums.append(query.value(i + 1).toDouble());
    return totals;
}
