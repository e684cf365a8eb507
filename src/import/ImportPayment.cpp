/*
 * Extends an import kind so that each imported task or repair row can carry a paid and an owed
 * amount. AddTo adds the two amount columns, chains a check onto the kind's BeforeSave, and chains
 * onto Configure a record AfterWrite that adds one money item and rewrites the owner's balance.
 * Both closures share one TPending object: BeforeSave fills it for a row and that row's AfterWrite
 * reads it, so the check must run before the write of the same row. The items data set is opened
 * by the first paid row and kept for the rows after it.
 */
#include "ImportPayment.h"

#include "ImportLookups.h"
#include "MessageBoxes.h"
#include "MoneyItemOwner.h"
#include "MoneyRecords.h"
#include "MoneyRoutines.h"
#include "QXQuery.h"
#include "Session.h"
#include "TreePath.h"

#include <cmath>
#include <memory>

namespace {

// The captions the screen gives its fields.
constexpr auto CaptionOf = &TQXQuery::CaptionIn;

const QString MoneyTypeWord = "帐款类别";

// Amounts are stored and compared in this two-place text form, so values that differ only beyond
// what RoundToText(2, …) keeps count as equal.
QString Rounded(double value)
{
    return RoundToText(2, QString(), value);
}

// Typed text of a number field that is no number stays text: the field
// rules refuse it with their own message.
bool IsNumberOrEmpty(const TQXQuery& record, const QString& field)
{
    // Trimmed, so a cell holding only spaces counts as empty.
    const QString text = record.FieldText(field).trimmed();
    return text.isEmpty() || IsNumberText(text);
}

// What one row's check hands to the write after it.
struct TPending
{
    // Set only at the end of a fully passed check; the write adds an item only when it is
    // non-empty.
    QString Amount; // empty: nothing paid
    TTreePath::TFound Category;
    // Opened on the first paid row and reused for later rows of the same kind.
    std::unique_ptr<TQXQuery> Items; // the editor's data set, made on first use
};

// The money-item editor's data set, without rows: its rules, numbering and
// table; null when it cannot be opened.
std::unique_ptr<TQXQuery> OpenItems(const TMoneyItemOwner& owner, const TQXQuery& record)
{
    auto items = std::make_unique<TQXQuery>();
    items->DatabaseName = record.DatabaseName;
    items->SetTableName(TMoneyRecords::Table);
    // The appended "AND 1 = 0" makes the select return no rows, so only the structure and rules
    // are loaded and rows are only appended.
    items->SetSqlText(TMoneyRecords::ItemsStatement(owner.ItemsCondition() + " AND 1 = 0"));
    items->Params = {{"OWNER_ID", QString()}};
    items->UpdateSql = TMoneyRecords::UpdateSql();
    items->SetFieldRules(TMoneyRecords::ItemFieldRules());
    items->SetCheckRules(TMoneyRecords::CheckRules(false));
    items->SetInsertRules(TMoneyRecords::InsertRules(owner.ItemPrefix));
    // Copied from the owner's record, so the item carries the same stamp user and stamp date.
    items->StampUser = record.StampUser;
    items->StampDate = record.StampDate;
    items->BulkInsert = true;
    // A failed open gives null, and the AfterWrite then fails the row.
    return items->OpenData() ? std::move(items) : nullptr;
}

// Adds the item of the record just written, as 新增 in the editor does:
// the owner's vehicle and department, then what the row gives.
bool AddItem(TQXQuery& items, const TMoneyItemOwner& owner, const TQXQuery& record, const QString& dateField,
             const TPending& pending)
{
    if (!items.AppendRecord())
        return false;
    const QString ownerId = record.FieldText(owner.KeyColumn);
    // Made in the second its owner was, the item would carry the owner's
    // own id, which marks a repair's cost entry and is never counted as
    // paid: it takes the next one.
    if (items.FieldText("MONEY_RECORD_ID") == ownerId && !items.RerunInsertRule("MONEY_RECORD_ID"))
        return false;
    items.SetFieldText("CAR_RECORD_ID", record.FieldText("CAR_RECORD_ID"));
    items.SetFieldText("COMPANY_ID", record.FieldText("COMPANY_ID"));
    items.SetFieldText("COMPANY_NAME", record.FieldText("COMPANY_NAME"));
    // Links the item to the record just written, by that record's key.
    items.SetFieldText("CAR_WORK_ID", ownerId);
    items.SetFieldText("MONEY_DATE", record.FieldText(dateField));
    // The owner's PaysOut flag decides whether the item is booked as expense or income.
    items.SetFieldText("MONEY_TYPE", owner.PaysOut ? TMoneyRecords::Expense : TMoneyRecords::Income);
    items.SetFieldText("MONEY_TYPE_ID", pending.Category.Id);
    items.SetFieldText("MONEY_TYPE_NAME", pending.Category.Name);
    items.SetFieldText("MONEY_NAME", pending.Category.Name);
    // The handler is copied only when the owner's record has that field.
    if (record.HasField("EMPLOYEE_NAME"))
        items.SetFieldText("EMPLOYEE_NAME", record.FieldText("EMPLOYEE_NAME"));
    TMoneyRecords::WriteAmount(items, pending.Amount);
    if (items.SaveRecord())
        return true;
    // Cancelled on a failed save, so the data set is not left mid-insert when the next row
    // appends.
    items.CancelRecord();
    return false;
}

} // namespace

TImportPayment::TImportPayment(const TMoneyItemOwner& owner, QString category, QString dateField)
    : owner_(owner), category_(std::move(category)), dateField_(std::move(dateField))
{
}

void TImportPayment::AddTo(TImportKind& kind) const
{
    const TMoneyItemOwner& owner = owner_;
    // Captions come from the kind's own field rules, so messages name the columns as the screen
    // does.
    const QString paidCaption = CaptionOf(kind.FieldRules, owner.PaidColumn);
    const QString oweCaption = CaptionOf(kind.FieldRules, owner.OweColumn);
    const QString moneyCaption = CaptionOf(kind.FieldRules, owner.MoneyColumn);
    kind.Columns << TImportColumn{.Caption = paidCaption, .Field = owner.PaidColumn, .Amount = true}
                 << TImportColumn{.Caption = oweCaption, .Field = owner.OweColumn, .Amount = true};
    // Shared, because both closures below hold a copy and must see the same row state.
    const auto pending = std::make_shared<TPending>();

    // Any BeforeSave already on the kind runs first; if it refuses, this check does not run.
    const auto screens = kind.BeforeSave;
    const QString category = category_;
    kind.BeforeSave = [=, &owner](TQXQuery& record, TImportRefusal& refusal) {
        // Cleared first, so a row that is refused or skipped below writes no item, even if the
        // previous row did.
        pending->Amount.clear();
        if (screens && !screens(record, refusal))
            return false;
        // Non-number text passes this check with no item pending; the field rules refuse it later.
        if (!IsNumberOrEmpty(record, owner.PaidColumn) || !IsNumberOrEmpty(record, owner.OweColumn))
            return true;
        const double money = MoneyToNumber(record.FieldText(owner.MoneyColumn));
        const bool paidGiven = !record.FieldText(owner.PaidColumn).trimmed().isEmpty();
        const bool oweGiven = !record.FieldText(owner.OweColumn).trimmed().isEmpty();
        const double owe = MoneyToNumber(record.FieldText(owner.OweColumn));
        // If paid is given, it is used rounded; if only owed is given, paid is charge minus owed
        // (charge 500, owed 120 gives 380); if neither is given, paid is 0.
        const double paid = MoneyToNumber(Rounded(paidGiven ? MoneyToNumber(record.FieldText(owner.PaidColumn))
                                                  : oweGiven ? money - owe
                                                             : 0));
        if (paidGiven && paid < 0) {
            refusal = {owner.PaidColumn, paidCaption + "不能小于0"};
            return false;
        }
        // A derived paid below 0 means owed exceeds the charge, so the message names the owed
        // column (charge 500, owed 600 gives −100). A given paid of 600 against 500 names the paid
        // column.
        if (paid > money || paid < 0) {
            const QString field = paidGiven ? owner.PaidColumn : owner.OweColumn;
            refusal = {field, (paidGiven ? paidCaption : oweCaption) + "不能大于" + moneyCaption};
            return false;
        }
        // When both are given they must agree: charge 500, paid 380, owed 100 is refused with the
        // expected 120.00.
        if (paidGiven && oweGiven && Rounded(money - paid) != Rounded(owe)) {
            refusal = {owner.OweColumn, oweCaption + "应是" + moneyCaption + "减" + paidCaption + ":"
                                            + NumberToMoney(2, false, money - paid)};
            return false;
        }
        // Nothing is paid, so no category is needed and no item is written.
        if (paid == 0)
            return true;
        pending->Category = TImportLookups::Remembered<TTreePath::TFound>(
            "payment" + QString(QChar(0x1F)) + category,
            [&] { return TTreePath(TTreeTable::Of(TTree::MoneyTypes), MoneyTypeWord).Find(category); });
        // An empty Id means the category was not found; the look-up's own Message says why.
        if (pending->Category.Id.isEmpty()) {
            refusal = {owner.PaidColumn, paidCaption + "记在帐款类别“" + category + "”下: " + pending->Category.Message};
            return false;
        }
        pending->Amount = Rounded(paid);
        return true;
    };

    const auto configure = kind.Configure;
    const QString dateField = dateField_;
    kind.Configure = [=, &owner](TQXQuery& record) {
        if (configure)
            configure(record);
        // Any AfterWrite already on the record runs first, and its failure fails the write.
        const auto screensAfter = record.AfterWrite;
        record.AfterWrite = [=, &owner, &record] {
            if (screensAfter && !screensAfter())
                return false;
            if (pending->Amount.isEmpty())
                return true;
            if (!pending->Items)
                pending->Items = OpenItems(owner, record);
            // Failing to open the items or add the item returns false, which fails the row's
            // write.
            if (!pending->Items || !AddItem(*pending->Items, owner, record, dateField, *pending))
                return false;
            const QString ownerId = record.FieldText(owner.KeyColumn);
            if (owner.StoreBalance(record.DatabaseName, ownerId)) {
                // The row as stored: a later look at the record sees its balance.
                record.SetFieldText(owner.PaidColumn, owner.Paid(record.DatabaseName, ownerId));
                record.SetFieldText(owner.OweColumn, TMoneyItemOwner::Owe(record.FieldText(owner.MoneyColumn),
                                                                          record.FieldText(owner.PaidColumn)));
                return true;
            }
            // The balance could not be stored: a message is shown and the write fails.
            ShowInfo("不能更新" + paidCaption + "和" + oweCaption);
            return false;
        };
    };
}
