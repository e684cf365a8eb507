#pragma once

#include "DatabaseEngine.h"
#include "RecordModel.h"
#include "RecordRules.h"
#include "Session.h"
#include "UpdateSql.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class TDataSetForm;
class TLinkedGrid;

// The data set behind every screen: a query on one table of the database with
// a working copy of the selected rows, in which one record at a time is added
// or edited and then written straight to the table, checked by the screen's
// field, check and insert rules and stamped by its edit rules.
//
// Operations return false when they were refused: the refusal's message has
// been shown, the data set keeps its state, and the caller stops.
class TQXQuery : public QObject
{
    Q_OBJECT

public:
    enum TState { Closed, Browse, Insert, Edit };
    Q_ENUM(TState)

    explicit TQXQuery(QObject* parent = nullptr);
    ~TQXQuery() override;

    // What is read, and from where.
    QString DatabaseName = MainDatabaseName;
    QString SqlText() const { return sql_; }
    void SetSqlText(const QString& sql) { sql_ = sql; }
    TParams Params; // values of the statement's placeholders
    // Reads the first rows when opened and the rest as the grid scrolls or
    // the record pointer moves on (for tables too large to read at once).
    bool FetchOnDemand = false;
    QString TableName() const { return tableName_; }
    // Setting another table also selects all of it.
    void SetTableName(const QString& table);
    TUpdateSql UpdateSql;

    // Settings of the screen.
    QString ActiveControl;
    TSqlType SqlType = TSqlType::urStandard;
    QColor ColorOnFocus;
    bool ActiveStatus = false;
    void AddStatusEditValue(const QString& status) { statusEditValues_ << status; }
    void AddStatusEditEndValue(const QString& status) { statusEditEndValues_ << status; }
    QPointer<TQXQuery> QyMaster;
    QPointer<TQXQuery> QyDetail;
    QString KeyValue;
    QString DetailTable;
    // The detail table's column that holds the key; KeyValue's name when empty.
    QString DetailKeyColumn;
    QString DetailDError;
    TLinkedGrid* DBGride = nullptr;
    TLinkedGrid* DBNGride = nullptr;
    // The window whose controls show the data set (set by its data source).
    TDataSetForm* Form = nullptr;
    QString StatusMsg;
    bool UpDateTable = false;
    bool NotEdit = false;
    int Tag = 0;

    // Login values handed in by the form, and the results of the last operation.
    QString StampUser;
    QString StampDate;
    QString PeriodYM;
    QString PeriodYMD;
    bool Unchecked = false;
    bool Succeeded = false;
    // Set by work that adds many records inside one transaction of its own
    // (an import): a new record is written by the insert statement alone,
    // bound to the statement's own values, without reading its key before
    // and after; the check rules have refused a key already taken.
    bool BulkInsert = false;
    QStringList OldValues;

    // The screen's own handlers. BeforeInsert and BeforeEdit may refuse by
    // returning false.
    std::function<bool()> BeforeInsert;
    std::function<bool()> BeforeEdit;
    std::function<void()> BeforePost;
    // Runs after the delete was confirmed, before the row goes; false keeps it.
    std::function<bool()> BeforeDelete;
    // Run inside the transaction that writes the record: BeforeWrite just
    // before the row's statement (it may set fields from stored rows),
    // AfterWrite just after it (it writes what must go with the row). False
    // from either undoes the save and keeps the record in its edit; the
    // handler has said why.
    std::function<bool()> BeforeWrite;
    std::function<bool()> AfterWrite;
    // Runs inside the transaction of a delete, after the row went; false
    // undoes the delete (the handler has said why).
    std::function<bool()> AfterDeleteWrite;
    std::function<void()> AfterOpen;
    std::function<void()> AfterScroll;
    std::function<void()> OnUpdateError;

    // Rules.
    void SetFieldRules(const TFieldsDataArray& rules) { fieldRules_ = rules; }
    void SetCheckRules(const TCheckDataArray& rules) { checkRules_ = rules; }
    void SetRangeRules(const TRangeDataArray& rules) { rangeRules_ = rules; }
    void SetInsertRules(const TInsertDataArray& rules) { insertRules_ = rules; }
    void SetEditRules(const TEditDataArray& rules) { editRules_ = rules; }
    const TFieldsDataArray& FieldRules() const { return fieldRules_; }
    TCheckDataArray& CheckRules() { return checkRules_; }
    const TRangeDataArray& RangeRules() const { return rangeRules_; }
    const TInsertDataArray& InsertRules() const { return insertRules_; }
    // The caption of a field: its rule's, or its name.
    QString CaptionOf(const QString& field) const { return CaptionIn(fieldRules_, field); }
    // A field's caption in a set of field rules; the field's name when it has none.
    static QString CaptionIn(const TFieldsDataArray& rules, const QString& field);

    // State and records.
    TState State() const { return state_; }
    bool IsOpen() const { return state_ != Closed; }
    bool IsEditing() const { return state_ == Insert || state_ == Edit; }
    bool IsEmpty() const { return model_->RowCount() == 0; }
    int RecordCount() const { return model_->RowCount(); }
    int RecNo() const { return current_; }
    bool Bof() const { return bof_; }
    bool Eof() const { return eof_; }
    bool First();
    bool Last();
    bool Prior();
    bool Next();
    bool MoveTo(int row);
    TRecordModel* Model() const { return model_; }
    // Reads the rows not yet read, for work that goes through all of them
    // (print, export).
    void FetchAll() { model_->FetchAll(); }

    // Fields of the current record.
    bool HasField(const QString& name) const { return model_->FieldIndex(name) >= 0; }
    QStringList FieldNames() const;
    TFieldType FieldType(const QString& name) const;
    QVariant FieldValue(const QString& name) const;
    QString FieldText(const QString& name) const;
    // The text a field had when the current edit (or delete) started; empty
    // while no record is being edited.
    QString OldFieldText(const QString& name) const;
    void SetFieldValue(const QString& name, const QVariant& value);
    // Stores typed text by the field's type: numbers as numbers, the empty
    // text of a number field as null; text that is no number stays text
    // until the field rules refuse it.
    void SetFieldText(const QString& name, const QString& text);

    // Operations.
    bool OpenData();
    // Opens the data set with the rows of its statement read by another
    // thread's connection, in place of reading them here.
    bool OpenDataWith(const TRowSet& rows);
    void CloseData();
    bool AppendRecord();
    bool EditRecord();
    bool SaveRecord();
    bool DeleteRecord();
    void CancelRecord();
    bool SetStatus(const QString& status);
    // Reads `fields` of the current record again from its stored row in
    // `table` (found by `keyColumn` = the record's value), for a row another
    // statement has changed; nothing is written. Only while browsing; false
    // when the row is gone or a field is not in the data set.
    bool RereadFields(const QString& table, const QString& keyColumn, const QStringList& fields);
    bool ApplyInsertRules();
    bool RerunInsertRule(const QString& field);
    bool FocusFieldControl(const QString& field);
    // Focuses the control a failed rule names, or else the control of `field`.
    void FocusRuleControl(QObject* control, const QString& field);
    // The field whose rule refused the last save (its focus target), for
    // callers without a window that report the refusal; empty when none did.
    QString RefusedField() const { return refusedField_; }
    // The program's error code of the database failure that stopped the
    // last save (TDatabaseEngine's codes); 0 when none did.
    int WriteErrorCode() const { return writeErrorCode_; }
    // The text a rule's control shows; empty without a window.
    QString ShownText(QObject* control) const;
    // True when a status value stops editing and deleting.
    bool StatusLocked(const QString& status) const;

Q_SIGNALS:
    void StateChanged(TQXQuery::TState state);
    void CurrentChanged(int row);
    void FieldChanged(const QString& field);

private:
    void SetState(TState state);
    void SetCurrent(int row, bool notify = true);
    void ScrollHappened();
    void SetReactionActive(bool active);
    void LockGrids(bool locked);
    void AfterWriteOrCancel();
    void FocusActiveControl();
    void PaintActiveControl();

    bool CheckBeforeInsert();
    bool CheckBeforeEdit();
    bool OwnStatusAllows(const QString& action);
    bool MasterStatusAllows(const QString& action);
    QString TrimmedStatus() const;

    bool WriteRecord();
    bool WriteOnce();
    // A new record refused for a number already stored (the unique key).
    bool NumberTakenMeanwhile(const EDBEngineError& error) const;
    void AcceptRecord();

    TRecordModel* model_;
    TState state_ = Closed;
    int current_ = -1;
    int beforeInsert_ = -1; // current record before an append, restored by cancel
    TDataRow editSnapshot_; // the record as it was when editing or deleting started
    bool bof_ = false;
    bool eof_ = false;
    bool opening_ = false;
    const TRowSet* readElsewhere_ = nullptr; // the rows OpenDataWith hands to OpenData
    QString sql_;
    QString tableName_;
    QStringList statusEditValues_;
    QStringList statusEditEndValues_;
    TFieldsDataArray fieldRules_;
    TCheckDataArray checkRules_;
    TRangeDataArray rangeRules_;
    TInsertDataArray insertRules_;
    TEditDataArray editRules_;
    QString confirmedCheck_; // the AskOnly statement the operator confirmed
    QString refusedField_;
    int writeErrorCode_ = 0;

    friend class TCheckRuleCheck;
    friend class TRecordWrite;
};
