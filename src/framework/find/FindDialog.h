#pragma once

#include "FindPick.h"
#include "RecordRules.h"
#include "Session.h"

#include <QColor>
#include <QObject>
#include <functional>

class QComboBox;
class TQXFindForm;

// What the screen sets on either find dialog, and the steps both take to
// show their find window with those settings.
class TFindDialog : public QObject
{
    Q_OBJECT

public:
    explicit TFindDialog(QObject* parent = nullptr);

    QString Caption;           // the window title is Caption + "查找窗口"
    QColor Color = DefaultEditColor;
    QColor ColorOnFocus = DefaultFocusColor;
    QString ImeName;
    int FieldIndex = -1;       // the field chosen when the window opens, or -1
    int ConnectionIndex = -1;  // the relation chosen when the window opens, or -1
    // "全部数据" is offered when the screen set its all-data statement.
    QString AllDataSql;
    // Asked by the value box's button of a picker-based field (kinds "DT",
    // "DS", "BS", "ES", ...); true when the operator chose something.
    std::function<bool(const TFieldsData& rule, TFindPick& pick)> PopupWindow;
    // Asked after a field of kind "S" was chosen: fill `list` for `fieldName`.
    std::function<void(const QString& fieldName, QComboBox& list)> SelectSQL;

protected:
    // Gives the window the screen's pickers, list filler and box colours.
    void HandOver(TQXFindForm& form) const;
    // Chooses FieldIndex and ConnectionIndex in the window, where set.
    void ChooseStart(TQXFindForm& form) const;
    // Titles the window, offers 全部数据 when set and shows the window; true
    // when it was closed with 确认[F3] or 全部数据.
    bool Run(TQXFindForm& form) const;
};
