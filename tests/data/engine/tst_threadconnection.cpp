/*
 * Tests TThreadConnection, which opens its own connection to a database file, or to the server
 * location, for use on another thread. Each test gets a fresh TTestInstallation in init.
 * OnAnotherThread runs the work on a new QThread and joins it, so values captured by reference are
 * read only after that thread has ended. The tests cover how FileOf maps a connection name to what
 * a thread connects to, reading and writing from another thread, the error codes of failures, and
 * the refusal of paths that hold no database.
 */
#include "DatabaseEngine.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "TestInstallation.h"
#include "ThreadConnection.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Runs `work` on a thread of its own and waits for it.
void OnAnotherThread(const std::function<void()>& work)
{
    // The unique_ptr deletes the thread only after wait() has returned, so it is never destroyed
    // while running.
    const std::unique_ptr<QThread> thread(QThread::create(work));
    thread->start();
    thread->wait();
}

void InsertTask(const QString& database, const QString& id)
{
    // Values go in as bound parameters, so any quote in the id is stored as plain text.
    TDatabaseEngine::Run(database, "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_ID) VALUES(:ID,:WORK)",
                         {{"ID", id}, {"WORK", "R" + id}});
}

} // namespace

class TestThreadConnection : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    void init() { installation_ = std::make_unique<TTestInstallation>(); }
    void cleanup() { installation_.reset(); }

    void fileOfAConnectedDatabase()
    {
        // On a server, what a thread connects to is the server location.
        const QString expected = TTestInstallation::OnServer() ? installation_->Location()
                                                               : TDatabaseEngine::DatabaseFile(installation_->DataDir());
        QCOMPARE(TThreadConnection::FileOf(MainDatabaseName), expected);
        // A connection name that is not known gives an empty string.
        QVERIFY(TThreadConnection::FileOf("NoSuchDataBase").isEmpty());
    }

    // Another thread reads what the interface thread's connection has
    // written, writes with bound values, and its rows reach the interface
    // thread's connection. Its connection is gone when it is.
    void readsAndWritesOnAnotherThread()
    {
        // One row exists before the thread starts, so the thread must count 1.
        InsertTask(MainDatabaseName, "T1");
        const QString file = TThreadConnection::FileOf(MainDatabaseName);
        // Starts at -1 so the comparison fails if the count never ran.
        double seen = -1;
        QString name;
        QThread* usedBy = nullptr;
        OnAnotherThread([&] {
            const TThreadConnection connection(file);
            name = connection.Name();
            usedBy = QThread::currentThread();
            seen = QueryNumber(connection.Name(), "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE");
            // This id holds a quote and a second statement; bound as a value, it is stored as an
            // ordinary id, so the table survives and the main connection later counts 2 rows.
            InsertTask(connection.Name(), "T2'; DROP TABLE QX_CAR_WORK_TABLE; --");
        });
        QCOMPARE(seen, 1.0);
        QVERIFY(usedBy != QThread::currentThread());
        QVERIFY(!name.isEmpty() && name != MainDatabaseName);
        // The thread's connection is removed from QSqlDatabase's registry when the connection
        // object goes out of scope at the end of the lambda.
        QVERIFY(!QSqlDatabase::contains(name));
        QCOMPARE(QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 2.0);
    }

    // Failures on the thread's connection carry the program's error codes.
    void failuresCarryTheProgramsCodes()
    {
        InsertTask(MainDatabaseName, "T1");
        const QString file = TThreadConnection::FileOf(MainDatabaseName);
        int code = 0;
        OnAnotherThread([&] {
            const TThreadConnection connection(file);
            try {
                // T1 already exists, so this insert breaks the key; code stays 0 if nothing is
                // thrown, and the comparison then fails.
                InsertTask(connection.Name(), "T1");
            } catch (const EDBEngineError& error) {
                code = error.Errors().first().ErrorCode;
            }
        });
        QCOMPARE(code, int(TDatabaseEngine::KeyViolation));
    }

    // What is no database file is refused and never made into one.
    void refusesWhatIsNoDatabase_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("emptyFile");
        QTest::newRow("no file given") << QString() << false;
        QTest::newRow("a missing file") << "missing.sqlite" << false;
        QTest::newRow("an empty file") << "empty.sqlite" << true;
    }

    void refusesWhatIsNoDatabase()
    {
        QFETCH(QString, file);
        QFETCH(bool, emptyFile);
        // An empty name stays an empty path instead of becoming Root() + "/".
        const QString path = file.isEmpty() ? QString() : installation_->Root() + "/" + file;
        if (emptyFile) {
            QFile empty(path);
            QVERIFY(empty.open(QIODevice::WriteOnly));
        }
        // std::nullopt means nothing was thrown, which is kept apart from any error code.
        std::optional<int> code;
        OnAnotherThread([&] {
            try {
                const TThreadConnection connection(path);
            } catch (const EDBEngineError& error) {
                code = error.Errors().first().ErrorCode;
            }
        });
        QCOMPARE(code, std::optional<int>(TDatabaseEngine::CannotOpen));
        // Opening must not create the missing file or write to the empty one, so it is still 0
        // bytes afterwards.
        QCOMPARE(QFile::exists(path), emptyFile);
        if (emptyFile)
            QCOMPARE(QFile(path).size(), 0);
    }
};

QTEST_MAIN(TestThreadConnection)
#include "tst_threadconnection.moc"
