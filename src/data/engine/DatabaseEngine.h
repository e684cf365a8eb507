#pragma once

#include "Errors.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QSqlError;
struct pg_conn;

// Values bound to a statement's named placeholders (":NAME"). Keys may be given
// with or without the leading colon. Typed text only ever reaches SQL this way.
using TParams = QVariantMap;

// The engine layer: the one place that knows which engine holds the data, an
// SQLite file in a data directory or a database on a PostgreSQL server. It
// opens the connection behind a database name, runs statements with bound
// values, turns engine failures into EDBEngineError with the program's error
// codes and does the table maintenance (list, pack, integrity check).
class TDatabaseEngine
{
public:
    // The program's six engine error codes (category << 8 | subcode).
    static constexpr int ReferenceExists = 0x2606;   // 9734
    static constexpr int KeyViolation = 0x2601;      // 9729
    static constexpr int CannotOpen = 0x2A12;        // 10770
    static constexpr int RecordChanged = 0x2A0B;     // 10763
    static constexpr int ValueTooBig = 0x272D;       // 10029
    static constexpr int TableBusy = 0x2803;         // 10243
    // Any other failure of the engine.
    static constexpr int GeneralError = 0x2101;
    // A write the disk had no room for.
    static constexpr int DiskFull = 0x2103;
    // What the operator is told for DiskFull.
    static QString DiskFullMessage() { return "磁盘空间已满,数据不能保存"; }
    // What the operator is told for RecordChanged.
    static QString RecordChangedMessage()
    {
        return "数据已被其它用户修改,请重新查找刷新该记录,查看其它用户修改后的数据";
    }

    // What an alias names for a database on a PostgreSQL server: this prefix
    // and the connection text ("host=… port=… dbname=… user=…").
    static QString ServerPrefix() { return "postgresql:"; }
    static bool IsServerLocation(const QString& location);

    static QString DatabaseFileName();
    static QString DatabaseFile(const QString& directory);

    // Opens the database of `location` under `databaseName`: the SQLite file
    // of a data directory, or a server location. The database must exist and
    // hold the program's tables: a missing installation is an error, never a
    // new empty database.
    static void Connect(const QString& databaseName, const QString& location);
    // Opens a server location whether or not it holds the program's tables
    // yet (the installer fills an empty database).
    static void ConnectServer(const QString& databaseName, const QString& location);
    // True when `databaseName` is connected to a PostgreSQL server.
    static bool IsServer(const QString& databaseName);
    // The server location `databaseName` was connected with; empty for SQLite.
    static QString ServerLocation(const QString& databaseName);
    static void Disconnect(const QString& databaseName);
    static bool IsConnected(const QString& databaseName);
    // Why the connected database cannot be written ("数据库不能写入: " and
    // the read-only file or folder), or the empty text when it can.
    static QString WriteProblem(const QString& databaseName);
    static QSqlDatabase Database(const QString& databaseName);

    // Prepares and runs `sql` with `params`; throws EDBEngineError on failure.
    // A forward-only query reads each row once, in order, without caching.
    static QSqlQuery Run(const QString& databaseName, const QString& sql,
                         const TParams& params = {}, bool forwardOnly = true);
    static void Bind(QSqlQuery& query, const QString& sql, const TParams& params);

    static EDBEngineError MakeError(const QSqlError& error, const QString& context);
    static EDBEngineError MakeError(int programCode, const QString& message);
    // Maps an SQLite extended result code to the program's error code.
    static int ProgramCode(int sqliteCode);
    // Maps a PostgreSQL SQLSTATE ("23505") to the program's error code.
    static int ProgramCodeOfState(const QString& sqlState);

    static void BeginTransaction(const QString& databaseName);
    // True while the connection is inside a transaction (begun here, by a
    // unit of work or by a statement).
    static bool InTransaction(const QString& databaseName);
    // libpq's handle of a server connection, for the statements Qt's driver
    // cannot send with values (DECLARE … CURSOR); null for SQLite.
    static pg_conn* ServerHandle(const QString& databaseName);
    static void Commit(const QString& databaseName);
    static void Rollback(const QString& databaseName);

    // What the program tells when work it only does on an SQLite installation
    // (backup, restore, deletion of outdated data, table repair) is chosen on
    // a server installation.
    static QString ServerToolsMessage(const QString& work);

    // The operator's words for one of the program's error codes; empty for
    // codes without fixed words.
    static QString KnownMessage(int programCode);
    // Why `error` happened, for a command run without a window: the known
    // words of its code (a database held by another program in those words),
    // else the engine's own message on one line.
    static QString Reason(const EQXError& error);

    // Table maintenance.
    static QStringList ListTables(const QString& databaseName);
    static void Pack(const QString& databaseName);
    // Problems found in one table; empty when the table is sound.
    static QStringList CheckTable(const QString& databaseName, const QString& table);

    // Declared width of a text column in GBK bytes (VARCHAR(n)); 0 when the
    // column has no width or does not exist.
    static int ColumnWidth(const QString& databaseName, const QString& table,
                           const QString& column);
    static QStringList ColumnNames(const QString& databaseName, const QString& table);
};
