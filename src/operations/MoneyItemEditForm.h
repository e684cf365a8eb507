#pragma once

#include "MoneyItemEditTerms.h"
#include "FieldControls.h"
#include "QXAppPopForm.h"

#include <QPointer>

class QLabel;
class TMoneyAmountField;
class TPrevForm;
class TSelectDeptForm;
class TSelectEmployeeForm;
class TSelectMoneyTypeForm;

// The modal editor of the money items of one owner (a work task's receipts
// or a repair's payments): the items listed, added, edited, deleted,
// approved and printed, and the owner's paid and owed amounts kept equal to
// the balance of its items. The owner is the opening screen's data set on
// the owner row; the editor writes the balance into the stored row in the
// transaction that writes or deletes the item (a balance that cannot be
// written undoes the item's change, and says so), then reads it back into
// that data set. An item that would leave more paid than the charge or cost
// is saved only after the operator confirmed the amounts. The two editors
// differ only in their terms.
class TMoneyItemEditForm : public TQXAppPopForm
{
    Q_OBJECT

public:
    TMoneyItemEditForm(const TMoneyItemEditTerms& terms, TQXQuery& owner, const QString& plate,
                       QWidget* parent = nullptr);

    // The summary panel's values: number, plate, charge, paid, owed.
    QLabel* NumberValue;
    QLabel* PlateValue;
    QLabel* MoneyValue;
    QLabel* PaidValue;
    QLabel* OweValue;

    const TMoneyItemEditTerms& Terms() const { return terms_; }
    QString OwnerId() const;
    QWidget* FieldControl(const QString& column) const { return fields_.Control(column); }
    TMoneyAmountField* AmountField() const { return amount_; }
    // The print of the list with its paper choice; null for an empty list.
    TPrevForm* Preview();
    QStringList PrintHeaderLines() const;

    // Helpers of the header lines: `separator` + `label` + `value` appended
    // when the value is present, and an amount that reads "0.00" when empty.
    static void AddPart(QString& line, const QString& separator, const QString& label, const QString& value);
    static QString AmountText(const QString& value);

    void AddClick() override;
    void DeleteClick() override;
    void SaveClick() override;
    void PrintClick() override;
    // 审核[F3] / 重置[F3] of the current item.
    void OkClick() override;

protected:
    void FormShow() override;
    // The rights of the screen that opened the editor: the work-task or
    // repair screen, or the vehicle screen for its work and repair pages.
    void ReadRights() override;
    bool PreviewKey(QKeyEvent& key, QWidget* target) override;

private:
    QWidget* BuildFields();
    QWidget* BuildSummary();
    void ConnectPickers();
    void ColourRows();
    void FollowState();
    void ShowSummary();
    void OpenList();
    void TakeOwnerValues();
    // Writes the owner's balance of the stored items; false after saying
    // that the item's change (`action`: "保存" or "删除") is undone.
    bool StoreOwnerBalance(const QString& action);
    void ShowOwnerBalance();
    // True when the item about to be saved leaves nothing owed beyond what
    // it did, or the operator agreed to the amounts.
    bool OverpaymentAccepted();
    void ConfirmDate(bool& handled);
    void PickMoneyType();
    void PickDepartment();
    void PickEmployee();

    TMoneyItemEditTerms terms_;
    QPointer<TQXQuery> owner_;
    QString plate_;
    TFieldControls fields_;
    TMoneyAmountField* amount_ = nullptr;
    TSelectMoneyTypeForm* moneyTypePicker_ = nullptr;
    TSelectDeptForm* deptPicker_ = nullptr;
    TSelectEmployeeForm* employeePicker_ = nullptr;
    // The direction the item had when its edit started.
    QString storedType_;
    // True while an item is saved whose amount or direction changes the
    // owner's balance.
    bool writesBalance_ = false;
};
