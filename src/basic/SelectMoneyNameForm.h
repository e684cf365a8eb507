#pragma once

#include "ValueListForm.h"

class QLabel;
class TQXDBEdit;

// "帐款名称编辑选择窗口": the money names of one money category, kept and
// chosen here. The caller sets the category and runs the dialog; on OK the
// current row is the chosen name (MoneyName()).
class TSelectMoneyNameForm : public TValueListForm
{
    Q_OBJECT

public:
    explicit TSelectMoneyNameForm(QWidget* parent = nullptr);
    ~TSelectMoneyNameForm() override;

    QLabel* Label1;
    TQXDBEdit* MoneyNameEdit;

    void SetMoneyType(const QString& moneyTypeId) { moneyTypeId_ = moneyTypeId; }
    QString MoneyName() const;

    void AddClick() override;
    void EditClick() override;

protected:
    void FormShow() override;
    bool PreviewKey(QKeyEvent& key, QWidget* target) override;

private:
    void SetRules();

    QString moneyTypeId_;
};
