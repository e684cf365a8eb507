#pragma once

#include <QString>
#include <functional>

struct sqlite3;

// While it lives, a statement running on the connection stops (an engine
// error, and its transaction is not written) as soon as `cancelled` returns
// true; long work off the interface thread uses it to honour "停止". The
// connection must belong to the thread that makes this.
class TStatementCancel
{
public:
    TStatementCancel(const QString& databaseName, std::function<bool()> cancelled);
    ~TStatementCancel();
    TStatementCancel(const TStatementCancel&) = delete;
    TStatementCancel& operator=(const TStatementCancel&) = delete;

private:
    static int Check(void* self);

    sqlite3* handle_;
    std::function<bool()> cancelled_;
};
