/*
 * Drives the employee picker as an operator would, through key clicks, mouse clicks and the
 * department tree, and checks the list it shows, its column titles and what it hands back. Each
 * test gets a fresh screen fixture, seeded by AddCompany with one company, G001, holding 车队 (B1,
 * with 一分队 B11) and 财务部 (B2), and one employee in each of the four nodes. Run registers a driving
 * callback with the fixture before the blocking RunModal and removes it afterwards, so every
 * assertion inside a callback runs while the dialog is up. Several tests run one picker object
 * twice to check what carries over between runs.
 */
#include "FindPick.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "ScreenFixture.h"
#include "SelectEmployeeForm.h"
#include "Session.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTest>
#include <memory>

namespace {

// Seeds four company nodes and four employees, one per node, E0 to E3, and sets SessionCompanyName
// to the root's name, 宏达运输.
void AddCompany()
{
    ExecSql(MainDatabaseName,
            "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME,ORDER_ID) VALUES"
            "('G001','G002','宏达运输',1),('B1','G001','车队',1),('B11','B1','一分队',1),('B2','G001','财务部',2)");
    SessionCompanyName = "宏达运输";
    ExecSql(MainDatabaseName,
            "INSERT INTO QX_EMPLOYEE_TABLE(COMPANY_ID,EMPLOYEE_ID,EMPLOYEE_NAME,EMPLOYEE_POST) VALUES"
            "('G001','E0','总经理','经理'),('B1','E1','张三','驾驶员'),('B11','E2','李四','驾驶员'),"
            "('B2','E3','王五','会计')");
}

// The titles of the columns the operator sees, left to right.
QStringList Headings(const TSelectEmployeeForm& form)
{
    QStringList titles;
    const QHeaderView* header = form.DBGrid1->horizontalHeader();
    // Walks the header in visual order and maps each position back to its model column, so moved
    // columns are reported where they are seen and hidden ones, such as 选择 in single-select mode,
    // are dropped.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            titles << form.DBGrid1->model()->headerData(column, Qt::Horizontal).toString();
    }
    return titles;
}

// A click on the employee's name in row `row`, as the operator does.
void ClickRow(TSelectEmployeeForm& form, int row, const QString& field = "EMPLOYEE_NAME")
{
    // Finds the cell by field name rather than by a fixed column number, then clicks its centre in
    // the viewport, where a Qt item view takes its mouse input.
    const QModelIndex cell = form.Query->Model()->index(row, form.Query->Model()->FieldIndex(field));
    QTest::mouseClick(form.DBGrid1->viewport(), Qt::LeftButton, {}, form.DBGrid1->visualRect(cell).center());
}

QStringList Listed(const TSelectEmployeeForm& form)
{
    QStringList names;
    const int name = form.Query->Model()->FieldIndex("EMPLOYEE_NAME");
    for (int row = 0; row < form.Query->RecordCount(); ++row)
        names << form.Query->Model()->Value(row, name).toString();
    return names;
}

} // namespace

class TestSelectEmployeeForm : public QObject
{
    Q_OBJECT

private:
    // Recreated in init and destroyed in cleanup, so no driving callback or recorded message
    // outlives a test.
    std::unique_ptr<TScreenFixture> fixture_;

    // Runs `picker`, driven by `drive` once it shows and has its list.
    int Run(TSelectEmployeeForm& picker, const std::function<void(TSelectEmployeeForm&)>& drive)
    {
        // Installed before RunModal blocks; the callback waits for the form to become the active
        // window so that key clicks sent to it arrive where the operator's would.
        fixture_->DriveDialogs([&drive](QDialog& dialog) {
            auto& form = dynamic_cast<TSelectEmployeeForm&>(dialog);
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            drive(form);
        });
        const int result = picker.RunModal();
        // Removed after each run so that the next Run, or a direct DriveDialogs call, can install
        // its own callback.
        fixture_->StopDrivingDialogs();
        return result;
    }

private Q_SLOTS:
    void init()
    {
        fixture_ = std::make_unique<TScreenFixture>();
        AddCompany();
    }
    void cleanup() { fixture_.reset(); }

    void listFollowsTheDepartment()
    {
        TSelectEmployeeForm picker;
        QStringList seen;
        Run(picker, [&seen](TSelectEmployeeForm& form) {
            QCOMPARE(form.windowTitle(), QString("人员选择窗口"));
            seen << Listed(form).join(",");
            // Ticking OwnOnlyBox at the root narrows the list to the root's own employee, 总经理; on
            // 车队 it leaves only 张三, and unticking widens it to 车队 with its 一分队, giving 张三,李四.
            form.OwnOnlyBox->setChecked(true);
            seen << Listed(form).join(",");
            TScreenFixture::Select(form.QXTreeView, TScreenFixture::Node(form.QXTreeView, {"车队"}));
            seen << Listed(form).join(",");
            form.OwnOnlyBox->setChecked(false);
            seen << Listed(form).join(",");
            // SelectedDeptName is read while the form is up; SelectedDeptId is read after the run,
            // showing the choice survives closing with F12.
            QCOMPARE(form.SelectedDeptName, QString("车队"));
            QTest::keyClick(&form, Qt::Key_F12);
        });
        QCOMPARE(seen, QStringList({"总经理,张三,李四,王五", "总经理", "张三", "张三,李四"}));
        QCOMPARE(picker.SelectedDeptId, QString("B1"));
    }

    // Titles are the columns' names for people: 选择 only where people
    // are ticked.
    void headings()
    {
        TSelectEmployeeForm picker;
        QStringList seen;
        Run(picker, [&seen](TSelectEmployeeForm& form) {
            seen << Headings(form).join(",");
            QTest::keyClick(&form, Qt::Key_F12);
        });
        // The same picker is run again with SingleSelect set, so the visible columns follow the
        // flag at each run rather than being fixed when the form is built.
        picker.SingleSelect = true;
        Run(picker, [&seen](TSelectEmployeeForm& form) {
            seen << Headings(form).join(",");
            QTest::keyClick(&form, Qt::Key_F12);
        });
        QCOMPARE(seen, QStringList({"选择,员工编号,员工姓名,员工职务,任职部门", "员工编号,员工姓名,员工职务,任职部门"}));
    }

    // Any row is chosen by the arrow keys and Enter, or by a click and F3;
    // the department that comes with the employee is his own, whatever node
    // the tree shows.
    void singleSelection_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("deptId");
        QTest::addColumn<QString>("deptName");
        QTest::newRow("arrows and Enter") << true << "李四" << "B11" << "一分队";
        QTest::newRow("click and F3") << false << "王五" << "B2" << "财务部";
    }

    void singleSelection()
    {
        QFETCH(bool, byKeys);
        // B3 is a department with no employees, added for this test only, to reach the empty-list
        // case.
        ExecSql(MainDatabaseName, "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,PRIOR_ID,COMPANY_NAME) VALUES('B3','G001','空部门')");
        TSelectEmployeeForm picker;
        picker.SingleSelect = true;
        Run(picker, [this](TSelectEmployeeForm& form) {
            QVERIFY(form.DBGrid1->isColumnHidden(form.Query->Model()->FieldIndex("CHECK")));
            TScreenFixture::Select(form.QXTreeView, TScreenFixture::Node(form.QXTreeView, {"空部门"}));
            form.DBGrid1->setFocus();
            // Enter on an empty list does not accept; the form records the message and stays up
            // until F12.
            QTest::keyClick(form.DBGrid1, Qt::Key_Return);
            QCOMPARE(fixture_->Messages.Texts(), QStringList({"必须选择一个人员记录"}));
            // Back on the company node before closing, so the second run's check of all four names
            // does not depend on the empty department staying selected.
            TScreenFixture::Select(form.QXTreeView, form.QXTreeView->Root());
            QTest::keyClick(&form, Qt::Key_F12);
        });
        fixture_->Messages.Clear();
        const int result = Run(picker, [byKeys](TSelectEmployeeForm& form) {
            QCOMPARE(Listed(form), QStringList({"总经理", "张三", "李四", "王五"}));
            // The grid has focus as soon as the form shows, so the arrow keys work without a click
            // first.
            QVERIFY(form.DBGrid1->hasFocus());
            if (byKeys) {
                // From row 0 two Downs reach row 2, 李四 of 一分队 (B11); the click case takes row 3,
                // 王五 of 财务部 (B2).
                QTest::keyClick(form.DBGrid1, Qt::Key_Down);
                QTest::keyClick(form.DBGrid1, Qt::Key_Down);
                QTest::keyClick(form.DBGrid1, Qt::Key_Return);
            } else {
                ClickRow(form, 3);
                QTest::keyClick(form.DBGrid1, Qt::Key_F3);
            }
        });
        QCOMPARE(result, int(QDialog::Accepted));
        QFETCH(QString, name);
        QFETCH(QString, deptId);
        QFETCH(QString, deptName);
        QCOMPARE(picker.EmployeeName(), name);
        QCOMPARE(picker.EmployeeDeptId(), deptId);
        QCOMPARE(picker.EmployeeDeptName(), deptName);
        QCOMPARE(picker.SelectedDeptId, QString("G001")); // the tree stayed on the company
        QCOMPARE(fixture_->Messages.Texts(), QStringList());
    }

    // Ticked with Space or a click in the 选择 column, rows reached by the
    // arrow keys or a click; 确认 hands back exactly the ticked employees, in
    // the order they were ticked. The next use starts with none ticked.
    void multipleSelection()
    {
        TSelectEmployeeForm picker;
        const int result = Run(picker, [this](TSelectEmployeeForm& form) {
            QVERIFY(!form.DBGrid1->isColumnHidden(form.Query->Model()->FieldIndex("CHECK")));
            QTest::keyClick(form.DBGrid1, Qt::Key_F3);
            QCOMPARE(fixture_->Messages.Texts(), QStringList({"必须选择一个人员记录"}));
            // Traced: the click makes row 3 (王五) current and Space ticks it; two Ups reach 张三,
            // ticked; one more Up reaches 总经理, ticked and unticked; a click in CHECK on row 2
            // ticks 李四 with no Space. A click on the name column only moves the current row,
            // otherwise Space would have unticked 王五.
            ClickRow(form, 3);
            QTest::keyClick(form.DBGrid1, Qt::Key_Space);
            QTest::keyClick(form.DBGrid1, Qt::Key_Up);
            QTest::keyClick(form.DBGrid1, Qt::Key_Up);
            QTest::keyClick(form.DBGrid1, Qt::Key_Space);
            QTest::keyClick(form.DBGrid1, Qt::Key_Up);
            QTest::keyClick(form.DBGrid1, Qt::Key_Space);
            QTest::keyClick(form.DBGrid1, Qt::Key_Space); // unticked again
            ClickRow(form, 2, "CHECK");
            const int check = form.Query->Model()->FieldIndex("CHECK");
            // A ticked row holds √ in the CHECK field; an unticked one holds an empty string.
            QCOMPARE(form.Query->Model()->Value(2, check).toString(), QString("√"));
            QTest::keyClick(form.DBGrid1, Qt::Key_F3);
        });
        QCOMPARE(result, int(QDialog::Accepted));
        // The order is that of ticking, 王五, 张三, 李四, not the row order; 总经理, ticked then unticked,
        // is absent.
        QCOMPARE(picker.CheckedNames(), QStringList({"王五", "张三", "李四"}));
        QCOMPARE(picker.CheckedIds(), QStringList({"E3", "E1", "E2"}));

        fixture_->Messages.Clear();
        QStringList ticks;
        // A second run of the same picker: every tick is cleared, CheckedNames comes back empty
        // and F3 again refuses with the message.
        Run(picker, [&ticks](TSelectEmployeeForm& form) {
            const int check = form.Query->Model()->FieldIndex("CHECK");
            for (int row = 0; row < form.Query->RecordCount(); ++row)
                ticks << form.Query->Model()->Value(row, check).toString();
            QTest::keyClick(form.DBGrid1, Qt::Key_F3);
        });
        QCOMPARE(ticks, QStringList({"", "", "", ""}));
        QVERIFY(picker.CheckedNames().isEmpty());
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"必须选择一个人员记录"}));
    }

    void findMode()
    {
        TSelectEmployeeForm picker;
        TFindPick pick;
        // PickForFind runs the dialog itself, so the fixture is driven directly instead of through
        // Run.
        fixture_->DriveDialogs([](QDialog& dialog) {
            auto& form = dynamic_cast<TSelectEmployeeForm&>(dialog);
            ClickRow(form, 1);
            QTest::keyClick(&form, Qt::Key_F3);
        });
        QVERIFY(picker.PickForFind(pick));
        fixture_->StopDrivingDialogs();
        // PickForFind switches the picker to single selection and puts the employee's name, not
        // the EMPLOYEE_ID, in both Value and Id; row 1 is 张三.
        QVERIFY(picker.SingleSelect);
        QCOMPARE(pick.Value, QString("张三"));
        QCOMPARE(pick.Id, QString("张三"));
    }
};

QTEST_MAIN(TestSelectEmployeeForm)
#include "tst_selectemployeeform.moc"
