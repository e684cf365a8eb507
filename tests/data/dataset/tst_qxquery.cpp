/*
 * Runs the data set class against a real database that is installed fresh for each case. The cases
 * cover opening with field types and from rows read elsewhere, appending, editing, cancelling and
 * deleting with detail rows, conflicts with rows others changed, and status locks on a record and
 * on its master. They also cover the hooks and grid requests made at each step, and the checks
 * that refuse values a column cannot hold. Each case builds a TQueryFixture on the work table, or
 * on a given table and key, and lets TMessageRecorder capture messages and answer questions.
 * Stored values are read back through Stored, QueryString or CountRows.
 */
#include "Clock.h"
#include "LinkedGrid.h"
#include "MessageRecorder.h"
#include "QXQuery.h"
#include "QueryFixture.h"
#include "QueryShortcuts.h"
#include "RowReader.h"
#include "TestInstallation.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace {

// Reads one column of one work-table row, looked up by its key. The key is bound as :ID, but the
// column name is pasted into the statement, so callers pass only plain column names.
QString Stored(const QString& column, const QString& id)
{
    return QueryString(MainDatabaseName, "SELECT " + column + " FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID = :ID",
                       {{"ID", id}});
}

// Records what the data set asks of its grid.
class TGridProbe : public TLinkedGrid
{
public:
    // Each override only appends a fixed word to calls, so a case can compare the exact order of
    // the grid requests as a list.
    void PrepareLayout() override { calls << "prepare"; }
    void ApplyLayout() override { calls << "apply"; }
    void StopWidthRecording() override { calls << "stop"; }
    void SetEditLock(bool locked) override { calls << (locked ? "lock" : "unlock"); }
    void RecalculateFooters() override { calls << "footers"; }
    // Returns whatever the case set. hooksRunAtTheirPoints shows that with false an append asks
    // for lock and its save for unlock, while with true an append and cancel ask for neither.
    bool UsableWhileEditing() const override { return usableWhileEditing; }
    // Cases clear this between steps so each comparison sees only the requests of the step under
    // test.
    QStringList calls;
    bool usableWhileEditing = false;
};

} // namespace

// Every private slot is one Qt Test case. init and cleanup run around each one, so a case starts
// on a new installation with the clock fixed and with only the rows it inserts itself.
class TestQXQuery : public QObject
{
    Q_OBJECT

private:
    // Owned per case: cleanup resets it, so the next init never finds the previous database.
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        // A fixed clock makes time-derived values repeat. The insert rule of kind T in
        // appendSaveEditSaveWriteTheTable relies on it to produce the same key on every run.
        TClock::Fix(QDateTime(QDate(2026, 7, 3), QTime(8, 15, 30)));
    }

    void cleanup()
    {
        // Undone before the installation ends, so nothing after the case reads the fixed time.
        TClock::Release();
        installation_.reset();
    }

    // One float column holds 1500 and shows it as "1500", without a decimal part. Field names are
    // found whatever their case, and closing empties the record count.
    void openReadsRowsWithTheirTypes()
    {
        TQueryFixture::InsertWorkTask("W1", "N1", "", 1500);
        TQueryFixture::InsertWorkTask("W2", "N2", "", 12.5);
        TQueryFixture fixture;
        // Created before opening, so it counts exactly the one StateChanged of the move from
        // Closed to Browse.
        QSignalSpy states(fixture.Query, &TQXQuery::StateChanged);
        QVERIFY(fixture.Query->OpenData());
        QCOMPARE(fixture.Query->State(), TQXQuery::Browse);
        QCOMPARE(states.count(), 1);
        QCOMPARE(fixture.Query->RecordCount(), 2);
        QCOMPARE(fixture.Query->RecNo(), 0);
        QCOMPARE(fixture.Query->FieldText("WORK_PRICE"), QString("1500"));
        QCOMPARE(fixture.Query->FieldType("WORK_PRICE"), TFieldType::Float);
        QCOMPARE(fixture.Query->FieldType("WORK_START_DATE"), TFieldType::Date);
        // A lower-case name still finds the upper-case column, as HasField does below.
        QCOMPARE(fixture.Query->FieldType("work_id"), TFieldType::String);
        QVERIFY(fixture.Query->HasField("car_work_id"));
        QVERIFY(!fixture.Query->HasField("NO_SUCH_FIELD"));
        QCOMPARE(fixture.Query->Model()->rowCount(), 2);
        // The model serves views the same rows the data set holds: row 1, column 0 is the key of
        // the second task.
        QCOMPARE(fixture.Query->Model()->data(fixture.Query->Model()->index(1, 0)).toString(), QString("W2"));
        fixture.Query->CloseData();
        QCOMPARE(fixture.Query->State(), TQXQuery::Closed);
        QCOMPARE(fixture.Query->RecordCount(), 0);
    }

    // Rows read elsewhere from the data set's statement open it as reading
    // them itself would: same fields and types, same rows, the first current,
    // the opening hooks run; the statement is not run again.
    void openWithRowsReadElsewhere()
    {
        TQueryFixture::InsertWorkTask("W1", "N1", "", 1500);
        TQueryFixture::InsertWorkTask("W2", "N2", "", 12.5);
        TQueryFixture reference;
        QVERIFY(reference.Query->OpenData());
        TQueryFixture fixture;
        // Read before W3 is inserted, so a record count of two below proves the statement was not
        // run again by OpenDataWith.
        const TRowSet rows = TRowReader::ReadAll(MainDatabaseName, fixture.Query->SqlText());
        TQueryFixture::InsertWorkTask("W3", "N3", "", 1);
        QStringList hooks;
        fixture.Query->AfterOpen = [&hooks] { hooks << "afterOpen"; };
        fixture.Query->AfterScroll = [&hooks] { hooks << "afterScroll"; };
        // The hooks are assigned first so the comparison below sees both of the opening hooks, in
        // order.
        QVERIFY(fixture.Query->OpenDataWith(rows));

        QCOMPARE(hooks, QStringList({"afterOpen", "afterScroll"}));
        QCOMPARE(fixture.Query->State(), TQXQuery::Browse);
        QCOMPARE(fixture.Query->RecordCount(), 2);
        QCOMPARE(fixture.Query->RecNo(), 0);
        QCOMPARE(fixture.Query->FieldNames(), reference.Query->FieldNames());
        for (const QString& field : reference.Query->FieldNames())
            QCOMPARE(fixture.Query->FieldType(field), reference.Query->FieldType(field));
        QVERIFY(fixture.Query->MoveTo(1));
        QCOMPARE(fixture.Query->FieldText("WORK_PRICE"), QString("12.5"));
        QCOMPARE(fixture.Query->FieldText("CAR_WORK_ID"), QString("W2"));

        // The next opening reads the table again.
        fixture.Query->CloseData();
        // Rows handed in count only for one opening: after closing, OpenData reads the table and
        // finds all three tasks.
        QVERIFY(fixture.Query->OpenData());
        QCOMPARE(fixture.Query->RecordCount(), 3);
    }

    // A statement on a missing table leaves the data set Closed and shows the general database
    // error exactly once.
    void openFailureIsReported()
    {
        TMessageRecorder messages;
        TQueryFixture fixture;
        fixture.Query->SetSqlText("SELECT * FROM NO_SUCH_TABLE");
        QVERIFY(!fixture.Query->OpenData());
        QCOMPARE(messages.Texts(), QStringList({"数据库操作过程发生错误"}));
        QCOMPARE(fixture.Query->State(), TQXQuery::Closed);
    }

    void tableNameSetsTheStatementOnlyWhenItChanges()
    {
        TQXQuery query;
        query.SetTableName("QX_CAR_TABLE");
        // The generated statement has doubled spaces around the star and FROM, and is compared
        // exactly.
        QCOMPARE(query.SqlText(), QString("SELECT  *  FROM  QX_CAR_TABLE"));
        query.SetSqlText("SELECT  *  FROM  QX_CAR_TABLE WHERE CAR_ID = :CAR");
        // Same table name as the current one: the statement written by hand, with its WHERE
        // clause, is kept.
        query.SetTableName("QX_CAR_TABLE");
        QCOMPARE(query.SqlText(), QString("SELECT  *  FROM  QX_CAR_TABLE WHERE CAR_ID = :CAR"));
        // A different name replaces the whole statement, dropping the WHERE clause set earlier.
        query.SetTableName("QX_CAR_WORK_TABLE");
        QCOMPARE(query.SqlText(), QString("SELECT  *  FROM  QX_CAR_WORK_TABLE"));
    }

    void appendSaveEditSaveWriteTheTable()
    {
        TMessageRecorder messages;
        TQueryFixture fixture;
        // Kind T builds the key from its prefix and the clock; kind A assigns the given value when
        // the record is appended.
        fixture.Query->SetInsertRules({{.FieldName = "CAR_WORK_ID", .Caption = "编号", .Kind = "T", .Prefix = "C"},
                                       {.FieldName = "STATUS", .Caption = "状态", .Value = "未完工", .Kind = "A"},
                                       {.FieldName = "CREATE_NAME", .Caption = "建档人", .Value = "王", .Kind = "A"}});
        // Edit rules set their field each time a record goes into Edit; the saved row is checked
        // for both values at the end.
        fixture.Query->SetEditRules({{"EDIT_NAME", {}, "李"}, {"EDIT_DATE", {}, "2026-07-04"}});
        QVERIFY(fixture.Query->OpenData());

        QVERIFY(fixture.Query->AppendRecord());
        QCOMPARE(fixture.Query->State(), TQXQuery::Insert);
        // Worked key: the prefix C followed by the fixed clock as two-digit year, month, day,
        // hour, minute and second.
        QCOMPARE(fixture.Query->FieldText("CAR_WORK_ID"), QString("C260703081530"));
        QCOMPARE(fixture.Query->FieldText("STATUS"), QString("未完工"));
        // The single quotes must reach the table unchanged, which the read-back below checks.
        fixture.Query->SetFieldText("WORK_PLACE", "码头 'A' 区");
        fixture.Query->SetFieldText("WORK_PRICE", "88.5");
        QVERIFY(fixture.Query->SaveRecord());
        QVERIFY(fixture.Query->Succeeded);
        QCOMPARE(fixture.Query->State(), TQXQuery::Browse);
        QCOMPARE(Stored("WORK_PLACE", "C260703081530"), QString("码头 'A' 区"));
        QCOMPARE(Stored("WORK_PRICE", "C260703081530"), QString("88.5"));
        QCOMPARE(Stored("CREATE_NAME", "C260703081530"), QString("王"));

        QVERIFY(fixture.Query->EditRecord());
        QCOMPARE(fixture.Query->FieldText("EDIT_NAME"), QString("李"));
        // OldValues holds the record as it stood when the edit began, so the place saved by the
        // append is among them.
        QVERIFY(fixture.Query->OldValues.contains("码头 'A' 区"));
        // Empty text in a numeric field is written as NULL; the count below looks for WORK_PRICE
        // IS NULL together with both edit-rule values.
        fixture.Query->SetFieldText("WORK_PRICE", "");
        QVERIFY(fixture.Query->SaveRecord());
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 1);
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE WHERE WORK_PRICE IS NULL AND "
                                          "EDIT_NAME = '李' AND EDIT_DATE = '2026-07-04'"),
                 1);
        // The whole append, save, edit and save sequence must show no message at all.
        QVERIFY(messages.Messages().isEmpty());
    }

    void notEditSkipsTheEditRulesOnce()
    {
        TQueryFixture::InsertWorkTask("W1");
        TQueryFixture fixture;
        fixture.Query->SetEditRules({{"EDIT_NAME", {}, "李"}});
        QVERIFY(fixture.Query->OpenData());
        // NotEdit skips the edit rules for one EditRecord and is cleared by it, so the edit after
        // the cancel applies EDIT_NAME again.
        fixture.Query->NotEdit = true;
        QVERIFY(fixture.Query->EditRecord());
        QCOMPARE(fixture.Query->FieldText("EDIT_NAME"), QString());
        QVERIFY(!fixture.Query->NotEdit);
        fixture.Query->CancelRecord();
        QVERIFY(fixture.Query->EditRecord());
        QCOMPARE(fixture.Query->FieldText("EDIT_NAME"), QString("李"));
    }

    void cancelRestoresTheWorkingCopy()
    {
        TQueryFixture::InsertWorkTask("W1", "N1");
        TQueryFixture::InsertWorkTask("W2", "N2");
        TQueryFixture fixture;
        QVERIFY(fixture.Query->OpenData());
        // Moves to the second task, whose WORK_ID is N2, so the cancel below must bring N2 back.
        fixture.Query->Last();
        QVERIFY(fixture.Query->EditRecord());
        fixture.Query->SetFieldText("WORK_ID", "changed");
        fixture.Query->CancelRecord();
        QCOMPARE(fixture.Query->FieldText("WORK_ID"), QString("N2"));
        QCOMPARE(fixture.Query->State(), TQXQuery::Browse);

        fixture.Query->First();
        // The appended record is a new row of the working copy only, so the count rises to three.
        // Cancelling removes it and returns to W1, and the table never sees a third row.
        QVERIFY(fixture.Query->AppendRecord());
        QCOMPARE(fixture.Query->RecordCount(), 3);
        fixture.Query->CancelRecord();
        QCOMPARE(fixture.Query->RecordCount(), 2);
        QCOMPARE(fixture.Query->FieldText("CAR_WORK_ID"), QString("W1"));
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 2);
    }

    void writeThroughConflicts()
    {
        TMessageRecorder messages;
        TQueryFixture::InsertWorkTask("W1", "N1");
        TQueryFixture::InsertWorkTask("W2", "N2");
        TQueryFixture fixture;
        QVERIFY(fixture.Query->OpenData());

        // The row was deleted by another window while this one edited it.
        QVERIFY(fixture.Query->EditRecord());
        fixture.Query->SetFieldText("WORK_ID", "N1-new");
        // The row is deleted by a separate statement between the edit and the save. The save then
        // matches no row, fails with the deleted-record message, and leaves the record in Edit.
        ExecSql(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID = 'W1'");
        QVERIFY(!fixture.Query->SaveRecord());
        QVERIFY(!fixture.Query->Succeeded);
        QCOMPARE(fixture.Query->State(), TQXQuery::Edit);
        QCOMPARE(messages.Texts(), QStringList({"该记录已被其它用户删除或在其它窗口被删除"}));
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID = 'W1'"), 0);
        fixture.Query->CancelRecord();

        // A row changed meanwhile: one program on one SQLite file overwrites
        // it with this window's values; seats sharing a server are told.
        fixture.Query->Last();
        QVERIFY(fixture.Query->EditRecord());
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET WORK_ID = 'other', NOTE = 'kept' WHERE CAR_WORK_ID = 'W2'");
        fixture.Query->SetFieldText("WORK_ID", "mine");
        if (TTestInstallation::OnServer()) {
            // Cleared so the comparison sees only the message of this save.
            messages.Clear();
            QVERIFY(!fixture.Query->SaveRecord());
            QCOMPARE(messages.Texts(), QStringList({TDatabaseEngine::RecordChangedMessage()}));
            QCOMPARE(fixture.Query->State(), TQXQuery::Edit);
            QCOMPARE(Stored("WORK_ID", "W2"), QString("other"));
            fixture.Query->CancelRecord();
        } else {
            QVERIFY(fixture.Query->SaveRecord());
            QCOMPARE(Stored("WORK_ID", "W2"), QString("mine"));
        }

        // A new record whose key exists already: one program on one SQLite
        // file updates that row; on a server it may be another seat's new
        // record, which is kept, and the save is refused.
        QVERIFY(fixture.Query->AppendRecord());
        fixture.Query->SetFieldText("CAR_WORK_ID", "W2");
        fixture.Query->SetFieldText("WORK_ID", "again");
        const bool server = TTestInstallation::OnServer();
        messages.Clear();
        // Both the result and Succeeded follow the engine: true on one SQLite file, false on a
        // server.
        QCOMPARE(fixture.Query->SaveRecord(), !server);
        QCOMPARE(fixture.Query->Succeeded, !server);
        QCOMPARE(messages.Texts(), server ? QStringList({"数据保存过程发生错误"}) : QStringList());
        // Either way exactly one W2 row exists. SQLite updated it in place, and the server kept
        // the other seat's values.
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID = 'W2'"), 1);
        QCOMPARE(Stored("WORK_ID", "W2"), QString(server ? "other" : "again"));
    }

    void keysWithQuotesAreMatchedExactly()
    {
        // A key holding quotes and an always-true OR. Editing and deleting the current record must
        // touch only that row, which B's unchanged value and the count of one prove.
        TQueryFixture::InsertWorkTask("A' OR '1'='1", "N1");
        TQueryFixture::InsertWorkTask("B", "N2");
        TMessageRecorder messages;
        // The answer is set beforehand, so the confirmation DeleteRecord asks for is answered yes.
        messages.Answer(true);
        TQueryFixture fixture;
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->EditRecord());
        fixture.Query->SetFieldText("WORK_ID", "edited");
        QVERIFY(fixture.Query->SaveRecord());
        QCOMPARE(Stored("WORK_ID", "B"), QString("N2"));
        QVERIFY(fixture.Query->DeleteRecord());
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 1);
        QCOMPARE(Stored("WORK_ID", "B"), QString("N2"));
    }

    void deleteAsksAndRemovesRecordWithItsDetails()
    {
        TQueryFixture::InsertWorkTask("W1");
        TQueryFixture::InsertWorkTask("W2");
        // W1 gets two detail rows and W2 one, so deleting W1 must remove exactly two detail rows.
        for (const char* id : {"M1", "M2"})
            ExecSql(MainDatabaseName, "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,CAR_WORK_ID) VALUES(:ID,'W1')",
                    {{"ID", id}});
        ExecSql(MainDatabaseName, "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,CAR_WORK_ID) VALUES('M3','W2')");

        TMessageRecorder messages;
        TQueryFixture fixture;
        // DetailTable and KeyValue name the detail table and the column linking it. DetailDError
        // is the caption that starts the detail error message, as
        // failedDetailDeletionKeepsTheRecord shows.
        fixture.Query->DetailTable = "QX_INTO_OUT_MONEY_TABLE";
        fixture.Query->KeyValue = "CAR_WORK_ID";
        fixture.Query->DetailDError = "收款记录";
        QVERIFY(fixture.Query->OpenData());

        // A no to the confirmation leaves both records and sets Succeeded false. Each DeleteRecord
        // asks once, hence two identical questions below.
        messages.Answer(false);
        QVERIFY(!fixture.Query->DeleteRecord());
        QVERIFY(!fixture.Query->Succeeded);
        QCOMPARE(fixture.Query->RecordCount(), 2);

        messages.Answer(true);
        QVERIFY(fixture.Query->DeleteRecord());
        QVERIFY(fixture.Query->Succeeded);
        QCOMPARE(messages.Texts(), QStringList({"请确认是否删除", "请确认是否删除"}));
        QCOMPARE(fixture.Query->RecordCount(), 1);
        QCOMPARE(fixture.Query->FieldText("CAR_WORK_ID"), QString("W2"));
        // W1 and both of its details are gone, while W2 and its detail remain: one row in each
        // table.
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 1);
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE"), 1);
    }

    void failedDetailDeletionKeepsTheRecord()
    {
        TQueryFixture::InsertWorkTask("W1");
        TMessageRecorder messages;
        TQueryFixture fixture;
        // The detail deletion fails on the missing table. The message is the caption followed by
        // the deletion error text, and the master row is kept.
        fixture.Query->DetailTable = "NO_SUCH_TABLE";
        fixture.Query->KeyValue = "CAR_WORK_ID";
        fixture.Query->DetailDError = "收款记录";
        QVERIFY(fixture.Query->OpenData());
        messages.Answer(true);
        QVERIFY(!fixture.Query->DeleteRecord());
        QCOMPARE(messages.Last(), QString("info: 收款记录删除过程发生错误"));
        QCOMPARE(fixture.Query->RecordCount(), 1);
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 1);

        // Without KeyValue the deletion is refused with a message naming that property, even after
        // a yes.
        fixture.Query->KeyValue.clear();
        messages.Answer(true);
        QVERIFY(!fixture.Query->DeleteRecord());
        QCOMPARE(messages.Last(), QString("info: 没有KeyValue 属性"));
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 1);
    }

    // Cases, traced: a status outside the edit list locks, while an empty status or one with
    // blanks around an open value does not. No lists lock nothing. Once an end list exists, only
    // its values lock, so a status in neither list is allowed. The expected texts are compared
    // exactly, spacing included, and differ between a lock by the edit list and one by the end
    // list.
    void ownStatusLocks_data()
    {
        QTest::addColumn<QStringList>("editValues");
        QTest::addColumn<QStringList>("endValues");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("editMessage");   // empty: editing allowed
        QTest::addColumn<QString>("deleteMessage"); // empty: deleting allowed

        const QStringList open{"未审核"};
        QTest::newRow("approved is locked") << open << QStringList() << "已审核" << "状态为： “ 已审核 ”  的记录不能编辑"
                                            << "状态为： “ 已审核 ”   的记录不能删除";
        QTest::newRow("open status") << open << QStringList() << "未审核" << "" << "";
        QTest::newRow("empty status") << open << QStringList() << "" << "" << "";
        QTest::newRow("blanks around open status") << open << QStringList() << " 未审核 " << "" << "";
        QTest::newRow("no lists, nothing locked") << QStringList() << QStringList() << "已审核" << "" << "";
        QTest::newRow("end list locks its values")
            << open << QStringList({"已审核"}) << "已审核" << "状态为： “ 已审核 ”  的记录不能编辑"
            << "状态为：  “ 已审核 ”   的记录不能删除";
        QTest::newRow("end list wins over edit list") << open << QStringList({"已审核"}) << "其它" << "" << "";
    }

    void ownStatusLocks()
    {
        QFETCH(QStringList, editValues);
        QFETCH(QStringList, endValues);
        QFETCH(QString, status);
        QFETCH(QString, editMessage);
        QFETCH(QString, deleteMessage);

        TQueryFixture::InsertWorkTask("W1", "N1", status);
        TMessageRecorder messages;
        TQueryFixture fixture;
        fixture.Query->ActiveStatus = true;
        for (const QString& value : editValues)
            fixture.Query->AddStatusEditValue(value);
        for (const QString& value : endValues)
            fixture.Query->AddStatusEditEndValue(value);
        QVERIFY(fixture.Query->OpenData());

        // EditRecord succeeds exactly when the row expects no message.
        QCOMPARE(fixture.Query->EditRecord(), editMessage.isEmpty());
        QCOMPARE(messages.Texts(), editMessage.isEmpty() ? QStringList() : QStringList({editMessage}));
        fixture.Query->CancelRecord();
        messages.Clear();

        // With the confirmation refused, an allowed delete stops at the question. A locked record
        // shows only its lock message, so the lock is checked before asking.
        messages.Answer(false);
        fixture.Query->DeleteRecord();
        const QStringList expected =
            deleteMessage.isEmpty() ? QStringList({"请确认是否删除"}) : QStringList({deleteMessage});
        QCOMPARE(messages.Texts(), expected);
    }

    void masterStatusLocksTheDetail_data()
    {
        QTest::addColumn<QString>("masterStatus");
        QTest::addColumn<bool>("endList");
        QTest::addColumn<QStringList>("expected"); // append, edit, delete messages
        // Each row lists the append, edit and delete messages in that order; an empty list means
        // the master does not lock its detail.
        QTest::newRow("approved master")
            << "已审核" << false
            << QStringList({"主档纪录状态为： “ 已审核 ”的从档不能增加新记录", "主档纪录状态为： “ 已审核 ”的记录不能编辑",
                            "主档纪录状态为： “ 已审核 ”   的记录不能删除"});
        QTest::newRow("end-list wording")
            << "已审核" << true
            << QStringList({"主档纪录状态为：  “已审核 ”  的从档不能增加新记录", "主档纪录状态为：  “已审核 ”  的记录不能编辑",
                            "主档纪录状态为：  “已审核 ”   的记录不能删除"});
        QTest::newRow("open master") << "未审核" << false << QStringList();
    }

    void masterStatusLocksTheDetail()
    {
        QFETCH(QString, masterStatus);
        QFETCH(bool, endList);
        QFETCH(QStringList, expected);

        TQueryFixture::InsertWorkTask("W1", "N1", masterStatus);
        ExecSql(MainDatabaseName, "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,CAR_WORK_ID) VALUES('M1','W1')");
        TMessageRecorder messages;
        TQueryFixture master;
        master.Query->ActiveStatus = true;
        master.Query->AddStatusEditValue("未审核");
        if (endList)
            master.Query->AddStatusEditEndValue("已审核");
        QVERIFY(master.Query->OpenData());
        // The detail works on the money table keyed by MONEY_RECORD_ID. Through QyMaster, the
        // master's current status decides whether the detail may grow, change or lose rows.
        TQueryFixture detail("QX_INTO_OUT_MONEY_TABLE", "MONEY_RECORD_ID");
        detail.Query->QyMaster = master.Query;
        QVERIFY(detail.Query->OpenData());

        // A locked master refuses all three actions on the detail, each with its own message. An
        // open master only lets the delete reach the question.
        QCOMPARE(detail.Query->AppendRecord(), expected.isEmpty());
        detail.Query->CancelRecord();
        QCOMPARE(detail.Query->EditRecord(), expected.isEmpty());
        detail.Query->CancelRecord();
        messages.Answer(false);
        detail.Query->DeleteRecord();
        if (expected.isEmpty())
            QCOMPARE(messages.Texts(), QStringList({"请确认是否删除"}));
        else
            QCOMPARE(messages.Texts(), expected);
    }

    void detailOfAnEmptyMasterCannotGrow()
    {
        TMessageRecorder messages;
        TQueryFixture master;
        QVERIFY(master.Query->OpenData());
        TQueryFixture detail("QX_INTO_OUT_MONEY_TABLE", "MONEY_RECORD_ID");
        detail.Query->QyMaster = master.Query;
        QVERIFY(detail.Query->OpenData());
        // The master holds no rows, so the detail refuses to append, shows why, and stays in
        // Browse with no rows.
        QVERIFY(!detail.Query->AppendRecord());
        QCOMPARE(messages.Texts(), QStringList({"主数据库页面没有数据纪录，从数据页面不能有新的纪录"}));
        QCOMPARE(detail.Query->State(), TQXQuery::Browse);
        QCOMPARE(detail.Query->RecordCount(), 0);
    }

    // A row another statement changed is read back into the current record
    // without being written; other records and fields keep their values.
    void rereadFieldsTakesTheStoredValues()
    {
        TQueryFixture::InsertWorkTask("W1", "N1", "", 10);
        TQueryFixture::InsertWorkTask("W2", "N2", "", 20);
        TQueryFixture fixture;
        TGridProbe grid;
        // The probe shows that rereading asks the grid only to recalculate its footers.
        fixture.Query->DBNGride = &grid;
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->MoveTo(1));
        // Every row is changed in the table, but only the current record's listed fields are read
        // back.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET WORK_PAY_MONEY = 7.5,EDIT_NAME = 'X',WORK_PRICE = 99");
        QSignalSpy states(fixture.Query, &TQXQuery::StateChanged);
        grid.calls.clear();
        // The arguments are the table, its key column and the fields to read; the key value is the
        // current record's.
        QVERIFY(fixture.Query->RereadFields("QX_CAR_WORK_TABLE", "CAR_WORK_ID", {"WORK_PAY_MONEY", "EDIT_NAME"}));
        QCOMPARE(states.count(), 0);
        QCOMPARE(grid.calls, QStringList({"footers"})); // the totals count the values read again
        QCOMPARE(fixture.Query->FieldText("WORK_PAY_MONEY"), QString("7.5"));
        QCOMPARE(fixture.Query->FieldText("EDIT_NAME"), QString("X"));
        // WORK_PRICE is not listed, so it keeps 20 although the table now holds 99. W1 is not the
        // current record, so its EDIT_NAME stays empty.
        QCOMPARE(fixture.Query->FieldText("WORK_PRICE"), QString("20"));
        QVERIFY(fixture.Query->MoveTo(0));
        QCOMPARE(fixture.Query->FieldText("EDIT_NAME"), QString());

        // Rereading fails for an unknown field, while the record is in Edit, and when the current
        // row no longer exists in the table. In the last case the held value stays as it was.
        QVERIFY(!fixture.Query->RereadFields("QX_CAR_WORK_TABLE", "CAR_WORK_ID", {"NO_SUCH_FIELD"}));
        QVERIFY(fixture.Query->EditRecord());
        QVERIFY(!fixture.Query->RereadFields("QX_CAR_WORK_TABLE", "CAR_WORK_ID", {"EDIT_NAME"}));
        fixture.Query->CancelRecord();
        ExecSql(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE WHERE CAR_WORK_ID = 'W1'");
        QVERIFY(!fixture.Query->RereadFields("QX_CAR_WORK_TABLE", "CAR_WORK_ID", {"EDIT_NAME"}));
        QCOMPARE(fixture.Query->FieldText("EDIT_NAME"), QString());
    }

    void setStatusWorksOnALockedRecordSilently()
    {
        TQueryFixture::InsertWorkTask("W1", "N1", "已审核");
        TMessageRecorder messages;
        TQueryFixture fixture;
        fixture.Query->ActiveStatus = true;
        fixture.Query->AddStatusEditValue("未审核");
        // Neither the status lock nor the required rule on WORK_PLACE stops SetStatus, and no
        // message is shown.
        fixture.Query->SetFieldRules({{.FieldName = "WORK_PLACE", .Caption = "地点", .Required = true}});
        // SetStatus writes these as VERIFY_NAME and VERIFY_DATE together with the new status, and
        // leaves the data set in Browse.
        fixture.Query->StampUser = "审核员";
        fixture.Query->StampDate = "2026-07-03";
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->SetStatus("未审核"));
        QVERIFY(messages.Messages().isEmpty());
        QCOMPARE(fixture.Query->State(), TQXQuery::Browse);
        QCOMPARE(Stored("STATUS", "W1"), QString("未审核"));
        QCOMPARE(Stored("VERIFY_NAME", "W1"), QString("审核员"));
        QCOMPARE(Stored("VERIFY_DATE", "W1"), QString("2026-07-03"));
        QVERIFY(!fixture.Query->Unchecked);
    }

    // A save that skipped the checks leaves the next edit checked and
    // status-locked again.
    void everySaveEndsAnUncheckedChange()
    {
        TMessageRecorder messages;
        TQueryFixture::InsertWorkTask("W1", "N1", "已审核");
        TQueryFixture fixture;
        fixture.Query->ActiveStatus = true;
        fixture.Query->AddStatusEditValue("未审核");
        QVERIFY(fixture.Query->OpenData());
        // Unchecked lets this edit pass the status lock. The save clears it, so the next edit is
        // locked again with one message naming the status.
        fixture.Query->Unchecked = true;
        QVERIFY(fixture.Query->EditRecord());
        fixture.Query->SetFieldText("NOTE", "补记");
        QVERIFY(fixture.Query->SaveRecord());
        QVERIFY(!fixture.Query->Unchecked);
        QVERIFY(!fixture.Query->EditRecord());
        QCOMPARE(messages.Texts().size(), 1);
        QVERIFY(messages.Texts().first().contains("已审核"));
    }

    // Typed values the column cannot hold are refused, never changed.
    void typedNumbersTheColumnCannotHold_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Twenty nines exceed any 64-bit integer, and a one followed by 400 zeros exceeds the
        // double range. Letters make a number invalid. Each is refused with the field's caption
        // followed by the same error text.
        QTest::newRow("integer of twenty nines")
            << "QX_CAR_TYPE_TABLE" << "CAR_TYPE_ID" << "ORDER_ID" << "99999999999999999999" << "序号是错误的数据";
        QTest::newRow("decimal beyond any double")
            << "QX_CAR_WORK_TABLE" << "CAR_WORK_ID" << "WORK_PRICE" << "1" + QString(400, '0') << "单价是错误的数据";
        QTest::newRow("letters in a number")
            << "QX_CAR_WORK_TABLE" << "CAR_WORK_ID" << "WORK_PRICE" << "12a" << "单价是错误的数据";
    }

    void typedNumbersTheColumnCannotHold()
    {
        QFETCH(QString, table);
        QFETCH(QString, key);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        TMessageRecorder messages;
        TQueryFixture fixture(table, key);
        // Listing the field as a control lets the refusal focus it, shown as "field:" plus the
        // field name.
        fixture.Form.FieldControls = {field};
        fixture.Query->SetFieldRules({{.FieldName = "ORDER_ID", .Caption = "序号"},
                                      {.FieldName = "WORK_PRICE", .Caption = "单价"}});
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->AppendRecord());
        fixture.Query->SetFieldText(key, "K1");
        fixture.Query->SetFieldText(field, typed);
        QVERIFY(!fixture.Query->SaveRecord());
        QCOMPARE(messages.Texts(), QStringList({message}));
        QCOMPARE(fixture.Form.LastFocus(), "field:" + field);
        // Nothing reaches the table after a refused value.
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM " + table), 0);
    }

    // A save into a database that cannot be written says so and names the
    // file; the record stays for another try.
    void saveIntoAReadOnlyDatabase()
    {
        if (TTestInstallation::OnServer())
            QSKIP("a read-only SQLite file has no counterpart on the server");
        TMessageRecorder messages;
        TQueryFixture fixture;
        QVERIFY(fixture.Query->OpenData());
        // query_only makes this SQLite connection refuse writes. The message then starts with the
        // save error, followed by a line naming the database file.
        QVERIFY(ExecSql(MainDatabaseName, "PRAGMA query_only = 1"));
        QVERIFY(fixture.Query->AppendRecord());
        fixture.Query->SetFieldText("CAR_WORK_ID", "W1");
        QVERIFY(!fixture.Query->SaveRecord());
        QCOMPARE(messages.Texts().size(), 1);
        QVERIFY(messages.Texts().first().startsWith("数据保存过程发生错误\n数据库不能写入: "));
        QVERIFY(messages.Texts().first().contains(TDatabaseEngine::DatabaseFileName()));
        // The record stays in Insert; after query_only is lifted, the same save succeeds without
        // typing again.
        QCOMPARE(fixture.Query->State(), TQXQuery::Insert);
        QVERIFY(ExecSql(MainDatabaseName, "PRAGMA query_only = 0"));
        QVERIFY(fixture.Query->SaveRecord());
    }

    void tooLongTextIsRefusedNamingTheField()
    {
        TMessageRecorder messages;
        TQueryFixture fixture;
        fixture.Query->SetFieldRules({{.FieldName = "WORK_PLACE", .Caption = "工作地点"}});
        fixture.Form.FieldControls = {"WORK_PLACE"};
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->AppendRecord());
        fixture.Query->SetFieldText("CAR_WORK_ID", "W1");
        // Eleven characters are refused and ten fit. The message starts with the caption and
        // states the limit of 20.
        fixture.Query->SetFieldText("WORK_PLACE", "一二三四五六七八九十一"); // 22 bytes, column holds 20
        QVERIFY(!fixture.Query->SaveRecord());
        QCOMPARE(messages.Texts().size(), 1);
        QVERIFY(messages.Texts().first().startsWith("工作地点"));
        QVERIFY(messages.Texts().first().contains("20"));
        QCOMPARE(fixture.Form.LastFocus(), QString("field:WORK_PLACE"));
        QCOMPARE(fixture.Query->State(), TQXQuery::Insert);
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 0);

        fixture.Query->SetFieldText("WORK_PLACE", "一二三四五六七八九十"); // exactly 20
        QVERIFY(fixture.Query->SaveRecord());
    }

    void hooksRunAtTheirPoints()
    {
        TQueryFixture::InsertWorkTask("W1");
        TQueryFixture::InsertWorkTask("W2");
        TQueryFixture fixture;
        QStringList calls;
        fixture.Query->AfterOpen = [&] { calls << "afterOpen"; };
        fixture.Query->AfterScroll = [&] { calls << "scroll"; };
        fixture.Query->BeforeInsert = [&] {
            calls << "beforeInsert";
            return true;
        };
        fixture.Query->BeforeEdit = [&] {
            calls << "beforeEdit";
            // A false return refuses the edit, so the data set stays in Browse and the grid is
            // neither locked nor unlocked for it.
            return false; // the screen refuses
        };
        fixture.Query->BeforePost = [&] { calls << "beforePost"; };
        TGridProbe grid;
        fixture.Query->DBNGride = &grid;

        QVERIFY(fixture.Query->OpenData());
        QCOMPARE(calls, QStringList({"afterOpen", "scroll"}));
        // Opening asks the grid to stop width recording, then to prepare and apply its layout.
        QCOMPARE(grid.calls, QStringList({"stop", "prepare", "apply"}));
        calls.clear();
        grid.calls.clear();

        fixture.Query->Next();
        QVERIFY(!fixture.Query->EditRecord());
        QCOMPARE(fixture.Query->State(), TQXQuery::Browse);
        QVERIFY(fixture.Query->AppendRecord());
        fixture.Query->SetFieldText("CAR_WORK_ID", "W3");
        QVERIFY(fixture.Query->SaveRecord());
        // Traced: Next scrolls; the refused edit calls only beforeEdit; the append calls
        // beforeInsert, then scrolls to the new row; the save calls beforePost.
        QCOMPARE(calls, QStringList({"scroll", "beforeEdit", "beforeInsert", "scroll", "beforePost"}));
        // The append locks the grid, the save unlocks it and recalculates the footers.
        QCOMPARE(grid.calls, QStringList({"lock", "unlock", "footers"}));

        // A grid usable while editing is never locked: append and cancel leave only the footers
        // request.
        grid.usableWhileEditing = true;
        grid.calls.clear();
        QVERIFY(fixture.Query->AppendRecord());
        fixture.Query->CancelRecord();
        QCOMPARE(grid.calls, QStringList({"footers"}));
    }

    // The write hooks run inside the transaction of the record's own write:
    // what they write goes with the record, and a hook that fails undoes the
    // record's write too, keeping the record in its edit (or the deleted row
    // where it was). BeforeWrite sees the stored rows and sets fields.
    void writeHooksShareTheRecordsTransaction_data()
    {
        QTest::addColumn<bool>("hookSucceeds");
        QTest::newRow("hook written") << true;
        QTest::newRow("hook failed") << false;
    }
    void writeHooksShareTheRecordsTransaction()
    {
        QFETCH(bool, hookSucceeds);
        TQueryFixture::InsertWorkTask("W1", "N1", "", 10);
        TQueryFixture fixture;
        QVERIFY(fixture.Query->OpenData());
        // Inserts one money row through ExecSql. Because the undo must reach it, rows from the
        // write hooks are counted with the record's own write.
        const auto sideRow = [](const QString& id) {
            return ExecSql(MainDatabaseName, "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID) VALUES(:ID)",
                           {{"ID", id}});
        };
        // Runs before the write and counts the stored money rows. Only M0 exists then, so
        // WORK_PAY_MONEY is set to 1 before AfterWrite adds M1.
        fixture.Query->BeforeWrite = [&fixture] {
            fixture.Query->SetFieldValue("WORK_PAY_MONEY", QueryNumber(MainDatabaseName, "SELECT COUNT(*) FROM "
                                                                                         "QX_INTO_OUT_MONEY_TABLE"));
            return true;
        };
        fixture.Query->AfterWrite = [&] { return sideRow("M1") && hookSucceeds; };
        fixture.Query->AfterDeleteWrite = [&] { return sideRow("M2") && hookSucceeds; };
        sideRow("M0");

        QVERIFY(fixture.Query->EditRecord());
        fixture.Query->SetFieldText("NOTE", "新备注");
        // Old texts are the values from before the edit: NOTE was empty, WORK_PRICE 10.
        QCOMPARE(fixture.Query->OldFieldText("NOTE"), QString());
        QCOMPARE(fixture.Query->OldFieldText("WORK_PRICE"), QString("10"));
        QCOMPARE(fixture.Query->SaveRecord(), hookSucceeds);
        QCOMPARE(fixture.Query->State(), hookSucceeds ? TQXQuery::Browse : TQXQuery::Edit);
        QCOMPARE(Stored("NOTE", "W1"), QString(hookSucceeds ? "新备注" : ""));
        // Worked: 1 when the save holds, and the stored value when the failed hook undoes the save
        // along with M1.
        QCOMPARE(QueryNumber(MainDatabaseName, "SELECT WORK_PAY_MONEY FROM QX_CAR_WORK_TABLE"), hookSucceeds ? 1.0 : 0.0);
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = 'M1'"),
                 hookSucceeds ? 1 : 0);
        // A failed save leaves the record in Edit, so it is cancelled before the delete.
        if (!hookSucceeds)
            fixture.Query->CancelRecord();
        QCOMPARE(fixture.Query->OldFieldText("NOTE"), QString());

        TMessageRecorder messages;
        messages.Answer(true);
        // AfterDeleteWrite adds M2, then succeeds or fails. A failure undoes both the deletion and
        // M2, and keeps the row in the data set.
        QCOMPARE(fixture.Query->DeleteRecord(), hookSucceeds);
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), hookSucceeds ? 0 : 1);
        QCOMPARE(fixture.Query->RecordCount(), hookSucceeds ? 0 : 1);
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_INTO_OUT_MONEY_TABLE WHERE MONEY_RECORD_ID = 'M2'"),
                 hookSucceeds ? 1 : 0);
    }

    void navigationStopsAtTheEnds()
    {
        TQueryFixture::InsertWorkTask("W1");
        TQueryFixture::InsertWorkTask("W2");
        TQueryFixture fixture;
        QVERIFY(fixture.Query->OpenData());
        // Prior on the first record fails and sets Bof. Next on the last fails and sets Eof, and
        // RecNo stays at 1.
        QVERIFY(!fixture.Query->Prior());
        QVERIFY(fixture.Query->Bof());
        QVERIFY(fixture.Query->Next());
        QVERIFY(!fixture.Query->Eof());
        QCOMPARE(fixture.Query->FieldText("CAR_WORK_ID"), QString("W2"));
        QVERIFY(!fixture.Query->Next());
        QVERIFY(fixture.Query->Eof());
        QCOMPARE(fixture.Query->RecNo(), 1);
    }

    void activeControlTakesTheFocus()
    {
        TQueryFixture::InsertWorkTask("W1");
        TQueryFixture fixture;
        // On a checked edit the named control takes the focus, recorded as "named:" plus its name,
        // and is painted in ColorOnFocus.
        fixture.Query->ActiveControl = "Edit_WORK_PLACE";
        fixture.Query->ColorOnFocus = QColor(199, 247, 248);
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->EditRecord());
        QCOMPARE(fixture.Form.LastFocus(), QString("named:Edit_WORK_PLACE"));
        QCOMPARE(fixture.Form.PaintedControl, QString("Edit_WORK_PLACE"));
        QCOMPARE(fixture.Form.PaintedColor, QColor(199, 247, 248));
        fixture.Query->CancelRecord();

        // An unchecked edit neither moves the focus nor paints.
        fixture.Form.Focused.clear();
        fixture.Form.PaintedControl.clear();
        // An unchecked edit neither moves the focus nor paints, so both records stay empty.
        fixture.Query->Unchecked = true;
        QVERIFY(fixture.Query->EditRecord());
        QVERIFY(fixture.Form.Focused.isEmpty());
        QVERIFY(fixture.Form.PaintedControl.isEmpty());
    }

    // A silent edit switches the window's state reaction off until its save.
    void uncheckedEditPausesTheReaction()
    {
        TQueryFixture::InsertWorkTask("W1");
        TQueryFixture fixture;
        QVERIFY(fixture.Query->OpenData());
        fixture.Query->Unchecked = true;
        QVERIFY(fixture.Query->EditRecord());
        // The form's state reaction is off during the unchecked edit and back on after its save.
        QVERIFY(!fixture.Form.ReactionActive);
        QVERIFY(fixture.Query->SaveRecord());
        QVERIFY(fixture.Form.ReactionActive);
    }
};

// Runs every private slot of TestQXQuery as the program's main.
QTEST_MAIN(TestQXQuery)
#include "tst_qxquery.moc"
