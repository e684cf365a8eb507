#pragma once

#include "DatabaseEngine.h"
#include "ValueListForm.h"

class QLabel;
class QStackedLayout;
class TQXDBEdit;
class TQXEdit;

// "数据选择编辑窗口": the editor of a one-column look-up list (work places,
// client companies, …). In browse state the input line searches the list
// (Enter), in edit state it holds the value being added or changed. A value
// must be unique in its table. On OK the chosen value is the current row's
// value column (Value()).
class TSelectEditForm : public TValueListForm
{
    Q_OBJECT

public:
    explicit TSelectEditForm(QWidget* parent = nullptr);
    ~TSelectEditForm() override;

    QLabel* Label1;
    TQXEdit* QXEdit1;      // the search field (browse state)
    TQXDBEdit* QXDBEdit1;  // the data field (edit state)
    QPushButton* button_all;

    // Binds the editor to `table`, whose value column `valueField` is shown
    // and checked under `caption`.
    void SetLookupTable(const QString& valueField, const QString& caption, const QString& table);
    // Lists, when shown, only the rows whose value contains `text`.
    void ListContaining(const QString& text);
    // The current row's value.
    QString Value() const;

    // Lists the rows whose value contains the search field's trimmed text.
    void Search();
    // Lists all rows again ("全部数据").
    void ShowAll();

protected:
    void FormShow() override;
    bool PreviewKey(QKeyEvent& key, QWidget* target) override;
    void AfterSave() override { ShowCurrentValue(); }

private:
    void Reload(const QString& sql, const TParams& params);
    void FollowState();
    void ShowCurrentValue();

    QStackedLayout* inputStack_;
    QString caption_;
    QString table_;
    QString listSql_;
};
