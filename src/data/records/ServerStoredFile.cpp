/*
 * Keeps file bytes in the QX_STORED_FILE table of a server database, one row per id, each
 * operation a single statement run by TDatabaseEngine. Every method catches the engine's error and
 * answers false, so callers see a missing copy and a failing database alike.
 */
#include "ServerStoredFile.h"

#include "DatabaseEngine.h"

QString TServerStoredFile::CreateStatement()
{
    // COLLATE "C" compares ids byte by byte, so the key does not depend on the server's locale.
    return "CREATE TABLE IF NOT EXISTS QX_STORED_FILE (\n"
           "    ID VARCHAR COLLATE \"C\" NOT NULL PRIMARY KEY,\n"
           "    CONTENT BYTEA NOT NULL\n"
           ")";
}

bool TServerStoredFile::Exists(const QString& databaseName, const QString& id)
{
    try {
        QSqlQuery query = TDatabaseEngine::Run(databaseName, "SELECT 1 FROM QX_STORED_FILE WHERE ID = :ID", {{"ID", id}});
        return query.next();
    } catch (const EDBEngineError&) {
        return false;
    }
}

bool TServerStoredFile::Store(const QString& databaseName, const QString& id, const QByteArray& content)
{
    try {
        // The insert turns into an update on an existing id, so both a first store and a
        // replacement take one statement.
        TDatabaseEngine::Run(databaseName,
                             "INSERT INTO QX_STORED_FILE(ID, CONTENT) VALUES(:ID, :CONTENT) "
                             "ON CONFLICT (ID) DO UPDATE SET CONTENT = EXCLUDED.CONTENT",
                             {{"ID", id}, {"CONTENT", content}});
        return true;
    } catch (const EDBEngineError&) {
        return false;
    }
}

bool TServerStoredFile::Remove(const QString& databaseName, const QString& id)
{
    try {
        // Deleting an id with no row still succeeds, so a missing copy also gives true.
        TDatabaseEngine::Run(databaseName, "DELETE FROM QX_STORED_FILE WHERE ID = :ID", {{"ID", id}});
        return true;
    } catch (const EDBEngineError&) {
        return false;
    }
}

bool TServerStoredFile::Read(const QString& databaseName, const QString& id, QByteArray& content)
{
    try {
        QSqlQuery query =
            TDatabaseEngine::Run(databaseName, "SELECT CONTENT FROM QX_STORED_FILE WHERE ID = :ID", {{"ID", id}});
        // No row means no copy: false, with `content` left untouched.
        if (!query.next())
            return false;
        content = query.value(0).toByteArray();
        return true;
    } catch (const EDBEngineError&) {
        return false;
    }
}
