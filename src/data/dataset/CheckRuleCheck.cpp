/*
 * Runs each check rule of a data set's record as a query against the database before it is saved.
 * Build turns the rule's fields into an and-joined condition with numbered parameters, and RunRule
 * reads the matching rows and judges them. A MustNotExist rule fails when rows are found; any
 * other rule fails when none are. Run works on a copy of the query's rules and stops at the first
 * failure. RememberOldValues must run when an edit starts so that Build can tell whether a
 * compared value changed; ClearOldValues runs for a new record.
 */
#include "CheckRuleCheck.h"

#include "DateRoutines.h"
#include "MessageBoxes.h"
#include "MoneyRoutines.h"
#include "QXQuery.h"
#include "RowReader.h"

namespace {

// The value of one compared slot as it is bound: numbers as numbers, dates in
// their stored form, everything else as text.
QVariant ComparedValue(const QString& value, const QString& dataType)
{
    // A numeric slot binds as a double only when its trimmed text is a number; any other text
    // falls through and binds unchanged as a string.
    if (dataType == "N" && IsNumberText(value.trimmed()))
        return value.trimmed().toDouble();
    // A date that parses is bound in its stored text form; one that does not parse is bound as
    // typed.
    if (dataType == "D") {
        if (const auto date = ParseDateText(value))
            return DateText(*date);
    }
    return value;
}

} // namespace

QString TCheckRuleCheck::TStatement::Signature() const
{
    // The SQL followed by one name=value line per parameter. Two statements with the same SQL and
    // the same bound values give the same text, so RunRule asks its question once per set of
    // values.
    QString signature = Sql;
    for (auto it = Params.cbegin(); it != Params.cend(); ++it)
        signature += "\n" + it.key() + "=" + it.value().toString();
    return signature;
}

TCheckRuleCheck::TStatement TCheckRuleCheck::Build(const TQXQuery& query, const TCheckData& rule)
{
    TStatement statement;
    // A new record counts as changed from the start, so its uniqueness rules are always queried.
    // For an edited record, only a field whose text differs from its remembered OldValue sets
    // this.
    statement.Changed = query.State() == TQXQuery::Insert;
    QStringList parts;
    int slot = 0;
    for (const TCheckFieldsData& field : rule.Fields) {
        // A field without a name or a column adds nothing to the condition and takes no slot
        // number.
        if (field.FieldName.isEmpty() || field.Column.isEmpty())
            continue;
        const QString text = query.FieldText(field.FieldName);
        if (text != field.OldValue)
            statement.Changed = true;
        // With SkipEmpty, one empty field switches the whole rule off, and RunRule accepts the
        // record without a query.
        if (text.isEmpty() && rule.SkipEmpty) {
            statement.Active = false;
            return statement;
        }
        // A constant replaces the field's text in the comparison, but the field's own text still
        // decides Changed and SkipEmpty.
        const QString value = field.Constant.isEmpty() ? text : field.Constant;
        // Slots are numbered only by the fields that count: two such fields give COLUMN=:CHECK_1
        // and COLUMN=:CHECK_2.
        const QString name = "CHECK_" + QString::number(++slot);
        parts << field.Column + "=:" + name;
        statement.Params.insert(name, ComparedValue(value, field.DataType));
    }
    // ExtraSql is appended directly after the joined parts. A rule with neither fields nor
    // ExtraSql leaves Sql empty, and RunRule skips it.
    const QString condition = parts.join(" and ") + rule.ExtraSql;
    if (!condition.isEmpty())
        statement.Sql = rule.SelectSql + condition;
    return statement;
}

bool TCheckRuleCheck::Run(TQXQuery& query)
{
    // Rules are copied: re-running an insert rule may not disturb the list.
    const TCheckDataArray rules = query.CheckRules();
    for (const TCheckData& rule : rules) {
        // Rules whose trigger field this data set lacks, or that have no SelectSql, are passed
        // over.
        if (!query.HasField(rule.TriggerField) || rule.SelectSql.isEmpty())
            continue;
        if (!RunRule(query, rule))
            return false;
    }
    return true;
}

bool TCheckRuleCheck::RunRule(TQXQuery& query, const TCheckData& rule)
{
    TStatement statement = Build(query, rule);
    // A uniqueness rule on an edited record whose compared values are unchanged is not queried
    // again; existence rules always are.
    if (!statement.Active || statement.Sql.isEmpty() || (rule.MustNotExist && !statement.Changed))
        return true;

    TRowSet found;
    try {
        found = TRowReader::ReadAll(query.DatabaseName, statement.Sql, statement.Params);
        // The first read decides only whether to regenerate. The final verdict below uses whatever
        // read was made last.
        const bool failed = rule.MustNotExist == !found.Rows.empty();
        // A generated number of a new record taken meanwhile: try a fresh one.
        // A value the operator typed while editing is never replaced.
        const bool regenerate = failed && rule.MustNotExist && !rule.NoRegenerate
                                && query.State() == TQXQuery::Insert;
        // RerunInsertRule fills the trigger field afresh. The statement is rebuilt from the new
        // value and read once more.
        if (regenerate && query.RerunInsertRule(rule.TriggerField)) {
            statement = Build(query, rule);
            found = TRowReader::ReadAll(query.DatabaseName, statement.Sql, statement.Params);
        }
    } catch (const EDBEngineError&) {
        // A database error while reading shows a general message and stops the save.
        ShowInfo("数据库操作过程发生错误");
        return false;
    }

    const bool failed = rule.MustNotExist == !found.Rows.empty();
    // Without AskOnly, a failure refuses the record at once.
    if (failed && !rule.AskOnly)
        return Fail(query, rule);
    if (failed) {
        const QString signature = statement.Signature();
        // With AskOnly the operator is asked. A yes is remembered on the query by signature, so
        // saving again with the same values does not ask again; a no forgets it.
        if (query.confirmedCheck_ != signature && !AskYes(rule.Message)) {
            query.confirmedCheck_.clear();
            return Fail(query, rule);
        }
        query.confirmedCheck_ = signature;
    }
    // For an existence rule, the first found row fills the fields named in CopyFields, by
    // position. Surplus names or surplus columns are ignored.
    if (!rule.MustNotExist && !found.Rows.empty() && !rule.CopyFields.isEmpty()) {
        const QStringList targets = rule.CopyFields.split(',');
        const TDataRow& row = found.Rows.front();
        for (int i = 0; i < targets.size() && i < static_cast<int>(row.size()); ++i)
            query.SetFieldText(targets[i].trimmed(), TRecordModel::ValueText(row[static_cast<std::size_t>(i)]));
    }
    return true;
}

bool TCheckRuleCheck::Fail(TQXQuery& query, const TCheckData& rule)
{
    // An AskOnly rule has already shown its message as the question, so it is not shown a second
    // time.
    if (!rule.AskOnly && !rule.Message.isEmpty())
        ShowInfo(rule.Message);
    query.FocusRuleControl(rule.Control, rule.TriggerField);
    return false;
}

void TCheckRuleCheck::RememberOldValues(TQXQuery& query)
{
    // Fields without a name remember empty text.
    for (TCheckData& rule : query.CheckRules()) {
        for (TCheckFieldsData& field : rule.Fields)
            field.OldValue = field.FieldName.isEmpty() ? QString() : query.FieldText(field.FieldName);
    }
}

void TCheckRuleCheck::ClearOldValues(TQXQuery& query)
{
    // A new record keeps no old values; its Insert state sets Changed anyway.
    for (TCheckData& rule : query.CheckRules()) {
        for (TCheckFieldsData& field : rule.Fields)
            field.OldValue.clear();
    }
}
