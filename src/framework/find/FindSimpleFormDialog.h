#pragma once

#include "FindCondition.h"
#include "FindConnectTypeName.h"
#include "FindDialog.h"
#include "RecordRules.h"

#include <memory>

class TQXFindSimpleForm;

// The find dialog for one condition (the user screen). FieldIndex and
// ConnectionIndex are chosen only while the window shows no field yet.
//
//   FindSimpleFormDialog->SetFields(rules);
//   if (FindSimpleFormDialog->Execute()) {
//       if (FindSimpleFormDialog->AllData()) ... the all-data statement
//       else ... "... WHERE " + Condition().Sql, values Condition().Params
//   }
class TFindSimpleFormDialog : public TFindDialog
{
    Q_OBJECT

public:
    explicit TFindSimpleFormDialog(QObject* parent = nullptr);
    ~TFindSimpleFormDialog() override;

    QString Language = "GB";   // "GB" 9 points, "BIG5" 11 points

    // Keeps the rules; the boxes keep their content.
    void SetFields(const TFieldsDataArray& rules);
    void SetRelations(const TFindConnectNamearray& relations);

    // Shows the window; true when it was closed with 确认[F3] or 全部数据.
    bool Execute();

    // The confirmed condition, between parentheses, with its values and
    // wording; empty after 全部数据.
    TFindCondition Condition() const;
    bool AllData() const;

    TQXFindSimpleForm* Form() const { return form_.get(); }

private:
    std::unique_ptr<TQXFindSimpleForm> form_;
};
