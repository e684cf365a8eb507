/*
 * Holds one data set: a record model filled by SQL, a current row with BOF and EOF flags, and a
 * state of Closed, Browse, Insert or Edit. Moves, field reads and field writes go through the
 * model at the current row. AppendRecord and EditRecord enter Insert or Edit after status and
 * master checks. SaveRecord runs the field, range and check rules and the storage check before
 * TRecordWrite writes, and CancelRecord removes the new row or restores the row kept when the edit
 * began. The window and the grids are reached only through TDataSetForm and TLinkedGrid, and
 * either may be absent.
 */
#include "QXQuery.h"

#include "CheckRuleCheck.h"
#include "DataSetForm.h"
#include "FieldRuleCheck.h"
#include "InsertRules.h"
#include "LinkedGrid.h"
#include "MessageBoxes.h"
#include "MoneyRoutines.h"
#include "QueryShortcuts.h"
#include "RangeRuleCheck.h"
#include "RecordWrite.h"
#include "RowReader.h"
#include "StorageCheck.h"
#include "Transaction.h"

#include <QScopedValueRollback>
#include <cmath>

namespace {

// The value of typed number text for a numeric field; invalid for text that
// is no number or a number the field cannot hold (never stored as 0 or as
// infinity).
QVariant NumberValue(TFieldType type, const QString& trimmed)
{
    // Text the number check refuses gives an invalid value, and SetFieldText then stores it as
    // typed.
    if (!IsNumberText(trimmed))
        return {};
    bool ok = false;
    // An integer field keeps whole text as a qlonglong; whole text that overflows gives an invalid
    // value rather than a double.
    if (type == TFieldType::Integer && !trimmed.contains('.')) {
        const qlonglong whole = trimmed.toLongLong(&ok);
        return ok ? QVariant(whole) : QVariant();
    }
    // Float fields, and integer text with a decimal point, are read as a double; a result that
    // overflows to infinity counts as invalid.
    const double value = trimmed.toDouble(&ok);
    return ok && std::isfinite(value) ? QVariant(value) : QVariant();
}

// The status texts of the refusal messages.
QString Quoted(const QString& status)
{
    return "“ " + status + " ”";
}

} // namespace

TQXQuery::TQXQuery(QObject* parent) : QObject(parent), model_(new TRecordModel(this))
{
}

TQXQuery::~TQXQuery() = default;

void TQXQuery::SetTableName(const QString& table)
{
    // Setting the same table again keeps any SQL set since. A new table replaces the SQL with a
    // select of all its columns.
    if (table == tableName_)
        return;
    tableName_ = table;
    sql_ = "SELECT  *  FROM  " + table;
}

QString TQXQuery::CaptionIn(const TFieldsDataArray& rules, const QString& field)
{
    // Returns the first rule for the field, matched without regard to case, that has a caption;
    // otherwise the field name itself.
    for (const TFieldsData& rule : rules) {
        if (rule.FieldName.compare(field, Qt::CaseInsensitive) == 0 && !rule.Caption.isEmpty())
            return rule.Caption;
    }
    return field;
}

// ---------------------------------------------------------------- records

bool TQXQuery::MoveTo(int row)
{
    // Rows are fetched in batches until the wanted row exists or nothing more comes, so a move
    // past the end fetches everything.
    while (row >= RecordCount() && model_->FetchMore(TRecordModel::MoreRows)) {
    }
    if (row < 0 || row >= RecordCount())
        return false;
    // A successful move clears both flags; First and Last set theirs again afterwards.
    bof_ = false;
    eof_ = false;
    SetCurrent(row);
    return true;
}

bool TQXQuery::First()
{
    const bool moved = MoveTo(0);
    // BOF is set even when the set is empty and the move failed.
    bof_ = true;
    return moved;
}

bool TQXQuery::Last()
{
    // All rows are fetched first, so the row moved to is really the last.
    model_->FetchAll();
    const bool moved = MoveTo(RecordCount() - 1);
    eof_ = true;
    return moved;
}

bool TQXQuery::Prior()
{
    // On the first row, or with no current row, Prior only raises BOF.
    if (current_ <= 0) {
        bof_ = true;
        return false;
    }
    return MoveTo(current_ - 1);
}

bool TQXQuery::Next()
{
    // On the last fetched row, one more batch is requested, so Next can step into rows not yet
    // fetched.
    if (current_ >= 0 && current_ == RecordCount() - 1)
        model_->FetchMore(TRecordModel::MoreRows);
    // With no current row, or still on the last row after fetching, Next raises EOF and stays
    // where it is.
    if (current_ < 0 || current_ >= RecordCount() - 1) {
        eof_ = true;
        return false;
    }
    return MoveTo(current_ + 1);
}

void TQXQuery::SetCurrent(int row, bool notify)
{
    // No signal is sent when the row does not change; with notify false the move is silent.
    if (row == current_)
        return;
    current_ = row;
    if (notify)
        ScrollHappened();
}

void TQXQuery::ScrollHappened()
{
    Q_EMIT CurrentChanged(current_);
    // AfterScroll is held back while opening; OpenData calls it itself once the open is done.
    if (!opening_ && AfterScroll)
        AfterScroll();
}

QStringList TQXQuery::FieldNames() const
{
    QStringList names;
    for (const TFieldInfo& field : model_->Fields())
        names << field.Name;
    return names;
}

TFieldType TQXQuery::FieldType(const QString& name) const
{
    const int index = model_->FieldIndex(name);
    // An unknown field reports String, so SetFieldText treats it as text.
    return index < 0 ? TFieldType::String : model_->Fields()[index].Type;
}

QVariant TQXQuery::FieldValue(const QString& name) const
{
    const int index = model_->FieldIndex(name);
    // An unknown field, or no current row, gives an invalid value.
    if (index < 0 || current_ < 0)
        return {};
    return model_->Value(current_, index);
}

QString TQXQuery::FieldText(const QString& name) const
{
    return TRecordModel::ValueText(FieldValue(name));
}

QString TQXQuery::OldFieldText(const QString& name) const
{
    const int index = model_->FieldIndex(name);
    // Old text comes from the row kept by EditRecord or DeleteRecord. Outside those calls that row
    // is empty, and every field reads as empty.
    if (index < 0 || static_cast<std::size_t>(index) >= editSnapshot_.size())
        return {};
    return TRecordModel::ValueText(editSnapshot_[static_cast<std::size_t>(index)]);
}

void TQXQuery::SetFieldValue(const QString& name, const QVariant& value)
{
    const int index = model_->FieldIndex(name);
    if (index < 0 || current_ < 0)
        return;
    model_->SetValue(current_, index, value);
    // The signal carries the model's spelling of the field name, not the caller's.
    Q_EMIT FieldChanged(model_->Fields()[index].Name);
}

void TQXQuery::SetFieldText(const QString& name, const QString& text)
{
    const TFieldType type = FieldType(name);
    const QString trimmed = text.trimmed();
    // For numeric fields, blank text stores null and number text stores its number. Any other text
    // is kept as typed, so the field rule can refuse it on save.
    if (type == TFieldType::Integer || type == TFieldType::Float) {
        if (trimmed.isEmpty())
            SetFieldValue(name, QVariant());
        else if (const QVariant number = NumberValue(type, trimmed); number.isValid())
            SetFieldValue(name, number);
        else
            SetFieldValue(name, text); // refused on save as "是错误的数据"
        return;
    }
    if (type == TFieldType::Boolean) {
        // For boolean fields, blank text is null, the yes text or 1 is true, and anything else is
        // false.
        SetFieldValue(name, trimmed.isEmpty() ? QVariant() : QVariant(trimmed == "是" || trimmed == "1"));
        return;
    }
    SetFieldValue(name, text);
}

// ---------------------------------------------------------------- state

void TQXQuery::SetState(TState state)
{
    if (state == state_)
        return;
    state_ = state;
    // Fetching more rows is paused during an insert or an edit and resumes in Browse or Closed.
    model_->SetFetchPaused(state == Insert || state == Edit);
    Q_EMIT StateChanged(state);
}

void TQXQuery::SetReactionActive(bool active)
{
    if (Form)
        Form->SetReactionActive(active);
}

void TQXQuery::LockGrids(bool locked)
{
    // Grids that stay usable while editing are never locked or unlocked.
    for (TLinkedGrid* grid : {DBGride, DBNGride}) {
        if (grid && !grid->UsableWhileEditing())
            grid->SetEditLock(locked);
    }
}

void TQXQuery::FocusActiveControl()
{
    if (Form && !ActiveControl.isEmpty())
        Form->FocusNamedControl(ActiveControl);
}

void TQXQuery::PaintActiveControl()
{
    if (Form && !ActiveControl.isEmpty() && ColorOnFocus.isValid())
        Form->PaintNamedControl(ActiveControl, ColorOnFocus);
}

bool TQXQuery::FocusFieldControl(const QString& field)
{
    // The field is remembered as refused even when no window is there to focus it.
    refusedField_ = field;
    return Form && Form->FocusFieldControl(*this, field);
}

void TQXQuery::FocusRuleControl(QObject* control, const QString& field)
{
    refusedField_ = field;
    // A rule's own control takes the focus when there is a window. Without a control, the first
    // control bound to the field is tried.
    if (control && Form)
        Form->FocusControl(control);
    else if (!control)
        FocusFieldControl(field);
}

QString TQXQuery::ShownText(QObject* control) const
{
    // No control, or no window, gives empty text, which the required check treats as blank.
    return control && Form ? Form->ShownText(control) : QString();
}

// ---------------------------------------------------------------- status locks

QString TQXQuery::TrimmedStatus() const
{
    return FieldText("STATUS").trimmed();
}

bool TQXQuery::StatusLocked(const QString& status) const
{
    // An end list names the statuses that lock. Without one, an edit list names the only statuses
    // that stay open. With neither list, nothing is locked.
    if (!statusEditEndValues_.isEmpty())
        return statusEditEndValues_.contains(status);
    if (!statusEditValues_.isEmpty())
        return !statusEditValues_.contains(status);
    return false;
}

// `action` is "edit" or "delete".
bool TQXQuery::OwnStatusAllows(const QString& action)
{
    const QString status = TrimmedStatus();
    // Nothing is refused when status checking is off, the record has no status, or its status does
    // not lock.
    if (!ActiveStatus || status.isEmpty() || !StatusLocked(status))
        return true;
    // Which list is in use changes only the spacing of the delete message.
    const bool endList = !statusEditEndValues_.isEmpty();
    if (action == "edit")
        ShowInfo("状态为： “ " + status + " ”  " + "的记录不能编辑");
    else
        ShowInfo((endList ? "状态为：  “ " : "状态为： “ ") + status + " ”  " + " 的记录不能删除");
    return false;
}

// `action` is "edit", "delete" or "append".
bool TQXQuery::MasterStatusAllows(const QString& action)
{
    // Only a master with status checking on can refuse; the status of its current record decides.
    if (!QyMaster || !QyMaster->ActiveStatus)
        return true;
    const QString status = QyMaster->TrimmedStatus();
    if (status.isEmpty() || !QyMaster->StatusLocked(status))
        return true;
    // A master with StatusMsg names itself in the message. Otherwise a generic master-record
    // message is built for the action.
    if (!QyMaster->StatusMsg.isEmpty()) {
        const QString ending = action == "edit"     ? " ” , 不能修改记录"
                               : action == "append" ? " ” , 不能增加新的记录"
                                                    : " ” , 该记录不能删除";
        ShowInfo(QyMaster->StatusMsg + "的状态是 “" + status + ending);
        return false;
    }
    const bool endList = !QyMaster->statusEditEndValues_.isEmpty();
    const QString head = endList ? "主档纪录状态为：  “" + status + " ”  " : "主档纪录状态为： " + Quoted(status);
    if (action == "append")
        ShowInfo(head + "的从档不能增加新记录");
    else if (action == "edit")
        ShowInfo(head + "的记录不能编辑");
    else
        ShowInfo((endList ? head : head + "  ") + " 的记录不能删除");
    return false;
}

// ---------------------------------------------------------------- open and close

bool TQXQuery::OpenData()
{
    // The update statements are pointed at the current table before every open.
    if (!tableName_.isEmpty() && !UpdateSql.IsEmpty())
        UpdateSql.RewriteFirstLines(tableName_);
    for (TLinkedGrid* grid : {DBGride, DBNGride}) {
        if (grid)
            grid->StopWidthRecording();
    }
    // The detail is closed on every call, also when this set is already open.
    if (QyDetail)
        QyDetail->CloseData();
    // An open set is not read again; for it, only AfterScroll and the grid layout run.
    if (!IsOpen()) {
        for (TLinkedGrid* grid : {DBGride, DBNGride}) {
            if (grid)
                grid->PrepareLayout();
        }
        opening_ = true;
        try {
            // Rows handed over by OpenDataWith are used instead of a query. Otherwise rows are
            // read on demand or all at once.
            if (readElsewhere_)
                model_->Load(*readElsewhere_);
            else if (FetchOnDemand)
                model_->LoadOnDemand(DatabaseName, sql_, Params);
            else
                model_->Load(DatabaseName, sql_, Params);
        } catch (const EDBEngineError&) {
            // On a read error, false is returned before the grids get their layout.
            opening_ = false;
            ShowInfo("数据库操作过程发生错误");
            return false;
        }
        // After opening, the first row is current and BOF is set. An empty result has no current
        // row and sets both flags.
        current_ = RecordCount() > 0 ? 0 : -1;
        bof_ = true;
        eof_ = RecordCount() == 0;
        SetState(Browse);
        // CurrentChanged is sent directly because SetCurrent is bypassed; AfterScroll waits until
        // opening_ is cleared below.
        Q_EMIT CurrentChanged(current_);
        if (AfterOpen)
            AfterOpen();
        opening_ = false;
    }
    if (AfterScroll)
        AfterScroll();
    for (TLinkedGrid* grid : {DBGride, DBNGride}) {
        if (grid)
            grid->ApplyLayout();
    }
    return true;
}

bool TQXQuery::OpenDataWith(const TRowSet& rows)
{
    // The rows pointer is set only for this call and restored on return, also when OpenData
    // throws; `rows` must outlive the call.
    const QScopedValueRollback<const TRowSet*> handOver(readElsewhere_, &rows);
    return OpenData();
}

void TQXQuery::CloseData()
{
    // Width recording stops even when the set is already closed.
    if (DBNGride)
        DBNGride->StopWidthRecording();
    if (!IsOpen())
        return;
    model_->Clear();
    current_ = -1;
    // A pending insert position and the kept row are dropped, so a closed set has nothing to
    // cancel.
    beforeInsert_ = -1;
    editSnapshot_.clear();
    SetState(Closed);
    Q_EMIT CurrentChanged(current_);
}

// ---------------------------------------------------------------- append and edit

bool TQXQuery::CheckBeforeInsert()
{
    // A detail cannot get a new record while its master is empty.
    if (QyMaster && QyMaster->IsEmpty()) {
        ShowInfo("主数据库页面没有数据纪录，从数据页面不能有新的纪录");
        return false;
    }
    if (!MasterStatusAllows("append"))
        return false;
    // An unchecked insert leaves the focus where it is.
    if (!Unchecked)
        FocusActiveControl();
    // BeforeInsert, when set, has the last word.
    return !BeforeInsert || BeforeInsert();
}

bool TQXQuery::AppendRecord()
{
    if (!IsOpen() || IsEditing())
        return false;
    // For an unchecked change, the window's state reaction is paused. It is turned back on here
    // only if the insert is refused; otherwise AfterWriteOrCancel turns it on.
    if (Unchecked)
        SetReactionActive(false);
    if (!CheckBeforeInsert()) {
        if (Unchecked)
            SetReactionActive(true);
        return false;
    }
    // The row current before the insert, which CancelRecord goes back to.
    beforeInsert_ = current_;
    const int row = model_->AppendEmptyRow();
    bof_ = false;
    eof_ = false;
    SetCurrent(row);
    SetState(Insert);
    // With no old values, every uniqueness rule of the new record is queried.
    TCheckRuleCheck::ClearOldValues(*this);
    LockGrids(true);
    try {
        // A rule that failed on an empty value has already cancelled the record. Other failures
        // leave it in Insert.
        if (!ApplyInsertRules()) {
            ShowError("数据插入错误");
            return false;
        }
    } catch (const EDBEngineError&) {
        // A database error from a rule cancels a still-pending insert before the error is passed
        // on.
        if (state_ == Insert)
            CancelRecord();
        throw;
    }
    return true;
}

bool TQXQuery::CheckBeforeEdit()
{
    // An unchecked edit skips the status checks, the focus, the remembered values and BeforeEdit.
    if (Unchecked)
        return true;
    if (!OwnStatusAllows("edit") || !MasterStatusAllows("edit"))
        return false;
    FocusActiveControl();
    // Old values are remembered before BeforeEdit, which may still refuse the edit.
    TCheckRuleCheck::RememberOldValues(*this);
    return !BeforeEdit || BeforeEdit();
}

bool TQXQuery::EditRecord()
{
    if (!IsOpen() || IsEditing() || current_ < 0)
        return false;
    if (Unchecked)
        SetReactionActive(false);
    if (!CheckBeforeEdit()) {
        if (Unchecked)
            SetReactionActive(true);
        return false;
    }
    // The row as it was: CancelRecord restores it, and OldValues gives its texts.
    editSnapshot_ = model_->Row(current_);
    SetState(Edit);
    LockGrids(true);
    OldValues.clear();
    for (const QVariant& value : editSnapshot_)
        OldValues << TRecordModel::ValueText(value);
    // NotEdit skips the edit rules for this one edit and is then reset.
    if (NotEdit) {
        NotEdit = false;
    } else {
        // Edit rules write their values into the record as soon as editing starts.
        for (const TEditData& rule : editRules_)
            SetFieldText(rule.FieldName, rule.Value);
    }
    if (!Unchecked)
        PaintActiveControl();
    return true;
}

bool TQXQuery::ApplyInsertRules()
{
    // Rules run in order, and the first failure stops the rest.
    for (const TInsertData& rule : insertRules_) {
        if (!TInsertRules::Apply(*this, rule))
            return false;
    }
    return true;
}

bool TQXQuery::RerunInsertRule(const QString& field)
{
    for (const TInsertData& rule : insertRules_) {
        const QString kind = rule.Kind.trimmed().toUpper();
        // Constant and copy kinds (A, L, B) are skipped. The first other rule for the field that
        // succeeds ends the search.
        if (rule.FieldName.compare(field, Qt::CaseInsensitive) != 0 || kind == "A" || kind == "L" || kind == "B")
            continue;
        if (TInsertRules::Apply(*this, rule))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------- save

bool TQXQuery::SaveRecord()
{
    if (!IsEditing())
        return false;
    // The outcome of the last save is reset before anything can refuse this one.
    Succeeded = false;
    refusedField_.clear();
    writeErrorCode_ = 0;
    // An unchecked save skips the three rule checks; the storage check and the write still run.
    if (Unchecked) {
        SetReactionActive(false);
    } else if (!TFieldRuleCheck::Run(*this) || !TRangeRuleCheck::Run(*this) || !TCheckRuleCheck::Run(*this)) {
        // A refused check leaves the record in its editing state for the operator to correct.
        return false;
    }
    // Every save ends an unchecked change: the next edit is checked again.
    if (!TStorageCheck::Run(*this) || !WriteRecord()) {
        // A failed write leaves the record editing, but the next save is checked again.
        Unchecked = false;
        return false;
    }
    // Grids are unlocked and footers recalculated only after a successful write.
    AfterWriteOrCancel();
    Unchecked = false;
    return true;
}

bool TQXQuery::WriteRecord()
{
    if (UpDateTable && !tableName_.isEmpty())
        UpdateSql.RewriteFirstLines(tableName_);
    try {
        try {
            // The inner handler catches only the retryable key violation; every other error goes
            // to the outer one.
            return WriteOnce();
        } catch (const EDBEngineError& error) {
            if (!NumberTakenMeanwhile(error))
                throw;
        }
        // Another seat saved the same number between the check and the
        // write, and the server's unique index refused this record. The
        // check runs again and now sees that number: a generated one is
        // replaced by the next free one, a typed one is refused with the
        // rule's own message.
        if (!TCheckRuleCheck::Run(*this) || !TStorageCheck::Run(*this))
            return false;
        // A second key violation, or any other error, now reaches the outer handler; there is no
        // third try.
        return WriteOnce();
    } catch (const EDBEngineError& error) {
        // The first reported error code is kept; without any, GeneralError is kept.
        writeErrorCode_ = error.Errors().isEmpty() ? TDatabaseEngine::GeneralError : error.Errors().first().ErrorCode;
        // Say why when the database cannot be written at all: the operator
        // can do nothing about it on this screen.
        QString problem = TDatabaseEngine::WriteProblem(DatabaseName);
        // A full disk gets its own message when the engine names no other write problem.
        if (problem.isEmpty() && writeErrorCode_ == TDatabaseEngine::DiskFull)
            problem = TDatabaseEngine::DiskFullMessage();
        ShowInfo(problem.isEmpty() ? QString("数据保存过程发生错误") : "数据保存过程发生错误\n" + problem);
        if (OnUpdateError)
            OnUpdateError();
        return false;
    }
}

bool TQXQuery::WriteOnce()
{
    return TRecordWrite(*this).Save();
}

bool TQXQuery::NumberTakenMeanwhile(const EDBEngineError& error) const
{
    // Only a checked insert whose first error is a key violation is retried; an edit or an
    // unchecked change is not.
    return state_ == Insert && !Unchecked && !error.Errors().isEmpty()
           && error.Errors().first().ErrorCode == TDatabaseEngine::KeyViolation;
}

void TQXQuery::AcceptRecord()
{
    // Ends an insert or edit as stored: the insert position and the kept row are dropped, and the
    // state returns to Browse.
    beforeInsert_ = -1;
    editSnapshot_.clear();
    Succeeded = true;
    SetState(Browse);
}

void TQXQuery::AfterWriteOrCancel()
{
    // The shared end of save and cancel: grids are unlocked, the state reaction comes back on, and
    // the footer grid recounts.
    LockGrids(false);
    SetReactionActive(true);
    if (DBNGride)
        DBNGride->RecalculateFooters();
}

// ---------------------------------------------------------------- delete

bool TQXQuery::DeleteRecord()
{
    Succeeded = false;
    // Succeeded stays false on every refusal below.
    if (!IsOpen() || IsEmpty() || IsEditing() || current_ < 0)
        return false;
    if (!Unchecked && (!OwnStatusAllows("delete") || !MasterStatusAllows("delete")))
        return false;
    // The operator is asked before BeforeDelete runs.
    if (!AskYes("请确认是否删除"))
        return false;
    if (BeforeDelete && !BeforeDelete())
        return false;
    // The row's values are kept in the snapshot and in OldValues while the delete runs, and the
    // snapshot is cleared on every way out.
    editSnapshot_ = model_->Row(current_);
    OldValues.clear();
    for (const QVariant& value : editSnapshot_)
        OldValues << TRecordModel::ValueText(value);
    // A set with detail rows needs KeyValue before it can delete.
    if (!DetailTable.isEmpty() && KeyValue.isEmpty()) {
        ShowInfo("没有KeyValue 属性");
        editSnapshot_.clear();
        return false;
    }
    if (!TRecordWrite(*this).Delete()) {
        editSnapshot_.clear();
        return false;
    }
    const int row = current_;
    model_->RemoveRow(row);
    editSnapshot_.clear();
    // current_ is reset first, so SetCurrent always sees a change and signals it. The row after
    // the deleted one becomes current, or the new last row.
    current_ = -1;
    SetCurrent(RecordCount() == 0 ? -1 : qMin(row, RecordCount() - 1));
    // An empty set gets its signal here, because SetCurrent(-1) saw no change.
    if (RecordCount() == 0)
        Q_EMIT CurrentChanged(current_);
    Unchecked = false;
    Succeeded = true;
    return true;
}

// ---------------------------------------------------------------- cancel and status

void TQXQuery::CancelRecord()
{
    // The new row is removed, and the row current before the insert comes back, or the last row if
    // that one is gone. An insert into an empty set leaves -1.
    if (state_ == Insert) {
        const int row = current_;
        const int back = beforeInsert_;
        model_->RemoveRow(row);
        current_ = -1;
        SetCurrent(back >= 0 && back < RecordCount() ? back : RecordCount() - 1);
    } else if (state_ == Edit) {
        // An edit puts back the kept row; the empty field name signals that any field may have
        // changed.
        model_->ReplaceRow(current_, editSnapshot_);
        Q_EMIT FieldChanged(QString());
    }
    beforeInsert_ = -1;
    editSnapshot_.clear();
    // CancelRecord also runs in Browse; then only the closing steps and the Unchecked reset
    // happen.
    if (IsEditing())
        SetState(Browse);
    AfterWriteOrCancel();
    Unchecked = false;
}

bool TQXQuery::SetStatus(const QString& status)
{
    if (!IsOpen() || IsEmpty())
        return false;
    // Unchecked holds for both the edit and the save, so a locked status does not stop the change.
    // The status, the verifier's name and the verifier's date are stamped and saved at once.
    Unchecked = true;
    bool saved = false;
    if (EditRecord()) {
        SetFieldText("STATUS", status);
        SetFieldText("VERIFY_NAME", StampUser);
        SetFieldText("VERIFY_DATE", StampDate);
        saved = SaveRecord();
    }
    Unchecked = false;
    // An edit whose save failed is cancelled, so the record is not left editing.
    if (IsEditing())
        CancelRecord();
    return saved;
}

bool TQXQuery::RereadFields(const QString& table, const QString& keyColumn, const QStringList& fields)
{
    // Only a browsed current record can be read again, and every requested field and the key
    // column must exist in this set.
    if (state_ != Browse || current_ < 0 || fields.isEmpty())
        return false;
    for (const QString& field : fields + QStringList{keyColumn}) {
        if (!HasField(field))
            return false;
    }
    // Reads the named fields of the rows in `table` that hold this record's key value; with
    // several rows, the first is used.
    const TRowSet stored = TRowReader::ReadAll(DatabaseName,
                                               "SELECT " + fields.join(",") + " FROM " + table + " WHERE "
                                                   + keyColumn + " = :KEY",
                                               {{"KEY", FieldValue(keyColumn)}});
    if (stored.Rows.empty())
        return false;
    // Values go straight into the model without a state change, so the record stays in Browse.
    for (int i = 0; i < fields.size(); ++i)
        SetFieldValue(fields[i], stored.Rows.front()[static_cast<std::size_t>(i)]);
    // The totals under the grid count the values read again.
    if (DBNGride)
        DBNGride->RecalculateFooters();
    return true;
}
