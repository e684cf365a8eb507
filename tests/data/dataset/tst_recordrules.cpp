/*
 * Qt Test cases for the record rules of TQXQuery: field rules (required values, number and date
 * checks), check rules (uniqueness, existence, ask-only questions) and insert rules (counters,
 * period numbers, time-stamp ids, constants and copies). Each case gets a new TTestInstallation
 * and a clock frozen at 2026-07-03 08:15:30, so generated numbers and ids can be compared as fixed
 * strings. A case builds a TQueryFixture, sets rules, calls OpenData, then AppendRecord or
 * EditRecord, types with SetFieldText and calls SaveRecord. It then checks the messages caught by
 * TMessageRecorder, the form's last focus, the query state and the stored rows.
 */
#include "Clock.h"
#include "MessageRecorder.h"
#include "Numbering.h"
#include "QXQuery.h"
#include "QueryFixture.h"
#include "QueryShortcuts.h"
#include "TestInstallation.h"

#include <QTest>
#include <memory>

class TestRecordRules : public QObject
{
    Q_OBJECT

private:
    // Replaced in init before every test function and reset in cleanup, so no test sees another's
    // installation.
    std::unique_ptr<TTestInstallation> installation_;

    // A work-task data set with a rule for WORK_ID, appended and numbered.
    static TInsertData Counter(const QString& kind, int width, const QString& prefix = {}, const QString& condition = {})
    {
        // Kind picks the scheme used in numbering_data: C is a plain counter; Y, M and D put the
        // period first. Width covers period plus counter but not the prefix, and condition narrows
        // which rows count; e.g. Counter("Y", 10) gives 2026000001 in an empty year.
        return {.FieldName = "WORK_ID", .Caption = "任务编号", .Condition = condition, .Width = width, .Kind = kind,
                .Prefix = prefix};
    }

private Q_SLOTS:
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        // Every time-stamp id and period number below is derived from this instant, e.g. prefix C
        // plus 260703081530.
        TClock::Fix(QDateTime(QDate(2026, 7, 3), QTime(8, 15, 30)));
    }

    void cleanup()
    {
        // The fixed time is lifted before the installation is dropped.
        TClock::Release();
        installation_.reset();
    }

    // ------------------------------------------------------------ field rules

    void fieldRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("dataType");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: the save passes
        QTest::addColumn<QString>("stored");

        // Blanks alone count as no value for a required field, so both rows give the caption
        // followed by the required-value text.
        QTest::newRow("required and empty") << "WORK_PLACE" << "C" << true << "" << "地点必须有一个值" << "";
        QTest::newRow("required and only blanks") << "WORK_PLACE" << "C" << true << "   " << "地点必须有一个值" << "";
        QTest::newRow("required and given") << "WORK_PLACE" << "C" << true << "码头" << "" << "码头";
        QTest::newRow("number with letters") << "WORK_CONTENT" << "N" << false << "12a" << "地点是错误的数据" << "";
        // The number check allows surrounding blanks, and the text is stored as typed, blanks
        // included.
        QTest::newRow("number") << "WORK_CONTENT" << "N" << false << " 12.5 " << "" << " 12.5 ";
        // Dates are rewritten to yyyy-MM-dd before storing, and a two-digit year 06 becomes 2006.
        QTest::newRow("short date rewritten") << "WORK_START_DATE" << "D" << false << "2006-7-3" << "" << "2006-07-03";
        QTest::newRow("two-digit year") << "WORK_START_DATE" << "D" << false << "06-7-3" << "" << "2006-07-03";
        // February 30 fails the same way as text that is not a date, with the caption plus the
        // wrong-data text.
        QTest::newRow("impossible date") << "WORK_START_DATE" << "D" << false << "2006-2-30" << "地点是错误的数据" << "";
        QTest::newRow("not a date") << "WORK_START_DATE" << "D" << false << "next week" << "地点是错误的数据" << "";
        // An empty date passes when the field is not required.
        QTest::newRow("empty date") << "WORK_START_DATE" << "D" << false << "" << "" << "";
    }

    void fieldRules()
    {
        QFETCH(QString, field);
        QFETCH(QString, dataType);
        QFETCH(bool, required);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, stored);

        TMessageRecorder messages;
        TQueryFixture fixture;
        // Only fields listed here have form controls, which lets a failure move focus to "field:"
        // plus the field name.
        fixture.Form.FieldControls = {"CAR_WORK_ID", field};
        // The NOT_A_FIELD rule is required, yet rows with an empty message still save, so a rule
        // naming a field absent from the data set is passed over.
        fixture.Query->SetFieldRules({{.FieldName = "NOT_A_FIELD", .Caption = "x", .Required = true},
                                      {.FieldName = field, .Caption = "地点", .DataType = dataType, .Required = required}});
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->AppendRecord());
        fixture.Query->SetFieldText("CAR_WORK_ID", "W1");
        fixture.Query->SetFieldText(field, typed);
        // SaveRecord returns true exactly when no message is expected.
        QCOMPARE(fixture.Query->SaveRecord(), message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(messages.Messages().isEmpty());
            QCOMPARE(QueryString(MainDatabaseName, "SELECT " + field + " FROM QX_CAR_WORK_TABLE"), stored);
        } else {
            QCOMPARE(messages.Texts(), QStringList({message}));
            // On failure focus goes to the failing field and the record stays in Insert, so the
            // user can correct it and save again.
            QCOMPARE(fixture.Form.LastFocus(), "field:" + field);
            QCOMPARE(fixture.Query->State(), TQXQuery::Insert);
        }
    }

    void requiredFieldPassesWhenItsControlShowsText()
    {
        // A name picked through a look-up shows in its control while the id
        // field itself stays empty until the pick is stored.
        TMessageRecorder messages;
        TQueryFixture fixture;
        // The rule's Control stands in for a look-up control; its shownText property is what the
        // required check reads when the field itself is empty.
        auto* shown = new QObject(&fixture.Owner);
        shown->setObjectName("CompanyName");
        shown->setProperty("shownText", "北京分公司");
        fixture.Query->SetFieldRules({{.FieldName = "COMPANY_ID", .Caption = "部门", .Required = true, .Control = shown}});
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->AppendRecord());
        fixture.Query->SetFieldText("CAR_WORK_ID", "W1");
        // COMPANY_ID is still empty here, but the control shows a name, so the required rule
        // passes.
        QVERIFY(fixture.Query->SaveRecord());
        // With the control blank the same unchanged record now fails, and focus goes to the
        // control by object name rather than to the field.
        shown->setProperty("shownText", QString());
        QVERIFY(fixture.Query->EditRecord());
        QVERIFY(!fixture.Query->SaveRecord());
        QCOMPARE(messages.Texts(), QStringList({"部门必须有一个值"}));
        QCOMPARE(fixture.Form.LastFocus(), QString("control:CompanyName"));
    }

    void numberFieldRefusesText()
    {
        TMessageRecorder messages;
        TQueryFixture fixture;
        // The rule gives no DataType, yet letters are refused below, so the number check does not
        // need the rule to name a type.
        fixture.Query->SetFieldRules({{.FieldName = "WORK_PRICE", .Caption = "单价"}});
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->AppendRecord());
        fixture.Query->SetFieldText("CAR_WORK_ID", "W1");
        fixture.Query->SetFieldText("WORK_PRICE", "12a");
        QVERIFY(!fixture.Query->SaveRecord());
        QCOMPARE(messages.Texts(), QStringList({"单价是错误的数据"}));
        // The record stays in Insert after the refused save, so correcting the text and saving
        // again stores it.
        fixture.Query->SetFieldText("WORK_PRICE", "12");
        QVERIFY(fixture.Query->SaveRecord());
        QCOMPARE(QueryNumber(MainDatabaseName, "SELECT WORK_PRICE FROM QX_CAR_WORK_TABLE"), 12.0);
    }

    // ------------------------------------------------------------ check rules

    void uniquenessIsCheckedOnlyOnChange()
    {
        // The duplicate N1 rows below cannot be inserted where a unique index guards WORK_ID.
        if (TTestInstallation::OnServer())
            QSKIP("two tasks with one number: the server's unique index refuses them");
        // Two rows already share a number (as an import could leave them).
        TQueryFixture::InsertWorkTask("W1", "N1");
        TQueryFixture::InsertWorkTask("W2", "N1");
        TQueryFixture::InsertWorkTask("W3", "N3");
        TMessageRecorder messages;
        TQueryFixture fixture;
        fixture.Form.FieldControls = {"WORK_ID"};
        TCheckData rule = TQueryFixture::UniqueWorkId();
        // NoRegenerate keeps the number and reports the clash; without it a clashing generated
        // number is silently replaced, as in takenGeneratedNumberIsReplacedSilently.
        rule.NoRegenerate = true;
        fixture.Query->SetCheckRules({rule});
        QVERIFY(fixture.Query->OpenData());

        // The first row already shares N1 with another row, but its WORK_ID is not changed, so the
        // uniqueness check is not run.
        QVERIFY(fixture.Query->EditRecord());
        fixture.Query->SetFieldText("NOTE", "unchanged number");
        QVERIFY(fixture.Query->SaveRecord());
        QVERIFY(messages.Messages().isEmpty());

        // The last row (W3, N3); typing N1 into it is a change, so it is checked and clashes with
        // the existing N1 rows.
        fixture.Query->Last();
        QVERIFY(fixture.Query->EditRecord());
        fixture.Query->SetFieldText("WORK_ID", "N1");
        QVERIFY(!fixture.Query->SaveRecord());
        QCOMPARE(messages.Texts(), QStringList({"任务编号重复"}));
        QCOMPARE(fixture.Form.LastFocus(), QString("field:WORK_ID"));

        // New records are always checked.
        fixture.Query->CancelRecord();
        messages.Clear();
        QVERIFY(fixture.Query->AppendRecord());
        fixture.Query->SetFieldText("CAR_WORK_ID", "W9");
        fixture.Query->SetFieldText("WORK_ID", "N3");
        // N3 occurs only once, but a new record is always checked, so it still clashes.
        QVERIFY(!fixture.Query->SaveRecord());
        QCOMPARE(messages.Texts(), QStringList({"任务编号重复"}));
    }

    void existenceRuleCopiesFieldsAndRespectsSkipEmpty()
    {
        ExecSql(MainDatabaseName, "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,CAR_ID,COMPANY_ID) VALUES('T1','A1','京A-1','B9')");
        TMessageRecorder messages;
        TQueryFixture fixture;
        TCheckData rule;
        // Matches the record's CAR_RECORD_ID against the column of the same name, compared as
        // text.
        rule.Fields = {{"CAR_RECORD_ID", "CAR_RECORD_ID", {}, {}, "C"}};
        rule.Message = "没有这辆车";
        rule.TriggerField = "CAR_RECORD_ID";
        // The statement ends in WHERE; the condition built from Fields is appended to it.
        rule.SelectSql = "SELECT COMPANY_ID, CAR_ID FROM QX_CAR_TABLE WHERE ";
        // Blanks around the names are allowed. Columns are copied by position, not name: the first
        // selected column COMPANY_ID goes to COMPANY_ID, the second, CAR_ID, to NOTE.
        rule.CopyFields = " COMPANY_ID , NOTE";
        // With SkipEmpty the rule is not applied while the trigger field CAR_RECORD_ID is empty.
        rule.SkipEmpty = true;
        fixture.Query->SetCheckRules({rule});
        QVERIFY(fixture.Query->OpenData());

        QVERIFY(fixture.Query->AppendRecord());
        fixture.Query->SetFieldText("CAR_WORK_ID", "W1");
        QVERIFY2(fixture.Query->SaveRecord(), qPrintable(messages.Messages().join('|'))); // empty vehicle: the rule is off

        QVERIFY(fixture.Query->EditRecord());
        fixture.Query->SetFieldText("CAR_RECORD_ID", "nope");
        QVERIFY(!fixture.Query->SaveRecord());
        QCOMPARE(messages.Texts(), QStringList({"没有这辆车"}));

        fixture.Query->SetFieldText("CAR_RECORD_ID", "A1");
        QVERIFY(fixture.Query->SaveRecord());
        QCOMPARE(fixture.Query->FieldText("COMPANY_ID"), QString("B9"));
        // NOTE receives the CAR_ID value 京A-1, showing the positional copy.
        QCOMPARE(fixture.Query->FieldText("NOTE"), QString("京A-1"));
        QCOMPARE(QueryString(MainDatabaseName, "SELECT NOTE FROM QX_CAR_WORK_TABLE"), QString("京A-1"));

        // Existence is checked on every save, changed or not.
        ExecSql(MainDatabaseName, "DELETE FROM QX_CAR_TABLE");
        messages.Clear();
        QVERIFY(fixture.Query->EditRecord());
        QVERIFY(!fixture.Query->SaveRecord());
        QCOMPARE(messages.Texts(), QStringList({"没有这辆车"}));
    }

    void constantAndExtraSqlShapeTheCondition()
    {
        if (TTestInstallation::OnServer())
            QSKIP("two tasks with one number: the server's unique index refuses them");
        // W1 holds N1 with a status other than the constant compared below.
        TQueryFixture::InsertWorkTask("W1", "N1", "已完工");
        TMessageRecorder messages;
        TQueryFixture fixture;
        TCheckData rule = TQueryFixture::UniqueWorkId();
        // The fourth element is a constant, so STATUS is compared with it instead of the record's
        // own STATUS.
        rule.Fields.append({"STATUS", "STATUS", {}, "未完工", "C"}); // compared with the constant
        // ExtraSql is appended to the built condition; no row has this key, so it does not change
        // the outcome here.
        rule.ExtraSql = " AND CAR_WORK_ID <> 'none'";
        rule.NoRegenerate = true;
        fixture.Query->SetCheckRules({rule});
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->AppendRecord());
        fixture.Query->SetFieldText("CAR_WORK_ID", "W2");
        fixture.Query->SetFieldText("WORK_ID", "N1");
        QVERIFY(fixture.Query->SaveRecord()); // N1 exists only as 已完工
        // Now W1 matches both the number and the constant status, so the next N1 clashes.
        ExecSql(MainDatabaseName, "UPDATE QX_CAR_WORK_TABLE SET STATUS = '未完工' WHERE CAR_WORK_ID = 'W1'");
        QVERIFY(fixture.Query->AppendRecord());
        fixture.Query->SetFieldText("CAR_WORK_ID", "W3");
        fixture.Query->SetFieldText("WORK_ID", "N1");
        QVERIFY(!fixture.Query->SaveRecord());
        QCOMPARE(messages.Texts(), QStringList({"任务编号重复"}));
    }

    // Each run of this case inserts N1 itself, which a unique index on the server would refuse.
    void askOnlyIsAskedOnceForTheSameStatement()
    {
        if (TTestInstallation::OnServer())
            QSKIP("two tasks with one number: the server's unique index refuses them");
        TQueryFixture::InsertWorkTask("W1", "N1");
        TMessageRecorder messages;
        TQueryFixture fixture;
        TCheckData rule = TQueryFixture::UniqueWorkId();
        rule.Message = "任务编号已经有了,是否继续";
        // AskOnly turns the check into a question: a no answer stops the save, a yes lets it
        // through.
        rule.AskOnly = true;
        rule.NoRegenerate = true;
        fixture.Query->SetCheckRules({rule});
        QVERIFY(fixture.Query->OpenData());

        QVERIFY(fixture.Query->AppendRecord());
        fixture.Query->SetFieldText("CAR_WORK_ID", "W2");
        fixture.Query->SetFieldText("WORK_ID", "N1");
        messages.Answer(false);
        QVERIFY(!fixture.Query->SaveRecord());
        messages.Answer(true);
        QVERIFY(fixture.Query->SaveRecord());
        QVERIFY(fixture.Query->EditRecord());
        fixture.Query->SetFieldText("WORK_ID", "N9");
        // Typing N9 and then N1 again rebuilds the same statement with the same values, which was
        // already answered yes, so no further question is asked.
        fixture.Query->SetFieldText("WORK_ID", "N1");
        fixture.Query->SetFieldText("NOTE", "again");
        QVERIFY(fixture.Query->SaveRecord()); // the same statement: not asked again
        // Both texts come from the first two saves, the refused one and the accepted one.
        QCOMPARE(messages.Texts(), QStringList({"任务编号已经有了,是否继续", "任务编号已经有了,是否继续"}));
        QVERIFY(!messages.HadUnexpectedQuestion());
    }

    void takenGeneratedNumberIsReplacedSilently()
    {
        // Two windows number a new task at the same time.
        TMessageRecorder messages;
        TQueryFixture first;
        TQueryFixture second;
        // Both windows append before either saves, so both generate the same first number for
        // 2026.
        for (TQueryFixture* window : {&first, &second}) {
            window->Query->PeriodYM = "202607";
            window->Query->SetInsertRules(
                {{.FieldName = "CAR_WORK_ID", .Kind = "T", .Prefix = "C"}, Counter("Y", 10)});
            window->Query->SetCheckRules({TQueryFixture::UniqueWorkId()});
            QVERIFY(window->Query->OpenData());
            QVERIFY(window->Query->AppendRecord());
            QCOMPARE(window->Query->FieldText("WORK_ID"), QString("2026000001"));
        }
        QVERIFY(first.Query->SaveRecord());
        // The uniqueness rule finds 2026000001 taken and, without NoRegenerate, the generated
        // number is made again without a message.
        QVERIFY(second.Query->SaveRecord());
        QCOMPARE(second.Query->FieldText("WORK_ID"), QString("2026000002"));
        QVERIFY(messages.Messages().isEmpty());
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(DISTINCT WORK_ID) FROM QX_CAR_WORK_TABLE"), 2);
    }

    void typedNumberIsNeverReplacedWhileEditing()
    {
        // Both numbers already exist, so the clash below is real.
        TQueryFixture::InsertWorkTask("W1", "2026000001");
        TQueryFixture::InsertWorkTask("W2", "2026000002");
        TMessageRecorder messages;
        TQueryFixture fixture;
        fixture.Query->PeriodYM = "202607";
        fixture.Query->SetInsertRules({Counter("Y", 10)});
        fixture.Query->SetCheckRules({TQueryFixture::UniqueWorkId()});
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->EditRecord());
        fixture.Query->SetFieldText("WORK_ID", "2026000002");
        // A number typed while editing is reported, not replaced, even though an insert rule could
        // generate one.
        QVERIFY(!fixture.Query->SaveRecord());
        QCOMPARE(messages.Texts(), QStringList({"任务编号重复"}));
        QCOMPARE(fixture.Query->FieldText("WORK_ID"), QString("2026000002"));
    }

    // ------------------------------------------------------------ insert rules

    void numbering_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");

        QTest::newRow("counter, empty table") << "C" << 5 << "" << QStringList() << "00001";
        QTest::newRow("counter continues") << "C" << 5 << "" << QStringList({"00001", "00007"}) << "00008";
        // 999 plus one needs four digits; with width 3 the result is kept as 000.
        QTest::newRow("counter width limits") << "C" << 3 << "" << QStringList({"999"}) << "000";
        // Only rows starting with the prefix count, so X0009 is ignored; 0003 becomes 0004 and the
        // prefix is outside the width.
        QTest::newRow("counter with prefix") << "C" << 4 << "K" << QStringList({"K0003", "X0009"}) << "K0004";
        // Width 10 is a 4-digit year and a 6-digit counter; 2025 rows are not counted, so the
        // counter restarts at 000001.
        QTest::newRow("year, first of the year") << "Y" << 10 << "" << QStringList({"2025000017"}) << "2026000001";
        QTest::newRow("year continues") << "Y" << 10 << "" << QStringList({"2026000041", "2025000099"}) << "2026000042";
        // The prefix lies outside the width: B, then 2026, then an 8-digit counter 00000001.
        QTest::newRow("year with prefix") << "Y" << 12 << "B" << QStringList() << "B202600000001";
        // Month period 202607 plus a 3-digit counter; the June row is ignored, so 005 becomes 006.
        QTest::newRow("month") << "M" << 9 << "" << QStringList({"202607005", "202606009"}) << "202607006";
        QTest::newRow("day") << "D" << 10 << "" << QStringList({"2026070309"}) << "2026070310";
        // Width 0 takes the whole value without padding, so 41 becomes 42.
        QTest::newRow("counter without width") << "C" << 0 << "" << QStringList({"41"}) << "42";
    }

    void numbering()
    {
        QFETCH(QString, kind);
        QFETCH(int, width);
        QFETCH(QString, prefix);
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);

        for (int i = 0; i < existing.size(); ++i)
            TQueryFixture::InsertWorkTask("E" + QString::number(i), existing[i]);
        TMessageRecorder messages;
        TQueryFixture fixture;
        // Period numbers come from these fields, not from the clock; Y takes its year from
        // PeriodYM.
        fixture.Query->PeriodYM = "202607";
        fixture.Query->PeriodYMD = "20260703";
        fixture.Query->SetInsertRules({Counter(kind, width, prefix)});
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->AppendRecord());
        QCOMPARE(fixture.Query->FieldText("WORK_ID"), expected);
        QVERIFY(messages.Messages().isEmpty());
    }

    void numberingCondition()
    {
        TQueryFixture::InsertWorkTask("E1", "00005");
        TQueryFixture::InsertWorkTask("E2", "00009", "已完工");
        TQueryFixture fixture;
        // The condition leaves out E2 and its status, so the largest counted number is 00005 and
        // the next is 00006.
        fixture.Query->SetInsertRules({Counter("C", 5, {}, "STATUS = ''")});
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->AppendRecord());
        QCOMPARE(fixture.Query->FieldText("WORK_ID"), QString("00006"));
    }

    void numberingStatementsInTheirDialect()
    {
        // A counter without prefix or period reads the first width characters, with no WHERE
        // clause.
        QCOMPARE(TNumbering::MaxStatement("C", "F", "T", "", "", 5, {}).Sql,
                 QString("SELECT MAX(substr(F, 1, 5)) From T"));
        // B plus 2026: the prefix is character 1, the period characters 2 to 5, so the counter
        // read starts at 6; the condition is appended with AND.
        QCOMPARE(TNumbering::MaxStatement("Y", "F", "T", "B", "2026", 12, "X = 1").Sql,
                 QString("SELECT MAX(substr(F, 6, 12)) From T WHERE substr(F, 2, 4) = :PERIOD AND substr(F, 1, 1) = "
                         ":PREFIX AND X = 1"));
        // Width 0 drops substr and takes the plain maximum.
        QCOMPARE(TNumbering::MaxStatement("C", "F", "T", "", "", 0, {}).Sql, QString("SELECT MAX(F) From T"));
        // Y takes the first four characters of the year-month; D takes the whole day value.
        QCOMPARE(TNumbering::Period("Y", "200607", "20060703"), QString("2006"));
        QCOMPARE(TNumbering::Period("D", "200607", "20060703"), QString("20060703"));
    }

    void insertRuleFailures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("withTable");
        QTest::addColumn<QString>("periodYMD");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("state");

        // An empty constant or boolean value drops the new record, leaving Browse with the one
        // existing row.
        QTest::newRow("constant without value") << "A" << "" << true << "20260703"
                                                << QStringList({"info: 备注字段需插入的值是空的", "error: 数据插入错误"})
                                                << int(TQXQuery::Browse);
        QTest::newRow("boolean without value") << "L" << "" << true << "20260703"
                                               << QStringList({"info: 备注字段需插入的值是空的", "error: 数据插入错误"})
                                               << int(TQXQuery::Browse);
        // A missing day or table name leaves the record in Insert, with the following rules not
        // run.
        QTest::newRow("day without day") << "D" << "" << true << ""
                                         << QStringList({"info: 没有Day值", "error: 数据插入错误"}) << int(TQXQuery::Insert);
        QTest::newRow("counter without table") << "C" << "" << false << "20260703"
                                               << QStringList({"info: Query必须有一个表名", "error: 数据插入错误"})
                                               << int(TQXQuery::Insert);
    }

    void insertRuleFailures()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(bool, withTable);
        QFETCH(QString, periodYMD);
        QFETCH(QStringList, messages);
        QFETCH(int, state);

        TQueryFixture::InsertWorkTask("W1");
        TMessageRecorder recorder;
        TQueryFixture fixture;
        if (!withTable) {
            // The data still opens from the SQL text, but the counter has no table to read its
            // maximum from.
            fixture.Query->SetTableName({});
            fixture.Query->SetSqlText("SELECT * FROM QX_CAR_WORK_TABLE");
        }
        fixture.Query->PeriodYMD = periodYMD;
        fixture.Query->SetInsertRules({{.FieldName = "NOTE", .Caption = "备注", .Width = 5, .Value = value, .Kind = kind},
                                       {.FieldName = "WORK_PLACE", .Value = "not reached", .Kind = "A"}});
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(!fixture.Query->AppendRecord());
        QCOMPARE(recorder.Messages(), messages);
        QCOMPARE(int(fixture.Query->State()), state);
        // In Insert the later rule has not filled WORK_PLACE; in Browse the appended record is
        // gone and only W1 remains.
        if (state == TQXQuery::Insert)
            QCOMPARE(fixture.Query->FieldText("WORK_PLACE"), QString());
        else
            QCOMPARE(fixture.Query->RecordCount(), 1);
    }

    void constantBooleanAndCopyRules()
    {
        TQueryFixture master;
        TQueryFixture::InsertWorkTask("W1");
        QVERIFY(master.Query->OpenData());
        TQueryFixture detail("QX_INTO_OUT_MONEY_TABLE", "MONEY_RECORD_ID");
        // Lowercase a also sets a constant, L sets the given value, and B copies CAR_WORK_ID from
        // the master query's current row.
        detail.Query->SetInsertRules({{.FieldName = "MONEY_TYPE", .Value = "收入", .Kind = "a"},
                                      {.FieldName = "STATUS", .Value = "是", .Kind = "L"},
                                      {.FieldName = "CAR_WORK_ID", .Value = "CAR_WORK_ID", .DataSet = master.Query, .Kind = "B"},
                                      {.FieldName = "NOT_A_FIELD", .Width = 5, .Kind = "C"}});
        QVERIFY(detail.Query->OpenData());
        QVERIFY(detail.Query->AppendRecord());
        QCOMPARE(detail.Query->FieldText("MONEY_TYPE"), QString("收入"));
        QCOMPARE(detail.Query->FieldText("STATUS"), QString("是"));
        QCOMPARE(detail.Query->FieldText("CAR_WORK_ID"), QString("W1"));
    }

    void timeStampIdsAreNeverHandedOutTwice()
    {
        // The clock stands still: every id is made in the same second.
        TQueryFixture::InsertWorkTask("C260703081531");
        TQueryFixture fixture;
        fixture.Query->SetInsertRules({{.FieldName = "CAR_WORK_ID", .Kind = "T", .Prefix = "C"}});
        QVERIFY(fixture.Query->OpenData());
        QStringList ids;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(fixture.Query->AppendRecord());
            ids << fixture.Query->FieldText("CAR_WORK_ID");
            QVERIFY(fixture.Query->SaveRecord());
        }
        // The first id uses the frozen second 30. The next would also be 30, so it is moved on: 31
        // is taken, giving 32, and then 33.
        QCOMPARE(ids, QStringList({"C260703081530", "C260703081532", "C260703081533"}));
        QCOMPARE(TQueryFixture::CountRows("SELECT COUNT(*) FROM QX_CAR_WORK_TABLE"), 4);
    }

    void rerunInsertRuleSkipsConstants()
    {
        TQueryFixture fixture;
        // Both rules write WORK_ID; the counter runs after the constant, so the append shows 001.
        fixture.Query->SetInsertRules({{.FieldName = "WORK_ID", .Value = "fixed", .Kind = "A"}, Counter("C", 3)});
        QVERIFY(fixture.Query->OpenData());
        QVERIFY(fixture.Query->AppendRecord());
        QCOMPARE(fixture.Query->FieldText("WORK_ID"), QString("001"));
        fixture.Query->SetFieldText("WORK_ID", "x");
        // The field name matches regardless of case. Only the counter reruns, and with nothing
        // saved it gives 001 again instead of the constant.
        QVERIFY(fixture.Query->RerunInsertRule("work_id"));
        QCOMPARE(fixture.Query->FieldText("WORK_ID"), QString("001"));
        // NOTE has no insert rule, so nothing is rerun and false is returned.
        QVERIFY(!fixture.Query->RerunInsertRule("NOTE"));
    }
};

// The generated moc file below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRecordRules)
#include "tst_recordrules.moc"
