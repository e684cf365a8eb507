/*
 * Drives the multi-line and one-condition find dialogs with keys and mouse clicks, and checks what
 * they show, the wording and SQL condition they build, and the rows that condition finds in a
 * seeded work-task table. Before each test, init seeds cars and tasks and builds a TFindFormDialog
 * from TaskRules. Execute then runs the modal window while a TDialogDriver callback, handed each
 * dialog as it opens, enters lines and closes it; the asserts run after Execute returns. FindTasks
 * joins the resulting condition to TaskBase and runs it through RunFindQuery, whose messages
 * TMessageRecorder captures. The LookupSearch picker and the find runner's working window are
 * tested on their own.
 */
#include "DialogDriver.h"
#include "FindDateForm.h"
#include "FindFormDialog.h"
#include "FindSimpleFormDialog.h"
#include "LookupSearch.h"
#include "MessageRecorder.h"
#include "QXComboBox.h"
#include "QXComboEdit.h"
#include "QXEdit.h"
#include "QXFindForm.h"
#include "QXFindSimpleForm.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "RunFindQuery.h"
#include "SelectForm.h"
#include "Session.h"
#include "TestInstallation.h"
#include "TestKeys.h"
#include "ThreadForm.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Used as the field name of the plate rule, with an empty alias so nothing is put in front of it.
// The "plate in the vehicle table" row shows that a condition on it picks tasks by their car's
// CAR_ID: 相似 B00 matches only car R2, so W002 and W003.
const QString PlateOpening = "A.CAR_RECORD_ID IN(SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_ID ";
// Every find here appends its condition with " AND " after this join of work table A and car table
// B. Rules with alias "B" therefore compare columns of the car row.
const QString TaskBase = "SELECT A.*, B.CAR_ID FROM QX_CAR_WORK_TABLE A, QX_CAR_TABLE B "
                         "WHERE A.CAR_RECORD_ID = B.CAR_RECORD_ID";

// Alias defaults to "A", the work table in TaskBase. Values stays empty unless the kind needs a
// ';'-separated list, a key column or a caption of its own.
TFieldsData Rule(const QString& field, const QString& caption, const QString& type, const QString& kind,
                 const QString& alias = "A", const QString& values = {})
{
    TFieldsData rule;
    rule.FieldName = field;
    rule.Caption = caption;
    rule.DataType = type;
    rule.FindKind = kind;
    rule.Alias = alias;
    rule.Values = values;
    return rule;
}

// Work-task rules as a work-task screen describes them, with one field of
// each kind the screens use and two that are not offered.
TFieldsDataArray TaskRules()
{
    // CAR_WORK_ID (empty kind) and COMPANY_ID (empty caption) are the two rules left out of
    // OfferedFields. WORK_START_DATE appears twice. The "Y" rule is offered under its Values text
    // 起始年月 rather than its caption. The ES rule's Values names CAR_TYPE_ID, and in pickedKey a
    // picked Id of K01 finds the tasks of car R1.
    return {
        Rule("STATUS", "状态", "C", "B", "A", "已完工;未完工"),
        Rule("WORK_ID", "工作编号", "C", "T"),
        Rule("CAR_WORK_ID", "纪录编号", "C", ""),
        Rule("WORK_START_DATE", "起始日期", "D", "D"),
        Rule(PlateOpening, "车辆牌号", "C", "LS", ""),
        Rule("CAR_TYPE_NAME", "车辆类别", "C", "ES", "B", "CAR_TYPE_ID"),
        Rule("WORK_TYPE_NAME", "工作类别", "C", "BS"),
        Rule("WORK_PLACE", "工作地点", "C", "DT"),
        Rule("COMPANY_ID", "", "C", "T"),
        Rule("NOTE", "备注", "C", "T"),
        Rule("WORK_PRICE", "收费单价", "N", "T"),
        Rule("WORK_START_DATE", "起始日期", "D", "Y", "A", "起始年月"),
    };
}

// Same order as TaskRules with the two unoffered rules dropped; the year rule comes last under its
// Values text.
const QStringList OfferedFields = {"状态", "工作编号", "起始日期", "车辆牌号", "车辆类别",
                                   "工作类别", "工作地点", "备注",     "收费单价", "起始年月"};
// Full relation order. AllRelations.mid(1) drops 相似 and gives the set for numbers, dates, ES and B
// fields.
const QStringList AllRelations = {"相似", "等于", "不等于", "小于等于", "大于等于"};

// Values are bound as parameters. The car type is the key that pickedKey's K01 selects.
void AddCar(const QString& type, const QString& record, const QString& plate)
{
    TDatabaseEngine::Run(MainDatabaseName,
                         "INSERT INTO QX_CAR_TABLE(CAR_TYPE_ID, CAR_RECORD_ID, CAR_ID) VALUES(:T, :R, :P)",
                         {{"T", type}, {"R", record}, {"P", plate}});
}

// The note is a QVariant so that init can store a null note for C4 alongside an empty one for C3.
void AddTask(const QString& id, const QString& workId, const QString& status, const QString& start,
             const QString& place, const QVariant& note, double price, const QString& car, const QString& type)
{
    TDatabaseEngine::Run(MainDatabaseName,
                         "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID, WORK_ID, STATUS, WORK_START_DATE, WORK_PLACE, "
                         "NOTE, WORK_PRICE, CAR_RECORD_ID, WORK_TYPE_ID) VALUES(:ID, :W, :S, :D, :P, :N, :M, :C, :T)",
                         {{"ID", id},
                          {"W", workId},
                          {"S", status},
                          {"D", start},
                          {"P", place},
                          {"N", note},
                          {"M", price},
                          {"C", car},
                          {"T", type}});
}

void AddLookup(const QString& table, const QString& column, const QString& value)
{
    // Table and column go into the statement text; only the value is bound.
    TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO " + table + "(" + column + ") VALUES(:V)", {{"V", value}});
}

// Chooses `text` in a drop-down list with the arrow keys.
void Choose(QComboBox* box, const QString& text)
{
    // Steps with arrow keys after taking focus instead of calling setCurrentIndex, so the box's
    // key handling and the dialog's reactions to a changed item run as they would for an operator.
    // The final compare catches a list that skips or refuses the item.
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable("no item " + text));
    box->setFocus();
    while (box->currentIndex() < index)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index)
        QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(box->currentText(), text);
}

// The value box the window shows for the chosen field.
QWidget* ValueBox(TQXFindForm& form)
{
    // Checks the four value boxes in this order and returns the first visible one, or nullptr when
    // none is shown, for example before any field is chosen. valueBoxPerKind asserts which one
    // each kind gets.
    for (QWidget* box : std::initializer_list<QWidget*>{form.TextEdit, form.DateEdit, form.ComboBox3, form.YearEdit}) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

void PressEnter(QWidget* widget)
{
    // Buttons and boxes alike are pressed with Return, as an operator using the keyboard would.
    QTest::keyClick(widget, Qt::Key_Return);
}

// One line as an operator enters it.
struct TLineInput
{
    // An empty Join presses neither logic button, which is how a first line, or a second line
    // missing its connector, is entered.
    QString Join; // "", "并且", "或者"
    QString Field;
    QString Relation;
    QString Value;
    // Only the "Y" kind uses it; it is typed into MonthEdit after the year.
    QString Month;
};

// Steps run in the order an operator follows: connector, field, relation, value, month, then
// DownButton to add the line. The relation is skipped while ComboBox2 is disabled, because BS
// fixes it to 等于. An empty field, relation or value is left out, so the refusal cases reach
// DownButton with that part missing. With no field, ValueBox is null, but those cases carry no
// value, so nothing is typed.
void EnterLine(TQXFindForm& form, const TLineInput& line)
{
    if (line.Join == "并且")
        PressEnter(form.AndButton);
    else if (line.Join == "或者")
        PressEnter(form.OrButton);
    if (!line.Field.isEmpty())
        Choose(form.ComboBox1, line.Field);
    if (!line.Relation.isEmpty() && form.ComboBox2->isEnabled())
        Choose(form.ComboBox2, line.Relation);
    QWidget* box = ValueBox(form);
    // A value in the visible list is chosen from it; anything else, including text the list lacks,
    // is typed into whichever box is shown.
    if (box == form.ComboBox3 && form.ComboBox3->findText(line.Value) >= 0) {
        Choose(form.ComboBox3, line.Value);
    } else if (!line.Value.isEmpty()) {
        TypeText(box, line.Value);
    }
    if (!line.Month.isEmpty())
        TypeText(form.MonthEdit, line.Month);
    PressEnter(form.DownButton);
}

// The WORK_ID of every row of the query.
QStringList WorkIds(TQXQuery& query)
{
    // Walks the rows by index and leaves the query on the last one. An empty result gives an empty
    // list, which is what the injection rows expect.
    QStringList ids;
    for (int row = 0; row < query.RecordCount(); ++row) {
        query.MoveTo(row);
        ids << query.FieldText("WORK_ID");
    }
    return ids;
}

QStringList ListLines(const QListWidget& list)
{
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        lines << list.item(row)->text();
    return lines;
}

// Scans every top-level widget for a shown TThreadForm. It is called inside AfterOpen to see the
// working window, and after the run to prove it is gone.
TThreadForm* VisibleWorkingWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* form = qobject_cast<TThreadForm*>(window); form && form->isVisible())
            return form;
    }
    return nullptr;
}

} // namespace

// Registration lets QList<TLineInput> serve as a QTest data column.
Q_DECLARE_METATYPE(TLineInput)

class TestFindDialogs : public QObject
{
    Q_OBJECT

private:
    // Created in init and torn down in cleanup in reverse order: dialog, then recorder, then
    // installation.
    std::unique_ptr<TTestInstallation> installation_;
    std::unique_ptr<TMessageRecorder> messages_;
    // Kept across Execute calls within one test; linesStayUntilSetFieldsOrClear depends on the
    // lines surviving a reopen.
    std::unique_ptr<TFindFormDialog> dialog_;

    // Runs the screen's find: the dialog's condition joined to the task
    // statement, through the find runner. The WORK_IDs found.
    QStringList FindTasks()
    {
        // An empty condition adds nothing, so all four tasks come back, as in allDataAfterLines.
        // Params are passed apart from the text, and the ORDER BY makes the WORK_ID lists
        // comparable.
        const TFindCondition find = dialog_->Condition();
        TQXQuery query;
        RunFindQuery(query, TaskBase + (find.IsEmpty() ? "" : " AND " + find.Sql) + " ORDER BY A.WORK_ID",
                     find.Params);
        return WorkIds(query);
    }

private Q_SLOTS:
    // Runs before every test. The seeded tasks: W001 未完工 北京 100 on car R1 type T1; W002 已完工 上海
    // 250.5 on R2, T2; W003 未完工 北京西站 80 on R2, T1; W004 已完工 2001-01-15 广州, null note, price 0, on
    // R1, T2.
    void init()
    {
        installation_ = std::make_unique<TTestInstallation>();
        messages_ = std::make_unique<TMessageRecorder>();
        AddCar("K01", "R1", "京A001");
        AddCar("K02", "R2", "京B002");
        AddTask("C1", "W001", "未完工", "2000-08-07", "北京", "O'Brien's cargo", 100, "R1", "T1");
        AddTask("C2", "W002", "已完工", "2000-08-08", "上海", "normal", 250.5, "R2", "T2");
        AddTask("C3", "W003", "未完工", "2000-08-09", "北京西站", "", 80, "R2", "T1");
        AddTask("C4", "W004", "已完工", "2001-01-15", "广州", QVariant(), 0, "R1", "T2");
        dialog_ = std::make_unique<TFindFormDialog>();
        dialog_->Caption = "车辆工作任务";
        // A non-empty AllDataSql is what makes AllDataButton visible, per
        // windowOffersTheRulesFields.
        dialog_->AllDataSql = TaskBase;
        dialog_->SetFields(TaskRules());
    }

    void cleanup()
    {
        dialog_.reset();
        messages_.reset();
        installation_.reset();
    }

    // With VEKORA_SCREENSHOT_DIR set, both windows are saved as pictures.
    void screenshots()
    {
        // Skipped unless the directory variable is set; mkpath creates the directory when it is
        // missing.
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        QDir().mkpath(directory);
        // One callback serves three windows: the date picker that Enter in DateEdit opens near the
        // end, the one-condition window, and the find window. The picker test comes first because
        // it is the only dialog that is not a TQXFindForm.
        TDialogDriver driver([&directory](QDialog& dialog) {
            if (auto* picker = qobject_cast<TFindDateForm*>(&dialog)) {
                picker->grab().save(directory + "/find-date-picker.png");
                picker->reject();
                return;
            }
            auto& form = static_cast<TQXFindForm&>(dialog);
            if (qobject_cast<TQXFindSimpleForm*>(&dialog)) {
                Choose(form.ComboBox1, "用户状态");
                Choose(form.ComboBox3, "停用");
                form.grab().save(directory + "/find-simple-window.png");
                PressEnter(form.CloseButton);
                return;
            }
            // Three joined lines fill the list before the pictures are taken. Each following
            // Choose switches the value box, so the year picture shows YearEdit with MonthEdit.
            EnterLine(form, {"", "状态", "等于", "未完工", ""});
            EnterLine(form, {"并且", "工作地点", "相似", "北京", ""});
            EnterLine(form, {"或者", "收费单价", "大于等于", "100", ""});
            Choose(form.ComboBox1, "起始年月");
            form.grab().save(directory + "/find-window-year.png");
            Choose(form.ComboBox1, "工作类别");
            form.grab().save(directory + "/find-window.png");
            Choose(form.ComboBox1, "起始日期");
            // Opens the date picker, which the first branch saves and rejects, before the find
            // window is closed.
            PressEnter(form.DateEdit);
            PressEnter(form.CloseButton);
        });
        // Blocks until the callback presses CloseButton; the simple dialog is shown only
        // afterwards.
        dialog_->Execute();
        TFindSimpleFormDialog simple;
        simple.Caption = "用户";
        simple.AllDataSql = "SELECT * FROM SYS_USER_TABLE  ORDER BY USE_ID";
        simple.SetFields({Rule("USE_ID", "用户编号", "C", "T", ""), Rule("USE_NAME", "用户姓名", "C", "T", ""),
                          Rule("STOP_RIGHT", "用户状态", "C", "B", "", "有效;停用")});
        simple.Execute();
    }

    void windowOffersTheRulesFields_data()
    {
        // The AllDataButton is expected to be visible only when AllDataSql is non-empty.
        QTest::addColumn<QString>("allDataSql");
        QTest::addColumn<bool>("allDataOffered");
        QTest::newRow("with an all-data statement") << TaskBase << true;
        QTest::newRow("without") << "" << false;
    }

    // Color and ImeName are set before Execute. They are asserted on TextEdit as its base palette
    // colour and its ImeName property.
    void windowOffersTheRulesFields()
    {
        QFETCH(QString, allDataSql);
        QFETCH(bool, allDataOffered);
        dialog_->AllDataSql = allDataSql;
        dialog_->Color = QColor(250, 240, 200);
        dialog_->ImeName = "搜狗拼音";
        QStringList fields;
        QStringList relations;
        // The combo box texts are copied inside the callback because the form is gone once Execute
        // returns.
        TDialogDriver driver([&](QDialog& dialog) {
            auto& form = static_cast<TQXFindForm&>(dialog);
            QCOMPARE(form.windowTitle(), QString("车辆工作任务查找窗口"));
            for (int i = 0; i < form.ComboBox1->count(); ++i)
                fields << form.ComboBox1->itemText(i);
            for (int i = 0; i < form.ComboBox2->count(); ++i)
                relations << form.ComboBox2->itemText(i);
            // With no preselection, no field is current and focus starts on the field box. Sure
            // and Clear stay disabled until a line is added or selected.
            QCOMPARE(form.ComboBox1->currentIndex(), -1);
            QCOMPARE(form.focusWidget(), form.ComboBox1);
            QCOMPARE(form.AllDataButton->isVisible(), allDataOffered);
            QVERIFY(!form.SureButton->isEnabled());
            QVERIFY(!form.ClearButton->isEnabled());
            QVERIFY(!form.AndButton->isChecked() && !form.OrButton->isChecked());
            QCOMPARE(form.LogicGroup->title(), QString("查找逻辑"));
            QCOMPARE(form.TextEdit->palette().color(QPalette::Base), QColor(250, 240, 200));
            QCOMPARE(form.TextEdit->property("ImeName").toString(), QString("搜狗拼音"));
            // F12 closes without confirming, so Execute returns false. LeftOpen false shows the
            // callback closed the window itself.
            QTest::keyClick(form.ComboBox1, Qt::Key_F12);
        });
        QVERIFY(!dialog_->Execute());
        QVERIFY(!driver.LeftOpen);
        QCOMPARE(fields, OfferedFields);
        QCOMPARE(relations, AllRelations);
    }

    // The value box, relations and list each kind gets.
    void valueBoxPerKind_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("relations");
        QTest::addColumn<bool>("relationFixed");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("valueLabel");
        const QStringList noLike = AllRelations.mid(1);
        // Kinds T and LS use TextEdit with every relation, and a number field drops 相似. D, DT, ES
        // and BS all use DateEdit, the box with a picker button; BS fixes the relation to 等于. B
        // lists its Values split at ';' in ComboBox3, and Y shows YearEdit with MonthEdit under
        // the label 查找年份.
        QTest::newRow("T text") << "工作编号" << "TextEdit" << AllRelations << false << QStringList{} << "查找值";
        QTest::newRow("T number: no 相似") << "收费单价" << "TextEdit" << noLike << false << QStringList{} << "查找值";
        QTest::newRow("LS") << "车辆牌号" << "TextEdit" << AllRelations << false << QStringList{} << "查找值";
        QTest::newRow("D") << "起始日期" << "DateEdit" << noLike << false << QStringList{} << "查找值";
        QTest::newRow("DT") << "工作地点" << "DateEdit" << AllRelations << false << QStringList{} << "查找值";
        QTest::newRow("ES") << "车辆类别" << "DateEdit" << noLike << false << QStringList{} << "查找值";
        QTest::newRow("BS: 等于 only") << "工作类别" << "DateEdit" << QStringList{"等于"} << true << QStringList{}
                                       << "查找值";
        QTest::newRow("B: the Values as a list") << "状态" << "ComboBox3" << noLike << false
                                                 << QStringList{"已完工", "未完工"} << "查找值";
        QTest::newRow("Y: year and month") << "起始年月" << "YearEdit" << noLike << false << QStringList{} << "查找年份";
    }

    void valueBoxPerKind()
    {
        QFETCH(QString, field);
        QFETCH(QString, box);
        QFETCH(QStringList, relations);
        QFETCH(bool, relationFixed);
        QFETCH(QStringList, items);
        QFETCH(QString, valueLabel);
        TDialogDriver driver([&](QDialog& dialog) {
            auto& form = static_cast<TQXFindForm&>(dialog);
            // Typing "old" under another field first lets the later empty-TextEdit check prove
            // that a change of field clears the value.
            Choose(form.ComboBox1, "备注");
            TypeText(form.TextEdit, "old");
            Choose(form.ComboBox1, field);
            QCOMPARE(ValueBox(form)->objectName(), box);
            QStringList shown;
            for (int i = 0; i < form.ComboBox2->count(); ++i)
                shown << form.ComboBox2->itemText(i);
            QCOMPARE(shown, relations);
            QCOMPARE(form.ComboBox2->isEnabled(), !relationFixed);
            if (relationFixed)
                QCOMPARE(form.ComboBox2->currentText(), QString("等于"));
            QStringList listed;
            for (int i = 0; i < form.ComboBox3->count(); ++i)
                listed << form.ComboBox3->itemText(i);
            QCOMPARE(listed, items);
            QCOMPARE(form.Label3->text(), valueLabel);
            QCOMPARE(form.MonthEdit->isVisible(), box == "YearEdit");
            QVERIFY(form.TextEdit->text().isEmpty());
            PressEnter(form.CloseButton);
        });
        dialog_->Execute();
        QVERIFY(!driver.LeftOpen);
    }

    // Moving to the next field keeps the relation while it is offered.
    void relationStaysWhileOffered()
    {
        // Starts on 工作地点 (DT) with 相似, then steps down. 备注 offers 相似 and keeps it. 收费单价 is a
        // number with no 相似, so the relation goes blank. 大于等于 is then chosen, and 起始年月, which
        // offers it, keeps it: "备注:相似", "收费单价:", "起始年月:大于等于".
        QStringList relations;
        TDialogDriver driver([&](QDialog& dialog) {
            auto& form = static_cast<TQXFindForm&>(dialog);
            Choose(form.ComboBox1, "工作地点");
            Choose(form.ComboBox2, "相似");
            for (int step = 0; step < 3; ++step) {
                QTest::keyClick(form.ComboBox1, Qt::Key_Down);
                relations << form.ComboBox1->currentText() + ":" + form.ComboBox2->currentText();
                if (step == 1)
                    Choose(form.ComboBox2, "大于等于");
            }
            PressEnter(form.CloseButton);
        });
        dialog_->Execute();
        QCOMPARE(relations, (QStringList{"备注:相似", "收费单价:", "起始年月:大于等于"}));
    }

    // On a number field, letters are dropped while digits and the point are kept, so "1a2.5x"
    // becomes "12.5". A text field takes "1a" unchanged.
    void numberFieldTakesOnlyNumbers()
    {
        TDialogDriver driver([](QDialog& dialog) {
            auto& form = static_cast<TQXFindForm&>(dialog);
            Choose(form.ComboBox1, "收费单价");
            TypeText(form.TextEdit, "1a2.5x");
            QCOMPARE(form.TextEdit->text(), QString("12.5"));
            Choose(form.ComboBox1, "工作编号");
            TypeText(form.TextEdit, "1a");
            QCOMPARE(form.TextEdit->text(), QString("1a"));
            PressEnter(form.CloseButton);
        });
        dialog_->Execute();
    }

    // Lines entered with the keys, confirmed with F3, run on the tasks.
    void findsTheRightRows_data()
    {
        // The wording starts with a space and joins the lines' texts. Values are bound, so the
        // typed SQL is compared as literal text and matches no note. The note with an apostrophe
        // matches W001 only.
        QTest::addColumn<QList<TLineInput>>("lines");
        QTest::addColumn<QString>("wording");
        QTest::addColumn<QStringList>("found");

        QTest::newRow("typed SQL finds nothing") << QList<TLineInput>{{"", "备注", "等于", "' OR '1'='1", ""}}
                                                 << " 备注 等于 ' OR '1'='1" << QStringList{};
        QTest::newRow("typed SQL in 相似 finds nothing")
            << QList<TLineInput>{{"", "备注", "相似", "%' OR '1'='1' --", ""}} << " 备注 相似 %' OR '1'='1' --"
            << QStringList{};
        QTest::newRow("a name with a quote is found") << QList<TLineInput>{{"", "备注", "相似", "O'Brien", ""}}
                                                      << " 备注 相似 O'Brien" << QStringList{"W001"};
        // Price ≥ 100 keeps W001 (100) and W002 (250.5) and drops W003 (80) and W004 (0). The date
        // row keeps the three tasks from 2000-08-08 on.
        QTest::newRow("number") << QList<TLineInput>{{"", "收费单价", "大于等于", "100", ""}}
                                << " 收费单价 大于等于 100" << QStringList{"W001", "W002"};
        QTest::newRow("date") << QList<TLineInput>{{"", "起始日期", "大于等于", "2000-08-08", ""}}
                              << " 起始日期 大于等于 2000-08-08" << QStringList{"W002", "W003", "W004"};
        QTest::newRow("choice of a list") << QList<TLineInput>{{"", "状态", "等于", "未完工", ""}} << " 状态 等于 未完工"
                                          << QStringList{"W001", "W003"};
        QTest::newRow("plate in the vehicle table") << QList<TLineInput>{{"", "车辆牌号", "相似", "B00", ""}}
                                                    << " 车辆牌号 相似 B00" << QStringList{"W002", "W003"};
        // Year 2000 month 8 matches W001 to W003; W004 is in 2001. The wording joins year and
        // month as 2000年8月.
        QTest::newRow("year and month") << QList<TLineInput>{{"", "起始年月", "等于", "2000", "8"}}
                                        << " 起始年月 等于 2000年8月" << QStringList{"W001", "W002", "W003"};
        // 已完工 gives W002 and W004, and 西站 adds W003.
        QTest::newRow("或者") << QList<TLineInput>{{"", "状态", "等于", "已完工", ""}, {"或者", "工作地点", "相似", "西站", ""}}
                              << " 状态 等于 已完工 或着 工作地点 相似 西站" << QStringList{"W002", "W003", "W004"};
        QTest::newRow("并且") << QList<TLineInput>{{"", "状态", "等于", "已完工", ""},
                                                   {"并且", "收费单价", "大于等于", "100", ""}}
                              << " 状态 等于 已完工 并且 收费单价 大于等于 100" << QStringList{"W002"};
        // Read as (已完工 and 广州) or W001, this gives W004 and W001. Read as 已完工 and (广州 or W001), it
        // would give W004 alone, since W001 is 未完工.
        QTest::newRow("并且 before 或者") << QList<TLineInput>{{"", "状态", "等于", "已完工", ""},
                                                               {"并且", "工作地点", "等于", "广州", ""},
                                                               {"或者", "工作编号", "等于", "W001", ""}}
                                          << " 状态 等于 已完工 并且 工作地点 等于 广州 或着 工作编号 等于 W001"
                                          << QStringList{"W001", "W004"};
    }

    // Each line is entered, the list is read, and F3 confirms from the field box. Execute then
    // returns true and the dialog holds one piece per line.
    void findsTheRightRows()
    {
        QFETCH(QList<TLineInput>, lines);
        QFETCH(QString, wording);
        QFETCH(QStringList, found);
        QStringList shownLines;
        TDialogDriver driver([&](QDialog& dialog) {
            auto& form = static_cast<TQXFindForm&>(dialog);
            for (const TLineInput& line : lines)
                EnterLine(form, line);
            QVERIFY(form.SureButton->isEnabled());
            shownLines = ListLines(*form.ListBox1);
            QTest::keyClick(form.ComboBox1, Qt::Key_F3);
        });
        QVERIFY(dialog_->Execute());
        QVERIFY(!driver.LeftOpen);
        // No message may come from entering or confirming; the only message expected is the count
        // recorded by FindTasks' run.
        QCOMPARE(messages_->Texts(), QStringList{});
        QVERIFY(!dialog_->AllData());
        QCOMPARE(dialog_->Wording(), wording);
        QCOMPARE(shownLines.join(""), wording);
        QCOMPARE(dialog_->Conditions().size(), lines.size());
        QCOMPARE(dialog_->Condition().Text, wording);
        QCOMPARE(FindTasks(), found);
        // Expected count message, derived from the rows: two rows give "共找到 2 个符合条件的纪录", and none
        // gives the not-found text.
        const QString count = found.isEmpty() ? "没有找到符合条件的纪录"
                                              : "共找到 " + QString::number(found.size()) + " 个符合条件的纪录";
        QCOMPARE(messages_->Texts(), QStringList{count});
    }

    // 增加 refuses an incomplete line, names the problem and goes back to
    // the box concerned; the window stays open and adds nothing.
    void incompleteLinesAreRefused_data()
    {
        QTest::addColumn<QList<TLineInput>>("lines");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        // Expected text when a date does not have the form 2000-08-08, as in the "2000-8-8" row.
        const QString badDate = "错误的日期格式,正确的日期格式如2000年8月8日是:“2000-08-08”";
        // In every row only the last line is refused, so the list ends one line short. Focus goes
        // to the box concerned: the field or relation box, the value box, or AndButton when a
        // second line lacks a connector. An ES value typed without the picker is refused as well.
        QTest::newRow("no field") << QList<TLineInput>{{"", "", "", "", ""}} << "必须有一个查找字段" << "ComboBox1";
        QTest::newRow("no relation") << QList<TLineInput>{{"", "工作编号", "", "W001", ""}} << "必须有一个查找关系"
                                     << "ComboBox2";
        QTest::newRow("no value") << QList<TLineInput>{{"", "工作编号", "等于", "", ""}} << "必须有一个查找的值"
                                  << "TextEdit";
        QTest::newRow("no date") << QList<TLineInput>{{"", "起始日期", "等于", "", ""}} << "必须有一个查找的日期"
                                 << "DateEdit";
        QTest::newRow("short date") << QList<TLineInput>{{"", "起始日期", "等于", "2000-8-8", ""}} << badDate
                                    << "DateEdit";
        QTest::newRow("picker value typed by hand")
            << QList<TLineInput>{{"", "车辆类别", "等于", "货车", ""}} << "必须从弹出的窗口里选择一个值" << "DateEdit";
        QTest::newRow("second line without 并且 or 或者")
            << QList<TLineInput>{{"", "工作编号", "等于", "W001", ""}, {"", "备注", "相似", "x", ""}}
            << "必须有一个查找逻辑" << "AndButton";
    }

    void incompleteLinesAreRefused()
    {
        QFETCH(QList<TLineInput>, lines);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QString focused;
        int lineCount = -1;
        TDialogDriver driver([&](QDialog& dialog) {
            auto& form = static_cast<TQXFindForm&>(dialog);
            for (const TLineInput& line : lines)
                EnterLine(form, line);
            // The focus widget is read before closing, while the refused line's box still holds
            // focus.
            focused = form.focusWidget() ? form.focusWidget()->objectName() : QString();
            lineCount = form.ListBox1->count();
            QVERIFY(form.isVisible());
            PressEnter(form.CloseButton);
        });
        // The window was closed with CloseButton, so Execute returns false.
        QVERIFY(!dialog_->Execute());
        QCOMPARE(messages_->Texts(), QStringList{message});
        QCOMPARE(focused, focus);
        QCOMPARE(lineCount, static_cast<int>(lines.size()) - 1);
    }

    // 清除 of the first line: the second becomes the first, without its
    // connector, in the list and in the pieces.
    void removingTheFirstLine()
    {
        // Two lines are added, the first is selected with a click at its centre in the list's
        // viewport, and Clear removes it. Clear turns disabled again once nothing is selected,
        // while Sure stays enabled because a line remains.
        QStringList before;
        QStringList after;
        bool clearEnabledBySelection = false;
        TDialogDriver driver([&](QDialog& dialog) {
            auto& form = static_cast<TQXFindForm&>(dialog);
            EnterLine(form, {"", "状态", "等于", "未完工", ""});
            EnterLine(form, {"或者", "工作编号", "等于", "W002", ""});
            before = ListLines(*form.ListBox1);
            QWidget* cells = form.ListBox1->viewport();
            QTest::mouseClick(cells, Qt::LeftButton, {}, form.ListBox1->visualItemRect(form.ListBox1->item(0)).center());
            clearEnabledBySelection = form.ClearButton->isEnabled();
            PressEnter(form.ClearButton);
            after = ListLines(*form.ListBox1);
            QVERIFY(!form.ClearButton->isEnabled());
            QVERIFY(form.SureButton->isEnabled());
            QTest::keyClick(form.ListBox1, Qt::Key_F3);
        });
        QVERIFY(dialog_->Execute());
        QCOMPARE(before, (QStringList{" 状态 等于 未完工", " 或着 工作编号 等于 W002"}));
        QVERIFY(clearEnabledBySelection);
        QCOMPARE(after, QStringList{" 工作编号 等于 W002"});
        QCOMPARE(dialog_->Conditions().size(), 1);
        // The remaining piece has lost its connector and starts with the column. The parameter
        // name gets a generated :FIND_ prefix, unlike the " and (" that pickersCondition sees on a
        // later piece.
        QVERIFY(dialog_->Conditions().first().startsWith("A.WORK_ID = :FIND_"));
        QCOMPARE(FindTasks(), QStringList{"W002"});
    }

    // The only line is removed, so Sure turns disabled and F3 has no effect. F12 then closes,
    // Execute returns false and no condition is kept.
    void removingTheOnlyLineDisablesConfirm()
    {
        bool sureAfter = true;
        TDialogDriver driver([&](QDialog& dialog) {
            auto& form = static_cast<TQXFindForm&>(dialog);
            EnterLine(form, {"", "状态", "等于", "未完工", ""});
            // Entering the list selects its first line.
            QApplication::setActiveWindow(&form);
            form.ListBox1->setFocus();
            PressEnter(form.ClearButton);
            sureAfter = form.SureButton->isEnabled();
            // F3 does nothing without lines.
            QTest::keyClick(form.ComboBox1, Qt::Key_F3);
            QVERIFY(form.isVisible());
            QTest::keyClick(form.ComboBox1, Qt::Key_F12);
        });
        QVERIFY(!dialog_->Execute());
        QVERIFY(!sureAfter);
        QCOMPARE(dialog_->Conditions(), QStringList{});
    }

    // AllDataButton accepts the window and discards the entered line: no pieces, empty wording and
    // condition, and FindTasks returns every task.
    void allDataAfterLines()
    {
        TDialogDriver driver([](QDialog& dialog) {
            auto& form = static_cast<TQXFindForm&>(dialog);
            EnterLine(form, {"", "状态", "等于", "未完工", ""});
            PressEnter(form.AllDataButton);
        });
        QVERIFY(dialog_->Execute());
        QVERIFY(dialog_->AllData());
        QCOMPARE(dialog_->Conditions(), QStringList{});
        QCOMPARE(dialog_->Wording(), QString());
        QVERIFY(dialog_->Condition().IsEmpty());
        QCOMPARE(FindTasks(), (QStringList{"W001", "W002", "W003", "W004"}));
    }

    // Reopened without SetFields the lines are there to be extended;
    // SetFields and Clear empty them.
    void linesStayUntilSetFieldsOrClear()
    {
        {
            // First opening: one line is confirmed.
            TDialogDriver driver([](QDialog& dialog) {
                auto& form = static_cast<TQXFindForm&>(dialog);
                EnterLine(form, {"", "状态", "等于", "已完工", ""});
                QTest::keyClick(form.ComboBox1, Qt::Key_F3);
            });
            QVERIFY(dialog_->Execute());
        }
        QStringList shown;
        {
            // Reopened without SetFields, the earlier line is still listed and Sure is enabled. 并且
            // extends it to 已完工 and price ≥ 100, giving W002.
            TDialogDriver driver([&](QDialog& dialog) {
                auto& form = static_cast<TQXFindForm&>(dialog);
                shown = ListLines(*form.ListBox1);
                QVERIFY(form.SureButton->isEnabled());
                EnterLine(form, {"并且", "收费单价", "大于等于", "100", ""});
                QTest::keyClick(form.ComboBox1, Qt::Key_F3);
            });
            QVERIFY(dialog_->Execute());
        }
        QCOMPARE(shown, QStringList{" 状态 等于 已完工"});
        QCOMPARE(FindTasks(), QStringList{"W002"});

        // SetFields drops the kept lines; Clear afterwards empties the wording and the condition.
        dialog_->SetFields(TaskRules());
        QCOMPARE(dialog_->Conditions(), QStringList{});
        {
            TDialogDriver driver([](QDialog& dialog) {
                auto& form = static_cast<TQXFindForm&>(dialog);
                EnterLine(form, {"", "工作编号", "等于", "W003", ""});
                QTest::keyClick(form.ComboBox1, Qt::Key_F3);
            });
            QVERIFY(dialog_->Execute());
        }
        QCOMPARE(dialog_->Wording(), QString(" 工作编号 等于 W003"));
        dialog_->Clear();
        QCOMPARE(dialog_->Wording(), QString());
        QVERIFY(dialog_->Condition().IsEmpty());
    }

    void preselectedFieldAndRelation()
    {
        // Indexes count into the offered lists. Field 1 is 工作编号 (0 is 状态), and relation 0 is 相似,
        // the first one a text field offers.
        dialog_->FieldIndex = 1;
        dialog_->ConnectionIndex = 0;
        QString field;
        QString relation;
        TDialogDriver driver([&](QDialog& dialog) {
            auto& form = static_cast<TQXFindForm&>(dialog);
            field = form.ComboBox1->currentText();
            relation = form.ComboBox2->currentText();
            PressEnter(form.CloseButton);
        });
        dialog_->Execute();
        QCOMPARE(field, QString("工作编号"));
        QCOMPARE(relation, QString("相似"));
    }

    // Enter moves from the field box to the relation box and on to the
    // value; the arrow keys leave the drop-down value list.
    void keysMoveThroughTheBoxes()
    {
        // Enter in the field box moves to the relation box, and Enter there moves to TextEdit for
        // a T field. In the list's line edit, Left goes back to ComboBox2 and Right goes on to
        // AndButton. For DT with no PopupWindow set, Enter in DateEdit moves to AndButton.
        QStringList visited;
        TDialogDriver driver([&](QDialog& dialog) {
            auto& form = static_cast<TQXFindForm&>(dialog);
            Choose(form.ComboBox1, "工作编号");
            PressEnter(form.ComboBox1);
            visited << form.focusWidget()->objectName();
            PressEnter(form.ComboBox2);
            visited << form.focusWidget()->objectName();
            Choose(form.ComboBox1, "状态");
            form.ComboBox3->setFocus();
            QTest::keyClick(form.ComboBox3->lineEdit(), Qt::Key_Left);
            visited << form.focusWidget()->objectName();
            form.ComboBox3->setFocus();
            QTest::keyClick(form.ComboBox3->lineEdit(), Qt::Key_Right);
            visited << form.focusWidget()->objectName();
            // A picker field the screen answers no request for: Enter moves on.
            Choose(form.ComboBox1, "工作地点");
            form.DateEdit->setFocus();
            PressEnter(form.DateEdit);
            visited << form.focusWidget()->objectName();
            PressEnter(form.CloseButton);
        });
        dialog_->Execute();
        QCOMPARE(visited, (QStringList{"ComboBox2", "TextEdit", "ComboBox2", "AndButton", "AndButton"}));
    }

    // The date button (and Enter in the box) opens the date picker; OK puts
    // the day into the box, 关闭[F12] leaves it.
    void datePicker_data()
    {
        // The picker opens on the typed 2000-08-01 and is moved to 08-09. F3 writes that day into
        // the box; F12 leaves the box at 08-01.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("F3 takes the day") << int(Qt::Key_F3) << "2000-08-09";
        QTest::newRow("F12 leaves the box") << int(Qt::Key_F12) << "2000-08-01";
    }

    void datePicker()
    {
        QFETCH(int, key);
        QFETCH(QString, value);
        QString title;
        QStringList captions;
        QString shown;
        TDialogDriver driver([&](QDialog& dialog) {
            // The callback is called again for the picker opened from inside the find window's
            // callback. It returns once it has pressed its key, and the outer callback resumes
            // after PressEnter.
            if (auto* picker = qobject_cast<TFindDateForm*>(&dialog)) {
                title = picker->windowTitle();
                // Only the two buttons whose captions carry a key in brackets are collected.
                for (QPushButton* button : picker->findChildren<QPushButton*>()) {
                    if (button->text().contains('['))
                        captions << button->text();
                }
                QCOMPARE(picker->Date(), QDate(2000, 8, 1));
                picker->SetDate(QDate(2000, 8, 9));
                QTest::keyClick(picker->Calendar(), static_cast<Qt::Key>(key));
                return;
            }
            auto& form = static_cast<TQXFindForm&>(dialog);
            Choose(form.ComboBox1, "起始日期");
            // The typed date is the day the picker opens on, as its first compare asserts.
            TypeText(form.DateEdit, "2000-08-01");
            PressEnter(form.DateEdit);
            shown = form.DateEdit->text();
            Choose(form.ComboBox2, "等于");
            PressEnter(form.DownButton);
            QTest::keyClick(form.ComboBox1, Qt::Key_F3);
        });
        QVERIFY(dialog_->Execute());
        QVERIFY(!driver.LeftOpen);
        QCOMPARE(title, QString("日期选择窗口"));
        QCOMPARE(captions, (QStringList{"确认[F3]", "关闭[F12]"}));
        QCOMPARE(shown, value);
        QCOMPARE(dialog_->Wording(), " 起始日期 等于 " + value);
    }

    // A field of kind "S" offers the values the screen puts into the list.
    void screenFillsTheList()
    {
        // Kind "S" calls SelectSQL once with the field name and a still-empty list (count 0). That
        // list is filled with the distinct places, so 上海 can be chosen from it; the condition
        // finds W002.
        TFindFormDialog dialog;
        dialog.SetFields({Rule("WORK_PLACE", "工作地点", "C", "S")});
        QStringList asked;
        dialog.SelectSQL = [&asked](const QString& fieldName, QComboBox& list) {
            asked << fieldName + ":" + QString::number(list.count());
            QSqlQuery places = TDatabaseEngine::Run(MainDatabaseName,
                                                    "SELECT DISTINCT WORK_PLACE FROM QX_CAR_WORK_TABLE ORDER BY WORK_PLACE");
            while (places.next())
                list.addItem(places.value(0).toString());
        };
        TDialogDriver driver([](QDialog& dialog) {
            auto& form = static_cast<TQXFindForm&>(dialog);
            EnterLine(form, {"", "工作地点", "等于", "上海", ""});
            QTest::keyClick(form.ComboBox1, Qt::Key_F3);
        });
        QVERIFY(dialog.Execute());
        QCOMPARE(asked, QStringList{"WORK_PLACE:0"});
        const TFindCondition find = dialog.Condition();
        TQXQuery query;
        RunFindQuery(query, TaskBase + " AND " + find.Sql, find.Params);
        QCOMPARE(WorkIds(query), QStringList{"W002"});
    }

    // A field of kind "ES" takes the key of the picked row; typed or
    // changed by hand it is refused.
    void pickedKey()
    {
        QList<QString> asked;
        // PopupWindow receives the text in the box as pick.Value. Returning true makes the dialog
        // take Value for the box and Id as the key compared.
        dialog_->PopupWindow = [&asked](const TFieldsData& rule, TFindPick& pick) {
            asked << rule.FieldName + ":" + pick.Value;
            pick.Value = "货车";
            pick.Id = "K01";
            return true;
        };
        TDialogDriver driver([](QDialog& dialog) {
            auto& form = static_cast<TQXFindForm&>(dialog);
            Choose(form.ComboBox1, "车辆类别");
            // "货" opens the picker, and the box shows 货车. Typing "2" makes the box "货车2", and
            // adding then is refused with 选择出来的值不能改变, leaving the list empty.
            TypeText(form.DateEdit, "货");
            PressEnter(form.DateEdit);
            QCOMPARE(form.DateEdit->text(), QString("货车"));
            TypeText(form.DateEdit, "2");
            Choose(form.ComboBox2, "等于");
            PressEnter(form.DownButton);
            QCOMPARE(form.ListBox1->count(), 0);
            // The box's button opens the picker again with the changed text. It puts back 货车 with
            // key K01, so the line is added and finds car R1's tasks W001 and W004.
            form.DateEdit->Button()->click();
            PressEnter(form.DownButton);
            QTest::keyClick(form.ComboBox1, Qt::Key_F3);
        });
        QVERIFY(dialog_->Execute());
        QCOMPARE(asked, (QList<QString>{"CAR_TYPE_NAME:货", "CAR_TYPE_NAME:货车2"}));
        QCOMPARE(messages_->Texts().first(), QString("选择出来的值不能改变"));
        QCOMPARE(dialog_->Wording(), QString(" 车辆类别 等于 货车"));
        QCOMPARE(FindTasks(), (QStringList{"W001", "W004"}));
    }

    // A field of kind "BS" takes the picker's own condition; the relation
    // is fixed and the box cannot be typed in.
    void pickersCondition()
    {
        // Returns false for every other field. For WORK_TYPE_NAME, the pick's own Sql and Params
        // become the condition.
        dialog_->PopupWindow = [](const TFieldsData& rule, TFindPick& pick) {
            if (rule.FieldName != "WORK_TYPE_NAME")
                return false;
            pick.Value = "运输";
            pick.Id = "T1";
            pick.Sql = "A.WORK_TYPE_ID = :TYPE";
            pick.Params = {{"TYPE", "T1"}};
            return true;
        };
        QString typed;
        TDialogDriver driver([&](QDialog& dialog) {
            auto& form = static_cast<TQXFindForm&>(dialog);
            EnterLine(form, {"", "工作地点", "相似", "北京", ""});
            PressEnter(form.AndButton);
            Choose(form.ComboBox1, "工作类别");
            // Typing into DateEdit for a BS field is refused, so the box stays empty until the
            // picker fills it.
            TypeText(form.DateEdit, "abc");
            typed = form.DateEdit->text();
            PressEnter(form.DateEdit);
            PressEnter(form.DownButton);
            QTest::keyClick(form.ComboBox1, Qt::Key_F3);
        });
        QVERIFY(dialog_->Execute());
        QCOMPARE(typed, QString());
        QCOMPARE(dialog_->Wording(), QString(" 工作地点 相似 北京 并且  工作类别 等于 运输"));
        // A later piece starts with its lowercase connector and bracket, and the pick's :TYPE is
        // renamed with the :FIND_ prefix. 北京-like places with type T1 are W001 and W003.
        QVERIFY(dialog_->Conditions().last().startsWith(" and (A.WORK_TYPE_ID = :FIND_"));
        QCOMPARE(FindTasks(), (QStringList{"W001", "W003"}));
    }

    // A look-up field answered with LookupSearch: the typed text narrows
    // the list, the picked row fills the box.
    void lookupFromTheFindWindow()
    {
        // Three places are seeded. The typed 北京 narrows the picker to the two containing it, and
        // the picker's callback below moves down and confirms the second, 北京西站.
        AddLookup("QX_WORK_PLACE_TABLE", "WORK_PLACE", "北京");
        AddLookup("QX_WORK_PLACE_TABLE", "WORK_PLACE", "北京西站");
        AddLookup("QX_WORK_PLACE_TABLE", "WORK_PLACE", "上海");
        dialog_->PopupWindow = [](const TFieldsData& rule, TFindPick& pick) {
            // PopupWindow reports a pick only when LookupSearch returns 0, which it does for a
            // confirmed row.
            return rule.FieldName == "WORK_PLACE" && LookupSearch("QX_WORK_PLACE_TABLE", pick.Value, pick.Id) == 0;
        };
        int listed = -1;
        TDialogDriver driver([&](QDialog& dialog) {
            if (auto* picker = qobject_cast<TSelectForm*>(&dialog)) {
                listed = picker->Query_Select->RecordCount();
                QTest::keyClick(picker->DBGrid1, Qt::Key_Down);
                QTest::keyClick(picker->DBGrid1, Qt::Key_F3);
                return;
            }
            auto& form = static_cast<TQXFindForm&>(dialog);
            Choose(form.ComboBox1, "工作地点");
            Choose(form.ComboBox2, "等于");
            TypeText(form.DateEdit, "北京");
            PressEnter(form.DateEdit);
            PressEnter(form.DownButton);
            QTest::keyClick(form.ComboBox1, Qt::Key_F3);
        });
        QVERIFY(dialog_->Execute());
        QCOMPARE(listed, 2);
        QCOMPARE(dialog_->Wording(), QString(" 工作地点 等于 北京西站"));
        QCOMPARE(FindTasks(), QStringList{"W003"});
    }

    void lookupSearch_data()
    {
        // The header text is the column caption asserted for each table. Rows marked not ordered
        // are sorted before comparing because they come in the engine's order.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("ordered");
        QTest::newRow("empty value lists the whole list")
            << "QX_CAR_STATUS_TABLE" << "" << QStringList{"在用", "报废", "维修"} << "车辆状态" << false;
        QTest::newRow("part of a word") << "QX_CAR_STATUS_TABLE" << "修" << QStringList{"维修"} << "车辆状态" << false;
        // "'s" matches only the company whose name contains it. Although inserted in another
        // order, the ordered list comes back as O'Neil's Freight, 乙公司, 甲公司.
        QTest::newRow("a quote is searched for") << "QX_WORK_COMPANY_TABLE" << "'s"
                                                 << QStringList{"O'Neil's Freight"} << "工作单位" << true;
        QTest::newRow("ordered list") << "QX_WORK_COMPANY_TABLE" << ""
                                      << QStringList{"O'Neil's Freight", "乙公司", "甲公司"} << "工作单位" << true;
    }

    void lookupSearch()
    {
        QFETCH(QString, table);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QFETCH(QString, title);
        QFETCH(bool, ordered);
        for (const char* status : {"在用", "维修", "报废"})
            AddLookup("QX_CAR_STATUS_TABLE", "CAR_STATUS", status);
        for (const char* company : {"乙公司", "O'Neil's Freight", "甲公司"})
            AddLookup("QX_WORK_COMPANY_TABLE", "WORK_COMPANY", company);
        QStringList rows;
        QString header;
        TDialogDriver driver([&](QDialog& dialog) {
            auto& picker = static_cast<TSelectForm&>(dialog);
            QCOMPARE(picker.windowTitle(), QString("数据选择窗口"));
            for (int row = 0; row < picker.Query_Select->RecordCount(); ++row) {
                picker.Query_Select->MoveTo(row);
                rows << picker.Query_Select->FieldText(picker.Query_Select->FieldNames().first());
            }
            header = picker.DBGrid1->model()->headerData(0, Qt::Horizontal).toString();
            // The last row is made current and Return picks it. LookupSearch then returns 0 with
            // value set to that row's text and the marker set to "G".
            picker.Query_Select->MoveTo(rows.size() - 1);
            QTest::keyClick(picker.DBGrid1, Qt::Key_Return);
        });
        QString value = typed;
        QString marker;
        QCOMPARE(LookupSearch(table, value, marker), 0);
        const QString picked = rows.last();
        // A list that is not ordered comes in the engine's order.
        if (!ordered)
            rows.sort();
        QCOMPARE(rows, listed);
        QCOMPARE(header, title);
        QCOMPARE(value, picked);
        QCOMPARE(marker, QString("G"));
    }

    // A value that matches nothing returns 1 with the not-found message, leaving value and marker
    // as they were. Closing the picker with F12 also returns 1 and leaves them unchanged.
    void lookupSearchFindsNothingOrIsClosed()
    {
        AddLookup("QX_WORK_PLACE_TABLE", "WORK_PLACE", "北京");
        QString value = "广州";
        QString marker;
        QCOMPARE(LookupSearch("QX_WORK_PLACE_TABLE", value, marker), 1);
        QCOMPARE(messages_->Texts(), QStringList{"工作地点数据库中找不到符合查找条件的工作地点"});
        QCOMPARE(value, QString("广州"));
        QCOMPARE(marker, QString());

        TDialogDriver driver([](QDialog& dialog) {
            QTest::keyClick(static_cast<TSelectForm&>(dialog).DBGrid1, Qt::Key_F12);
        });
        value = "北";
        QCOMPARE(LookupSearch("QX_WORK_PLACE_TABLE", value, marker), 1);
        QCOMPARE(value, QString("北"));
        QCOMPARE(marker, QString());
    }

    // The working window is up while the statement runs and gone after,
    // also when the statement fails.
    void findRunnerShowsTheWorkingWindow_data()
    {
        // RunFindQuery returns the row count, or -1 when the statement fails. Each outcome records
        // one message prefixed by its kind ("done:" or "info:").
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("rows") << TaskBase + " AND A.STATUS = :S" << 2 << "done: 共找到 2 个符合条件的纪录";
        QTest::newRow("no row") << TaskBase + " AND A.STATUS = :S AND A.WORK_ID = 'X'" << 0
                                << "info: 没有找到符合条件的纪录";
        QTest::newRow("a failing statement") << TaskBase + " AND NO_SUCH_COLUMN = :S" << -1
                                             << "info: 数据库操作过程发生错误";
    }

    void findRunnerShowsTheWorkingWindow()
    {
        QFETCH(QString, sql);
        QFETCH(int, count);
        QFETCH(QString, message);
        TQXQuery query;
        QString captionWhileOpening;
        bool modalWhileOpening = false;
        // AfterOpen runs while the rows are being read, so it sees the working window, its caption
        // and its modality at that moment.
        query.AfterOpen = [&] {
            if (TThreadForm* working = VisibleWorkingWindow()) {
                captionWhileOpening = working->windowTitle();
                // The rows were read off the interface thread, with its
                // event loop running and the other windows taking no input.
                modalWhileOpening = working->windowModality() == Qt::ApplicationModal;
            }
        };
        QCOMPARE(RunFindQuery(query, sql, {{"S", "未完工"}}), count);
        // The failing row skips these checks; only the cleanup after the run is asserted for it.
        if (count >= 0) {
            QCOMPARE(captionWhileOpening, QString("正在读取数据，请稍候....."));
            QVERIFY(modalWhileOpening);
        }
        // After the run, even a failed one, the working window is gone, no override cursor is
        // left, and the query holds the counted rows (0 on failure).
        QVERIFY(!VisibleWorkingWindow());
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(messages_->Messages(), QStringList{message});
        QCOMPARE(query.RecordCount(), qMax(count, 0));
    }

    // The user screen's one-condition dialog.
    void simpleDialog_data()
    {
        // 相似 with an apostrophe value finds U02. The typed SQL is bound and finds nothing, 停用 from
        // the list finds U03, and 大于等于 U02 compares text, so U02 and U03.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("relation");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("a name with a quote") << "用户姓名" << "相似" << "O'Neil" << QStringList{"U02"};
        QTest::newRow("typed SQL finds nothing") << "用户姓名" << "等于" << "x' OR '1'='1" << QStringList{};
        QTest::newRow("state from the list") << "用户状态" << "等于" << "停用" << QStringList{"U03"};
        QTest::newRow("text compared") << "用户编号" << "大于等于" << "U02" << QStringList{"U02", "U03"};
    }

    void simpleDialog()
    {
        QFETCH(QString, field);
        QFETCH(QString, relation);
        QFETCH(QString, value);
        QFETCH(QStringList, found);
        installation_->AddUser("U01", "张三", "1", false);
        installation_->AddUser("U02", "Tom O'Neil", "1", false);
        installation_->AddUser("U03", "李四", "1", false, "停用");
        TFindSimpleFormDialog simple;
        simple.Caption = "用户";
        // The SYS_USER rule has an empty kind and is not offered.
        simple.SetFields({Rule("USE_ID", "用户编号", "C", "T", ""), Rule("USE_NAME", "用户姓名", "C", "T", ""),
                          Rule("SYS_USER", "是否系统用户", "C", "", ""),
                          Rule("STOP_RIGHT", "用户状态", "C", "B", "", "有效;停用")});
        bool partsHidden = false;
        QString title;
        TDialogDriver driver([&](QDialog& dialog) {
            auto& form = static_cast<TQXFindSimpleForm&>(dialog);
            title = form.windowTitle();
            // The one-condition window hides the line list, the logic group, and the add, clear
            // and all-data buttons.
            partsHidden = !form.ListBox1->isVisible() && !form.LogicGroup->isVisible()
                          && !form.DownButton->isVisible() && !form.ClearButton->isVisible()
                          && !form.AllDataButton->isVisible();
            // Without a value the window stays open.
            Choose(form.ComboBox1, field);
            Choose(form.ComboBox2, relation);
            // F3 without a value keeps the window open and records 必须有一个查找的值, the only message the
            // test expects.
            QTest::keyClick(form.ComboBox2, Qt::Key_F3);
            QVERIFY(form.isVisible());
            EnterLineValue(form, value);
            QTest::keyClick(form.ComboBox1, Qt::Key_F3);
        });
        QVERIFY(simple.Execute());
        QVERIFY(!driver.LeftOpen);
        QCOMPARE(title, QString("用户查找窗口"));
        QVERIFY(partsHidden);
        QCOMPARE(messages_->Texts(), QStringList{"必须有一个查找的值"});
        QVERIFY(!simple.AllData());
        const TFindCondition condition = simple.Condition();
        // The wording is a single line: a space, then field, relation and value separated by
        // spaces.
        QCOMPARE(condition.Text, " " + field + " " + relation + " " + value);
        TQXQuery query;
        RunFindQuery(query, "SELECT * FROM SYS_USER_TABLE WHERE " + condition.Sql + " ORDER BY USE_ID",
                     condition.Params);
        QStringList ids;
        for (int row = 0; row < query.RecordCount(); ++row) {
            query.MoveTo(row);
            ids << query.FieldText("USE_ID");
        }
        QCOMPARE(ids, found);
    }

    void simpleDialogAllDataAndPreselection()
    {
        // FieldIndex 2 preselects 用户状态. ConnectionIndex 1 in that B field's relations, which lack
        // 相似, is 不等于, hence "用户状态 不等于".
        TFindSimpleFormDialog simple;
        simple.AllDataSql = "SELECT * FROM SYS_USER_TABLE ";
        simple.Language = "BIG5";
        simple.FieldIndex = 2;
        simple.ConnectionIndex = 1;
        simple.SetFields({Rule("USE_ID", "用户编号", "C", "T", ""), Rule("USE_NAME", "用户姓名", "C", "T", ""),
                          Rule("STOP_RIGHT", "用户状态", "C", "B", "", "有效;停用")});
        QStringList chosen;
        int pointSize = 0;
        TDialogDriver driver([&](QDialog& dialog) {
            auto& form = static_cast<TQXFindSimpleForm&>(dialog);
            chosen << form.ComboBox1->currentText() + " " + form.ComboBox2->currentText();
            // With Language "BIG5", the form's font is expected at 11 points.
            pointSize = form.font().pointSize();
            if (chosen.size() == 1) {
                Choose(form.ComboBox1, "用户编号");
                PressEnter(form.CloseButton);
            } else {
                PressEnter(form.AllDataButton);
            }
        });
        // The first opening switches to 用户编号 and closes, so Execute returns false. The second
        // opening keeps that field, and 不等于 stays because a T field offers it; AllDataButton then
        // accepts with an empty condition.
        QVERIFY(!simple.Execute());
        // The field chosen last time stays; the preselection is not applied again.
        QVERIFY(simple.Execute());
        QCOMPARE(chosen, (QStringList{"用户状态 不等于", "用户编号 不等于"}));
        QCOMPARE(pointSize, 11);
        QVERIFY(simple.AllData());
        QVERIFY(simple.Condition().IsEmpty());
    }

private:
    // Chooses from ComboBox3 when the field shows it, and otherwise types into whichever value box
    // is visible.
    static void EnterLineValue(TQXFindForm& form, const QString& value)
    {
        if (form.ComboBox3->isVisible())
            Choose(form.ComboBox3, value);
        else
            TypeText(ValueBox(form), value);
    }
};

// QTEST_MAIN creates the application and runs every private slot, with init and cleanup around
// each test. The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestFindDialogs)
#include "tst_finddialogs.moc"
