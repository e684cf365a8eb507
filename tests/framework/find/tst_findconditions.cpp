/*
 * Tests TFindConditionBuilder, which turns search entries into a parameterised SQL condition and
 * one wording line per entry. An entry is a field rule, a relation, a typed value, and an optional
 * month or pick from a popup. The kind rules decide which relations and input each find kind
 * allows. Helpers in the anonymous namespace build rules and entries. Normalised renames the
 * builder's :FIND_n placeholders to V1, V2 in order, so expected SQL does not depend on running
 * numbers. The pieces test and the placeholder test also run the generated SQL against the main
 * database of the installation that initTestCase creates for every test.
 */
#include "DatabaseEngine.h"
#include "FindConditionBuilder.h"
#include "FindKindRule.h"
#include "Session.h"
#include "SqlDialect.h"
#include "TestInstallation.h"

#include <QRegularExpression>
#include <QTest>
#include <memory>

using TEntry = TFindConditionBuilder::TEntry;
using TJoin = TFindConditionBuilder::TJoin;
using TBox = TFindConditionBuilder::TBox;

// QTest data columns and QFETCH need these types registered with the meta-type system.
Q_DECLARE_METATYPE(TFieldsData)
Q_DECLARE_METATYPE(TEntry)
Q_DECLARE_METATYPE(TBox)

namespace {

// The opening of the sub-select that finds tasks by plate.
const QString PlateOpening = "A.CAR_RECORD_ID IN(SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_ID ";

// The alias defaults to "A", which the expected SQL shows as the "A." prefix; an empty alias
// leaves the column bare, as in the CAR_BUY_MONEY row.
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

// 车辆状态 searched through the vehicle table.
TFieldsData CarStatusRule(const QString& kind, const QString& subTable)
{
    // With SubTable set, the DS rows expect "A.CAR_RECORD_ID IN (SELECT CAR_RECORD_ID FROM
    // <SubTable> WHERE <SubKey> ...)". The DS row without a sub-table compares the field itself.
    TFieldsData rule = Rule("CAR_STATUS", "车辆状态", "C", kind, "A", "CAR_RECORD_ID");
    rule.SubTable = subTable;
    rule.SubField = "CAR_RECORD_ID";
    rule.SubKey = "CAR_STATUS";
    return rule;
}

// Finds the default relation whose SqlOperator matches. An empty or unknown operator gives a
// default-built relation, which the "no relation" refusals use, and which the BS entries may carry
// because their relation is fixed.
TFindConnectTypeName Relation(const QString& op)
{
    for (const TFindConnectTypeName& relation : DefaultFindRelations()) {
        if (relation.SqlOperator == op)
            return relation;
    }
    return {};
}

// Month is only read by the Y kind, which combines it with the year typed in Value.
TEntry Entry(const TFieldsData& rule, const QString& op, const QString& value, const QString& month = {})
{
    TEntry entry;
    entry.Rule = rule;
    entry.Relation = Relation(op);
    entry.Value = value;
    entry.Month = month;
    return entry;
}

// Acts as if a value had been chosen in the popup: the shown text, the key, and optional SQL and
// parameters. An ES entry whose Value later differs from the shown text is refused.
TEntry Picked(TEntry entry, const QString& shown, const QString& id, const QString& sql = {},
              const TParams& params = {})
{
    entry.Pick = TFindPick{shown, id, sql, params};
    return entry;
}

// The condition with its placeholders renamed V1, V2, ... in order of
// appearance, so expected texts do not depend on the running numbers. A
// value without a placeholder keeps its name behind "UNUSED_".
std::pair<QString, QVariantMap> Normalised(const QString& sql, const TParams& params)
{
    // Only the name after the colon is captured, so it can be matched against the keys of the
    // Params map.
    static const QRegularExpression placeholder(":(FIND_\\d+)");
    QMap<QString, QString> names;
    QString renamed;
    qsizetype done = 0;
    for (auto it = placeholder.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch found = it.next();
        const QString name = found.captured(1);
        // A placeholder keeps the number of its first appearance, so ":FIND_7 or :FIND_3 or
        // :FIND_7" becomes ":V1 or :V2 or :V1".
        if (!names.contains(name))
            names.insert(name, "V" + QString::number(names.size() + 1));
        renamed += sql.mid(done, found.capturedStart() - done) + ":" + names.value(name);
        done = found.capturedEnd();
    }
    renamed += sql.mid(done);
    QVariantMap values;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        values.insert(names.value(it.key(), "UNUSED_" + it.key()), it.value());
    return {renamed, values};
}

QString Date10(const QString& column)
{
    // The expected SQL for the first ten characters of a date column comes from the same dialect
    // helper as the builder's, so the expected text matches whichever database is in use.
    return TSqlDialect::Substring(column, 1, 10);
}

TFieldsData StatusRule()
{
    // Kind B with the list's choices in Values, separated by semicolons.
    return Rule("STATUS", "状态", "C", "B", "A", "已完工;未完工");
}

TFieldsData WorkIdRule()
{
    return Rule("WORK_ID", "工作编号", "C", "T");
}

TFieldsData WorkTypeRule()
{
    return Rule("WORK_TYPE_NAME", "工作类别", "C", "BS");
}

} // namespace

class TestFindConditions : public QObject
{
    Q_OBJECT

private:
    // One installation serves the whole test case and is dropped in cleanupTestCase.
    std::unique_ptr<TTestInstallation> installation_;

private Q_SLOTS:
    void initTestCase() { installation_ = std::make_unique<TTestInstallation>(); }
    void cleanupTestCase() { installation_.reset(); }

    // Every kind: which relations, whether typed numbers only.
    void kindRules_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("dataType");
        QTest::addColumn<bool>("offersLike");
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<bool>("numbersOnly");
        // Each tuple holds a kind, a data type, whether Like is offered, whether the relation is
        // fixed, and whether only numbers may be typed.
        const QList<std::tuple<QString, QString, bool, bool, bool>> rows = {
            {"T", "C", true, false, false},    {"T", "N", false, false, true},   {"LS", "C", true, false, false},
            {"LT", "N", false, false, true},   {"D", "D", false, false, false},  {"DLS", "D", false, false, false},
            {"DT", "C", true, false, false},   {"DT", "N", false, false, true},  {"DT", "D", true, false, false},
            {"LDT", "C", true, false, false},  {"DS", "C", true, false, false},  {"DS", "N", true, false, true},
            {"DSF", "C", true, false, true},   {"B", "C", false, false, false},  {"BT", "C", true, false, false},
            {"BF", "C", false, false, true},   {"LBS", "C", false, false, false}, {"BLS", "C", false, false, false},
            {"S", "C", true, false, false},    {"S", "N", false, false, false},  {"BS", "C", false, true, false},
            {"ES", "C", false, false, false},  {"ESB", "C", false, true, false}, {"ELS", "C", false, false, false},
            {"Y", "D", false, false, false},
        };
        for (const auto& [kind, type, like, fixed, numbers] : rows)
            QTest::addRow("%s %s", qPrintable(kind), qPrintable(type)) << kind << type << like << fixed << numbers;
    }

    void kindRules()
    {
        QFETCH(QString, kind);
        QFETCH(QString, dataType);
        QFETCH(bool, offersLike);
        QFETCH(bool, fixed);
        QFETCH(bool, numbersOnly);
        // Of returns null for a kind it does not know, and QVERIFY stops the row before the
        // pointer is used.
        const TFindKindRule* rule = TFindKindRule::Of(kind);
        QVERIFY(rule);
        QCOMPARE(rule->OffersLike(dataType), offersLike);
        QCOMPARE(rule->RelationFixed(), fixed);
        QCOMPARE(rule->NumbersOnly(dataType), numbersOnly);
    }

    void takingPart_data()
    {
        QTest::addColumn<TFieldsData>("rule");
        QTest::addColumn<bool>("takesPart");
        QTest::addColumn<QString>("caption");
        QTest::newRow("caption and kind") << WorkIdRule() << true << "工作编号";
        // Blanks around the kind are ignored, while a blank or unknown kind, or an empty caption,
        // keeps the field out of the search.
        QTest::newRow("kind with blanks") << Rule("NOTE", "备注", "C", " T ") << true << "备注";
        QTest::newRow("empty caption") << Rule("CAR_WORK_ID", "", "C", "T") << false << "";
        QTest::newRow("blank kind") << Rule("CAR_WORK_ID", "纪录编号", "C", " ") << false << "纪录编号";
        QTest::newRow("unknown kind") << Rule("CAR_WORK_ID", "纪录编号", "C", "X") << false << "纪录编号";
        // For the Y kind the caption offered is the text in Values, not Caption.
        QTest::newRow("year kind offered by its Values")
            << Rule("WORK_START_DATE", "起始日期", "D", "Y", "A", "起始年月") << true << "起始年月";
    }

    void takingPart()
    {
        QFETCH(TFieldsData, rule);
        QFETCH(bool, takesPart);
        QFETCH(QString, caption);
        QCOMPARE(TFindConditionBuilder::TakesPart(rule), takesPart);
        QCOMPARE(TFindConditionBuilder::FieldCaption(rule), caption);
    }

    // One line of each kind: its condition, bound values and wording; each
    // condition also runs on the work-task and vehicle tables.
    void pieces_data()
    {
        QTest::addColumn<TEntry>("entry");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("params");
        QTest::addColumn<QString>("line");

        const TFieldsData note = Rule("NOTE", "备注", "C", "T");
        const TFieldsData price = Rule("WORK_PRICE", "收费单价", "N", "T");
        // Like wraps the typed text in % on both sides, and the wording line starts with a space
        // and names the relation in words.
        QTest::newRow("T 相似: pattern around the text")
            << Entry(WorkIdRule(), "Like", "12") << "A.WORK_ID LIKE :V1" << QVariantMap{{"V1", "%12%"}}
            << " 工作编号 相似 12";
        QTest::newRow("T text with a quote")
            << Entry(note, "=", "O'Brien") << "A.NOTE = :V1" << QVariantMap{{"V1", "O'Brien"}} << " 备注 等于 O'Brien";
        // Text that looks like SQL is still bound as a parameter; the condition keeps only its
        // placeholder.
        QTest::newRow("T typed SQL stays a value")
            << Entry(note, "=", "' OR '1'='1") << "A.NOTE = :V1" << QVariantMap{{"V1", "' OR '1'='1"}}
            << " 备注 等于 ' OR '1'='1";
        QTest::newRow("T 相似 with a quote") << Entry(note, "Like", "x' --") << "A.NOTE LIKE :V1"
                                             << QVariantMap{{"V1", "%x' --%"}} << " 备注 相似 x' --";
        // A numeric field's value is bound as a double, and pieces checks the type as well as the
        // value.
        QTest::newRow("T number bound as a number") << Entry(price, ">=", "12.5") << "A.WORK_PRICE >= :V1"
                                                    << QVariantMap{{"V1", 12.5}} << " 收费单价 大于等于 12.5";
        QTest::newRow("T without alias") << Entry(Rule("CAR_BUY_MONEY", "购置金额", "N", "T", ""), "<>", "0")
                                         << "CAR_BUY_MONEY <> :V1" << QVariantMap{{"V1", 0.0}}
                                         << " 购置金额 不等于 0";
        // On a date field of kind T, "2024-3-5" is bound in stored form as "2024-03-05", while the
        // wording keeps the text as typed.
        QTest::newRow("T on a date field: the date in its stored form")
            << Entry(Rule("EDIT_DATE", "修改日期", "D", "T"), "=", "2024-3-5") << "A.EDIT_DATE = :V1"
            << QVariantMap{{"V1", "2024-03-05"}} << " 修改日期 等于 2024-3-5";
        QTest::newRow("LS: the plate inside the sub-select")
            << Entry(Rule(PlateOpening, "车辆牌号", "C", "LS", ""), "Like", "京A")
            << "A.CAR_RECORD_ID IN(SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_ID LIKE :V1)"
            << QVariantMap{{"V1", "%京A%"}} << " 车辆牌号 相似 京A";
        QTest::newRow("LT: as LS") << Entry(Rule(PlateOpening, "车辆牌号", "C", "LT", ""), "=", "京A1")
                                   << "A.CAR_RECORD_ID IN(SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_ID = :V1)"
                                   << QVariantMap{{"V1", "京A1"}} << " 车辆牌号 等于 京A1";
        // Kind D on a date column compares the first ten characters of the column; on a text
        // column the column is compared directly.
        QTest::newRow("D: the date part compared as text")
            << Entry(Rule("WORK_START_DATE", "起始日期", "D", "D"), ">=", "2000-08-08")
            << Date10("A.WORK_START_DATE") + " >= :V1" << QVariantMap{{"V1", "2000-08-08"}}
            << " 起始日期 大于等于 2000-08-08";
        QTest::newRow("D on a text column") << Entry(Rule("WORK_START_TIME", "起始时间", "C", "D"), "<=", "2000-08-08")
                                            << "A.WORK_START_TIME <= :V1" << QVariantMap{{"V1", "2000-08-08"}}
                                            << " 起始时间 小于等于 2000-08-08";
        QTest::newRow("DLS: a date inside the sub-select")
            << Entry(Rule("A.CAR_RECORD_ID IN(SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_BUY_DATE", "购置日期",
                          "D", "DLS", ""),
                     "<=", "2020-01-31")
            << "A.CAR_RECORD_ID IN(SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_BUY_DATE <= :V1)"
            << QVariantMap{{"V1", "2020-01-31"}} << " 购置日期 小于等于 2020-01-31";
        QTest::newRow("DT 相似 on a look-up field") << Entry(Rule("WORK_PLACE", "工作地点", "C", "DT"), "Like", "北京")
                                                   << "A.WORK_PLACE LIKE :V1" << QVariantMap{{"V1", "%北京%"}}
                                                   << " 工作地点 相似 北京";
        QTest::newRow("DT picked value") << Picked(Entry(Rule("WORK_PLACE", "工作地点", "C", "DT"), "=", "北京西站"),
                                                   "北京西站", "G")
                                         << "A.WORK_PLACE = :V1" << QVariantMap{{"V1", "北京西站"}}
                                         << " 工作地点 等于 北京西站";
        QTest::newRow("DT on a date field") << Entry(Rule("VERIFY_DATE", "审核日期", "D", "DT"), "=", "2024-1-2")
                                            << "A.VERIFY_DATE = :V1" << QVariantMap{{"V1", "2024-01-02"}}
                                            << " 审核日期 等于 2024-1-2";
        QTest::newRow("DT on a number field") << Entry(Rule("WORK_NUMBER", "工作次数", "N", "DT"), "<=", "3")
                                              << "A.WORK_NUMBER <= :V1" << QVariantMap{{"V1", 3.0}}
                                              << " 工作次数 小于等于 3";
        QTest::newRow("LDT: look-up value inside the sub-select")
            << Entry(Rule("A.CAR_RECORD_ID IN(SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_STATUS", "车辆状态", "C",
                          "LDT", ""),
                     "=", "在用")
            << "A.CAR_RECORD_ID IN(SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_STATUS = :V1)"
            << QVariantMap{{"V1", "在用"}} << " 车辆状态 等于 在用";
        QTest::newRow("DS: IN a sub-select") << Entry(CarStatusRule("DS", "QX_CAR_TABLE"), "=", "在用")
                                             << "A.CAR_RECORD_ID IN (SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE "
                                                "CAR_STATUS = :V1)"
                                             << QVariantMap{{"V1", "在用"}} << " 车辆状态 等于 在用";
        QTest::newRow("DS 相似") << Entry(CarStatusRule("DS", "QX_CAR_TABLE"), "Like", "用")
                                 << "A.CAR_RECORD_ID IN (SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE "
                                    "CAR_STATUS LIKE :V1)"
                                 << QVariantMap{{"V1", "%用%"}} << " 车辆状态 相似 用";
        QTest::newRow("DS without sub-select: the field itself")
            << Entry(Rule("CAR_STATUS", "车辆状态", "C", "DS", "B"), "=", "在用") << "B.CAR_STATUS = :V1"
            << QVariantMap{{"V1", "在用"}} << " 车辆状态 等于 在用";
        TFieldsData seats = CarStatusRule("DSF", "QX_CAR_TABLE");
        seats.SubKey = "CAR_PEW_NUMBER";
        seats.Caption = "座位数量";
        QTest::newRow("DSF: a number inside the sub-select")
            << Entry(seats, ">=", "30")
            << "A.CAR_RECORD_ID IN (SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_PEW_NUMBER >= :V1)"
            << QVariantMap{{"V1", 30.0}} << " 座位数量 大于等于 30";
        QTest::newRow("B: a choice of the list") << Entry(StatusRule(), "=", "未完工") << "A.STATUS = :V1"
                                                 << QVariantMap{{"V1", "未完工"}} << " 状态 等于 未完工";
        QTest::newRow("BT: a list with 相似") << Entry(Rule("STATUS", "状态", "C", "BT", "A", "已完工;未完工"), "Like", "完")
                                              << "A.STATUS LIKE :V1" << QVariantMap{{"V1", "%完%"}}
                                              << " 状态 相似 完";
        QTest::newRow("BF: a number of the list") << Entry(Rule("WORK_NUMBER", "工作次数", "C", "BF", "A", "1;2;3"), "=", "2")
                                                  << "A.WORK_NUMBER = :V1" << QVariantMap{{"V1", 2.0}}
                                                  << " 工作次数 等于 2";
        QTest::newRow("LBS: a choice inside the sub-select")
            << Entry(Rule(PlateOpening, "车辆牌号", "C", "LBS", "", "京A1;京A2"), "<>", "京A1")
            << "A.CAR_RECORD_ID IN(SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_ID <> :V1)"
            << QVariantMap{{"V1", "京A1"}} << " 车辆牌号 不等于 京A1";
        QTest::newRow("BLS: as LBS") << Entry(Rule(PlateOpening, "车辆牌号", "C", "BLS", "", "京A1"), "=", "京A1")
                                     << "A.CAR_RECORD_ID IN(SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_ID = :V1)"
                                     << QVariantMap{{"V1", "京A1"}} << " 车辆牌号 等于 京A1";
        QTest::newRow("S: a value of the screen's list") << Entry(Rule("WORK_CONTENT", "工作任务", "C", "S"), "=", "运沙")
                                                         << "A.WORK_CONTENT = :V1" << QVariantMap{{"V1", "运沙"}}
                                                         << " 工作任务 等于 运沙";
        // A BS entry uses the picker's SQL wrapped in parentheses and binds nothing. Its wording
        // says 等于 even though the entry was given Like, because its relation is fixed.
        QTest::newRow("BS: the picker's condition, relation fixed")
            << Picked(Entry(WorkTypeRule(), "Like", "运输"), "运输", "W1",
                      "(A.WORK_TYPE_ID = 'W1' OR A.WORK_TYPE_ID = 'W2')")
            << "((A.WORK_TYPE_ID = 'W1' OR A.WORK_TYPE_ID = 'W2'))" << QVariantMap{} << " 工作类别 等于 运输";
        // The picker's own parameters are renamed along with their placeholders in the SQL,
        // including the key written with a colon. The blanks around the picker's SQL are gone from
        // the result.
        QTest::newRow("BS: the picker's values get new names")
            << Picked(Entry(Rule("COMPANY_NAME", "部门名称", "C", "BS"), "", "一队"), "一队", "B1",
                      " A.COMPANY_ID = :ID OR A.COMPANY_ID = :ID2 ", {{"ID", "B1"}, {":ID2", "B2"}})
            << "(A.COMPANY_ID = :V1 OR A.COMPANY_ID = :V2)" << QVariantMap{{"V1", "B1"}, {"V2", "B2"}}
            << " 部门名称 等于 一队";
        // For ES, Values names the key column: the picked key is bound against B.CAR_TYPE_ID, and
        // the wording shows the picked text.
        const TFieldsData carType = Rule("CAR_TYPE_NAME", "车辆类别", "C", "ES", "B", "CAR_TYPE_ID");
        QTest::newRow("ES: the picked key on the key column")
            << Picked(Entry(carType, "=", "货车"), "货车", "K01") << "B.CAR_TYPE_ID = :V1"
            << QVariantMap{{"V1", "K01"}} << " 车辆类别 等于 货车";
        QTest::newRow("ES 不等于") << Picked(Entry(carType, "<>", "货车"), "货车", "K'01") << "B.CAR_TYPE_ID <> :V1"
                                   << QVariantMap{{"V1", "K'01"}} << " 车辆类别 不等于 货车";
        // ESB forces the relation to equals, even though the entry asks for >=.
        QTest::newRow("ESB: the picked key, relation fixed")
            << Picked(Entry(Rule("CAR_TYPE_NAME", "车辆类别", "C", "ESB", "B", "CAR_TYPE_ID"), ">=", "货车"), "货车", "K01")
            << "B.CAR_TYPE_ID = :V1" << QVariantMap{{"V1", "K01"}} << " 车辆类别 等于 货车";
        QTest::newRow("ELS: the picked key inside the sub-select")
            << Picked(Entry(Rule("A.CAR_RECORD_ID IN(SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_TYPE_ID", "车辆类别",
                                 "C", "ELS", ""),
                            "=", "货车"),
                      "货车", "K01")
            << "A.CAR_RECORD_ID IN(SELECT CAR_RECORD_ID FROM QX_CAR_TABLE WHERE CAR_TYPE_ID = :V1)"
            << QVariantMap{{"V1", "K01"}} << " 车辆类别 等于 货车";
        const TFieldsData startMonth = Rule("WORK_START_DATE", "起始日期", "D", "Y", "A", "起始年月");
        // Year and month are compared as one number, 100 * year + month, so 2024 and 3 bind the
        // int 202403. With no month, only the year is compared.
        QTest::newRow("Y: year and month")
            << Entry(startMonth, ">=", "2024", "3")
            << "(100 * " + TSqlDialect::Year("A.WORK_START_DATE") + " + " + TSqlDialect::Month("A.WORK_START_DATE")
                   + ") >= :V1"
            << QVariantMap{{"V1", 202403}} << " 起始年月 大于等于 2024年3月";
        QTest::newRow("Y: year alone") << Entry(startMonth, "=", "2024") << TSqlDialect::Year("A.WORK_START_DATE") + " = :V1"
                                       << QVariantMap{{"V1", 2024}} << " 起始年月 等于 2024年";
    }

    void pieces()
    {
        QFETCH(TEntry, entry);
        QFETCH(QString, sql);
        QFETCH(QVariantMap, params);
        QFETCH(QString, line);
        TFindConditionBuilder builder;
        // TJoin::None is the only join a first line may carry without being refused.
        const auto refusal = builder.Add(entry, TJoin::None);
        QVERIFY2(!refusal.Refused(), qPrintable(refusal.Message));
        const TFindCondition condition = builder.Condition();
        const auto [normalSql, normalParams] = Normalised(condition.Sql, condition.Params);
        // The builder wraps the whole condition in one pair of parentheses.
        QCOMPARE(normalSql, "(" + sql + ")");
        QCOMPARE(normalParams, params);
        // Equal QVariants can still differ in type, since an int and a double of the same value
        // compare equal. So each bound value's type is checked too.
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            QCOMPARE(normalParams.value(it.key()).typeId(), it.value().typeId());
        QCOMPARE(builder.Lines(), QStringList{line});
        QCOMPARE(condition.Text, line);
        try {
            // The condition runs on a join of the work-task table as A and the vehicle table as B,
            // so conditions on either alias must prepare and bind. An EDBEngineError becomes a
            // failure that carries the engine's message.
            TDatabaseEngine::Run(MainDatabaseName,
                                 "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE A JOIN QX_CAR_TABLE B "
                                 "ON A.CAR_RECORD_ID = B.CAR_RECORD_ID WHERE "
                                     + condition.Sql,
                                 condition.Params);
        } catch (const EDBEngineError& error) {
            QFAIL(qPrintable("the condition does not run: " + error.Message()));
        }
    }

    // Entries that are refused, with the message and the box to go back to.
    void refusals_data()
    {
        QTest::addColumn<TEntry>("entry");
        QTest::addColumn<QString>("message");
        QTest::addColumn<TBox>("focus");

        const TFieldsData price = Rule("WORK_PRICE", "收费单价", "N", "T");
        const TFieldsData date = Rule("WORK_START_DATE", "起始日期", "D", "D");
        const TFieldsData carType = Rule("CAR_TYPE_NAME", "车辆类别", "C", "ES", "B", "CAR_TYPE_ID");
        const TFieldsData startMonth = Rule("WORK_START_DATE", "起始日期", "D", "Y", "A", "起始年月");
        // This message is expected for every date that is present but badly formed.
        const QString badDate = "错误的日期格式,正确的日期格式如2000年8月8日是:“2000-08-08”";
        TEntry noField = Entry(WorkIdRule(), "=", "1");
        // With no rule at all, the entry is refused at the field box.
        noField.Rule.reset();

        QTest::newRow("no field") << noField << "必须有一个查找字段" << TBox::Field;
        // An empty caption means the field is not offered, as in takingPart, so it counts as no
        // field.
        QTest::newRow("a field that is not offered") << Entry(Rule("CAR_WORK_ID", "", "C", "T"), "=", "1")
                                                     << "必须有一个查找字段" << TBox::Field;
        QTest::newRow("no relation") << Entry(WorkIdRule(), "", "1") << "必须有一个查找关系" << TBox::Relation;
        // Like is not offered for a number of kind T or for a list of kind B, so asking for it
        // counts as no relation.
        QTest::newRow("相似 on a number") << Entry(price, "Like", "1") << "必须有一个查找关系" << TBox::Relation;
        QTest::newRow("相似 on a list") << Entry(StatusRule(), "Like", "完") << "必须有一个查找关系" << TBox::Relation;
        QTest::newRow("no value") << Entry(WorkIdRule(), "=", "") << "必须有一个查找的值" << TBox::Value;
        QTest::newRow("blanks only") << Entry(WorkIdRule(), "Like", "   ") << "必须有一个查找的值" << TBox::Value;
        // A lone minus is no number.
        QTest::newRow("no number") << Entry(price, "=", "-") << "必须有一个查找的值" << TBox::Value;
        // A blank date has its own message. A date with one-digit parts is refused in kind D,
        // while a T date field accepts and pads one.
        QTest::newRow("no date") << Entry(date, "=", " ") << "必须有一个查找的日期" << TBox::Value;
        QTest::newRow("short date") << Entry(date, "=", "2000-8-8") << badDate << TBox::Value;
        QTest::newRow("no such day") << Entry(date, "=", "2000-02-30") << badDate << TBox::Value;
        QTest::newRow("date the other way round") << Entry(date, "=", "08/08/2000") << badDate << TBox::Value;
        QTest::newRow("ES typed, not picked") << Entry(carType, "=", "货车") << "必须从弹出的窗口里选择一个值"
                                              << TBox::Value;
        // A picked value whose text was changed after the pick is refused, even though a key is
        // present.
        QTest::newRow("ES picked, then changed") << Picked(Entry(carType, "=", "货车2"), "货车", "K01")
                                                 << "选择出来的值不能改变" << TBox::Value;
        QTest::newRow("ES nothing") << Entry(carType, "=", "") << "必须有一个查找的值" << TBox::Value;
        QTest::newRow("BS without a pick") << Entry(WorkTypeRule(), "=", "运输") << "必须从弹出的窗口里选择一个值"
                                           << TBox::Value;
        QTest::newRow("BS nothing") << Entry(WorkTypeRule(), "", "") << "必须有一个查找的值" << TBox::Value;
        // For the Y kind, a two-digit year and a month of 13 are both refused with the plain
        // missing-value message.
        QTest::newRow("Y two-digit year") << Entry(startMonth, "=", "24") << "必须有一个查找的值" << TBox::Value;
        QTest::newRow("Y month 13") << Entry(startMonth, "=", "2024", "13") << "必须有一个查找的值" << TBox::Value;
    }

    void refusals()
    {
        QFETCH(TEntry, entry);
        QFETCH(QString, message);
        QFETCH(TBox, focus);
        TFindConditionBuilder builder;
        const auto refusal = builder.Add(entry, TJoin::None);
        QCOMPARE(refusal.Message, message);
        QCOMPARE(refusal.Focus, focus);
        // A refused entry adds no line, so the builder stays empty.
        QCOMPARE(builder.Count(), 0);
        QVERIFY(builder.Condition().IsEmpty());
    }

    // Lines joined by 并且 / 或者: connectors in the pieces and the wording.
    void joinedLines_data()
    {
        QTest::addColumn<TJoin>("join");
        QTest::addColumn<QString>("connector");
        QTest::addColumn<QString>("word");
        // The SQL connectors are lower-case words with blanks around them; the wording connectors
        // are separate Chinese words.
        QTest::newRow("并且") << TJoin::And << " and " << " 并且 ";
        QTest::newRow("或者") << TJoin::Or << " or " << " 或着 ";
    }

    void joinedLines()
    {
        QFETCH(TJoin, join);
        QFETCH(QString, connector);
        QFETCH(QString, word);
        TFindConditionBuilder builder;
        QVERIFY(!builder.Add(Entry(StatusRule(), "=", "未完工"), TJoin::None).Refused());
        QVERIFY(!builder.Add(Entry(WorkIdRule(), "Like", "12"), join).Refused());
        QVERIFY(!builder.Add(Picked(Entry(WorkTypeRule(), "", "运输"), "运输", "W1", "A.WORK_TYPE_ID = 'W1'"), join)
                     .Refused());

        QCOMPARE(builder.Lines(), (QStringList{" 状态 等于 未完工", word + "工作编号 相似 12", word + " 工作类别 等于 运输"}));
        // Wording is all lines joined with nothing between them, because each line carries its own
        // leading blank.
        QCOMPARE(builder.Wording(), builder.Lines().join(""));
        const QStringList pieces = builder.Pieces();
        QCOMPARE(pieces.size(), 3);
        QVERIFY(pieces[0].startsWith("A.STATUS = :FIND_"));
        QVERIFY(pieces[1].startsWith(connector + "A.WORK_ID LIKE :FIND_"));
        // A picked condition that binds nothing appears as the picker's SQL in parentheses after
        // the connector.
        QCOMPARE(pieces[2], connector + "(A.WORK_TYPE_ID = 'W1')");

        const TFindCondition condition = builder.Condition();
        const auto [sql, params] = Normalised(condition.Sql, condition.Params);
        QCOMPARE(sql, "(A.STATUS = :V1" + connector + "A.WORK_ID LIKE :V2" + connector + "(A.WORK_TYPE_ID = 'W1'))");
        // Only the first two lines bind values, so the map holds exactly two.
        QCOMPARE(params, (QVariantMap{{"V1", "未完工"}, {"V2", "%12%"}}));
        QCOMPARE(condition.Text, builder.Wording());
    }

    void laterLineNeedsAJoin()
    {
        TFindConditionBuilder builder;
        // The join given with the first line is ignored, so its piece starts straight with the
        // column.
        QVERIFY(!builder.Add(Entry(StatusRule(), "=", "未完工"), TJoin::Or).Refused());
        QCOMPARE(builder.Pieces().first().left(9), QString("A.STATUS "));
        // Any later line must name a join. Without one, the entry is refused at the join box and
        // the count stays at 1.
        const auto refusal = builder.Add(Entry(WorkIdRule(), "=", "1"), TJoin::None);
        QCOMPARE(refusal.Message, QString("必须有一个查找逻辑"));
        QCOMPARE(refusal.Focus, TBox::Join);
        QCOMPARE(builder.Count(), 1);
    }

    // 清除 of a line; the new first line loses its connector.
    void removingLines_data()
    {
        QTest::addColumn<int>("removed");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("sql");
        QTest::newRow("first of three") << 0 << QStringList{" 工作编号 等于 7", " 或着 备注 相似 x"}
                                        << "(A.WORK_ID = :V1 or A.NOTE LIKE :V2)";
        QTest::newRow("middle") << 1 << QStringList{" 状态 等于 未完工", " 或着 备注 相似 x"}
                                << "(A.STATUS = :V1 or A.NOTE LIKE :V2)";
        QTest::newRow("last") << 2 << QStringList{" 状态 等于 未完工", " 并且 工作编号 等于 7"}
                              << "(A.STATUS = :V1 and A.WORK_ID = :V2)";
        // An index with no line removes nothing, and all three lines stay.
        QTest::newRow("no such line") << 3
                                      << QStringList{" 状态 等于 未完工", " 并且 工作编号 等于 7", " 或着 备注 相似 x"}
                                      << "(A.STATUS = :V1 and A.WORK_ID = :V2 or A.NOTE LIKE :V3)";
    }

    void removingLines()
    {
        QFETCH(int, removed);
        QFETCH(QStringList, lines);
        QFETCH(QString, sql);
        TFindConditionBuilder builder;
        // Three lines are built: status with no join, work id with And, and note with Or. The rows
        // remove one of them.
        builder.Add(Entry(StatusRule(), "=", "未完工"), TJoin::None);
        builder.Add(Entry(WorkIdRule(), "=", "7"), TJoin::And);
        builder.Add(Entry(Rule("NOTE", "备注", "C", "T"), "Like", "x"), TJoin::Or);
        builder.Remove(removed);
        QCOMPARE(builder.Lines(), lines);
        // When the first line goes, the new first line drops its connector; the remaining lines
        // keep their own joins.
        QVERIFY(!builder.Pieces().first().startsWith(" "));
        const TFindCondition condition = builder.Condition();
        QCOMPARE(Normalised(condition.Sql, condition.Params).first, sql);
        // Each of these lines binds one value, so the parameter count must follow the line count
        // after a removal.
        QCOMPARE(condition.Params.size(), lines.size());
    }

    void removingTheOnlyLineLeavesNoCondition()
    {
        TFindConditionBuilder builder;
        builder.Add(Entry(StatusRule(), "=", "未完工"), TJoin::None);
        builder.Remove(0);
        QCOMPARE(builder.Count(), 0);
        // With no lines left, the condition is empty, binds nothing and has no wording.
        QVERIFY(builder.Condition().IsEmpty());
        QVERIFY(builder.Condition().Params.isEmpty());
        QCOMPARE(builder.Wording(), QString());
    }

    void clearEmptiesAndTheNextLineIsFirst()
    {
        TFindConditionBuilder builder;
        builder.Add(Entry(StatusRule(), "=", "未完工"), TJoin::None);
        builder.Add(Entry(WorkIdRule(), "=", "7"), TJoin::And);
        builder.Clear();
        QCOMPARE(builder.Count(), 0);
        QVERIFY(builder.Condition().IsEmpty());
        // After Clear, the next line counts as the first again, so TJoin::None is accepted.
        QVERIFY(!builder.Add(Entry(WorkIdRule(), "=", "8"), TJoin::None).Refused());
        QCOMPARE(builder.Lines(), QStringList{" 工作编号 等于 8"});
    }

    // Two conditions, even of the same field, never share a placeholder.
    void conditionsNeverShareAPlaceholder()
    {
        TFindConditionBuilder first;
        TFindConditionBuilder second;
        first.Add(Entry(WorkIdRule(), "=", "1"), TJoin::None);
        first.Add(Entry(WorkIdRule(), "=", "2"), TJoin::Or);
        second.Add(Entry(WorkIdRule(), "=", "3"), TJoin::None);
        const TFindCondition a = first.Condition();
        const TFindCondition b = second.Condition();
        // Two lines on the same field still get two different parameter names.
        QCOMPARE(a.Params.size(), 2);
        for (const QString& name : b.Params.keys())
            QVERIFY(!a.Params.contains(name));

        // Both in one statement find the rows of either.
        TDatabaseEngine::Run(MainDatabaseName, "DELETE FROM QX_CAR_WORK_TABLE");
        for (const char* id : {"1", "2", "3", "4"})
            TDatabaseEngine::Run(MainDatabaseName, "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID, WORK_ID) VALUES(:I, :I)",
                                 {{"I", id}});
        // The two maps can be merged without losing values only because no name is in both.
        TParams both = a.Params;
        both.insert(b.Params);
        auto query = TDatabaseEngine::Run(MainDatabaseName,
                                          "SELECT COUNT(*) FROM QX_CAR_WORK_TABLE A WHERE " + a.Sql + " OR " + b.Sql,
                                          both);
        QVERIFY(query.next());
        // WORK_ID 1 or 2 from the first condition, or 3 from the second, matches three of the four
        // rows.
        QCOMPARE(query.value(0).toInt(), 3);
    }
};

// QTEST_MAIN supplies main, and the .moc include is needed for the Q_OBJECT class declared in this
// file.
QTEST_MAIN(TestFindConditions)
#include "tst_findconditions.moc"
