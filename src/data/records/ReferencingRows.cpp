/*
 * Counts the rows that refer to a set of ids by splitting the ids into batches and adding up one
 * COUNT query per batch.
 */
#include "ReferencingRows.h"

#include "QueryShortcuts.h"
#include "Session.h"

namespace {

// Ids per statement, well below the engine's limit on bound values.
constexpr int IdsPerStatement = 500;

int CountAmong(const QString& table, const QString& column, const QStringList& ids)
{
    QStringList placeholders;
    TParams params;
    // Each id gets its own named placeholder (ID0, ID1, ...), so the values are bound, while table
    // and column go into the text as given.
    for (int i = 0; i < ids.size(); ++i) {
        const QString name = "ID" + QString::number(i);
        placeholders << ":" + name;
        params.insert(name, ids[i]);
    }
    return static_cast<int>(QueryNumber(MainDatabaseName,
                                        "SELECT COUNT(*) FROM " + table + " WHERE " + column + " IN ("
                                            + placeholders.join(',') + ")",
                                        params));
}

} // namespace

int TReferencingRows::Count(const QString& table, const QString& column, const QString& id)
{
    return Count(table, column, QStringList{id});
}

int TReferencingRows::Count(const QString& table, const QString& column, const QStringList& ids)
{
    int count = 0;
    // 1,200 ids run three statements with 500, 500 and 200 ids, and an empty list runs none. An id
    // repeated within one batch counts its rows once, but one repeated across batches counts them
    // in each.
    for (qsizetype first = 0; first < ids.size(); first += IdsPerStatement)
        count += CountAmong(table, column, ids.mid(first, IdsPerStatement));
    return count;
}
