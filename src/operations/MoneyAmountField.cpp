/*
 * Keeps an edit that is bound to no column in step with a ledger query. The edit is rebuilt by
 * Show on every state change, and on every row move made outside editing. Typing during an edit
 * sets typed_ until the next Show. Callers run AllowSave before saving and call WriteAmount from
 * BeforePost, so the text reaches its column only when the row is posted.
 */
#include "MoneyAmountField.h"

#include "MessageBoxes.h"
#include "MoneyRecords.h"
#include "MoneyRoutines.h"
#include "QXEdit.h"
#include "QXQuery.h"

TMoneyAmountField::TMoneyAmountField(QWidget* parent, TQXQuery& query)
    : QObject(parent), edit_(new TQXEdit(parent)), query_(&query)
{
    edit_->setObjectName("edit_MONEY_AMOUNT");
    edit_->SetEditType(TEditType::etFloat);
    edit_->setMaxLength(12);
    edit_->SetReadOnly(true);
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        if (query_ && query_->IsEditing())
            typed_ = true;
    });
    connect(query_, &TQXQuery::StateChanged, this, [this] { Show(); });
    // While editing, a row change does not call Show, so text that has been typed is not
    // overwritten.
    connect(query_, &TQXQuery::CurrentChanged, this, [this] {
        if (!query_->IsEditing())
            Show();
    });
}

bool TMoneyAmountField::AllowSave(QWidget* screen) const
{
    if (!query_ || !query_->IsEditing())
        return true;
    if (TMoneyRecords::AmountMissing(edit_->text())) {
        ShowInfo(TMoneyRecords::MissingAmountMessage, screen);
        edit_->setFocus();
        return false;
    }
    // A negative amount (a correction) is kept as typed, once confirmed.
    const double amount = MoneyToNumber(edit_->text());
    // The typed_ check means a negative amount that was loaded from the row is not asked about
    // again.
    if (typed_ && amount < 0 && !AskYes(TMoneyRecords::NegativeAmountQuestion(amount))) {
        edit_->setFocus();
        return false;
    }
    return true;
}

void TMoneyAmountField::WriteAmount() const
{
    if (query_)
        TMoneyRecords::WriteAmount(*query_, edit_->text().trimmed());
}

void TMoneyAmountField::Show()
{
    typed_ = false;
    const bool editing = query_ && query_->IsEditing();
    edit_->SetReadOnly(!editing);
    // A row being inserted starts with an empty amount, not the amount of the row it was appended
    // after.
    if (query_ && query_->State() == TQXQuery::Insert) {
        edit_->clear();
        return;
    }
    const bool hasRow = query_ && query_->IsOpen() && !query_->IsEmpty() && query_->HasField("MONEY_NUMBER");
    edit_->setText(hasRow ? query_->FieldText("MONEY_NUMBER") : QString());
}
