/*
 * Tests the dialog that sets six yes/no switches kept as rows of SYS_ID_TABLE: how it shows stored
 * values, how keys move through its boxes, what it writes when closed, and how it reports a failed
 * write. init gives each test a fresh TTestInstallation, which cleanup drops along with any modal
 * hook. RunDialog opens the dialog modally through TModalHook, records the box states as first
 * shown, lets the test act, and shuts a dialog still open; StoredRows and Rows turn the table and
 * the expected values into comparable "name=value" lists.
 */
#include "MessageRecorder.h"
#include "ModalHook.h"
#include "QueryShortcuts.h"
#include "Session.h"
#include "SetAutoIDForm.h"
#include "SettingsTable.h"
#include "TestInstallation.h"

#include <QCheckBox>
#include <QPushButton>
#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>

namespace {

// Same order as the boxes Boxes returns, so index i of one names the switch of index i of the
// other.
const QStringList SwitchNames{"车辆编号", "维修编号", "任务编号", "员工编号", "启动事务提醒", "不自动数据备份"};

QList<QCheckBox*> Boxes(const TSetAutoIDForm& form)
{
    return {form.CarNumberBox(), form.RepairNumberBox(), form.WorkNumberBox(),
            form.EmployeeNumberBox(), form.ReminderBox(), form.BackupBox()};
}

// "name=value" of every row of SYS_ID_TABLE, in the order written.
QStringList StoredRows()
{
    auto query = OpenQuery(MainDatabaseName, "SELECT NAME_ID, AUTO_ID FROM SYS_ID_TABLE ORDER BY rowid");
    QStringList rows;
    while (query->next())
        rows << query->value(0).toString() + "=" + query->value(1).toString();
    return rows;
}

// Pairs each value with the switch name of the same index and sorts, so the result matches a
// sorted StoredRows whatever order the rows were written in; values needs at least six entries.
QStringList Rows(const QStringList& values)
{
    QStringList rows;
    for (int i = 0; i < SwitchNames.size(); ++i)
        rows << SwitchNames[i] + "=" + values[i];
    rows.sort();
    return rows;
}

// What RunDialog saw: the box states at first show, and whether the dialog had to be closed by
// force.
struct TShown
{
    QList<bool> checked;
    bool leftOpen = false;
};

// Opens the dialog modally; `drive` acts on it once it shows. A dialog still
// open afterwards is recorded and closed by force.
TShown RunDialog(const std::function<void(TSetAutoIDForm&)>& drive)
{
    TShown shown;
    // shown is captured by reference, which holds because RunModal returns before RunDialog does.
    TModalHook::Set([&shown, drive](QDialog& dialog) {
        auto& form = static_cast<TSetAutoIDForm&>(dialog);
        // The states are read before drive runs, so checked is what the dialog showed, not what
        // the test changed.
        for (QCheckBox* box : Boxes(form))
            shown.checked << box->isChecked();
        drive(form);
        if (dialog.isVisible()) {
            shown.leftOpen = true;
            // Rejecting makes RunModal return, so a test whose drive left the dialog open fails on
            // leftOpen instead of hanging.
            dialog.done(QDialog::Rejected);
        }
    });
    TSetAutoIDForm form;
    form.RunModal();
    // Clearing the hook keeps a later dialog in the same test from being driven by it.
    TModalHook::Clear();
    return shown;
}

void PressOk(TSetAutoIDForm& form)
{
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
}

} // namespace

class TestSetAutoIDForm : public QObject
{
    Q_OBJECT

private:
    // Recreated by init for each test, so every test starts from a new database.
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    void init() { installation_ = std::make_unique<TTestInstallation>(); }
    void cleanup()
    {
        // The hook is cleared before the installation goes, so one left by a failed test cannot
        // reach the next.
        TModalHook::Clear();
        installation_.reset();
    }

    void layout()
    {
        TSetAutoIDForm form;
        QCOMPARE(form.windowTitle(), QString("编号方式设置窗口"));
        QStringList captions;
        for (QCheckBox* box : Boxes(form))
            captions << box->text();
        QCOMPARE(captions, QStringList({"系统自动填写车辆编号", "系统自动填写车辆维修编号",
                                        "系统自动填写车辆工作任务编号", "系统自动填写员工编号", "启动事务提醒",
                                        "系统自动备份数据"}));
        QCOMPARE(form.OkButton()->text(), QString("确定"));
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
    }

    // Enter moves from box to box without ticking any; Space ticks; from the
    // last box Enter reaches 确定, and Enter there saves.
    void keysMoveThroughTheBoxes()
    {
        TSetAutoIDForm form;
        form.show();
        // The window must be active for focusWidget to follow the focus moves the key clicks make.
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        const QList<QCheckBox*> boxes = Boxes(form);
        auto ticks = [&boxes] {
            QList<bool> ticked;
            for (QCheckBox* box : boxes)
                ticked << box->isChecked();
            return ticked;
        };
        const QList<bool> before = ticks();
        boxes.first()->setFocus();
        // Enter on every box but the last; after each press focus must sit on the next box.
        for (int i = 0; i + 1 < boxes.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), boxes[i + 1]);
        }
        // None of the Enter presses changed a box.
        QCOMPARE(ticks(), before);
        QTest::keyClick(boxes[1], Qt::Key_Space);
        QCOMPARE(boxes[1]->isChecked(), !before[1]);
        boxes.last()->setFocus();
        // Enter on the last box moves focus to the OK button.
        QTest::keyClick(boxes.last(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form.OkButton());
    }

    void newDatabaseWritesAllSwitchesOff_data()
    {
        QTest::addColumn<QString>("close");
        QTest::newRow("确定") << "ok";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("F3") << "f3";
    }

    // The sixth box starts checked while its row is missing, so leaving the
    // boxes as shown writes "否" everywhere.
    void newDatabaseWritesAllSwitchesOff()
    {
        QFETCH(QString, close);
        TMessageRecorder recorder;
        // Row "ok" clicks OK; the others send Escape or F3 to the first box, and every way must
        // close the dialog and write the rows.
        const TShown shown = RunDialog([close](TSetAutoIDForm& form) {
            if (close == "ok")
                PressOk(form);
            else
                QTest::keyClick(form.CarNumberBox(), close == "escape" ? Qt::Key_Escape : Qt::Key_F3);
        });
        QVERIFY(!shown.leftOpen);
        // Only the sixth box starts checked on a new database.
        QCOMPARE(shown.checked, QList<bool>({false, false, false, false, false, true}));
        // StoredRows keeps rowid order, so this also checks the order the six rows are written in.
        QCOMPARE(StoredRows(), QStringList({"启动事务提醒=否", "车辆编号=否", "维修编号=否", "任务编号=否",
                                            "员工编号=否", "不自动数据备份=否"}));
        QCOMPARE(recorder.Messages(), QStringList());
    }

    void eachBoxWritesItsSwitch_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QStringList>("values"); // in the order of SwitchNames

        QTest::newRow("车辆编号") << 0 << QStringList{"是", "否", "否", "否", "否", "否"};
        QTest::newRow("维修编号") << 1 << QStringList{"否", "是", "否", "否", "否", "否"};
        QTest::newRow("任务编号") << 2 << QStringList{"否", "否", "是", "否", "否", "否"};
        QTest::newRow("员工编号") << 3 << QStringList{"否", "否", "否", "是", "否", "否"};
        QTest::newRow("启动事务提醒") << 4 << QStringList{"否", "否", "否", "否", "是", "否"};
        // The sixth box starts checked, so Space clears it, and a cleared box stores "是" for
        // 不自动数据备份: the box shows the inverse of its row.
        QTest::newRow("系统自动备份数据 cleared") << 5 << QStringList{"否", "否", "否", "否", "否", "是"};
    }

    void eachBoxWritesItsSwitch()
    {
        QFETCH(int, box);
        QFETCH(QStringList, values);
        const TShown shown = RunDialog([box](TSetAutoIDForm& form) {
            // Space toggles the chosen box from its shown state before OK is pressed.
            QTest::keyClick(Boxes(form)[box], Qt::Key_Space);
            PressOk(form);
        });
        QVERIFY(!shown.leftOpen);
        QStringList stored = StoredRows();
        stored.sort();
        QCOMPARE(stored, Rows(values));
    }

    void showsTheStoredSwitches()
    {
        // Three rows are set to "是" and one to "否"; the other two are missing.
        for (const char* name : {"车辆编号", "任务编号", "不自动数据备份"})
            WriteSetting(name, "是");
        WriteSetting("维修编号", "否");

        const TShown shown = RunDialog([](TSetAutoIDForm& form) { PressOk(form); });
        QVERIFY(!shown.leftOpen);
        // Missing rows show unchecked, and 不自动数据备份=是 shows the sixth box unchecked.
        QCOMPARE(shown.checked, QList<bool>({true, false, true, false, false, false}));
        QStringList stored = StoredRows();
        stored.sort();
        // Pressing OK without changes writes every row, missing ones as "否", and the sixth keeps
        // "是".
        QCOMPARE(stored, Rows({"是", "否", "是", "否", "否", "是"}));
    }

    void allChecked()
    {
        // With "是" stored the sixth box starts unchecked, so checking it writes "否" while the
        // other five write "是".
        WriteSetting("不自动数据备份", "是");
        const TShown shown = RunDialog([](TSetAutoIDForm& form) {
            for (QCheckBox* box : Boxes(form))
                box->setChecked(true);
            PressOk(form);
        });
        QVERIFY(!shown.leftOpen);
        QStringList stored = StoredRows();
        stored.sort();
        QCOMPARE(stored, Rows({"是", "是", "是", "是", "是", "否"}));
    }

    // Closing the window any other way is refused: nothing is written until 确定.
    void closeIsRefused()
    {
        bool openAfterClose = false;
        QStringList rowsAfterClose;
        const TShown shown = RunDialog([&](TSetAutoIDForm& form) {
            // After close() the dialog must still be visible and the table still empty.
            form.close();
            openAfterClose = form.isVisible();
            rowsAfterClose = StoredRows();
            PressOk(form);
        });
        QVERIFY(openAfterClose);
        QCOMPARE(rowsAfterClose, QStringList());
        QVERIFY(!shown.leftOpen);
        // OK then writes all six rows.
        QCOMPARE(StoredRows().size(), 6);
    }

    // A database that cannot be written says so, once, with its file.
    void readOnlyDatabaseIsNamed()
    {
        // query_only makes writes fail while reads still work; it is turned off again at the end.
        QVERIFY(ExecSql(MainDatabaseName, "PRAGMA query_only = 1"));
        TMessageRecorder recorder;
        const TShown shown = RunDialog([](TSetAutoIDForm& form) { PressOk(form); });
        QVERIFY(!shown.leftOpen);
        // Exactly one message is shown, not one per switch.
        QCOMPARE(recorder.Texts().size(), 1);
        QVERIFY(recorder.Texts().first().startsWith("参数保存过程发生错误\n数据库不能写入: "));
        QVERIFY(recorder.Texts().first().contains(TDatabaseEngine::DatabaseFileName()));
        QVERIFY(ExecSql(MainDatabaseName, "PRAGMA query_only = 0"));
    }

    void failedWriteStillCloses()
    {
        // The temporary trigger aborts every insert into SYS_ID_TABLE, so each write fails.
        QVERIFY(ExecSql(MainDatabaseName, "CREATE TEMP TRIGGER REFUSE_INSERT BEFORE INSERT ON SYS_ID_TABLE "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        TMessageRecorder recorder;
        const TShown shown = RunDialog([](TSetAutoIDForm& form) { PressOk(form); });
        QVERIFY(!shown.leftOpen);
        QCOMPARE(recorder.Messages(), QStringList({"info: 参数保存过程发生错误"})); // once, not per switch
        // None of the six rows survives the failed save.
        QCOMPARE(StoredRows(), QStringList());
    }
};

QTEST_MAIN(TestSetAutoIDForm)
#include "tst_setautoidform.moc"
