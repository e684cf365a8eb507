/*
 * Builds and runs the find window in two layouts: with lines, where 增加 turns each field, relation
 * and value entry into a line of a TFindConditionBuilder listed in ListBox1, and without lines,
 * where the list and its buttons are hidden. SetRules and SetRelations only store their data and
 * set refill_. RefillIfMarked must run before showing to list the offered fields, keeping offered_
 * as the map from ComboBox1 rows to rules_ indices. Each change of field goes through
 * FieldChanged, which takes the field's TFindKindRule to choose one of four value boxes, its edit
 * type, colour and the relations offered. The value box's button, or Enter in it, runs the date
 * picker or the screen's PopupWindow, whose answer is kept in pick_ for the next entry.
 */
#include "QXFindForm.h"

#include "FindDateForm.h"
#include "MessageBoxes.h"
#include "QXComboBox.h"
#include "QXComboEdit.h"
#include "QXEdit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The width of the field, relation and value boxes.
constexpr int FieldBoxWidth = 130;
constexpr int RelationBoxWidth = 100;
// ValueBoxWidth is also split between the year and month boxes in BuildLayout.
constexpr int ValueBoxWidth = 170;

QPushButton* MakeButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Off so that a button never becomes the default on focus and catches Enter typed in a box.
    button->setAutoDefault(false);
    return button;
}

QColor TextColor(TFindKindRule::TLook look, const QWidget& widget)
{
    switch (look) {
    case TFindKindRule::TLook::Blue:
        return Qt::blue;
    case TFindKindRule::TLook::Red:
        return Qt::red;
    case TFindKindRule::TLook::Normal:
        break;
    }
    // Normal falls back to the palette's text colour, so a box left red or blue by an earlier
    // field is reset.
    return QApplication::palette(&widget).color(QPalette::Text);
}

} // namespace

// The one-argument form builds the window with lines.
TQXFindForm::TQXFindForm(QWidget* parent) : TQXFindForm(true, parent)
{
}

TQXFindForm::TQXFindForm(bool withLines, QWidget* parent)
    : TQXDialog(parent),
      Label1(new QLabel("查找字段", this)),
      Label2(new QLabel("查找关系", this)),
      Label3(new QLabel("查找值", this)),
      Label4(new QLabel("查找月份", this)),
      ComboBox1(new TQXComboBox(this)),
      ComboBox2(new TQXComboBox(this)),
      TextEdit(new TQXEdit(this)),
      DateEdit(new TQXComboEdit(this)),
      ComboBox3(new TQXComboBox(this)),
      YearEdit(new TQXEdit(this)),
      MonthEdit(new TQXEdit(this)),
      LogicGroup(new QGroupBox("查找逻辑", this)),
      AndButton(new QRadioButton("并且", LogicGroup)),
      OrButton(new QRadioButton("或者", LogicGroup)),
      DownButton(MakeButton("增加", "DownButton", this)),
      ClearButton(MakeButton("清除", "ClearButton", this)),
      SureButton(MakeButton("确认[F3]", "SureButton", this)),
      AllDataButton(MakeButton("全部数据", "AllDataButton", this)),
      CloseButton(MakeButton("关闭[F12]", "CloseButton", this)),
      ListBox1(new QListWidget(this)),
      relations_(DefaultFindRelations()),
      withLines_(withLines)
{
    setObjectName(withLines ? "QXFindForm" : "QXFindSimpleForm");
    setWindowTitle("查找窗口");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(QStringList{"WenQuanYi Micro Hei", "Noto Sans CJK SC"}, 9));

    ComboBox1->setObjectName("ComboBox1");
    ComboBox2->setObjectName("ComboBox2");
    TextEdit->setObjectName("TextEdit");
    DateEdit->setObjectName("DateEdit");
    ComboBox3->setObjectName("ComboBox3");
    YearEdit->setObjectName("YearEdit");
    MonthEdit->setObjectName("MonthEdit");
    AndButton->setObjectName("AndButton");
    OrButton->setObjectName("OrButton");
    ListBox1->setObjectName("ListBox1");

    // ComboBox3 accepts typed text but never adds it to its list, so the list keeps only the
    // rule's or the screen's values.
    ComboBox3->SetEditable(true);
    ComboBox3->setInsertPolicy(QComboBox::NoInsert);
    DateEdit->SetGlyphKind(TGlyphKind::gkEllipsis);
    // The ellipsis button goes to ValueButtonClick, which reads the current field's kind to choose
    // between the date picker and the popup.
    DateEdit->OnButtonClick = [this] { ValueButtonClick(); };
    YearEdit->SetEditType(TEditType::etInteger);
    YearEdit->setMaxLength(4);
    MonthEdit->SetEditType(TEditType::etInteger);
    MonthEdit->setMaxLength(2);
    auto* logic = new QButtonGroup(this);
    logic->addButton(AndButton);
    logic->addButton(OrButton);
    ClearButton->setEnabled(false);
    // With lines, 确认 stays off until ShowLines sees at least one line; the simple window offers it
    // from the start.
    SureButton->setEnabled(!withLines);
    // The filter selects the first line when the list gains focus; see eventFilter.
    ListBox1->installEventFilter(this);

    SetConfirmButton(SureButton);
    SetCloseButton(CloseButton);
    // Every change of field, whether by the operator or by setCurrentIndex, empties the value
    // boxes and offers the relations again; RefillIfMarked blocks this signal while refilling and
    // calls FieldChanged once itself.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { FieldChanged(); });
    connect(DownButton, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearClick(); });
    connect(SureButton, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(AllDataButton, &QPushButton::clicked, this, [this] { AllDataClick(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // Both handlers keep 清除 enabled only while a line is current; clicking the line that is
    // already current changes no row, hence the itemClicked handler as well.
    connect(ListBox1, &QListWidget::currentRowChanged, this,
            [this](int row) { ClearButton->setEnabled(row >= 0); });
    connect(ListBox1, &QListWidget::itemClicked, this,
            [this] { ClearButton->setEnabled(ListBox1->currentRow() >= 0); });

    BuildLayout(withLines);
    // The plain text box shows until a field is chosen.
    ShowValueBox(TFindKindRule::TBox::Text);
}

// The boxes in a row with their labels; the window with lines has the
// "查找逻辑" group and the list below them and its buttons in a column on
// the right, the simple window its buttons in a row below the boxes.
void TQXFindForm::BuildLayout(bool withLines)
{
    constexpr int spacing = 6;
    ComboBox1->setFixedWidth(FieldBoxWidth);
    ComboBox2->setFixedWidth(RelationBoxWidth);
    // The three value boxes share one width and one grid cell; ShowValueBox keeps only one of them
    // visible.
    for (QWidget* box : std::initializer_list<QWidget*>{TextEdit, DateEdit, ComboBox3})
        box->setFixedWidth(ValueBoxWidth);
    // Each of the two gets half the value box width less the spacing between them: (170 - 6) / 2 =
    // 82 pixels, and 82 + 6 + 82 = 170.
    YearEdit->setFixedWidth((ValueBoxWidth - spacing) / 2);
    MonthEdit->setFixedWidth((ValueBoxWidth - spacing) / 2);

    // The year and month boxes share the value box's place.
    auto* boxes = new QGridLayout;
    boxes->setHorizontalSpacing(spacing);
    boxes->addWidget(Label1, 0, 0);
    boxes->addWidget(Label2, 0, 1);
    boxes->addWidget(Label3, 0, 2);
    boxes->addWidget(Label4, 0, 3);
    boxes->addWidget(ComboBox1, 1, 0);
    boxes->addWidget(ComboBox2, 1, 1);
    // The value boxes span columns 2 and 3, where the year and month boxes sit one column each.
    boxes->addWidget(TextEdit, 1, 2, 1, 2);
    boxes->addWidget(DateEdit, 1, 2, 1, 2);
    boxes->addWidget(ComboBox3, 1, 2, 1, 2);
    boxes->addWidget(YearEdit, 1, 2);
    boxes->addWidget(MonthEdit, 1, 3);

    auto* layout = new QVBoxLayout(this);
    if (!withLines) {
        auto* buttons = new QHBoxLayout;
        buttons->addStretch();
        for (QPushButton* button : {SureButton, AllDataButton, CloseButton})
            buttons->addWidget(button);
        layout->addLayout(boxes);
        layout->addSpacing(spacing);
        layout->addLayout(buttons);
        // Hidden rather than left out, so these members are valid widgets in both layouts.
        for (QWidget* part : std::initializer_list<QWidget*>{LogicGroup, DownButton, ClearButton, ListBox1})
            part->setVisible(false);
        FitSize();
        return;
    }

    auto* logic = new QHBoxLayout(LogicGroup);
    logic->addWidget(AndButton);
    logic->addWidget(OrButton);
    auto* logicRow = new QHBoxLayout;
    logicRow->addWidget(LogicGroup);
    logicRow->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(boxes);
    left->addLayout(logicRow);
    left->addWidget(ListBox1, 1);

    auto* buttons = new QVBoxLayout;
    // A label's height of space lines the first button up with the row of boxes rather than with
    // the labels.
    buttons->addSpacing(Label1->sizeHint().height());
    for (QPushButton* button : {DownButton, ClearButton, SureButton, AllDataButton, CloseButton})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addSpacing(spacing);
    columns->addLayout(buttons);
    layout->addLayout(columns);
    // Fixed so that the list's height does not change the window size.
    ListBox1->setFixedHeight(120);
    FitSize();
}

// The window keeps one size whichever value box it shows.
void TQXFindForm::FitSize()
{
    // With a fixed size, showing another value box or the year and month boxes never resizes the
    // window; changeEvent refits it after a font change.
    setFixedSize(sizeHint());
    CentreOnScreen();
}

void TQXFindForm::SetRules(const TFieldsDataArray& rules)
{
    rules_ = rules;
    // Only marked, so rules may be set while the window is hidden; ComboBox1 is refilled on the
    // next RefillIfMarked.
    refill_ = true;
}

void TQXFindForm::SetRelations(const TFindConnectNamearray& relations)
{
    relations_ = relations;
    refill_ = true;
}

void TQXFindForm::ClearAll()
{
    // Empties the field and relation boxes and the builder's lines; refill_ makes the next
    // RefillIfMarked list the fields again.
    ComboBox1->clear();
    ComboBox2->clear();
    shownRelations_.clear();
    builder_.Clear();
    ShowLines();
    refill_ = true;
}

void TQXFindForm::RefillIfMarked()
{
    if (!refill_)
        return;
    // Blocked so that clearing and filling does not run FieldChanged at each step; it runs once at
    // the end.
    const QSignalBlocker blocker(ComboBox1);
    ComboBox1->clear();
    offered_.clear();
    for (int i = 0; i < rules_.size(); ++i) {
        // Fields the builder says take no part are skipped, and offered_ records the rules_ index
        // of each row. Example: if rule 1 is skipped, rows 0 and 1 map to rules_[0] and rules_[2].
        if (!TFindConditionBuilder::TakesPart(rules_[i]))
            continue;
        ComboBox1->addItem(TFindConditionBuilder::FieldCaption(rules_[i]));
        offered_ << i;
    }
    // No field is chosen after a refill, so FieldChanged shows the text box and every relation.
    ComboBox1->setCurrentIndex(-1);
    ComboBox2->clear();
    // Cleared so that OfferRelations finds no earlier relation to keep for the first field.
    shownRelations_.clear();
    refill_ = false;
    FieldChanged();
}

// Qt emits currentIndexChanged only for a new index, so the same index calls FieldChanged directly
// to get the same reset.
void TQXFindForm::SelectField(int index)
{
    // Choosing the field shown already empties the value boxes as well.
    if (ComboBox1->currentIndex() == index)
        FieldChanged();
    else
        ComboBox1->setCurrentIndex(index);
}

void TQXFindForm::SelectRelation(int index)
{
    // A disabled box holds a fixed 等于, which the request must not change.
    if (ComboBox2->isEnabled())
        ComboBox2->setCurrentIndex(index);
}

void TQXFindForm::SetBoxColors(const QColor& color, const QColor& colorOnFocus)
{
    for (TQXComboBox* box : {ComboBox1, ComboBox2, ComboBox3}) {
        box->SetColor(color);
        box->SetColorOnFocus(colorOnFocus);
    }
    // DateEdit is cast so both edits share the loop; this compiles only because TQXComboEdit
    // derives from TQXEdit.
    for (TQXEdit* box : {TextEdit, static_cast<TQXEdit*>(DateEdit), YearEdit, MonthEdit}) {
        box->SetColor(color);
        box->SetColorOnFocus(colorOnFocus);
    }
}

const TFieldsData* TQXFindForm::CurrentRule() const
{
    const int index = ComboBox1->currentIndex();
    // Gives nullptr for -1 (no field chosen) or for a row past offered_.
    if (index < 0 || index >= offered_.size())
        return nullptr;
    return &rules_[offered_[index]];
}

const TFindKindRule* TQXFindForm::CurrentKind() const
{
    const TFieldsData* rule = CurrentRule();
    return rule ? TFindKindRule::Of(rule->FindKind) : nullptr;
}

// A new field: empty value boxes, the field's value box and relations.
void TQXFindForm::FieldChanged()
{
    TextEdit->clear();
    DateEdit->clear();
    ComboBox3->clear();
    ComboBox3->clearEditText();
    YearEdit->clear();
    MonthEdit->clear();
    // A pick belongs to the field it was made for, so it is dropped with the old values.
    pick_.reset();

    const TFieldsData* rule = CurrentRule();
    const TFindKindRule* kind = CurrentKind();
    if (!rule || !kind) {
        ShowValueBox(TFindKindRule::TBox::Text);
        OfferRelations(nullptr, QString());
        return;
    }
    // The text edit and the picker edit get the same type, though only one of them is visible.
    const TEditType editType = kind->NumbersOnly(rule->DataType) ? TEditType::etFloat : TEditType::etString;
    TextEdit->SetEditType(editType);
    DateEdit->SetEditType(editType);
    // Read-only for kinds whose value can only come from the picker, such as "BS".
    DateEdit->SetReadOnly(kind->ReadOnlyBox);
    QPalette palette = DateEdit->palette();
    palette.setColor(QPalette::Text, TextColor(kind->Look, *DateEdit));
    DateEdit->setPalette(palette);
    // ComboBox3 uses its own test: only TypedNumber kinds restrict it, because lists of a number
    // field offer their own values.
    ComboBox3->SetEditType(kind->Value == TFindKindRule::TValue::TypedNumber ? TEditType::etFloat
                                                                             : TEditType::etString);
    if (kind->Box == TFindKindRule::TBox::List)
        ComboBox3->addItems(rule->Values.split(';', Qt::SkipEmptyParts));
    // No item is preselected, so the value starts empty even for a list.
    ComboBox3->setCurrentIndex(-1);
    ComboBox3->clearEditText();
    ShowValueBox(kind->Box);
    OfferRelations(kind, rule->DataType);
    // ScreenList boxes are filled by the screen's SelectSQL callback with the field's name;
    // without a callback the list stays empty.
    if (kind->Box == TFindKindRule::TBox::ScreenList && SelectSQL)
        SelectSQL(rule->FieldName, *ComboBox3);
}

void TQXFindForm::ShowValueBox(TFindKindRule::TBox box)
{
    using TBox = TFindKindRule::TBox;
    const bool yearMonth = box == TBox::YearMonth;
    TextEdit->setVisible(box == TBox::Text);
    DateEdit->setVisible(box == TBox::Picker);
    ComboBox3->setVisible(box == TBox::List || box == TBox::ScreenList);
    YearEdit->setVisible(yearMonth);
    MonthEdit->setVisible(yearMonth);
    Label3->setText(yearMonth ? "查找年份" : "查找值");
    Label4->setVisible(yearMonth);
}

// All relations in order, without "相似" where the field does not take it;
// a fixed relation shows "等于" and cannot be changed. The relation chosen
// before stays chosen while it is offered.
void TQXFindForm::OfferRelations(const TFindKindRule* kind, const QString& dataType)
{
    // The operator of the earlier relation is read before the list is rebuilt, so the same
    // relation can be chosen again for the new field.
    const QString chosen = ComboBox2->currentIndex() >= 0 && ComboBox2->currentIndex() < shownRelations_.size()
                               ? shownRelations_[ComboBox2->currentIndex()].SqlOperator
                               : QString();
    const bool fixed = kind && kind->RelationFixed();
    // With no kind (no field chosen), every relation is offered, like included.
    const bool offersLike = !kind || kind->OffersLike(dataType);
    shownRelations_.clear();
    for (const TFindConnectTypeName& relation : relations_) {
        if (relation.IsLike() && !offersLike)
            continue;
        // A fixed kind keeps only relations whose trimmed operator is "=".
        if (fixed && relation.SqlOperator.trimmed() != "=")
            continue;
        shownRelations_ << relation;
    }
    // A fixed kind still gets an "=" entry when the relation list has none, so the box is never
    // empty.
    if (fixed && shownRelations_.isEmpty())
        shownRelations_ << TFindConnectTypeName{"=", "等于"};

    ComboBox2->clear();
    int selected = -1;
    for (int i = 0; i < shownRelations_.size(); ++i) {
        ComboBox2->addItem(shownRelations_[i].RelationCaption);
        if (shownRelations_[i].SqlOperator == chosen)
            selected = i;
    }
    // Example: with "=" chosen before and offered at row 0 for the new field, row 0 is selected;
    // if the new list lacks it, -1 leaves no relation chosen.
    ComboBox2->setCurrentIndex(fixed ? 0 : selected);
    ComboBox2->setEnabled(!fixed);
}

QWidget* TQXFindForm::ValueBox() const
{
    // isVisibleTo tests the flags set by ShowValueBox, so the answer holds even while the window
    // is hidden.
    if (DateEdit->isVisibleTo(this))
        return DateEdit;
    if (ComboBox3->isVisibleTo(this))
        return ComboBox3;
    if (YearEdit->isVisibleTo(this))
        return YearEdit;
    // TextEdit is also the answer when no other box is shown.
    return TextEdit;
}

bool TQXFindForm::HasButtonAction() const
{
    const TFindKindRule* kind = CurrentKind();
    if (!kind)
        return false;
    // Popup needs the screen's PopupWindow callback; without it, the button and Enter do nothing.
    return kind->Button == TFindKindRule::TButton::DatePicker
           || (kind->Button == TFindKindRule::TButton::Popup && PopupWindow);
}

// The value box's button: the date picker, or the screen's picker.
void TQXFindForm::ValueButtonClick()
{
    const TFieldsData* rule = CurrentRule();
    const TFindKindRule* kind = CurrentKind();
    if (!rule || !kind)
        return;
    if (kind->Button == TFindKindRule::TButton::DatePicker) {
        const QString date = TFindDateForm::Pick(DateEdit->text(), CalendarColor);
        // An empty result leaves the date already in the box.
        if (!date.isEmpty())
            DateEdit->setText(date);
        return;
    }
    if (kind->Button != TFindKindRule::TButton::Popup || !PopupWindow)
        return;
    TFindPick pick;
    // The picker starts from the box's current text and may fill pick.Value, Id, Sql and Params.
    pick.Value = DateEdit->text();
    // On a false return the box and the earlier pick stay as they were.
    if (!PopupWindow(*rule, pick))
        return;
    DateEdit->setText(pick.Value);
    // Kept until the field changes and copied into each entry by CurrentEntry.
    pick_ = pick;
}

TFindConditionBuilder::TEntry TQXFindForm::CurrentEntry() const
{
    TFindConditionBuilder::TEntry entry;
    if (const TFieldsData* rule = CurrentRule())
        entry.Rule = *rule;
    const int relation = ComboBox2->currentIndex();
    if (relation >= 0 && relation < shownRelations_.size())
        entry.Relation = shownRelations_[relation];
    // The value is read from whichever box ShowValueBox made visible; for the year-month boxes it
    // is the year, with the month in entry.Month.
    const QWidget* box = ValueBox();
    if (box == DateEdit)
        entry.Value = DateEdit->text();
    else if (box == ComboBox3)
        entry.Value = ComboBox3->currentText();
    else if (box == YearEdit)
        entry.Value = YearEdit->text();
    else
        entry.Value = TextEdit->text();
    // Empty unless the year-month boxes are shown.
    entry.Month = MonthEdit->isVisibleTo(this) ? MonthEdit->text() : QString();
    entry.Pick = pick_;
    return entry;
}

void TQXFindForm::ShowRefusal(const TFindConditionBuilder::TRefusal& refusal)
{
    // The message comes first, then focus moves to the box the builder names, so the operator
    // lands on what to correct.
    ShowInfo(refusal.Message, this);
    switch (refusal.Focus) {
    case TFindConditionBuilder::TBox::Field:
        ComboBox1->setFocus();
        break;
    case TFindConditionBuilder::TBox::Relation:
        ComboBox2->setFocus();
        break;
    case TFindConditionBuilder::TBox::Value:
        ValueBox()->setFocus();
        break;
    case TFindConditionBuilder::TBox::Join:
        AndButton->setFocus();
        break;
    case TFindConditionBuilder::TBox::None:
        break;
    }
}

// 增加: the entry becomes a new line.
void TQXFindForm::AddClick()
{
    // None when neither radio button is checked; the builder decides whether that is refused.
    TFindConditionBuilder::TJoin join = TFindConditionBuilder::TJoin::None;
    if (AndButton->isChecked())
        join = TFindConditionBuilder::TJoin::And;
    else if (OrButton->isChecked())
        join = TFindConditionBuilder::TJoin::Or;
    // On refusal nothing is added and the boxes keep their content.
    if (const auto refusal = builder_.Add(CurrentEntry(), join); refusal.Refused()) {
        ShowRefusal(refusal);
        return;
    }
    ShowLines();
}

void TQXFindForm::ClearClick()
{
    const int row = ListBox1->currentRow();
    if (row < 0)
        return;
    // The list row serves as the builder's index because ShowLines lists builder_.Lines() in
    // order.
    builder_.Remove(row);
    ShowLines();
}

void TQXFindForm::AllDataClick()
{
    builder_.Clear();
    ShowLines();
    // Set after clearing, so AllData() reports true even though no lines remain.
    allData_ = true;
    accept();
}

void TQXFindForm::Confirm()
{
    // Reset so that a confirm after an earlier 全部数据 reports a condition.
    allData_ = false;
    // Without lines, the window stays open with a message.
    if (builder_.Count() == 0) {
        ShowInfo("没有查找表达式", this);
        ComboBox1->setFocus();
        return;
    }
    accept();
}

void TQXFindForm::ShowLines()
{
    // Blocked so that currentRowChanged does not run the 清除 handler during the refill; the button
    // is set directly below.
    const QSignalBlocker blocker(ListBox1);
    ListBox1->clear();
    ListBox1->addItems(builder_.Lines());
    ListBox1->setCurrentRow(-1);
    ClearButton->setEnabled(false);
    // Without lines (the simple window) 确认 is always offered.
    SureButton->setEnabled(!withLines_ || builder_.Count() > 0);
}

bool TQXFindForm::Inside(const QWidget* box, const QWidget* target) const
{
    return target == box || box->isAncestorOf(target);
}

bool TQXFindForm::PreviewKey(QKeyEvent& key, QWidget* target)
{
    // Keys pressed with Ctrl or Alt are left to normal handling.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_F12:
        CloseButton->click();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter in the value box works its button; without one it moves on.
        if (Inside(DateEdit, target) && HasButtonAction()) {
            ValueButtonClick();
            return true;
        }
        return false;
    case Qt::Key_Left:
        // Left and Right in the list box move focus to the previous or next box rather than the
        // edit cursor.
        if (Inside(ComboBox3, target)) {
            focusNextPrevChild(false);
            return true;
        }
        return false;
    case Qt::Key_Right:
        if (Inside(ComboBox3, target)) {
            focusNextPrevChild(true);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TQXFindForm::changeEvent(QEvent* event)
{
    TQXDialog::changeEvent(event);
    // layout() is still null when the constructor sets the font before BuildLayout, so only later
    // font changes, such as Execute's setFont, refit the window.
    if (event->type() == QEvent::FontChange && layout())
        FitSize();
}

void TQXFindForm::showEvent(QShowEvent* event)
{
    TQXDialog::showEvent(event);
    // Each showing starts at the field box.
    ComboBox1->setFocus();
}

// Entering the list selects a line, so 清除 can remove it.
bool TQXFindForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1 && event->type() == QEvent::FocusIn) {
        if (ListBox1->currentRow() < 0 && ListBox1->count() > 0)
            ListBox1->setCurrentRow(0);
        ClearButton->setEnabled(ListBox1->currentRow() >= 0);
    }
    // Always passed on, so focus handling itself is unchanged.
    return TQXDialog::eventFilter(watched, event);
}
