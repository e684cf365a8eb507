#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class TQXEdit;
class TQXQuery;

// The 帐款金额 edit of a ledger row. It is bound to no column: an entry keeps
// its amount in the income or the expenditure column by its direction, so
// the edit shows the current row's MONEY_NUMBER whenever the row or the
// state changes, and a save books the typed text into the right column.
class TMoneyAmountField : public QObject
{
    Q_OBJECT

public:
    // A numeric edit of at most 12 characters, made in `parent`.
    TMoneyAmountField(QWidget* parent, TQXQuery& query);

    TQXEdit* Edit() const { return edit_; }
    // True when the amount was typed since the row was last shown.
    bool Typed() const { return typed_; }

    // Before a save: refuses a missing amount with "必须输入帐款金额" and the
    // cursor in the edit, and asks before a typed negative amount is kept.
    // True when the save may go on.
    bool AllowSave(QWidget* screen) const;
    // Just before the row is written: the typed amount into its column.
    void WriteAmount() const;
    // Shows the current row's amount and forgets the typing.
    void Show();

private:
    TQXEdit* edit_;
    QPointer<TQXQuery> query_;
    bool typed_ = false;
};
