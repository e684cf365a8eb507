#pragma once

#include "CarPage.h"
#include "FieldControls.h"
#include "FieldEdit.h"
#include "FindCondition.h"
#include "RecordRules.h"
#include "UpdateSql.h"

class QColor;
class QPushButton;
class TCarForm;
class TFindFormDialog;
class TQXNDBGrid;
class TSelectDeptForm;
struct TFindPick;

// What a page of the vehicle's own tasks or repairs names: its table and
// rules, its statuses, its list statement, its grid layout and its money
// button.
struct TCarRecordTerms
{
    QString Name;          // the page's object name
    QString Table;
    TUpdateSql UpdateSql;
    TFieldsDataArray FieldRules;
    TCheckDataArray CheckRules;
    TRangeDataArray RangeRules;
    QString OpenStatus;    // 重置 sets it; the status under which a row may be changed
    QString CheckedStatus; // 审核 sets it
    // The list statement up to its conditions, ending with a join condition.
    QString ListHead;
    QString LayoutTable;   // the grid's column layout per user
    QString MoneyCaption;  // 收款资料 / 付款资料
    QString NoRowsMessage; // the money button on an empty list
    QString FindCaption;
    QString NumberSwitch;  // the setting of automatic numbers
    QString NumberColumn;  // typed unless the numbers are automatic
    QString FirstColumn;   // where a new row starts when they are
    QList<TFieldEdit> Edits;
};

// A page of the vehicle screen over the current vehicle's rows of one
// table: the vehicle's particulars on top, the edit panel, the list and the
// money button below. New rows belong to the vehicle and start with its
// department; a find stays in force for every vehicle until the next find
// on the page; 审核 and 重置 switch a row's status. The tasks and repairs
// pages fill in what is their own.
class TCarRecordPage : public TCarPage
{
    Q_OBJECT

public:
    TCarRecordPage(TCarForm& form, const TCarRecordTerms& terms);

    TQXQuery* Rows;
    TQXDataSource* RowSource;
    TQXNDBGrid* Grid;
    QPushButton* MoneyButton;
    TFindFormDialog* FindFormDialog;

    QWidget* FieldControl(const QString& column) const { return fields_.Control(column); }
    bool AutomaticNumbers() const { return automaticNumbers_; }

    TQXQuery* Records() const override { return Rows; }
    TQXDataSource* Source() const override { return RowSource; }
    void Prepare() override;
    void Enter() override;
    void Leave() override;
    void VehicleChanged() override;
    QString FindText() const override { return find_.Text; }

    void AddClick() override;
    void EditClick() override;
    void SaveClick() override;
    void DeleteClick() override;
    void FindClick() override;
    void CheckClick() override;
    void MoneyClick();

protected:
    // The rules of a new row besides the vehicle's own values.
    virtual TInsertDataArray RowInsertRules() const = 0;
    // The ORDER BY text of the list.
    virtual QString Ordering() = 0;
    // After a find was confirmed, before the list is read again.
    virtual void FoundRows() {}
    // The marked colours of a list row; false keeps the normal ones.
    virtual bool RowMark(int row, QColor& background, QColor& selectedText) const;
    // The money-item editor of the current row, run modally.
    virtual void RunMoneyItems(const QString& plate) = 0;
    // The picker of a special find input; false when the field has none.
    virtual bool FindPopup(const TFieldsData& rule, TFindPick& pick) = 0;

    // The department picker, made on first use: its choice goes into the
    // row and the cursor to `next`.
    void PickDepartment(const QString& next);
    TSelectDeptForm* DeptPicker();

    TCarForm& form_;
    TFieldControls fields_;

private:
    QWidget* BuildPanel(const QList<TFieldEdit>& edits);
    QString VehicleId() const;
    void Load(bool force);
    bool HasRows() const;
    void StateChanged();
    void ShowCheckCaption();

    TCarRecordTerms terms_; // the grid keeps a pointer to its field rules
    TFindCondition find_;
    bool automaticNumbers_ = false;
    bool active_ = false;
    QString loadedVehicle_;
    TSelectDeptForm* deptPicker_ = nullptr;
};
