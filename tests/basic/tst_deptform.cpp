/*
 * Drives the department editor by key presses and checks the result on screen and in
 * SYS_COMPANY_TABLE, which holds the company row and every department, each linked to its parent
 * by PRIOR_ID. Each test function gets a new TScreenFixture in init and loses it in cleanup.
 * Seeding goes straight into the table through InsertDepartment before the form is opened, so the
 * form loads those rows when it opens. Dialogs the form raises, such as the report chooser behind
 * F11, are answered by a callback installed with DriveDialogs before the key and removed after it.
 * The fixture's recorder collects the messages the form shows so they can be compared.
 */
#include "DeptForm.h"
#include "FileRoutines.h"
#include "PrevForm.h"
#include "QXDBEdit.h"
#include "QXQuery.h"
#include "QXTreeView.h"
#include "Report.h"
#include "ScreenFixture.h"
#include "SelectReportForm.h"
#include "Session.h"
#include "TestKeys.h"
#include "XlsxReader.h"

#include <QDir>
#include <QPushButton>
#include <QToolButton>
#include <QStackedWidget>
#include <QFileInfo>
#include <QTest>
#include <memory>

namespace {

int Count(const QString& sql, const TParams& params = {})
{
    return TScreenFixture::Count(sql, params);
}

// Returns a single text value from the main database; the checks below join columns with || so
// that one string covers several fields.
QString Text(const QString& sql, const TParams& params = {})
{
    return QueryString(MainDatabaseName, sql, params);
}

// Follows one caption per level from the root; departmentTreeByKeyboard takes a non-null result to
// mean the node exists.
QTreeWidgetItem* Node(TDeptForm* form, const QStringList& path)
{
    return TScreenFixture::Node(form->QXTreeView, path);
}

void Select(TDeptForm* form, QTreeWidgetItem* node)
{
    TScreenFixture::Select(form->QXTreeView, node);
}

// F5, the name, Enter to 部门电话, the telephone, F8: the keyboard only.
void AddDepartment(TDeptForm* form, const QString& name, const QString& phone = {})
{
    QTest::keyClick(form, Qt::Key_F5);
    // Typing goes to whatever has focus, so this depends on F5 leaving the cursor in the name
    // field, which enterWalksEachPanel checks.
    TypeText(form->focusWidget(), name);
    QTest::keyClick(form->focusWidget(), Qt::Key_Return);
    // An empty phone skips the typing but keeps the Enter, so the cursor has still left the name
    // field when F8 saves.
    if (!phone.isEmpty())
        TypeText(form->focusWidget(), phone);
    QTest::keyClick(form, Qt::Key_F8);
}

// Writes a department row without the form, so a test can start from a known tree; NOTE becomes 备注
// followed by the name, which exportFromThePreview reads back as 备注一队.
void InsertDepartment(const QString& id, const QString& name, const QString& prior, int order,
                      const QString& phone = {})
{
    ExecSql(MainDatabaseName,
            "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,COMPANY_NAME,PRIOR_ID,ORDER_ID,COMPANY_PHONE,NOTE) "
            "VALUES(:I,:N,:P,:O,:T,:R)",
            {{"I", id}, {"N", name}, {"P", prior}, {"O", order}, {"T", phone}, {"R", "备注" + name}});
}

void ChooseReport(QDialog& dialog, int index)
{
    // The reference dynamic_cast throws std::bad_cast if the dialog that shows is not the report
    // chooser, so an unexpected dialog fails the test instead of being clicked through.
    auto& choose = dynamic_cast<TSelectReportForm&>(dialog);
    choose.SetItemIndex(index);
    choose.button_ok->click();
}

} // namespace

class TestDeptForm : public QObject
{
    Q_OBJECT

private:
    // Recreated for every test function by init and destroyed by cleanup, so no fixture state
    // carries from one test to the next.
    std::unique_ptr<TScreenFixture> fixture_;

    TDeptForm* OpenDepartments() { return fixture_->Open<TDeptForm>("单位部门资料录入编辑"); }
    // The chooser runs modally inside the F11 key handling, so the answer has to be installed
    // before the key and removed after it so that later dialogs do not get the same choice. The
    // result is null when the form has no preview child, as when there is nothing to print.
    TPrevForm* PrintWithChoice(TDeptForm* form, int choice)
    {
        fixture_->DriveDialogs([choice](QDialog& dialog) { ChooseReport(dialog, choice); });
        QTest::keyClick(form, Qt::Key_F11);
        fixture_->StopDrivingDialogs();
        return form->findChild<TPrevForm*>();
    }

private Q_SLOTS:
    void init() { fixture_ = std::make_unique<TScreenFixture>(); }
    void cleanup() { fixture_.reset(); }

    // Departments nest to any depth: five levels under the company, and the
    // fifth still takes a sub-department.
    void departmentTreeByKeyboard()
    {
        TDeptForm* form = OpenDepartments();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QString("单位部门资料录入编辑窗口"));
        QVERIFY(!form->button_find->isVisibleTo(form));
        // The root caption is the session company name, because no company row exists yet.
        QCOMPARE(form->QXTreeView->Root()->text(0), SessionCompanyName);
        QCOMPARE(form->Panels->currentWidget(), form->CompanyPanel);

        AddDepartment(form, "运输一队", "010-1");
        AddDepartment(form, "运输二队");
        QCOMPARE(TScreenFixture::Captions(form->QXTreeView->Root()), QStringList({"运输一队", "运输二队"}));
        QCOMPARE(form->Panels->currentWidget(), form->CompanyPanel); // back on the root
        QStringList path{"运输一队"};
        // Each pass selects the node added by the previous pass and adds under it, so path grows
        // one level per pass, reaching five levels below 运输一队.
        for (const QString name : {"一班", "一组", "甲小组", "甲一", "甲一甲"}) {
            Select(form, Node(form, path));
            QCOMPARE(form->Panels->currentWidget(), form->DepartmentPanel);
            AddDepartment(form, name);
            path << name;
        }
        QVERIFY(fixture_->Messages.Messages().isEmpty());
        QVERIFY(Node(form, path));

        // Seven B-prefixed IDs of length 13: the two top-level departments plus the five nested
        // ones, 2 + 5 = 7.
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_COMPANY_TABLE WHERE COMPANY_ID LIKE 'B%' AND LENGTH(COMPANY_ID) = 13"), 7);
        QCOMPARE(Text("SELECT COMPANY_PHONE FROM SYS_COMPANY_TABLE WHERE COMPANY_NAME = '运输一队'"), QString("010-1"));
        // This query returns ORDER_ID itself. 运输二队 comes second under G001, after 运输一队 with order
        // 1, so its order is expected to be 2.
        QCOMPARE(Count("SELECT ORDER_ID FROM SYS_COMPANY_TABLE WHERE COMPANY_NAME = '运输二队' AND PRIOR_ID = 'G001'"), 2);
        // The join goes one step up through PRIOR_ID, which shows that the deepest department
        // hangs under 甲一.
        QCOMPARE(Text("SELECT P.COMPANY_NAME FROM SYS_COMPANY_TABLE C JOIN SYS_COMPANY_TABLE P ON C.PRIOR_ID = P.COMPANY_ID "
                      "WHERE C.COMPANY_NAME = '甲一甲'"),
                 QString("甲一"));
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = 'G001'"), 0); // no company row made

        // Closing and reopening reloads the tree from the table, so the captions checked next come
        // from stored rows and not from the items built while adding.
        form->close();
        TScreenFixture::Settle();
        form = OpenDepartments();
        QCOMPARE(TScreenFixture::Captions(Node(form, {"运输一队", "一班", "一组"})), QStringList({"甲小组"}));
    }

    // Enter walks the department panel 序号, 部门名称, 部门电话, 备注 and
    // the company panel from 单位名称 round to it again.
    void enterWalksEachPanel()
    {
        TDeptForm* form = OpenDepartments();
        // Key clicks are routed through focus, so the test waits until the window is active.
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form, Qt::Key_F5);
        QCOMPARE(form->focusWidget(), form->NameEdit);
        // The list starts after the name field and ends on it again, so passing every comparison
        // shows that Enter cycles through the four fields without leaving the panel.
        for (QWidget* next : QList<QWidget*>{form->PhoneEdit, form->NoteEdit, form->OrderEdit, form->NameEdit}) {
            QTest::keyClick(form->focusWidget(), Qt::Key_Return);
            QCOMPARE(form->focusWidget(), next);
        }
        // F9 ends the pending insert before F6 opens the company panel on the root.
        QTest::keyClick(form, Qt::Key_F9);
        QTest::keyClick(form, Qt::Key_F6);
        QCOMPARE(form->focusWidget(), form->CompanyNameEdit);
        // Nine steps lead from 单位名称 through the company fields and back to it; this order is the
        // focus order the form must keep.
        const QList<QWidget*> company{form->PostcodeEdit, form->FaxEdit,     form->CompanyPhoneEdit,
                                      form->AddressEdit,  form->EmailEdit,   form->BankEdit,
                                      form->AccountEdit,  form->CompanyNoteEdit, form->CompanyNameEdit};
        for (QWidget* next : company) {
            QTest::keyClick(form->focusWidget(), Qt::Key_Return);
            QCOMPARE(form->focusWidget(), next);
        }
        QTest::keyClick(form, Qt::Key_F9);
    }

    // Without a company row, 编辑 on the root writes it; saving names the
    // company everywhere at once, and a later edit renames it.
    void companyPanelOnTheRoot()
    {
        TDeptForm* form = OpenDepartments();
        // No company row is stored yet, so F6 on the root starts an insert and not an edit.
        QVERIFY(form->Query->IsEmpty());
        QTest::keyClick(form, Qt::Key_F6);
        QCOMPARE(form->Query->State(), TQXQuery::Insert);
        QVERIFY(form->CompanyEditing());
        QCOMPARE(form->Panels->currentWidget(), form->CompanyPanel);
        // The name is required; the cursor goes to the shown 单位名称.
        QVERIFY(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"单位名称必须有一个值"}));
        QCOMPARE(form->focusWidget(), form->CompanyNameEdit);
        // Cleared so that the empty check after the second save sees only that save's messages.
        fixture_->Messages.Clear();
        TypeText(form->CompanyNameEdit, "长江运输公司");
        TypeText(form->FaxEdit, "010-2");
        TypeText(form->CompanyPhoneEdit, "010-1");
        TypeText(form->AddressEdit, "武汉");
        QTest::keyClick(form, Qt::Key_F8);
        QVERIFY(fixture_->Messages.Messages().isEmpty());
        QCOMPARE(form->Query->State(), TQXQuery::Browse);
        // The joined string reads PRIOR_ID G002, ORDER_ID 1, the name and then CREATE_NAME; the
        // company row itself is stored under the ID G001.
        QCOMPARE(Text("SELECT PRIOR_ID || ORDER_ID || COMPANY_NAME || CREATE_NAME FROM SYS_COMPANY_TABLE "
                      "WHERE COMPANY_ID = 'G001'"),
                 QString("G0021长江运输公司王经理"));
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_COMPANY_TABLE"), 1);
        QCOMPARE(form->QXTreeView->Root()->text(0), QString("长江运输公司"));
        QCOMPARE(form->QXTreeView->Root()->childCount(), 0);
        // One save also updates the session company name, the main window title and the phone, fax
        // and address globals, as the next lines check.
        QCOMPARE(SessionCompanyName, QString("长江运输公司"));
        QCOMPARE(fixture_->Main().windowTitle(), QString("长江运输公司Vekora"));
        QCOMPARE(QStringList({CompanyPhone, CompanyFax, CompanyAddress}), QStringList({"010-1", "010-2", "武汉"}));

        QTest::keyClick(form, Qt::Key_F6);
        // Now that the row exists, F6 edits it instead of inserting.
        QCOMPARE(form->Query->State(), TQXQuery::Edit);
        QCOMPARE(form->focusWidget(), form->CompanyNameEdit);
        ReplaceText(form->CompanyNameEdit, "长江物流公司");
        ReplaceText(form->CompanyPhoneEdit, "010-9");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_COMPANY_TABLE"), 1);
        // EDIT_NAME now holds the editor's name and the row count is still 1, so the rename
        // changed the row in place.
        QCOMPARE(Text("SELECT EDIT_NAME || COMPANY_NAME FROM SYS_COMPANY_TABLE"), QString("王经理长江物流公司"));
        QCOMPARE(form->QXTreeView->Root()->text(0), QString("长江物流公司"));
        QCOMPARE(fixture_->Main().windowTitle(), QString("长江物流公司Vekora"));
        QCOMPARE(CompanyPhone, QString("010-9"));

        // 增加 on the root makes a department, never a second company row.
        AddDepartment(form, "车队");
        // PRIOR_ID G001 followed by ORDER_ID 1: a department added on the root hangs under G001,
        // not under the company row's own parent, G002.
        QCOMPARE(Text("SELECT PRIOR_ID || ORDER_ID FROM SYS_COMPANY_TABLE WHERE COMPANY_NAME = '车队'"), QString("G0011"));
        QCOMPARE(SessionCompanyName, QString("长江物流公司"));
        QCOMPARE(TScreenFixture::Captions(form->QXTreeView->Root()), QStringList({"车队"}));
        // Renaming a department renames its node only.
        Select(form, Node(form, {"车队"}));
        QTest::keyClick(form, Qt::Key_F6);
        QCOMPARE(form->focusWidget(), form->NameEdit);
        ReplaceText(form->NameEdit, "一车队");
        QTest::keyClick(form, Qt::Key_F8);
        QCOMPARE(TScreenFixture::Captions(form->QXTreeView->Root()), QStringList({"一车队"}));
        // The window title keeps the company name, so only saving the company changes it.
        QCOMPARE(fixture_->Main().windowTitle(), QString("长江物流公司Vekora"));
    }

    // Each refused key leaves one message and writes nothing: F7 on the root, which is selected
    // when the form opens; F7 on 一队, which still has 一班 below it; then F5, F6 and F7 with nothing
    // selected. Both seeded rows remain.
    void refusals()
    {
        TMessageRecorder& messages = fixture_->Messages;
        InsertDepartment("B1", "一队", "G001", 1);
        InsertDepartment("B2", "一班", "B1", 1);
        TDeptForm* form = OpenDepartments();
        QTest::keyClick(form, Qt::Key_F7);
        Select(form, Node(form, {"一队"}));
        QTest::keyClick(form, Qt::Key_F7);
        form->QXTreeView->clearSelection();
        for (const Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7})
            QTest::keyClick(form, key);
        QCOMPARE(messages.Texts(), QStringList({"根节点不能删除", "请先删除该部门的下级部门", "必须选择一个节点",
                                                "必须选择一个节点", "必须选择一个节点"}));
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_COMPANY_TABLE"), 2);
    }

    // A department's name is required under its own caption and unique
    // among its siblings; the same name under another parent is accepted.
    void departmentNames_data()
    {
        QTest::addColumn<QStringList>("parent");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // The seeded tree has 一队 under the root and 一班 under 一队; an empty message means the save
        // must succeed.
        QTest::newRow("empty") << QStringList() << "" << "部门名称必须有一个值";
        QTest::newRow("a sibling's name") << QStringList() << "一队" << "部门名称重复";
        QTest::newRow("a sibling's name, deeper") << QStringList({"一队"}) << "一班" << "部门名称重复";
        // 一队 under 一队 is accepted because the existing 一队 is its parent, not its sibling.
        QTest::newRow("another parent's child") << QStringList({"一队"}) << "一队" << "";
        QTest::newRow("a new name") << QStringList() << "二队" << "";
    }

    void departmentNames()
    {
        QFETCH(QStringList, parent);
        QFETCH(QString, name);
        QFETCH(QString, message);
        InsertDepartment("B1", "一队", "G001", 1);
        InsertDepartment("B2", "一班", "B1", 1);
        TDeptForm* form = OpenDepartments();
        Select(form, parent.isEmpty() ? form->QXTreeView->Root() : Node(form, parent));
        // F5 followed by F8 tries to save with the name left blank.
        if (name.isEmpty()) {
            QTest::keyClick(form, Qt::Key_F5);
            QTest::keyClick(form, Qt::Key_F8);
        } else {
            AddDepartment(form, name);
        }
        // On refusal the record stays in Insert and only the two seeded rows exist; on success it
        // goes back to Browse with a third row.
        QCOMPARE(fixture_->Messages.Texts(), message.isEmpty() ? QStringList() : QStringList({message}));
        QCOMPARE(form->Query->State(), message.isEmpty() ? TQXQuery::Browse : TQXQuery::Insert);
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_COMPANY_TABLE"), message.isEmpty() ? 3 : 2);
        if (!message.isEmpty())
            QCOMPARE(form->focusWidget(), form->NameEdit);
    }

    void deleteGuards_data()
    {
        // Each referring statement is an INSERT whose :D the test binds to B1, one for each table
        // that can name a department.
        QTest::addColumn<QString>("referring");
        QTest::addColumn<QString>("message");
        QTest::newRow("employee") << "INSERT INTO QX_EMPLOYEE_TABLE(COMPANY_ID,EMPLOYEE_ID) VALUES(:D,'E1')"
                                  << "有该部门的员工记录的引用,该部门记录不能删除";
        QTest::newRow("ledger") << "INSERT INTO QX_INTO_OUT_MONEY_TABLE(MONEY_RECORD_ID,COMPANY_ID) VALUES('M1',:D)"
                                << "有该部门的收支记录的引用,该部门记录不能删除";
        QTest::newRow("vehicle") << "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID,CAR_RECORD_ID,COMPANY_ID) VALUES('T','A1',:D)"
                                 << "有该部门的车辆资料，该部门不能删除";
        QTest::newRow("work task") << "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,COMPANY_ID) VALUES('C1',:D)"
                                   << "有该部门的车辆工作记录，该部门不能删除";
        QTest::newRow("repair") << "INSERT INTO QX_CAR_REPAIR_TABLE(CAR_REPAIR_ID,COMPANY_ID) VALUES('R1',:D)"
                                << "有该部门的车辆维修记录，该部门不能删除";
    }

    // A department stays while any kind of record names it; once the record
    // is gone it is deleted after the confirmation and leaves the tree.
    void deleteGuards()
    {
        QFETCH(QString, referring);
        QFETCH(QString, message);
        TMessageRecorder& messages = fixture_->Messages;
        InsertDepartment("B1", "一队", "G001", 1);
        InsertDepartment("B2", "二队", "G001", 2);
        // Only 一队 (B1) gets the referring record; 二队 stays free for the second half.
        ExecSql(MainDatabaseName, referring, {{"D", "B1"}});
        TDeptForm* form = OpenDepartments();
        Select(form, Node(form, {"一队"}));
        QTest::keyClick(form, Qt::Key_F7);
        // The refusal comes before any confirmation, so the table-specific message is the only
        // one.
        QCOMPARE(messages.Texts(), QStringList({message}));
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = 'B1'"), 1);

        // Another department is not held by it.
        messages.Clear();
        Select(form, Node(form, {"二队"}));
        // Answers yes to the confirmation that the delete asks for.
        messages.Answer(true);
        QTest::keyClick(form, Qt::Key_F7);
        QCOMPARE(messages.Texts(), QStringList({"请确认是否删除"}));
        QCOMPARE(TScreenFixture::Captions(form->QXTreeView->Root()), QStringList({"一队"}));
        // Only B1 is left, in the tree and in the table alike.
        QCOMPARE(Count("SELECT COUNT(*) FROM SYS_COMPANY_TABLE"), 1);
    }

    void printThroughThePreview_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("reportName");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("phones");
        // Choice 0 is the layout with numbered names. The selected department heads the list with
        // no number, and each level below is indented two more spaces. Numbering restarts under
        // each parent: 一班 is 1, its 甲组 is 1, then 二班 is 2.
        QTest::newRow("names numbered") << 0 << "RepDept" << QStringList({"一队", "  1.一班", "    1.甲组", "  2.二班"})
                                        << QStringList({"010-1", "010-11", "", "010-12"});
        QTest::newRow("number column") << 1 << "RepDeptOrder" << QStringList({"1", "2", "3", "4"})
                                       << QStringList({"一队", "  一班", "    甲组", "  二班"});
    }

    // From a selected department: the department heads the list, its
    // sub-departments follow indented, each with its telephone.
    void printThroughThePreview()
    {
        QFETCH(int, choice);
        QFETCH(QString, reportName);
        QFETCH(QStringList, names);
        QFETCH(QStringList, phones);
        // 一队 has 一班 (with its 甲组) and 二班 below it, and 二队 sits beside it; 二队 is outside the
        // selection and must not be printed.
        InsertDepartment("B1", "一队", "G001", 1, "010-1");
        InsertDepartment("B2", "一班", "B1", 1, "010-11");
        InsertDepartment("B3", "二班", "B1", 2, "010-12");
        InsertDepartment("B4", "甲组", "B2", 1);
        InsertDepartment("B5", "二队", "G001", 2);
        TDeptForm* form = OpenDepartments();
        Select(form, Node(form, {"一队"}));
        TPrevForm* preview = PrintWithChoice(form, choice);
        QVERIFY(preview && preview->isVisible());
        TReport* report = preview->MarginReport();
        QCOMPARE(report->Name, reportName);
        QCOMPARE(report->ReportTitle, QString("单位部门资料"));
        QCOMPARE(report->DetailLinesOnPage(0), 35);
        QStringList firstColumn;
        QStringList secondColumn;
        // Reads the first two cells of the first four detail lines on page 0.
        for (int line = 0; line < 4; ++line) {
            firstColumn << report->CellText(0, line, 0);
            secondColumn << report->CellText(0, line, 1);
        }
        QCOMPARE(firstColumn, names);
        QCOMPARE(secondColumn, phones);
        // The fifth line holds no data, which shows that the list stopped at the end of 一队's
        // subtree.
        QVERIFY(!report->DetailLineHasData(0, 4));
        preview->close();
    }

    // 导到Excel writes the list with its name, telephone and remark under
    // the export name of the layout (cells are written trimmed).
    void exportFromThePreview()
    {
        InsertDepartment("B1", "一队", "G001", 1, "010-1");
        InsertDepartment("B2", "一班", "B1", 1, "010-11");
        TDeptForm* form = OpenDepartments();
        // Nothing is selected, so the list starts at the root's children, and 一队 is numbered 1.,
        // unlike the unnumbered head that appears when a department is selected.
        TPrevForm* preview = PrintWithChoice(form, 0);
        QVERIFY(preview);
        const QStringList files = fixture_->ExportWorkbooks(*preview);
        QCOMPARE(files.size(), 1);
        QVERIFY(QFileInfo(files.front()).fileName().startsWith("公司部门组织结构报表 "));
        const TXlsxReader sheet(files.front());
        QVERIFY(sheet.IsValid());
        QStringList cells;
        // The preview's indented "  1.一班" is read here as 1.一班 because cells are written trimmed;
        // column C holds the NOTE written by InsertDepartment.
        for (const QString cell : {"A1", "B1", "C1", "A2", "B2", "C2", "A3", "B3", "C3"})
            cells << sheet.Cell(cell).Value;
        QCOMPARE(cells, QStringList({"部门名称", "电话", "备注", "1.一队", "010-1", "备注一队", "1.一班", "010-11",
                                     "备注一班"}));
    }

    void nothingToPrintWithTheNumberColumn()
    {
        TDeptForm* form = OpenDepartments();
        // With an empty tree the number-column layout refuses to print, so no preview child exists
        // and PrintWithChoice returns null.
        QVERIFY(!PrintWithChoice(form, 1));
        QCOMPARE(fixture_->Messages.Texts(), QStringList({"没有数据，不能打印"}));
    }

    // With VEKORA_SCREENSHOT_DIR set, the screen is saved as pictures.
    void screenshot()
    {
        // The test is skipped unless the environment variable names a directory.
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        // Unlike the other tests, a company row G001 is written so that the company panel has data
        // to show.
        ExecSql(MainDatabaseName,
                "INSERT INTO SYS_COMPANY_TABLE(COMPANY_ID,COMPANY_NAME,PRIOR_ID,ORDER_ID,COMPANY_PHONE,COMPANY_ADDRESS) "
                "VALUES('G001','长江运输公司','G002',1,'027-8888','武汉市江岸区')");
        // The root caption comes from the session name, so it is set to match the row.
        SessionCompanyName = "长江运输公司";
        InsertDepartment("B1", "运输一队", "G001", 1, "027-1");
        InsertDepartment("B2", "一班", "B1", 1, "027-11");
        InsertDepartment("B3", "运输二队", "G001", 2, "027-2");
        TDeptForm* form = OpenDepartments();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        QDir().mkpath(directory);
        Node(form, {"运输一队"});
        form->grab().save(directory + "/dept-company.png");
        Select(form, Node(form, {"运输一队", "一班"}));
        form->grab().save(directory + "/dept-department.png");
        Select(form, form->QXTreeView->Root());
        TPrevForm* preview = PrintWithChoice(form, 0);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        preview->grab().save(directory + "/dept-preview.png");
    }
};

QTEST_MAIN(TestDeptForm)
#include "tst_deptform.moc"
