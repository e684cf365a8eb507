/*
 * Applies one insert rule to the new record, chosen by its Kind letter: a constant (A, L), a field
 * copied from another data set (B), a time-stamp id (T) or a counter numbered per period (C, Y, M,
 * D). Any other letter does nothing. A failure shows a message and returns false; an empty value
 * also cancels the new record. Time-stamp ids are kept apart by the last id issued in this process
 * and by asking the database whether an id is taken.
 */
#include "InsertRules.h"

#include "Clock.h"
#include "MessageBoxes.h"
#include "Numbering.h"
#include "QXQuery.h"
#include "QueryShortcuts.h"
#include "RecordRules.h"
#include "RowReader.h"

#include <QHash>

namespace {

// The last time-stamp id handed out per table and field in this run, so that
// two records added within one second still get different ids.
QHash<QString, qlonglong> lastIssuedIds;

// The moment as the number yymmddhhnnss (counted, not formatted: an import
// asks for thousands of them).
qlonglong MomentNumber(const QDateTime& moment)
{
    // Each part shifts the number two digits left before it is added: year 24 then month 3 gives
    // 2403, and so on up to twelve digits.
    const QDate day = moment.date();
    const QTime time = moment.time();
    qlonglong number = day.year() % 100;
    for (const int part : {day.month(), day.day(), time.hour(), time.minute(), time.second()})
        number = number * 100 + part;
    return number;
}

bool IdTaken(const TQXQuery& query, const QString& field, const QString& id)
{
    // Without a table there is nothing to ask, so every id counts as free.
    if (query.TableName().isEmpty())
        return false;
    return !TRowReader::ReadAll(query.DatabaseName,
                                "SELECT " + field + " FROM " + query.TableName() + " WHERE " + field + " = :ID",
                                {{"ID", id}})
                .Rows.empty();
}

bool EmptyValue(TQXQuery& query, const TInsertData& rule)
{
    // The new record is cancelled too, so the data set is back in Browse when false returns.
    ShowInfo(rule.Caption + "字段需插入的值是空的");
    query.CancelRecord();
    return false;
}

} // namespace

bool TInsertRules::Apply(TQXQuery& query, const TInsertData& rule)
{
    // Kind letters are compared trimmed and upper-cased; an unknown letter leaves the field alone
    // and succeeds.
    const QString kind = rule.Kind.trimmed().toUpper();
    if (kind == "A")
        return ApplyConstant(query, rule, false);
    if (kind == "L")
        return ApplyConstant(query, rule, true);
    if (kind == "B") {
        // Value names the field read from the source data set. Without a source the rule does
        // nothing but still succeeds.
        if (rule.DataSet)
            query.SetFieldText(rule.FieldName, rule.DataSet->FieldText(rule.Value));
        return true;
    }
    if (kind == "T")
        return ApplyTimeStampId(query, rule);
    if (kind == "C" || kind == "Y" || kind == "M" || kind == "D")
        return ApplyCounter(query, rule, kind);
    return true;
}

bool TInsertRules::ApplyConstant(TQXQuery& query, const TInsertData& rule, bool asBoolean)
{
    if (rule.Value.isEmpty())
        return EmptyValue(query, rule);
    // On a boolean field, true is stored only when Value is exactly the yes text. On other fields,
    // any other value is written as the no text.
    if (asBoolean && query.FieldType(rule.FieldName) == TFieldType::Boolean)
        query.SetFieldValue(rule.FieldName, rule.Value == "是");
    else
        query.SetFieldText(rule.FieldName, asBoolean ? (rule.Value == "是" ? "是" : "否") : rule.Value);
    return true;
}

bool TInsertRules::ApplyTimeStampId(TQXQuery& query, const TInsertData& rule)
{
    // A rule for a field this data set does not have is skipped as a success.
    if (!query.HasField(rule.FieldName))
        return true;
    // The moment as yymmddhhnnss; when that id is already taken (another
    // record of the same second), the next free number after it.
    const QString key = TDatabaseEngine::Database(query.DatabaseName).databaseName() + "/" + query.TableName() + "/"
                        + rule.FieldName.toUpper();
    qlonglong moment = MomentNumber(TClock::Now());
    // Within one second, or after the clock goes back, the id continues from the last one issued
    // instead of repeating it.
    if (lastIssuedIds.contains(key) && moment <= lastIssuedIds.value(key))
        moment = lastIssuedIds.value(key) + 1;
    // The prefix plus the number padded to twelve digits; the padding gives back the leading zero
    // of a year below 10.
    auto idOf = [&rule](qlonglong value) { return rule.Prefix + QString::number(value).rightJustified(12, '0'); };
    // Each taken id costs one query, and the loop counts up until no row holds the id.
    while (IdTaken(query, rule.FieldName, idOf(moment)))
        ++moment;
    lastIssuedIds.insert(key, moment);
    query.SetFieldText(rule.FieldName, idOf(moment));
    return true;
}

bool TInsertRules::ApplyCounter(TQXQuery& query, const TInsertData& rule, const QString& kind)
{
    if (!query.HasField(rule.FieldName))
        return true;
    if (query.TableName().isEmpty()) {
        ShowInfo(query.objectName() + "必须有一个表名");
        return false;
    }
    // A daily counter needs PeriodYMD; the period text of every kind comes from
    // TNumbering::Period.
    if (kind == "D" && query.PeriodYMD.isEmpty()) {
        ShowInfo("没有Day值");
        return false;
    }
    const QString period = TNumbering::Period(kind, query.PeriodYM, query.PeriodYMD);
    TNumbering::TStatement statement = TNumbering::MaxStatement(
        kind, rule.FieldName, query.TableName(), rule.Prefix, period, rule.Width, rule.Condition);
    // The rule's own condition parameters are added to those of the largest-number statement.
    statement.Params.insert(rule.ConditionParams);
    const QString largest = QueryString(query.DatabaseName, statement.Sql, statement.Params);
    // The third argument is the rule width less the length of the period text: width 8 with a
    // six-character period leaves 2.
    const QString counter = TNumbering::NextCounter(largest, rule.Width, rule.Width - static_cast<int>(period.size()));
    // An empty counter is treated like an empty value: a message, and the new record is cancelled.
    if (counter.isEmpty())
        return EmptyValue(query, rule);
    query.SetFieldText(rule.FieldName, rule.Prefix + period + counter);
    return true;
}
