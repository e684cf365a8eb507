/*
 * Holds two small widget helpers: one raises, activates and focuses a window and ignores null, the
 * other reloads a combo box from one query column.
 */
#include "WidgetRoutines.h"

#include "QueryShortcuts.h"

#include <QComboBox>
#include <QWidget>

void ForceForeground(QWidget* window)
{
    if (!window)
        return;
    window->raise();
    window->activateWindow();
    window->setFocus();
}

void FillListFromQuery(QComboBox& list, QSqlQuery& query, const QString& field)
{
    const QStringList items = ColumnValues(query, field);
    list.clear();
    list.addItems(items);
}
