#pragma once

#include "FindCondition.h"
#include "FindConnectTypeName.h"
#include "FindDialog.h"
#include "RecordRules.h"

#include <QStringList>
#include <memory>
#include <optional>

class TQXFindForm;

// The find dialog of the document screens: several conditions on the fields
// of the screen's field rules, joined by "并且" or "或者". The lines stay
// from one Execute to the next until SetFields or Clear, so the operator can
// refine the last search. The window itself is made when it is first
// needed (a screen keeps several of these and most are never opened).
//
//   FindFormDialog->SetFields(rules);
//   if (FindFormDialog->Execute()) {
//       const TFindCondition find = FindFormDialog->Condition(); // empty for 全部数据
//       ... base + (find.IsEmpty() ? "" : " AND " + find.Sql), values find.Params
//       banner: "查找条件：" + find.Text
//   }
class TFindFormDialog : public TFindDialog
{
    Q_OBJECT

public:
    explicit TFindFormDialog(QObject* parent = nullptr);
    ~TFindFormDialog() override;

    // Keeps the rules and empties the lines.
    void SetFields(const TFieldsDataArray& rules);
    // Empties the boxes and the lines.
    void Clear();
    void SetRelations(const TFindConnectNamearray& relations);

    // Shows the window; true when it was closed with 确认[F3] or 全部数据.
    bool Execute();

    // The condition pieces in order: the first without connector, each later
    // one beginning with " and " or " or "; their values are in Condition().
    QStringList Conditions() const;
    // All wording lines joined.
    QString Wording() const;
    // True when the window was closed with 全部数据.
    bool AllData() const;
    // All pieces between parentheses with their values and wording; empty
    // after 全部数据.
    TFindCondition Condition() const;

    TQXFindForm* Form() const { return &Built(); }

private:
    // The window, made on first use with the rules and relations given so far.
    TQXFindForm& Built() const;

    TFieldsDataArray rules_;
    std::optional<TFindConnectNamearray> relations_;
    mutable std::unique_ptr<TQXFindForm> form_;
};
