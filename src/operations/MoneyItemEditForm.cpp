/*
 * A pop-up that lists and edits the money items of one owner row, described by terms_.Owner and
 * held in the opening screen's query owner_. FormShow sets the insert rules, fills the summary
 * labels from owner_ and opens the items whose owner matches OwnerId. Saves and deletes go through
 * Query: BeforePost writes the unbound amount, and AfterWrite and AfterDeleteWrite store the
 * owner's new paid and owed balance. After a successful save or delete, ShowOwnerBalance rereads
 * that balance into owner_ and the summary. FollowState keeps the approval caption and the
 * remembered direction in step with the query, and OkClick switches the status.
 */
#include "MoneyItemEditForm.h"

#include "DateRoutines.h"
#include "EditPanel.h"
#include "MessageBoxes.h"
#include "MoneyAmountField.h"
#include "MoneyItemOwner.h"
#include "MoneyRecords.h"
#include "MoneyRoutines.h"
#include "PickDate.h"
#include "PrevForm.h"
#include "QXBaseForm.h"
#include "QXChild.h"
#include "QXDBComboEdit.h"
#include "QXDataSource.h"
#include "QXEdit.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "QueryShortcuts.h"
#include "Report.h"
#include "RowView.h"
#include "SelectDeptForm.h"
#include "SelectEmployeeForm.h"
#include "SelectMoneyTypeForm.h"
#include "Session.h"
#include "SettingsStore.h"
#include "SettingsTable.h"
#include "StampFields.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSize>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

namespace {

// The entry panel in tab order; the amount is the one field bound to no
// column. Categories, departments and people come from their pickers.
const QList<TFieldEdit>& FieldEdits()
{
    // The Own entry has no bound control. BuildFields' callback supplies one from
    // TMoneyAmountField.
    static const QList<TFieldEdit> edits{
        {.Column = "MONEY_DATE", .Caption = "帐款日期", .Kind = TEditKind::Date, .Row = 0, .Place = 0},
        {.Column = "MONEY_TYPE", .Caption = "收支类别", .Kind = TEditKind::Choice, .Row = 0, .Place = 1,
         .Values = {TMoneyRecords::Income, TMoneyRecords::Expense}},
        {.Column = "MONEY_NAME", .Caption = "帐款名称", .Kind = TEditKind::Picked, .Row = 0, .Place = 2},
        {.Column = "MONEY_TYPE_NAME", .Caption = "帐款类别", .Kind = TEditKind::Picked, .Row = 1, .Place = 0,
         .NeverTyped = true},
        {.Column = "MONEY_AMOUNT", .Caption = "帐款金额", .Kind = TEditKind::Own, .Row = 1, .Place = 1},
        {.Column = "MONEY_ID", .Caption = "票据编号", .Row = 1, .Place = 2},
        {.Column = "COMPANY_NAME", .Caption = "部门名称", .Kind = TEditKind::Picked, .Row = 2, .Place = 0,
         .NeverTyped = true},
        {.Column = "EMPLOYEE_NAME", .Caption = "经办人员", .Kind = TEditKind::Picked, .Row = 2, .Place = 1,
         .NeverTyped = true},
        {.Column = "NOTE", .Caption = "备注", .Row = 3, .Place = 0, .Span = 5}};
    return edits;
}

// A summary label without its colon: "已收金额:" -> "已收金额".
QString Caption(const QString& label)
{
    // Only a trailing ASCII ':' is removed, so a label that ends in a full-width colon is kept
    // whole.
    return label.endsWith(':') ? label.chopped(1) : label;
}

// PaperKey is both the settings key of the stored paper and the report name. The positions 0, 1
// and 2 in PaperChoices match the choices that StoredPaper handles.
const QString PaperKey = "RepWorkPay";
const QString PaperChoices = "A4;A5横向打印;自定义:210 ×140";

// The paper of the print by the stored choice, and the detail lines a page
// is padded to.
struct TPaper
{
    int Choice = 0;
    QPageLayout Page;
    int MinLines = 36;
};

TPaper StoredPaper()
{
    const QMarginsF margins(10, 10, 10, 10);
    // A choice of 2 gives a custom 210 × 140 mm portrait page padded to 12 lines, and 1 gives A5
    // landscape padded to 13. Any other value, 0 included, gives A4 portrait padded to 36 lines.
    const int choice = RegReadNumber(PaperKey).toInt();
    if (choice == 2)
        return {2,
                QPageLayout(QPageSize(QSizeF(210, 140), QPageSize::Millimeter, "210 ×140", QPageSize::ExactMatch),
                            QPageLayout::Portrait, margins, QPageLayout::Millimeter),
                12};
    if (choice == 1)
        return {1, QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape, margins, QPageLayout::Millimeter),
                13};
    return {0, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins, QPageLayout::Millimeter), 36};
}

// An amount column that stays empty where the item has no amount.
TReportColumn AmountColumn(const QString& caption, const QString& field)
{
    TReportColumn column = TReportColumn::Money(caption, field, 24);
    // Money's own Compute is replaced entirely. A blank cell stays blank, and any other text is
    // passed through MoneyToNumber and NumberToMoney(2, false, …).
    column.Compute = [field](const TRowView& record, int) {
        const QString text = record.FieldText(field);
        return text.trimmed().isEmpty() ? QString() : NumberToMoney(2, false, MoneyToNumber(text));
    };
    return column;
}

} // namespace

// terms_ is kept as a copy, and owner_ points at the opening screen's query. plate_ may be empty;
// ShowSummary then shows the owner's CAR_ID instead.
TMoneyItemEditForm::TMoneyItemEditForm(const TMoneyItemEditTerms& terms, TQXQuery& owner, const QString& plate,
                                       QWidget* parent)
    : TQXAppPopForm(parent), terms_(terms), owner_(&owner), plate_(plate)
{
    setObjectName(terms_.FormName);
    setWindowTitle(terms_.Caption);
    ComposeName = terms_.ComposeName;
    ProgramName = terms_.ProgramName;

    Query->SetTableName(TMoneyRecords::Table);
    Query->UpdateSql = TMoneyRecords::UpdateSql();
    FieldsData = TMoneyRecords::ItemFieldRules();
    Query->SetFieldRules(FieldsData);
    Query->SetCheckRules(TMoneyRecords::CheckRules(false));
    Query->ActiveStatus = true;
    Query->AddStatusEditValue(TMoneyRecords::Open);
    // amount_ is assigned later in this constructor by BuildFields. This hook runs only at a post,
    // by which time the amount field exists.
    Query->BeforePost = [this] { amount_->WriteAmount(); };
    // The balance is stored only when SaveClick has set writesBalance_ for this write. If storing
    // fails, StoreOwnerBalance shows a message and returns false.
    Query->AfterWrite = [this] { return !writesBalance_ || StoreOwnerBalance("保存"); };
    // A delete always changes the owner's balance, so it is stored every time.
    Query->AfterDeleteWrite = [this] { return StoreOwnerBalance("删除"); };
    DBGrid->FormName = terms_.FormName;
    DBGrid->LayoutTable = terms_.LayoutTable;

    NumberValue = new QLabel(this);
    PlateValue = new QLabel(this);
    MoneyValue = new QLabel(this);
    PaidValue = new QLabel(this);
    OweValue = new QLabel(this);
    // The list on top, the entry panel and the summary below it.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->removeWidget(Panel3);
    layout->insertWidget(1, Panel3);
    EditLayout()->addWidget(BuildFields());
    EditLayout()->addWidget(BuildSummary());
    ConnectPickers();
    ColourRows();

    button_Ok->setText("审核[F3]");
    button_find->hide();
    ArrangeButtons({button_add, button_edit, button_delete, button_save, button_cancel, Button_Print, button_Ok,
                    button_close});
    // The approval button is handed to DS; its caption is changed afterwards by FollowState.
    DS->Button_Check = button_Ok;
    // The caption must follow both state changes and row moves, because each row has its own
    // status.
    connect(Query, &TQXQuery::StateChanged, this, [this] { FollowState(); });
    connect(Query, &TQXQuery::CurrentChanged, this, [this] { FollowState(); });

    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Wide enough on a screen of 1024 × 768 to show the list up to both
    // amount columns, amounts in the thousands of millions included.
    setFixedSize(1000, 560);
}

QWidget* TMoneyItemEditForm::BuildFields()
{
    // The callback is asked only for the Own entry. It makes the amount field that BeforePost,
    // SaveClick and OverpaymentAccepted use.
    QWidget* fields = TEditPanel::Build(Panel3, DS, FieldEdits(), fields_, [this](QWidget* panel, const TFieldEdit&) {
        amount_ = new TMoneyAmountField(panel, *Query);
        return amount_->Edit();
    });
    fields->setObjectName("FieldsPanel");
    Query->ActiveControl = FieldControl("MONEY_DATE")->objectName();
    return fields;
}

QWidget* TMoneyItemEditForm::BuildSummary()
{
    auto* summary = new QWidget(Panel3);
    summary->setObjectName("SummaryPanel");
    auto* row = new QHBoxLayout(summary);
    row->setContentsMargins(0, 4, 0, 0);
    // Each caption is followed by its value label. The value labels are moved into the summary and
    // shown in red.
    const QList<QPair<QString, QLabel*>> parts{{terms_.NumberLabel, NumberValue},
                                               {"车辆牌号:", PlateValue},
                                               {terms_.MoneyLabel, MoneyValue},
                                               {terms_.PaidLabel, PaidValue},
                                               {terms_.OweLabel, OweValue}};
    for (const auto& [caption, value] : parts) {
        row->addWidget(new QLabel(caption, summary));
        value->setParent(summary);
        value->setStyleSheet("color: red;");
        row->addWidget(value);
        row->addSpacing(12);
    }
    row->addStretch(1);
    return summary;
}

void TMoneyItemEditForm::ConnectPickers()
{
    fields_.ConnectPicker("MONEY_DATE", *Query, [this] { fields_.PickDay(*Query, "MONEY_DATE", "MONEY_NAME"); },
                          false);
    // This cast relies on a Date edit being a TQXDBComboEdit. Selecting in it runs ConfirmDate
    // instead of the default handling.
    static_cast<TQXDBComboEdit*>(FieldControl("MONEY_DATE"))->OnSelect = [this](bool& handled) {
        ConfirmDate(handled);
    };
    // Names are looked up in the owner's NameTable, and the focus then goes to the category.
    fields_.ConnectLookup(this, *Query, "MONEY_NAME", "帐款名称", terms_.Owner->NameTable, "MONEY_TYPE_NAME");
    fields_.ConnectPicker("MONEY_TYPE_NAME", *Query, [this] { PickMoneyType(); }, false);
    fields_.ConnectPicker("COMPANY_NAME", *Query, [this] { PickDepartment(); }, false);
    fields_.ConnectPicker("EMPLOYEE_NAME", *Query, [this] { PickEmployee(); }, false);
}

// Items waiting for approval and approved items by direction on their own
// background; the selected row keeps the selection and changes its text.
void TMoneyItemEditForm::ColourRows()
{
    DBGrid->OnApplyCellAttr = [this](const QString&, QStyleOptionViewItem& cell, int row) {
        const TRecordModel* rows = Query->Model();
        const int status = rows->FieldIndex("STATUS");
        const int type = rows->FieldIndex("MONEY_TYPE");
        // If either column is missing from the model, the row keeps its default painting.
        if (status < 0 || type < 0)
            return;
        const TMoneyRecords::TRowColours colours =
            TMoneyRecords::RowColours(rows->Value(row, status).toString(), rows->Value(row, type).toString());
        if (!colours.Background.isValid())
            return;
        if (row == Query->RecNo()) {
            cell.palette.setColor(QPalette::HighlightedText, colours.SelectedText);
            return;
        }
        cell.backgroundBrush = colours.Background;
        cell.palette.setColor(QPalette::Text, cell.palette.color(QPalette::WindowText));
    };
}

QString TMoneyItemEditForm::OwnerId() const
{
    // This is empty when there is no owner query. The same value is bound as OWNER_ID when the
    // list opens and written into CAR_WORK_ID on a new item.
    return owner_ ? owner_->FieldText(terms_.Owner->KeyColumn) : QString();
}

void TMoneyItemEditForm::ReadRights()
{
    // When the opener's window is a TQXBaseForm, the pop-up takes that screen's edit, print and
    // approval rights. Otherwise the base reads its own.
    const QWidget* opener = parentWidget();
    const auto* screen = qobject_cast<const TQXBaseForm*>(opener ? opener->window() : nullptr);
    if (!screen) {
        TQXAppPopForm::ReadRights();
        return;
    }
    editRight_ = screen->EditRight();
    printRight_ = screen->PrintRight();
    checkRight_ = screen->CheckRight();
}

void TMoneyItemEditForm::FormShow()
{
    // The summary is filled before the list opens. FollowState runs after the base FormShow so the
    // caption matches the first row.
    Query->SetInsertRules(TMoneyRecords::InsertRules(terms_.Owner->ItemPrefix));
    Query->SetEditRules(TStampFields::EditRules());
    ShowSummary();
    OpenList();
    TQXAppPopForm::FormShow();
    FollowState();
}

void TMoneyItemEditForm::OpenList()
{
    // The query is closed before its SQL changes, and the owner parameter is set before it is
    // opened again.
    Query->CloseData();
    Query->SetSqlText(TMoneyRecords::ItemsStatement(terms_.Owner->ItemsCondition()));
    Query->Params = {{"OWNER_ID", OwnerId()}};
    Query->OpenData();
}

void TMoneyItemEditForm::ShowSummary()
{
    if (!owner_)
        return;
    const auto amount = [this](const QString& column) {
        return NumberToMoney(2, false, MoneyToNumber(owner_->FieldText(column)));
    };
    NumberValue->setText(owner_->FieldText(terms_.NumberColumn));
    PlateValue->setText(plate_.isEmpty() ? owner_->FieldText("CAR_ID") : plate_);
    MoneyValue->setText(amount(terms_.Owner->MoneyColumn));
    PaidValue->setText(amount(terms_.Owner->PaidColumn));
    OweValue->setText(amount(terms_.Owner->OweColumn));
}

// The approval button names what it does to the current item; the
// direction is remembered when an edit starts, so a switch is noticed.
void TMoneyItemEditForm::FollowState()
{
    // An empty list counts as open, so the button reads "审核" when there is nothing to approve.
    const bool open = Query->IsEmpty() || Query->FieldText("STATUS").trimmed() == TMoneyRecords::Open;
    button_Ok->setText(open ? "审核[F3]" : "重置[F3]");
    // storedType_ is taken on the first call in Edit state and reset to a null string in every
    // other state. Later calls during the same edit therefore keep the direction the row had when
    // editing began.
    if (Query->State() == TQXQuery::Edit && storedType_.isNull())
        storedType_ = Query->FieldText("MONEY_TYPE").trimmed();
    if (Query->State() != TQXQuery::Edit)
        storedType_ = QString();
}

void TMoneyItemEditForm::AddClick()
{
    if (!Query->IsOpen() || !owner_)
        return;
    // RefreshWorkDate runs before the rules are rebuilt, so the new item's defaults use the
    // current work date.
    RefreshWorkDate();
    Query->SetInsertRules(TMoneyRecords::InsertRules(terms_.Owner->ItemPrefix));
    // If the append is refused, nothing from the owner is written.
    if (!Query->AppendRecord())
        return;
    TakeOwnerValues();
}

// A new item belongs to the owner and starts with its vehicle and
// department.
void TMoneyItemEditForm::TakeOwnerValues()
{
    const QString companyId = owner_->FieldText("COMPANY_ID");
    // The department name is read from the owner row when it has that column. Otherwise it is
    // looked up in SYS_COMPANY_TABLE by COMPANY_ID.
    const QString companyName =
        owner_->HasField("COMPANY_NAME")
            ? owner_->FieldText("COMPANY_NAME")
            : QueryString(MainDatabaseName, "SELECT COMPANY_NAME FROM SYS_COMPANY_TABLE WHERE COMPANY_ID = :ID",
                          {{"ID", companyId}});
    Query->SetFieldText("CAR_RECORD_ID", owner_->FieldText("CAR_RECORD_ID"));
    Query->SetFieldText("COMPANY_ID", companyId);
    Query->SetFieldText("COMPANY_NAME", companyName);
    // CAR_WORK_ID is what ties the item to its owner.
    Query->SetFieldText("CAR_WORK_ID", OwnerId());
}

// The amount is checked before the field rules. A new item, a typed amount
// or a switched direction changes the balance; a remark does not.
void TMoneyItemEditForm::SaveClick()
{
    if (!Query->IsEditing() || !amount_->AllowSave(this))
        return;
    // For example, an edit that changes only NOTE, with an untouched amount and the same
    // direction, gives false. The save then neither asks about overpayment nor stores the owner's
    // balance.
    const bool changesBalance = Query->State() == TQXQuery::Insert || amount_->Typed()
                                || Query->FieldText("MONEY_TYPE").trimmed() != storedType_;
    if (changesBalance && !OverpaymentAccepted())
        return;
    Panel2->setFocus();
    // AfterWrite reads this flag while SaveRecord runs. It is cleared straight afterwards so that
    // no other write stores the balance.
    writesBalance_ = changesBalance;
    const bool saved = Query->SaveRecord();
    writesBalance_ = false;
    if (saved && changesBalance)
        ShowOwnerBalance();
}

void TMoneyItemEditForm::DeleteClick()
{
    // AfterDeleteWrite has already stored the balance, so only the reread into the owner row and
    // the summary is left.
    if (!Query->IsEmpty() && Query->DeleteRecord())
        ShowOwnerBalance();
}

bool TMoneyItemEditForm::StoreOwnerBalance(const QString& action)
{
    // With no owner query, storing is counted as failed and the message is shown.
    if (owner_ && terms_.Owner->StoreBalance(Query->DatabaseName, OwnerId()))
        return true;
    ShowInfo("不能更新该帐款所属单据的" + Caption(terms_.PaidLabel) + "和" + Caption(terms_.OweLabel) + ",该帐款没有"
                 + action,
             this);
    return false;
}

// The opening screen's row reads the stored balance back instead of
// writing the row a second time.
void TMoneyItemEditForm::ShowOwnerBalance()
{
    if (!owner_)
        return;
    const TMoneyItemOwner& owner = *terms_.Owner;
    // Only the paid and owed columns and the edit stamps are read back, from the owner's table by
    // its key.
    owner_->RereadFields(owner.Table, owner.KeyColumn, {owner.PaidColumn, owner.OweColumn, "EDIT_NAME", "EDIT_DATE"});
    ShowSummary();
}

// Receiving more than the charge (or paying more than the cost) happens,
// with refunds and credits, but never unnoticed: the operator sees the
// amounts first.
bool TMoneyItemEditForm::OverpaymentAccepted()
{
    const TMoneyItemOwner& owner = *terms_.Owner;
    const QString ownerId = OwnerId();
    const QString database = Query->DatabaseName;
    const TMoneyItemOwner::TBalance before = owner.Balance(database, ownerId);
    const TMoneyItemOwner::TBalance after =
        owner.BalanceWith(database, ownerId, Query->FieldText("MONEY_RECORD_ID"), Query->FieldText("MONEY_TYPE"),
                          MoneyToNumber(amount_->Edit()->text()));
    // For example, before.Owe 50 and after.Owe -20 asks the question. Before -30 and after -20
    // does not, because the item lowers the overpayment. Any after.Owe of 0 or more saves without
    // asking.
    if (after.Owe >= 0 || after.Owe >= before.Owe)
        return true;
    const auto money = [](double value) { return NumberToMoney(2, false, value); };
    return AskYes("保存后" + Caption(terms_.OweLabel) + "将是" + money(after.Owe) + "(" + Caption(terms_.MoneyLabel)
                  + money(after.Money) + "," + Caption(terms_.PaidLabel) + money(after.Paid) + "),是否保存该帐款");
}

void TMoneyItemEditForm::OkClick()
{
    if (!Query->IsOpen() || Query->IsEmpty() || Query->IsEditing())
        return;
    // The direction is taken from the caption, which FollowState sets from the current row's
    // STATUS.
    const bool approving = button_Ok->text().startsWith("审核");
    const QString status = Query->FieldText("STATUS").trimmed();
    const QString target = approving ? TMoneyRecords::Checked : TMoneyRecords::Open;
    if (status == target)
        return;
    // Reactions are off while the status is written and are then refreshed once through
    // StateChanged.
    DS->SetReactionActive(false);
    Query->SetStatus(target);
    DS->SetReactionActive(true);
    DS->StateChanged();
    FollowState();
}

void TMoneyItemEditForm::PrintClick()
{
    // Printing is refused while editing. Preview itself checks only that the list is open and not
    // empty.
    if (!Query->IsOpen() || Query->IsEmpty() || Query->IsEditing())
        return;
    Preview();
}

TPrevForm* TMoneyItemEditForm::Preview()
{
    if (!Query->IsOpen() || Query->IsEmpty())
        return nullptr;
    // The stored paper is read again for each preview, so a choice made in an earlier preview
    // takes effect.
    const TPaper paper = StoredPaper();
    auto* preview = new TPrevForm(this);
    auto* report = new TReport(preview);
    report->Name = PaperKey;
    report->ReportTitle = terms_.PrintTitle;
    report->Page = paper.Page;
    report->HeaderLines = {TReportHeaderLine::Title(), TReportHeaderLine{SessionCompanyName, Qt::AlignHCenter}};
    for (const QString& line : PrintHeaderLines())
        report->HeaderLines << TReportHeaderLine{line, Qt::AlignLeft};
    // The columns are numbered 0 to 6: numbering, date, handler, name, ticket, then the two
    // amounts at 5 and 6. The summary spans columns 0 to 4 with its label and puts the totals
    // under 5 and 6.
    report->Columns << TReportColumn::Numbering(12) << TReportColumn::Field("帐款日期", "MONEY_DATE", 24)
                    << TReportColumn::Field("经办人员", "EMPLOYEE_NAME", 22)
                    << TReportColumn::Wrapped("帐款名称", "MONEY_NAME", 44, 30)
                    << TReportColumn::Field("票据编号", "MONEY_ID", 26) << AmountColumn("收款金额", "MONEY_INTO_NUMBER")
                    << AmountColumn("付款金额", "MONEY_OUT_NUMBER");
    report->Summary = {TSummaryCell{.Column = 0, .Span = 5, .Align = Qt::AlignLeft, .Text = "合计："},
                       TSummaryCell{.Column = 5, .TotalOf = "MONEY_INTO_NUMBER"},
                       TSummaryCell{.Column = 6, .TotalOf = "MONEY_OUT_NUMBER"}};
    report->IsSummany = true;
    report->DataSet = Query;
    const int minLines = paper.MinLines;
    // minLines is captured by value because paper goes out of scope when Preview returns.
    report->OnStartPage = [minLines](TReport& page, int) { page.SetMinDetailLines(minLines); };
    preview->LoadMargins(*report, 20, 20);
    preview->SetPaperChoice(PaperKey, PaperChoices, paper.Choice);
    preview->ShowReport(*report);
    return preview;
}

QStringList TMoneyItemEditForm::PrintHeaderLines() const
{
    if (!owner_ || !terms_.PrintHeaderLines)
        return {};
    QStringList lines;
    // The callback receives the owner row and the plate as shown. Empty lines are dropped, so they
    // leave no blank header row.
    for (const QString& line : terms_.PrintHeaderLines(*owner_, PlateValue->text()))
        if (!line.isEmpty())
            lines << line;
    return lines;
}

void TMoneyItemEditForm::AddPart(QString& line, const QString& separator, const QString& label, const QString& value)
{
    // A blank value adds nothing, not even the separator. For example, line "A" with separator
    // ",", label "X:" and value " 5 " becomes "A,X:5".
    if (value.trimmed().isEmpty())
        return;
    line += separator + label + value.trimmed();
}

QString TMoneyItemEditForm::AmountText(const QString& value)
{
    // A blank value prints as "0.00". Any other value is only trimmed.
    return value.trimmed().isEmpty() ? QString("0.00") : value.trimmed();
}

// Enter confirms a field and moves on; Up and Down move too, but only while
// browsing, so an edit keeps them for the drop-down list.
bool TMoneyItemEditForm::PreviewKey(QKeyEvent& key, QWidget* target)
{
    if (TQXAppPopForm::PreviewKey(key, target))
        return true;
    // Only keys aimed at a control inside Panel3 are moved on; the grid and the buttons keep their
    // own handling.
    if (!target || !Panel3->isAncestorOf(target))
        return false;
    QXChild->Options = Query->IsEditing() ? TQXChild::moEnter : TQXChild::moEnter | TQXChild::moUpDn;
    return QXChild->HandleKey(key, target);
}

// An empty or wrong date opens the date picker instead of moving on. The
// message names the field: "错误的帐款日期,正确的帐款日期格式是:…".
void TMoneyItemEditForm::ConfirmDate(bool& handled)
{
    // Outside editing, handled stays as it was and the default selection runs.
    if (!Query->IsEditing())
        return;
    handled = true;
    auto* edit = static_cast<TQXDBComboEdit*>(FieldControl("MONEY_DATE"));
    if (CheckDateText(edit->text(), "帐款日期")) {
        fields_.Focus("MONEY_NAME");
        return;
    }
    // An invalid date opens the picker, which starts at the typed text with WorkDate as the
    // fallback. A cancelled picker returns an empty day and leaves the field as it was, with
    // handled still true.
    const QString day = PickDate(edit->text(), WorkDate);
    if (!day.isEmpty())
        fields_.WritePicked("MONEY_DATE", day, "MONEY_NAME");
}

void TMoneyItemEditForm::PickMoneyType()
{
    if (!moneyTypePicker_)
        moneyTypePicker_ = new TSelectMoneyTypeForm(this);
    if (moneyTypePicker_->ShowModal() != QDialog::Accepted)
        return;
    // The id is written before the name, and the focus then moves to the amount.
    Query->SetFieldText("MONEY_TYPE_ID", moneyTypePicker_->SelectedId);
    fields_.WritePicked("MONEY_TYPE_NAME", moneyTypePicker_->SelectedName, "MONEY_AMOUNT");
}

void TMoneyItemEditForm::PickDepartment()
{
    if (!deptPicker_)
        deptPicker_ = new TSelectDeptForm(this);
    if (deptPicker_->ShowModal() != QDialog::Accepted)
        return;
    Query->SetFieldText("COMPANY_ID", deptPicker_->SelectedId);
    fields_.WritePicked("COMPANY_NAME", deptPicker_->SelectedName, "EMPLOYEE_NAME");
}

void TMoneyItemEditForm::PickEmployee()
{
    if (!employeePicker_)
        employeePicker_ = new TSelectEmployeeForm(this);
    // SingleSelect is set before every run because the picker object is reused.
    employeePicker_->SingleSelect = true;
    if (employeePicker_->RunModal() != QDialog::Accepted)
        return;
    fields_.WritePicked("EMPLOYEE_NAME", employeePicker_->EmployeeName(), "NOTE");
}
