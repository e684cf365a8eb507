#pragma once

#include "DatabaseEngine.h"

#include <QString>

// A connection to the database file behind a database name for the thread
// that makes it. SQLite connections serve only the thread that opened them,
// so work off the interface thread reads and writes through one of these,
// naming it in every statement (Name()). It opens when made, in the working
// thread, and closes when it goes, in the same thread.
//
// What it reads is what other connections have committed; it commits on its
// own (the database runs in WAL mode, so readers and one writer go on side
// by side).
class TThreadConnection
{
public:
    // The database file behind `databaseName` (or its server location), to
    // be read on the thread that connected it and handed to the working
    // thread; empty when `databaseName` is not connected.
    static QString FileOf(const QString& databaseName);

    // Opens `databaseFile`; throws EDBEngineError when it is no database
    // file (never making a new one) or cannot be opened.
    explicit TThreadConnection(const QString& databaseFile);
    ~TThreadConnection();
    TThreadConnection(const TThreadConnection&) = delete;
    TThreadConnection& operator=(const TThreadConnection&) = delete;

    // The name to run statements with.
    QString Name() const { return name_; }

private:
    void Close();

    QString name_;
};
