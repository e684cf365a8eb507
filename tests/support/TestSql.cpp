/*
 * Builds SQL pieces and triggers that behave alike on SQLite and on the PostgreSQL test server.
 * Each call checks TTestInstallation::OnServer to choose the dialect.
 */
#include "TestSql.h"

#include "QueryShortcuts.h"
#include "Session.h"
#include "TestInstallation.h"

QString TTestSql::General(const QString& expression)
{
    if (TTestInstallation::OnServer())
        return "CAST(trim_scale(CAST(" + expression + " AS NUMERIC)) AS TEXT)";
    return "printf('%g', " + expression + ")";
}

QString TTestSql::TwoDecimals(const QString& expression)
{
    // FM drops padding, and the 0 before the point keeps a leading zero, so 0.5 gives "0.50".
    if (TTestInstallation::OnServer())
        return "to_char(" + expression + ", 'FM999999999990.00')";
    return "printf('%.2f', " + expression + ")";
}

bool TTestSql::RefuseChanges(const QString& name, const QString& change, const QString& table)
{
    if (!TTestInstallation::OnServer())
        return ExecSql(MainDatabaseName, "CREATE TRIGGER " + name + " BEFORE " + change + " ON " + table
                                             + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The server's triggers call a function.
    return ExecSql(MainDatabaseName, "CREATE OR REPLACE FUNCTION VEKORA_TEST_REFUSE() RETURNS trigger "
                                     "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$")
           && ExecSql(MainDatabaseName, "CREATE TRIGGER " + name + " BEFORE " + change + " ON " + table
                                            + " FOR EACH ROW EXECUTE FUNCTION VEKORA_TEST_REFUSE()");
}

bool TTestSql::DropTrigger(const QString& name, const QString& table)
{
    // Server triggers are named per table, so the drop needs ON table; the shared function is left
    // in place.
    return ExecSql(MainDatabaseName, TTestInstallation::OnServer() ? "DROP TRIGGER " + name + " ON " + table
                                                                   : "DROP TRIGGER " + name);
}
