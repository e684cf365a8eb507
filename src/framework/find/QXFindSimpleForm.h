#pragma once

#include "FindCondition.h"
#include "QXFindForm.h"

// The find window for one condition: field, relation and value, then
// 确认[F3], 全部数据 or 关闭[F12].
class TQXFindSimpleForm : public TQXFindForm
{
    Q_OBJECT

public:
    explicit TQXFindSimpleForm(QWidget* parent = nullptr);

    // The condition confirmed last.
    const TFindCondition& Condition() const { return condition_; }

protected:
    void Confirm() override;

private:
    TFindCondition condition_;
};
