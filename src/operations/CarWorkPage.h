#pragma once

#include "CarRecordPage.h"

class TSelectWorkTypeForm;

// The page "该车辆工作任务[E]" of the vehicle screen: the work tasks of the
// current vehicle, added, changed, completed (审核) and reset (重置) there
// with the rules of the work-task screen, in the sort order chosen at the
// first load and after each find.
class TCarWorkPage : public TCarRecordPage
{
    Q_OBJECT

public:
    explicit TCarWorkPage(TCarForm& form);

protected:
    TInsertDataArray RowInsertRules() const override;
    QString Ordering() override;
    void FoundRows() override;
    bool RowMark(int row, QColor& background, QColor& selectedText) const override;
    void RunMoneyItems(const QString& plate) override;
    bool FindPopup(const TFieldsData& rule, TFindPick& pick) override;

private:
    void ConnectPickers();
    bool ChooseOrdering();
    void PickWorkType();
    TSelectWorkTypeForm* WorkTypePicker();

    QString ordering_;
    bool orderingChosen_ = false;
    TSelectWorkTypeForm* workTypePicker_ = nullptr;
};
