#pragma once

#include "FindConditionBuilder.h"
#include "FindKindRule.h"
#include "QXDialog.h"

#include <QColor>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class TQXComboBox;
class TQXComboEdit;
class TQXEdit;

// "查找窗口": the operator picks a field, a relation and a value, adds the
// line with 增加 (joined by "并且" or "或者" to the lines before), removes a
// selected line with 清除 and confirms with 确认[F3]; 全部数据 asks for all
// rows, 关闭[F12] cancels. The lines stay between showings.
class TQXFindForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TQXFindForm(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    TQXComboBox* ComboBox1; // fields
    TQXComboBox* ComboBox2; // relations
    TQXEdit* TextEdit;
    TQXComboEdit* DateEdit;
    TQXComboBox* ComboBox3;
    TQXEdit* YearEdit;
    TQXEdit* MonthEdit;
    QGroupBox* LogicGroup;
    QRadioButton* AndButton;
    QRadioButton* OrButton;
    QPushButton* DownButton;
    QPushButton* ClearButton;
    QPushButton* SureButton;
    QPushButton* AllDataButton;
    QPushButton* CloseButton;
    QListWidget* ListBox1;

    // Asked by the value box's button of a picker-based field; true when the
    // operator chose something, which the handler put into `pick`
    // (pick.Value starts as the box's text).
    std::function<bool(const TFieldsData& rule, TFindPick& pick)> PopupWindow;
    // Asked after a field of kind "S" was chosen, to fill the emptied list.
    std::function<void(const QString& fieldName, QComboBox& list)> SelectSQL;
    // The date picker's calendar colour.
    QColor CalendarColor;

    // Keeps the rules; the field box is filled again at the next showing.
    void SetRules(const TFieldsDataArray& rules);
    void SetRelations(const TFindConnectNamearray& relations);
    // Empties the boxes and the lines; the field box is filled again at the
    // next showing.
    void ClearAll();
    // Fills the field and relation boxes when they were marked for it.
    void RefillIfMarked();
    void SelectField(int index);
    void SelectRelation(int index);
    void SetBoxColors(const QColor& color, const QColor& colorOnFocus);

    const TFindConditionBuilder& Builder() const { return builder_; }
    bool AllData() const { return allData_; }

protected:
    // The simple window has no list, no "查找逻辑" and no 增加 or 清除.
    TQXFindForm(bool withLines, QWidget* parent);

    // 确认[F3].
    virtual void Confirm();
    // What the boxes hold now.
    TFindConditionBuilder::TEntry CurrentEntry() const;
    void ShowRefusal(const TFindConditionBuilder::TRefusal& refusal);
    void SetAllData(bool allData) { allData_ = allData; }

    bool PreviewKey(QKeyEvent& key, QWidget* target) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout(bool withLines);
    void FitSize();
    const TFieldsData* CurrentRule() const;
    const TFindKindRule* CurrentKind() const;
    void FieldChanged();
    void ShowValueBox(TFindKindRule::TBox box);
    void OfferRelations(const TFindKindRule* kind, const QString& dataType);
    QWidget* ValueBox() const;
    bool HasButtonAction() const;
    void ValueButtonClick();
    void AddClick();
    void ClearClick();
    void AllDataClick();
    void ShowLines();
    bool Inside(const QWidget* box, const QWidget* target) const;

    TFieldsDataArray rules_;
    QList<int> offered_;                    // the rule of each field-box item
    TFindConnectNamearray relations_;
    TFindConnectNamearray shownRelations_;  // the relation of each relation-box item
    TFindConditionBuilder builder_;
    std::optional<TFindPick> pick_;
    bool withLines_;
    bool allData_ = false;
    bool refill_ = true;
};
