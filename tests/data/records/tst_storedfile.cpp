#include "DatabaseEngine.h"
#include "InstallationSchema.h"
#include "PendingStoredFile.h"
#include "Session.h"
#include "StoredFile.h"
#include "TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

namespace {

const QString SeatB = "SeatB";

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The stored copies of the vehicles' pictures and documents: files in the
// data directory on SQLite, rows of the database on a server, where a copy
// one seat stores is read by every other.
class TestStoredFile : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TTestInstallation> installation_;

    QString SourceFile(const QString& name, const QByteArray& content)
    {
        const QString path = installation_->Root() + "/" + name;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Bytes of every value, a zero byte and invalid UTF-8 included.
    static QByteArray Picture(char seed)
    {
        QByteArray bytes;
        for (int i = 0; i < 70000; ++i)
            bytes.append(static_cast<char>((i * 31 + seed) % 256));
        return bytes;
    }

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        DataDir = installation_->DataDir();
        TempDir = installation_->Root() + "/temp";
        QDir().mkpath(TempDir);
        TDatabaseEngine::Connect(SeatB, installation_->Location());
    }

    void cleanup()
    {
        TDatabaseEngine::Disconnect(SeatB);
        installation_.reset();
    }

    // One seat stores, replaces and removes; the other sees each step.
    void aCopyStoredByOneSeatIsSeenByAnother()
    {
        const TStoredFile mine("B202600000001");
        const TStoredFile theirs("B202600000001", SeatB);
        QVERIFY(!theirs.Exists());
        QVERIFY(theirs.Content().isEmpty());

        QVERIFY(mine.StoreFrom(SourceFile("front.jpg", Picture(1))));
        QVERIFY(theirs.Exists());
        QCOMPARE(theirs.Content(), Picture(1));

        QVERIFY(theirs.StoreFrom(SourceFile("back.jpg", Picture(2))));
        QCOMPARE(mine.Content(), Picture(2));

        const QString exported = installation_->Root() + "/out.jpg";
        QVERIFY(theirs.ExportTo(exported));
        QCOMPARE(ReadFile(exported), Picture(2));
        const QString browsed = theirs.BrowseCopy("看一看.jpg");
        QCOMPARE(browsed, QDir(TempDir).filePath("看一看.jpg"));
        QCOMPARE(ReadFile(browsed), Picture(2));

        QVERIFY(mine.Remove());
        QVERIFY(!theirs.Exists());
        QVERIFY(theirs.Content().isEmpty());
        QVERIFY(theirs.Remove());
        QVERIFY(!theirs.ExportTo(exported));
        QVERIFY(theirs.BrowseCopy("x.jpg").isEmpty());
        // Another record's copy is its own.
        QVERIFY(TStoredFile("B202600000002").StoreFrom(SourceFile("side.jpg", Picture(3))));
        QVERIFY(!theirs.Exists());
    }

    // A store that cannot be done leaves the previous copy as it was.
    void aFailedStoreKeepsThePreviousCopy()
    {
        const TStoredFile stored("B202600000001");
        QVERIFY(stored.StoreFrom(SourceFile("front.jpg", Picture(1))));
        QVERIFY(!stored.StoreFrom(installation_->Root() + "/missing.jpg"));
        QVERIFY(!stored.StoreFrom(installation_->Root()));
        QCOMPARE(stored.Content(), Picture(1));

        QVERIFY(!TStoredFile({}).StoreFrom(SourceFile("other.jpg", Picture(2))));
        QVERIFY(!TStoredFile({}).Exists());
    }

    // The server refuses the write part way (a trigger stands in for a lost
    // connection or a full disk): the one statement changes nothing.
    void aWriteRefusedByTheServerChangesNothing()
    {
        if (!TTestInstallation::OnServer())
            QSKIP("needs the PostgreSQL test server (VEKORA_TEST_ENGINE=postgres)");
        const TStoredFile stored("B202600000001");
        QVERIFY(stored.StoreFrom(SourceFile("front.jpg", Picture(1))));
        TDatabaseEngine::Run(MainDatabaseName,
                             "CREATE FUNCTION REFUSE() RETURNS TRIGGER AS $$ BEGIN RAISE EXCEPTION 'disk full'; END $$ "
                             "LANGUAGE plpgsql");
        TDatabaseEngine::Run(MainDatabaseName, "CREATE TRIGGER REFUSED BEFORE UPDATE ON QX_STORED_FILE "
                                               "FOR EACH ROW EXECUTE FUNCTION REFUSE()");
        QVERIFY(!stored.StoreFrom(SourceFile("back.jpg", Picture(2))));
        QCOMPARE(TStoredFile("B202600000001", SeatB).Content(), Picture(1));
    }

    // A server installation made before the table existed gets it at start.
    void anOlderServerInstallationGetsTheTable()
    {
        if (!TTestInstallation::OnServer())
            QSKIP("needs the PostgreSQL test server (VEKORA_TEST_ENGINE=postgres)");
        TDatabaseEngine::Run(MainDatabaseName, "DROP TABLE QX_STORED_FILE");
        const TStoredFile stored("B202600000001");
        QVERIFY(!stored.StoreFrom(SourceFile("front.jpg", Picture(1))));
        QVERIFY(AddMissingIndexes(MainDatabaseName));
        QVERIFY(stored.StoreFrom(SourceFile("front.jpg", Picture(1))));
        QCOMPARE(TStoredFile("B202600000001", SeatB).Content(), Picture(1));
    }

    // A file chosen for a record not saved yet is read first and stored
    // under the id the record got.
    void aPendingFileIsStoredUnderTheSavedId()
    {
        TPendingStoredFile pending(SourceFile("front.jpg", Picture(1)));
        QVERIFY(pending.IsReady());
        QVERIFY(pending.StoreAs("B202600000007"));
        QCOMPARE(TStoredFile("B202600000007", SeatB).Content(), Picture(1));
        QVERIFY(!pending.StoreAs("B202600000008"));

        TPendingStoredFile missing(installation_->Root() + "/missing.jpg");
        QVERIFY(!missing.IsReady());
        QVERIFY(!missing.StoreAs("B202600000007"));
        QCOMPARE(TStoredFile("B202600000007").Content(), Picture(1));
    }
};

QTEST_GUILESS_MAIN(TestStoredFile)
#include "tst_storedfile.moc"
