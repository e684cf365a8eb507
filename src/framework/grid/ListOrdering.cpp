/*
 * Shows the captions in the sort dialog and copies the chosen ordering's SQL; the choice is
 * 1-based, and zero or less means the dialog was closed.
 */
#include "ListOrdering.h"

#include "AskChoice.h"

#include <QStringList>

bool TListOrdering::Choose(const QList<TListOrdering>& orderings, QString& sql)
{
    QStringList captions;
    for (const TListOrdering& ordering : orderings)
        captions << ordering.Caption;
    const int choice = AskSortOrder(captions);
    if (choice <= 0 || choice > orderings.size())
        return false;
    sql = orderings[choice - 1].Sql;
    return true;
}
