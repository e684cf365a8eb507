#pragma once

#include <QString>

// Pieces of SQL the tests use to check stored values, written for the engine
// the tests run on (SQLite, or the PostgreSQL test server).
class TTestSql
{
public:
    // A stored number as text in the form of printf's "%g" for the amounts
    // the tests use: "37.5", "200", "-4".
    static QString General(const QString& expression);
    // A stored number as text with two decimals, as printf's "%.2f": "200.50".
    static QString TwoDecimals(const QString& expression);
    // Makes the trigger `name` that refuses every `change` ("INSERT",
    // "UPDATE") of `table`; false when it could not be made.
    static bool RefuseChanges(const QString& name, const QString& change, const QString& table);
    static bool DropTrigger(const QString& name, const QString& table);
};
