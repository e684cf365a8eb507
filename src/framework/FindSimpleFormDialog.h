#pragma once

#include "FindCondition.h"
#include "FindConnectTypeName.h"
#include "FindPick.h"
#include "RecordRules.h"
#include "Session.h"

#include <QColor>
#include <QObject>
#include <functional>
#include <memory>

class QComboBox;
class TQXFindSimpleForm;

// The find dialog for one condition (the user screen):
//
//   FindSimpleFormDialog->SetFields(rules);
//   if (FindSimpleFormDialog->Execute()) {
//       if (FindSimpleFormDialog->AllData()) ... the all-data statement
//       else ... "... WHERE " + Condition().Sql, values Condition().Params
//   }
class TFindSimpleFormDialog : public QObject
{
    Q_OBJECT

public:
    explicit TFindSimpleFormDialog(QObject* parent = nullptr);
    ~TFindSimpleFormDialog() override;

    QString Caption;           // the window title is Caption + "查找窗口"
    QColor Color = DefaultEditColor;
    QColor ColorOnFocus = DefaultFocusColor;
    QString Language = "GB";   // "GB" 9 points, "BIG5" 11 points
    QString ImeName;
    int FieldIndex = -1;       // chosen when the window opens with no field shown yet
    int ConnectionIndex = -1;
    QString AllDataSql;        // "全部数据" is offered when it is set
    std::function<bool(const TFieldsData& rule, TFindPick& pick)> PopupWindow;
    std::function<void(const QString& fieldName, QComboBox& list)> SelectSQL;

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
