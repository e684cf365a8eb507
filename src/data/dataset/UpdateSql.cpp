/*
 * Builds and reads the insert, modify and delete templates of a data set. ForTable writes them
 * from column lists, and RewriteFirstLines points existing ones at another table. KeyColumns and
 * WrittenColumns recover column lists from the modify template by splitting it at its first WHERE
 * word.
 */
#include "UpdateSql.h"

#include <QRegularExpression>

namespace {

QString WithFirstLine(const QString& text, const QString& firstLine)
{
    // An empty template stays empty instead of becoming a bare first line.
    if (text.isEmpty())
        return text;
    const int lineEnd = text.indexOf('\n');
    // For example "update A\nset ..." for table B gives "update B\nset ..."; a template of one
    // line is replaced whole.
    return lineEnd < 0 ? firstLine : firstLine + text.mid(lineEnd);
}

QString KeyCondition(const QStringList& keyColumns)
{
    QStringList parts;
    for (const QString& column : keyColumns)
        parts << "  " + column + " = :OLD_" + column;
    return parts.join(" and\n");
}

} // namespace

void TUpdateSql::RewriteFirstLines(const QString& table)
{
    InsertSql = WithFirstLine(InsertSql, "insert into " + table);
    ModifySql = WithFirstLine(ModifySql, "update " + table);
    DeleteSql = WithFirstLine(DeleteSql, "delete from " + table);
}

QStringList TUpdateSql::KeyColumns() const
{
    // Static so the patterns are compiled only once.
    static const QRegularExpression where(R"(\bwhere\b)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression comparison(R"((\w+)\s*=\s*:OLD_(\w+))", QRegularExpression::CaseInsensitiveOption);
    const auto found = where.match(ModifySql);
    // Without a WHERE there are no key columns.
    if (!found.hasMatch())
        return {};
    QStringList columns;
    // Only text after the first WHERE is searched. The left-hand name is taken, so "ID = :OLD_ID"
    // gives ID.
    auto it = comparison.globalMatch(ModifySql.mid(found.capturedEnd()));
    while (it.hasNext())
        columns << it.next().captured(1).toUpper();
    return columns;
}

QStringList TUpdateSql::WrittenColumns() const
{
    static const QRegularExpression where(R"(\bwhere\b)", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression assignment(R"((\w+)\s*=\s*:)", QRegularExpression::CaseInsensitiveOption);
    const auto found = where.match(ModifySql);
    QStringList columns;
    // Without a WHERE, the whole template is searched for assignments.
    auto it = assignment.globalMatch(found.hasMatch() ? ModifySql.left(found.capturedStart()) : ModifySql);
    while (it.hasNext())
        columns << it.next().captured(1).toUpper();
    return columns;
}

TUpdateSql TUpdateSql::ForTable(const QString& table, const QStringList& columns, const QStringList& keyColumns)
{
    QStringList assignments;
    QStringList placeholders;
    for (const QString& column : columns) {
        assignments << "  " + column + " = :" + column;
        placeholders << ":" + column;
    }
    TUpdateSql templates;
    // For example columns ID and NAME give "insert into T\n  (ID, NAME)\nvalues\n  (:ID, :NAME)".
    templates.InsertSql = "insert into " + table + "\n  (" + columns.join(", ") + ")\nvalues\n  ("
                          + placeholders.join(", ") + ")";
    templates.ModifySql = "update " + table + "\nset\n" + assignments.join(",\n") + "\nwhere\n" + KeyCondition(keyColumns);
    templates.DeleteSql = "delete from " + table + "\nwhere\n" + KeyCondition(keyColumns);
    return templates;
}
