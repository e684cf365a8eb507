#pragma once

#include <QString>

class QComboBox;
class QSqlQuery;
class QWidget;

// Brings `window` to the front and gives it the input focus.
void ForceForeground(QWidget* window);

// Replaces the items of `list` with `field` of every row of a scrollable
// query (as OpenQuery gives), from the first row.
void FillListFromQuery(QComboBox& list, QSqlQuery& query, const QString& field);
