/*
 * Checks what the operator entered for one find line and turns it into an SQL piece with freshly
 * named placeholders and bound values. It also keeps the accepted lines with their connectors.
 * MakePiece takes the rule's find kind, fixes or checks the relation, and reads the value as that
 * kind asks: typed text, a number, a date, a picked key, a year and month, or a picker's whole
 * condition. It then places the value in the kind's comparison target. Add and Remove keep the
 * first line free of a connector; Lines, Pieces and Condition render the kept lines in order.
 */
#include "FindConditionBuilder.h"

#include "DateRoutines.h"
#include "FindKindRule.h"
#include "SqlDialect.h"

#include <QHash>
#include <QRegularExpression>

namespace {

using TRefusal = TFindConditionBuilder::TRefusal;
using TBox = TFindConditionBuilder::TBox;

const QString NoValue = "必须有一个查找的值";
const QString NoDate = "必须有一个查找的日期";
const QString BadDate = "错误的日期格式,正确的日期格式如2000年8月8日是:“2000-08-08”";
const QString NotPicked = "必须从弹出的窗口里选择一个值";
const QString PickChanged = "选择出来的值不能改变";

QString TrimmedRight(QString text)
{
    // Only trailing whitespace is dropped; leading blanks of a field name stay.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// The operator as it goes into the statement.
QString SqlOperator(const TFindConnectTypeName& relation)
{
    // Any casing of "Like" becomes "LIKE"; other operators are used trimmed, as given.
    return relation.IsLike() ? QString("LIKE") : relation.SqlOperator.trimmed();
}

// The column named by a rule's Values (the key of a name, or the column a
// sub-select result is compared with); the rule's own column without Values.
QString KeyColumn(const TFieldsData& rule)
{
    const QString values = rule.Values.trimmed();
    if (values.isEmpty())
        return TFindConditionBuilder::Column(rule);
    // For example, Alias "a" and Values " CODE " give "a.CODE".
    return rule.Alias.isEmpty() ? values : rule.Alias + "." + values;
}

// A typed value bound by the field's type: numbers as numbers, dates in
// their stored form, "相似" as a pattern around the text.
TRefusal ReadTyped(const TFindConditionBuilder::TEntry& entry, bool number, bool like, QVariant& value)
{
    const QString text = entry.Value;
    // Whitespace-only text is refused, but non-blank text is then used untrimmed for patterns and
    // plain strings.
    if (text.trimmed().isEmpty())
        return {NoValue, TBox::Value};
    if (like) {
        // For example, "abc" binds "%abc%".
        value = "%" + text + "%";
        return {};
    }
    if (number) {
        bool ok = false;
        // Parses the trimmed text, so " 12.5 " binds 12.5, while "12a" is refused with the
        // no-value message.
        const double parsed = text.trimmed().toDouble(&ok);
        if (!ok)
            return {NoValue, TBox::Value};
        value = parsed;
        return {};
    }
    // For a "D" field, text that parses is bound in its stored date form; text that does not parse
    // falls through and is bound as typed.
    if (entry.Rule->DataType == "D") {
        if (const auto date = ParseDateText(text)) {
            value = DateText(*date);
            return {};
        }
    }
    value = text;
    return {};
}

TRefusal ReadDate(const QString& text, QVariant& value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {NoDate, TBox::Value};
    const auto date = ParseDateText(trimmed);
    // Exactly ten characters are required, so a shorter form is refused whether or not it parses.
    if (trimmed.size() != 10 || !date)
        return {BadDate, TBox::Value};
    value = DateText(*date);
    return {};
}

TRefusal ReadPickedKey(const TFindConditionBuilder::TEntry& entry, QVariant& value)
{
    if (entry.Value.trimmed().isEmpty())
        return {NoValue, TBox::Value};
    // The key must come from the picker, and the box must still show what the picker handed back;
    // any edit afterwards is refused.
    if (!entry.Pick || entry.Pick->Id.isEmpty())
        return {NotPicked, TBox::Value};
    if (entry.Value != entry.Pick->Value)
        return {PickChanged, TBox::Value};
    bool number = false;
    const double parsed = entry.Pick->Id.toDouble(&number);
    // The Id is bound as a number only for an "N" field whose Id parses, for example "42" as 42.0;
    // otherwise it is bound as the Id text.
    value = entry.Rule->DataType == "N" && number ? QVariant(parsed) : QVariant(entry.Pick->Id);
    return {};
}

// Year and month as one number: yyyy, or yyyymm with a month.
TRefusal ReadYearMonth(const TFindConditionBuilder::TEntry& entry, QVariant& value)
{
    static const QRegularExpression fourDigits("^\\d{4}$");
    const QString year = entry.Value.trimmed();
    const QString month = entry.Month.trimmed();
    // The year must be exactly four digits. For example, "1234" with no month binds 1234, and with
    // month "5" binds 123405.
    if (year.isEmpty() || !fourDigits.match(year).hasMatch())
        return {NoValue, TBox::Value};
    if (month.isEmpty()) {
        value = year.toInt();
        return {};
    }
    bool ok = false;
    const int monthNumber = month.toInt(&ok);
    if (!ok || monthNumber < 1 || monthNumber > 12)
        return {NoValue, TBox::Value};
    // The year times 100 plus the month matches the YearMonthOfCol comparison, which builds the
    // same number from the column.
    value = year.toInt() * 100 + monthNumber;
    return {};
}

TRefusal ReadValue(const TFindKindRule& kind, const TFindConditionBuilder::TEntry& entry, bool like, QVariant& value)
{
    switch (kind.Value) {
    case TFindKindRule::TValue::Typed:
        return ReadTyped(entry, entry.Rule->DataType == "N", like, value);
    case TFindKindRule::TValue::TypedNumber:
        return ReadTyped(entry, true, like, value);
    case TFindKindRule::TValue::TypedDate:
        return ReadDate(entry.Value, value);
    case TFindKindRule::TValue::PickedKey:
        return ReadPickedKey(entry, value);
    case TFindKindRule::TValue::YearMonth:
        return ReadYearMonth(entry, value);
    case TFindKindRule::TValue::PickedSql:
        // PickedSql has no single value; MakePiece handles it before reaching here, so this path
        // returns no refusal and leaves the value empty.
        break;
    }
    return {};
}

// Where the value is compared, with `op` and the placeholder.
QString Comparison(const TFindKindRule& kind, const TFieldsData& rule, const QString& op, const QString& placeholder,
                   bool withMonth)
{
    const QString column = TFindConditionBuilder::Column(rule);
    // For example, operator "=" and placeholder ":FIND_3" give " = :FIND_3".
    const QString compared = " " + op + " " + placeholder;
    switch (kind.Target) {
    case TFindKindRule::TTarget::Column:
        break;
    case TFindKindRule::TTarget::Opening:
        // The rule's FieldName, right-trimmed, supplies the text before the comparison, and a ")"
        // is appended after it.
        return TrimmedRight(rule.FieldName) + compared + ")";
    case TFindKindRule::TTarget::DateOfColumn:
        // Only "D" fields compare the first ten characters of the column; other types fall through
        // to the plain column.
        if (rule.DataType == "D")
            return TSqlDialect::Substring(column, 1, 10) + compared;
        break;
    case TFindKindRule::TTarget::KeyColumn:
        return KeyColumn(rule) + compared;
    case TFindKindRule::TTarget::SubSelect:
        // Without a sub-select the field's own column is searched.
        if (rule.SubTable.trimmed().isEmpty())
            break;
        // For example, Values "ID", SubTable "T", SubField "X" and SubKey "K" give "ID IN (SELECT
        // X FROM T WHERE K = :FIND_n)".
        return KeyColumn(rule) + " IN (SELECT " + rule.SubField + " FROM " + rule.SubTable + " WHERE " + rule.SubKey
               + compared + ")";
    case TFindKindRule::TTarget::YearMonthOfCol:
        // With a month, compares 100 * year + month, matching the yyyymm value ReadYearMonth
        // binds; without a month, compares the year alone.
        if (withMonth)
            return "(100 * " + TSqlDialect::Year(column) + " + " + TSqlDialect::Month(column) + ")" + compared;
        return TSqlDialect::Year(column) + compared;
    case TFindKindRule::TTarget::Picked:
        break;
    }
    // Column, Picked and every case that breaks out compare the rule's own column.
    return column + compared;
}

// The picker's condition with its placeholders renamed to new ones, so it
// cannot clash with another piece.
void TakePickedCondition(const TFindPick& pick, TFindConditionBuilder::TPiece& piece)
{
    QHash<QString, QString> renamed;
    for (auto it = pick.Params.cbegin(); it != pick.Params.cend(); ++it) {
        // Parameter keys may be stored with or without a leading ':'; both are looked up by the
        // bare name.
        const QString name = it.key().startsWith(':') ? it.key().mid(1) : it.key();
        const QString fresh = TFindConditionBuilder::NewPlaceholder();
        renamed.insert(name, fresh);
        piece.Params.insert(fresh, it.value());
    }
    static const QRegularExpression placeholder(":([A-Za-z_][A-Za-z0-9_]*)");
    QString sql;
    qsizetype done = 0;
    // Copies the text between matches unchanged. A placeholder with no parameter of its name, such
    // as ":OTHER", stays as it is, while ":A" becomes ":FIND_n".
    for (auto match = placeholder.globalMatch(pick.Sql); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        const QString fresh = renamed.value(found.captured(1));
        if (fresh.isEmpty())
            continue;
        sql += pick.Sql.mid(done, found.capturedStart() - done) + ":" + fresh;
        done = found.capturedEnd();
    }
    sql += pick.Sql.mid(done);
    // The parentheses keep any OR inside the picker's condition from mixing with the connectors
    // between lines.
    piece.Sql = "(" + sql.trimmed() + ")";
}

} // namespace

bool TFindConditionBuilder::TakesPart(const TFieldsData& rule)
{
    return !rule.Caption.isEmpty() && TFindKindRule::Of(rule.FindKind) != nullptr;
}

QString TFindConditionBuilder::FieldCaption(const TFieldsData& rule)
{
    return rule.FindKind.trimmed() == "Y" ? rule.Values : rule.Caption;
}

QString TFindConditionBuilder::Column(const TFieldsData& rule)
{
    return rule.Alias.isEmpty() ? rule.FieldName : rule.Alias + "." + rule.FieldName;
}

TFindConditionBuilder::TRefusal TFindConditionBuilder::MakePiece(const TEntry& entry, TPiece& piece)
{
    // A missing rule, or one the dialog does not offer, sends the operator back to the field box.
    if (!entry.Rule || !TakesPart(*entry.Rule))
        return {"必须有一个查找字段", TBox::Field};
    const TFieldsData& rule = *entry.Rule;
    const TFindKindRule& kind = *TFindKindRule::Of(rule.FindKind);

    TFindConnectTypeName relation = entry.Relation;
    // Fixed-relation kinds always compare with "=", whatever was chosen. Otherwise, an empty
    // operator, or LIKE where the kind does not offer it for the data type, is refused.
    if (kind.RelationFixed())
        relation = {"=", "等于"};
    else if (relation.SqlOperator.trimmed().isEmpty() || (relation.IsLike() && !kind.OffersLike(rule.DataType)))
        return {"必须有一个查找关系", TBox::Relation};

    TPiece made;
    // A picker's condition needs a non-blank value box and a non-blank statement from the picker.
    if (kind.Value == TFindKindRule::TValue::PickedSql) {
        if (entry.Value.trimmed().isEmpty())
            return {NoValue, TBox::Value};
        if (!entry.Pick || entry.Pick->Sql.trimmed().isEmpty())
            return {NotPicked, TBox::Value};
        TakePickedCondition(*entry.Pick, made);
    } else {
        QVariant value;
        if (const TRefusal refusal = ReadValue(kind, entry, relation.IsLike(), value); refusal.Refused())
            return refusal;
        const QString placeholder = NewPlaceholder();
        // Whether a month was typed decides the year-month form of the comparison.
        made.Sql = Comparison(kind, rule, SqlOperator(relation), ":" + placeholder, !entry.Month.trimmed().isEmpty());
        made.Params.insert(placeholder, value);
    }

    QString shown = entry.Value;
    if (kind.Value == TFindKindRule::TValue::YearMonth)
        shown = entry.Value.trimmed() + "年" + (entry.Month.trimmed().isEmpty() ? "" : entry.Month.trimmed() + "月");
    made.Wording = FieldCaption(rule) + " " + relation.RelationCaption + " " + shown;
    made.RelationFixed = kind.RelationFixed();
    // The caller's piece is written only on success; a refusal leaves it untouched.
    piece = made;
    return {};
}

TFindConditionBuilder::TRefusal TFindConditionBuilder::Add(const TEntry& entry, TJoin join)
{
    TPiece piece;
    if (const TRefusal refusal = MakePiece(entry, piece); refusal.Refused())
        return refusal;
    // The first line takes no connector, whatever join was passed; each later line needs And or
    // Or.
    if (lines_.isEmpty())
        join = TJoin::None;
    else if (join == TJoin::None)
        return {"必须有一个查找逻辑", TBox::Join};
    lines_.append({join, piece});
    return {};
}

void TFindConditionBuilder::Remove(int line)
{
    if (line < 0 || line >= lines_.size())
        return;
    lines_.removeAt(line);
    if (!lines_.isEmpty())
        lines_.first().Join = TJoin::None;
}

void TFindConditionBuilder::Clear()
{
    lines_.clear();
}

QString TFindConditionBuilder::LineText(const TLine& line)
{
    // A fixed relation leaves one more blank after the connector.
    const QString gap = line.Piece.RelationFixed ? "  " : " ";
    switch (line.Join) {
    case TJoin::And:
        return " 并且" + gap + line.Piece.Wording;
    case TJoin::Or:
        return " 或着" + gap + line.Piece.Wording;
    case TJoin::None:
        break;
    }
    // A line without connector has one leading blank.
    return " " + line.Piece.Wording;
}

QStringList TFindConditionBuilder::Lines() const
{
    QStringList lines;
    for (const TLine& line : lines_)
        lines << LineText(line);
    return lines;
}

QStringList TFindConditionBuilder::Pieces() const
{
    QStringList pieces;
    for (const TLine& line : lines_) {
        QString connector;
        if (line.Join == TJoin::And)
            connector = " and ";
        else if (line.Join == TJoin::Or)
            connector = " or ";
        // For example, "A = :FIND_1" followed by " and B = :FIND_2".
        pieces << connector + line.Piece.Sql;
    }
    return pieces;
}

QString TFindConditionBuilder::Wording() const
{
    return Lines().join(QString());
}

TFindCondition TFindConditionBuilder::Condition() const
{
    if (lines_.isEmpty())
        return {};
    TFindCondition condition;
    // The pieces are joined in order with no grouping between and and or, so SQL precedence
    // decides: in "(A or B and C)", AND binds first.
    condition.Sql = "(" + Pieces().join(QString()) + ")";
    for (const TLine& line : lines_)
        condition.Params.insert(line.Piece.Params);
    condition.Text = Wording();
    return condition;
}

QString TFindConditionBuilder::NewPlaceholder()
{
    // One function-static counter serves every builder for the whole run, and Clear does not reset
    // it.
    static int issued = 0;
    ++issued;
    return "FIND_" + QString::number(issued);
}
