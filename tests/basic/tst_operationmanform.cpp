/*
 * Tests the employee form: the department tree that limits the list, adding employees by key
 * presses, automatic numbers, look-up and date fields, the birthday find, transfers and printing.
 * init builds a fresh fixture and seeds the company 宏达运输 and its departments before any test opens
 * the form, so every test sees the same tree. Employees are seeded straight into QX_EMPLOYEE_TABLE
 * by department ID. Listed reads names from the form's query model, which follows the tree
 * selection and the own-only box. Look-up lists, date pickers, the find form and the department
 * picker are answered by DriveDialogs callbacks installed before the action that opens them.
 */
#include "DateForm.h"
#include "OperationManForm.h"
#include "PrevForm.h"
#include "QXComboBox.h"
#include "QXDBComboEdit.h"
#include "QXDBEdit.h"
#include "QXFindForm.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "Report.h"
#include "ScreenFixture.h"
#include "SelectDeptForm.h"
#include "SelectEditForm.h"
#include "Session.h"
#include "SettingsTable.h"
#include "TestKeys.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

int Count(const QString& sql)
{
    return TScreenFixture::Count(sql);
}

// The company 宏达运输 with 车队 (and its 一分队 below it) and 财务部.
void AddCompany()
{
    // Department IDs: 车队 is B1, its 一分队 is B11 and 财务部 is B2, all under G001, whose own parent is
    // G002.
    ExecSql(MainDatabaseName,
            "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES"
            "('G001','G002','宏达运输',1),('B1','G001','车队',1),('B11','B1','一分队',1),('B2','G001','财务部',2)");
    // The tree root shows the session company name, so it is set to match the row.
    SessionCompanyName = "宏达运输";
}

void AddEmployee(const QString& id, const QString& name, const QString& department, const QString& birthday = {})
{
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_EMPLOYEE_TABLE(COMPANY_ID,EMPLOYEE_ID,EMPLOYEE_NAME,EMPLOYEE_BIRTHDAY) VALUES(:C,:I,:N,:B)",
            {{"C", department}, {"I", id}, {"N", name}, {"B", birthday}});
}

QStringList Listed(TOperationManForm* form)
{
    QStringList names;
    // Walks every record of the query in row order and reads EMPLOYEE_NAME by its field index.
    for (int row = 0; row < form->Query->RecordCount(); ++row)
        names << form->Query->Model()->Value(row, form->Query->Model()->FieldIndex("EMPLOYEE_NAME")).toString();
    return names;
}

void PressEnter(QWidget* widget)
{
    // Focus is set first so that the Enter is handled as it would be after the user moves to that
    // widget.
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key_Return);
}

} // namespace

class TestOperationManForm : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TScreenFixture> fixture_;

    TOperationManForm* Open() { return fixture_->Open<TOperationManForm>("单位员工资料录入编辑"); }

    static void Select(TOperationManForm* form, const QStringList& path)
    {
        TScreenFixture::Select(form->QXTreeView, TScreenFixture::Node(form->QXTreeView, path));
    }

    static void AddByKeyboard(TOperationManForm* form, const QString& number, const QString& name)
    {
        QTest::keyClick(form, Qt::Key_F5);
        // An empty number types nothing, for use when the form numbers employees itself.
        if (!number.isEmpty())
            TypeText(form->NumberEdit, number);
        TypeText(form->NameEdit, name);
        QTest::keyClick(form, Qt::Key_F8);
    }

private Q_SLOTS:
    void init()
    {
        fixture_ = std::make_unique<TScreenFixture>();
        // Seeded after the fixture exists and before the test opens the form.
        AddCompany();
    }
    void cleanup() { fixture_.reset(); }

    void departmentScope_data()
    {
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<bool>("ownOnly");
        QTest::addColumn<QStringList>("listed");
        // Without own-only, a node lists its own employees and all those below it; with own-only,
        // it lists only those whose COMPANY_ID is that node. 车队 gives 张三 (B1) and 李四 (B11), or
        // only 张三.
        QTest::newRow("company, everyone") << QStringList() << false << QStringList({"总经理", "张三", "李四", "王五"});
        QTest::newRow("company, its own") << QStringList() << true << QStringList({"总经理"});
        QTest::newRow("fleet and below") << QStringList({"车队"}) << false << QStringList({"张三", "李四"});
        QTest::newRow("fleet alone") << QStringList({"车队"}) << true << QStringList({"张三"});
        // 一分队 has no departments below it, so only 李四 is listed.
        QTest::newRow("leaf department") << QStringList({"车队", "一分队"}) << false << QStringList({"李四"});
    }

    void departmentScope()
    {
        QFETCH(QStringList, path);
        QFETCH(bool, ownOnly);
        QFETCH(QStringList, listed);
        AddEmployee("E0", "总经理", "G001");
        AddEmployee("E1", "张三", "B1");
        AddEmployee("E2", "李四", "B11");
        AddEmployee("E3", "王五", "B2");
        TOperationManForm* form = Open();
        QVERIFY(form);
        QCOMPARE(form->QXTreeView->Root()->text(0), QString("宏达运输"));
        Select(form, path);
        form->OwnOnlyBox->setChecked(ownOnly);
        QCOMPARE(Listed(form), listed);
    }

    void employeesByKeyboardWithTheirNumbers()
    {
        TOperationManForm* form = Open();
        Select(form, {"车队"});
        AddByKeyboard(form, "E01", "张三");
        Select(form, {"财务部"});
        AddByKeyboard(form, "E01", "李四"); // the same number in another department
        // Employee numbers must be unique across departments, so E01 is refused under 财务部; the
        // record stays in Insert, so the number can be corrected and saved.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"员工编号重复"}));
        QCOMPARE(form->Query->State(), TQXQuery::Insert);
        form->NumberEdit->clear();
        TypeText(form->NumberEdit, "E02");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        // COMPANY_ID is B2, the department selected when F5 was pressed.
        QCOMPARE(QueryString(MainDatabaseName, "SELECT COMPANY_ID || EMPLOYEE_NAME || CREATE_NAME FROM "
                                               "QX_EMPLOYEE_TABLE WHERE EMPLOYEE_ID = 'E02'"),
                 QString("B2李四王经理"));
        QCOMPARE(form->CompanyEdit->text(), QString("财务部"));

        // Without a department nothing is added.
        fixture_->Messages.Clear();
        // With no tree selection F5 is refused, because a new employee needs a department.
        form->QXTreeView->clearSelection();
        QTest::keyClick(form, Qt::Key_F5);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"必须选择一个部门(节点)"}));
    }

    void automaticNumbersPerYear()
    {
        // The setting turns on automatic numbering; the number field then takes no focus, and
        // AddByKeyboard is given an empty number.
        WriteSetting("员工编号", "是");
        AddEmployee("2025000007", "去年", "B1");
        TOperationManForm* form = Open();
        QVERIFY(form->AutomaticNumbers());
        QCOMPARE(form->NumberEdit->focusPolicy(), Qt::NoFocus);
        Select(form, {"车队"});
        AddByKeyboard(form, {}, "张三");
        AddByKeyboard(form, {}, "李四");
        QVERIFY(fixture_->Messages.Messages().isEmpty());
        // The two new numbers end in 1 and 2 in order of entry, so the seeded number ending in 7
        // does not continue into the new sequence.
        QCOMPARE(Count("SELECT COUNT(*) FROM QX_EMPLOYEE_TABLE WHERE EMPLOYEE_ID IN ('2026000001','2026000002')"), 2);
    }

    // A look-up field's button opens its list; the chosen value is written
    // and the cursor moves to the next field.
    void lookupFieldsAndDates()
    {
        ExecSql(MainDatabaseName, "INSERT INTO QX_EMPLOYEE_POST_TABLE(EMPLOYEE_POST) VALUES('驾驶员'),('调度员')");
        TOperationManForm* form = Open();
        QVERIFY(QTest::qWaitForWindowActive(form));
        Select(form, {"车队"});
        QTest::keyClick(form, Qt::Key_F5);
        TypeText(form->NumberEdit, "E01");
        TypeText(form->NameEdit, "张三");
        fixture_->DriveDialogs([](QDialog& dialog) {
            // The pointer casts tell which dialog is showing and yield null on a mismatch, so one
            // callback serves both the look-up list and the date picker.
            if (auto* editor = dynamic_cast<TSelectEditForm*>(&dialog)) {
                QCOMPARE(editor->windowTitle(), QString("员工职务数据选择编辑窗口"));
                // Last moves to the final row, which the saved value shows to be 驾驶员.
                editor->Query->Last();
                QTest::keyClick(editor, Qt::Key_F3);
            } else if (auto* date = dynamic_cast<TDateForm*>(&dialog)) {
                date->Calendar()->setSelectedDate(QDate(1980, 5, 17));
                QTest::keyClick(date->Calendar(), Qt::Key_F3);
            }
        });
        // The static_cast assumes these field controls are TQXDBComboEdit; ClickButton opens the
        // list, and after the choice the cursor lands on the next field.
        static_cast<TQXDBComboEdit*>(form->FieldControl("EMPLOYEE_POST"))->ClickButton();
        QCOMPARE(form->focusWidget(), form->FieldControl("EMPLOYEE_HANDSET"));
        static_cast<TQXDBComboEdit*>(form->FieldControl("EMPLOYEE_BIRTHDAY"))->ClickButton();
        QCOMPARE(form->focusWidget(), form->FieldControl("EMPLOYEE_CARD"));
        fixture_->StopDrivingDialogs();
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(QueryString(MainDatabaseName, "SELECT EMPLOYEE_POST || EMPLOYEE_BIRTHDAY FROM QX_EMPLOYEE_TABLE"),
                 QString("驾驶员1980-05-17"));
        QVERIFY(fixture_->Messages.Messages().isEmpty());
    }

    // Enter on the empty birth date opens the date picker; the date typed
    // next goes into it and Enter takes it: no key is lost, the day is not
    // today's.
    void birthDateTypedAfterEnter()
    {
        TOperationManForm* form = Open();
        Select(form, {"车队"});
        QTest::keyClick(form, Qt::Key_F5);
        TypeText(form->NumberEdit, "E01");
        TypeText(form->NameEdit, "张三");
        QWidget* birthday = form->FieldControl("EMPLOYEE_BIRTHDAY");
        // Counts the pickers, so a second dialog opened by the same Enter would show up in the
        // count.
        int pickers = 0;
        fixture_->DriveDialogs([&pickers](QDialog& dialog) {
            ++pickers;
            dialog.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            // Each character goes to the current focus as its Latin-1 code, which for digits and
            // '-' equals the Qt key code; a key that landed elsewhere would change the text
            // checked below.
            for (const QChar c : QString("1980-05-06"))
                QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        PressEnter(birthday);
        fixture_->StopDrivingDialogs();
        // Exactly one picker opened, and the typed date reached the field unchanged.
        QCOMPARE(pickers, 1);
        QCOMPARE(qobject_cast<QLineEdit*>(birthday)->text(), QString("1980-05-06"));
        QCOMPARE(form->focusWidget(), form->FieldControl("EMPLOYEE_CARD"));
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(QueryString(MainDatabaseName, "SELECT EMPLOYEE_BIRTHDAY FROM QX_EMPLOYEE_TABLE"), QString("1980-05-06"));
        QVERIFY(fixture_->Messages.Messages().isEmpty());
    }

    // 员工生日 finds by month and day whatever the year, within the scope.
    void birthdayFind()
    {
        // 张三 and 李四 share a month and day but not the year; 王五 shares them too but is in 财务部,
        // outside the 车队 scope; 赵六's birthday is one day later.
        AddEmployee("E1", "张三", "B1", "1980-05-17");
        AddEmployee("E2", "李四", "B11", "1992-05-17");
        AddEmployee("E3", "王五", "B2", "1980-05-17");
        AddEmployee("E4", "赵六", "B1", "1980-05-18");
        TOperationManForm* form = Open();
        Select(form, {"车队"});
        // One callback serves both dialogs: the date picker opened from the find form's date
        // field, and the find form itself.
        fixture_->DriveDialogs([](QDialog& dialog) {
            if (auto* date = dynamic_cast<TDateForm*>(&dialog)) {
                date->Calendar()->setSelectedDate(QDate(2000, 5, 17));
                QTest::keyClick(date->Calendar(), Qt::Key_F3);
                return;
            }
            auto& find = dynamic_cast<TQXFindForm&>(dialog);
            // The field is looked up by its caption, so the test does not depend on its position
            // in the list.
            const int field = find.ComboBox1->findText("员工生日");
            QVERIFY(field >= 0);
            find.ComboBox1->setCurrentIndex(field);
            // Enter on the date field opens the date picker, which the branch above answers, and
            // the chosen date fills the field.
            PressEnter(find.DateEdit);
            QCOMPARE(find.DateEdit->text(), QString("2000/05/17"));
            PressEnter(find.DownButton);
            QTest::keyClick(find.ComboBox1, Qt::Key_F3);
        });
        QTest::keyClick(form, Qt::Key_F10);
        fixture_->StopDrivingDialogs();
        QCOMPARE(Listed(form), QStringList({"张三", "李四"}));
        // The find replaces the list with the two matches inside the 车队 scope.
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"共找到 2 个符合条件的纪录"}));
    }

    // 调动 moves the employee at once, stamped as an edit; to the same
    // department it changes nothing.
    void transfer()
    {
        AddEmployee("E1", "张三", "B11");
        TOperationManForm* form = Open();
        Select(form, {"车队"});
        QCOMPARE(Listed(form), QStringList({"张三"}));
        // The path is captured by value because the driver runs later, when the transfer opens the
        // picker, after chooseDepartment has returned.
        auto chooseDepartment = [this](const QStringList& path) {
            fixture_->DriveDialogs([path](QDialog& dialog) {
                auto& picker = dynamic_cast<TSelectDeptForm&>(dialog);
                TScreenFixture::Select(picker.QXTreeView, TScreenFixture::Node(picker.QXTreeView, path));
                QTest::keyClick(&picker, Qt::Key_F3);
            });
        };
        // 张三 already belongs to 一分队, so this transfer writes nothing.
        chooseDepartment({"车队", "一分队"});
        form->button_transfer->click();
        QCOMPARE(QueryString(MainDatabaseName, "SELECT COMPANY_ID || IFNULL(EDIT_NAME, '-') FROM QX_EMPLOYEE_TABLE"),
                 QString("B11-")); // no stamp either

        chooseDepartment({"财务部"});
        form->button_transfer->click();
        fixture_->StopDrivingDialogs();
        // The move stamps EDIT_NAME and EDIT_DATE and sets COMPANY_ID to B2.
        QCOMPARE(QueryString(MainDatabaseName, "SELECT COMPANY_ID || EDIT_NAME || EDIT_DATE FROM QX_EMPLOYEE_TABLE"),
                 QString("B2王经理2026-07-03"));
        // The move is saved at once, leaving the query in Browse.
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        QVERIFY(!form->Query->Unchecked);
        QCOMPARE(form->CompanyEdit->text(), QString("财务部"));
        QVERIFY(fixture_->Messages.Messages().isEmpty());

        // An empty list has no one to move.
        Select(form, {"车队", "一分队"});
        // 一分队 is empty now, so the transfer is refused.
        form->button_transfer->click();
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"没有员工记录"}));
    }

    void printWithTheDepartmentPath()
    {
        AddEmployee("E1", "张三", "B11");
        TOperationManForm* form = Open();
        Select(form, {"车队", "一分队"});
        // F11 opens the preview directly here; no report choice is driven.
        QTest::keyClick(form, Qt::Key_F11);
        auto* preview = form->findChild<TPrevForm*>();
        QVERIFY(preview);
        TReport* report = preview->MarginReport();
        QCOMPARE(report->ReportTitle, QString("单位员工资料列表"));
        // The last header line joins the company and the department path with --.
        QCOMPARE(report->HeaderLines.last().Text, QString("宏达运输--车队--一分队"));
        // Column 2 of the first detail line holds the employee's department.
        QCOMPARE(report->CellText(0, 0, 2), QString("一分队"));
        QCOMPARE(report->DetailLinesOnPage(0), 35);
        preview->close();
    }

    // With VEKORA_SCREENSHOT_DIR set, the screen is saved as a picture.
    void screenshot()
    {
        // The test is skipped unless the environment variable names a directory.
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        AddEmployee("E1", "张三", "B1", "1980-05-17");
        AddEmployee("E2", "李四", "B11", "1992-05-17");
        TOperationManForm* form = Open();
        Select(form, {"车队"});
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->grab().save(directory + "/employees.png");
    }
};

QTEST_MAIN(TestOperationManForm)
#include "tst_operationmanform.moc"
