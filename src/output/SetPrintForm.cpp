/*
 * Edits a report's margins. SetMargins stores the two sums and fills the four fields, rounded to
 * whole millimetres. Each user edit of the top or left field rewrites the bottom or right field as
 * the sum minus the typed value. 确定 runs FirstRefusal and, only when it passes, copies the four
 * fields into the values the getters return. The bottom and right fields are read-only, so only
 * SetMargins and the two edit handlers change them. 关闭 rejects and leaves the stored values as
 * they were, which is 0 until a valid 确定.
 */
#include "SetPrintForm.h"

#include "MessageBoxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

// A typed margin field. The validator and the length limit together allow zero to two digits, so
// toInt never sees a sign or a third digit, and an empty text reads as 0.
QLineEdit* MarginEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(2);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), edit));
    edit->setFixedWidth(60);
    return edit;
}

// A computed field: read-only, with blue text, and set only by code.
QLineEdit* ComputedEdit(QWidget* parent, const QString& name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setFixedWidth(60);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Text, Qt::blue);
    edit->setPalette(palette);
    return edit;
}

// Rounds to the nearest whole number: 12.5 mm gives "13" and 12.4 mm gives "12".
QString MarginText(double millimetres)
{
    return QString::number(qRound(millimetres));
}

} // namespace

TSetPrintForm::TSetPrintForm(QWidget* parent)
    : TQXDialog(parent),
      Edit_Top(MarginEdit(this, "Edit_Top")),
      Edit_Left(MarginEdit(this, "Edit_Left")),
      Edit_Bottom(ComputedEdit(this, "Edit_Bottom")),
      Edit_Right(ComputedEdit(this, "Edit_Right")),
      button_ok(new QPushButton("确定", this)),
      button_close(new QPushButton("关闭", this))
{
    setObjectName("SetPrintForm");
    setWindowTitle("报表边距设置窗口");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    button_ok->setObjectName("button_ok");
    button_close->setObjectName("button_close");
    // Neither button becomes the default just by taking the focus.
    button_ok->setAutoDefault(false);
    button_close->setAutoDefault(false);
    SetConfirmButton(button_ok);
    SetCloseButton(button_close);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel("上边距", this), 0, 0);
    fields->addWidget(Edit_Top, 0, 1);
    fields->addWidget(new QLabel("下边距", this), 0, 2);
    fields->addWidget(Edit_Bottom, 0, 3);
    fields->addWidget(new QLabel("左边距", this), 1, 0);
    fields->addWidget(Edit_Left, 1, 1);
    fields->addWidget(new QLabel("右边距", this), 1, 2);
    fields->addWidget(Edit_Right, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_ok);
    buttons->addWidget(button_close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // textEdited fires only on user edits, not on setText. So SetMargins does not recompute the
    // bottom and right fields from the sums.
    connect(Edit_Top, &QLineEdit::textEdited, this, &TSetPrintForm::TopEdited);
    connect(Edit_Left, &QLineEdit::textEdited, this, &TSetPrintForm::LeftEdited);
    connect(button_ok, &QPushButton::clicked, this, &TSetPrintForm::OkClick);
    connect(button_close, &QPushButton::clicked, this, &QDialog::reject);
}

void TSetPrintForm::SetMargins(double top, double bottom, double left, double right, int topBottomSum,
                               int leftRightSum)
{
    // The texts set here are not checked against the sums. The fields can disagree with the sums
    // until the top or left field is edited.
    topBottomSum_ = topBottomSum;
    leftRightSum_ = leftRightSum;
    Edit_Top->setText(MarginText(top));
    Edit_Bottom->setText(MarginText(bottom));
    Edit_Left->setText(MarginText(left));
    Edit_Right->setText(MarginText(right));
}

void TSetPrintForm::TopEdited()
{
    // Bottom = sum − top: a sum of 20 and a top of 7 give 13, and an empty top gives 20. A top
    // above the sum gives a negative bottom, which FirstRefusal refuses.
    Edit_Bottom->setText(QString::number(topBottomSum_ - Edit_Top->text().toInt()));
}

void TSetPrintForm::LeftEdited()
{
    Edit_Right->setText(QString::number(leftRightSum_ - Edit_Left->text().toInt()));
}

// field is set before each group of checks, so on a refusal it points at the field the message
// names. The computed fields are only checked for being above zero.
QString TSetPrintForm::FirstRefusal(QLineEdit*& field) const
{
    field = Edit_Top;
    if (Edit_Top->text().trimmed().isEmpty())
        return "必须输入上边距";
    // "00" reads as 0 and is refused here just like "0".
    if (Edit_Top->text().toInt() <= 0)
        return "上边距不能小于等于零";
    field = Edit_Bottom;
    if (Edit_Bottom->text().toInt() <= 0)
        return "下边距不能小于等于零";
    field = Edit_Left;
    if (Edit_Left->text().trimmed().isEmpty())
        return "必须输入左边距";
    if (Edit_Left->text().toInt() <= 0)
        return "左边距不能小于等于零";
    field = Edit_Right;
    if (Edit_Right->text().toInt() <= 0)
        return "右边距不能小于等于零";
    return {};
}

// On a refusal the message is shown, focus moves to the field concerned, and nothing is stored.
// Otherwise the four values are stored and the dialog is accepted.
void TSetPrintForm::OkClick()
{
    QLineEdit* field = nullptr;
    const QString refusal = FirstRefusal(field);
    if (!refusal.isEmpty()) {
        ShowInfo(refusal, this);
        field->setFocus();
        return;
    }
    top_ = Edit_Top->text().toInt();
    bottom_ = Edit_Bottom->text().toInt();
    left_ = Edit_Left->text().toInt();
    right_ = Edit_Right->text().toInt();
    accept();
}
