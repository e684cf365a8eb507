/*
 * A generic row picker: a grid bound to Query_Select above an OK button and a close button. The
 * caller fills and opens the query. On each show, SpreadColumns takes every column's display
 * width, or its type's default, and lets SpreadWidths fit them to a 102-character list before
 * focus goes to the grid. OK, Enter and a double-click on a non-empty result accept; the close
 * button and F12 reject.
 */
#include "SelectForm.h"

#include "FieldDisplay.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The width of the whole list, in characters.
constexpr int ListWidth = 102;

// Rounds to the nearest integer, a half to the even neighbour.
int RoundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, which by default rounds to nearest with ties to
    // even: 2.5 gives 2, 3.5 gives 4, and -0.5 gives 0.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

TSelectForm::TSelectForm(QWidget* parent)
    : TQXDialog(parent),
      Query_Select(new TQXQuery(this)),
      DBGrid1(new TQXNDBGrid(this)),
      button_ok(new QPushButton("确认[F3]", this)),
      button_close(new QPushButton("关闭[F12]", this))
{
    setObjectName("SelectForm");
    setWindowTitle("数据选择窗口");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    Query_Select->setObjectName("Query_Select");
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->SetQuery(Query_Select);
    button_ok->setObjectName("button_ok");
    button_close->setObjectName("button_close");
    for (QPushButton* button : {button_ok, button_close})
        button->setAutoDefault(false);
    SetConfirmButton(button_ok);
    SetCloseButton(button_close);
    connect(button_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(button_close, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        // A double-click on an empty result does nothing.
        if (!Query_Select->IsEmpty())
            button_ok->click();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_ok);
    buttons->addWidget(button_close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(780, 420);
}

TSelectForm::~TSelectForm()
{
    Query_Select->CloseData();
}

void TSelectForm::SetColumnTitles(const QStringList& titles)
{
    TRecordModel* model = Query_Select->Model();
    // Titles beyond the field count are ignored. With fewer titles than fields, the remaining
    // labels stay as they were.
    for (int i = 0; i < titles.size() && i < model->Fields().size(); ++i)
        model->Field(i).DisplayLabel = titles[i];
    DBGrid1->ApplyLayout();
}

QList<int> TSelectForm::SpreadWidths(const QList<int>& widths)
{
    const int count = static_cast<int>(widths.size());
    // An empty list is returned as it is, which also avoids dividing by zero.
    if (count == 0)
        return widths;
    int sum = 0;
    for (const int width : widths)
        sum += width;

    QList<int> spread;
    if (sum > ListWidth - 1) {
        // For example, widths {40,30,20,20} have sum 110 and count 4, so a = round(8/4 - 1) = 1.
        // The results are 40-4=36, 30-4=26 and 20-4=16 twice, because each width is above 10a.
        const int a = RoundHalfEven(static_cast<double>(sum - ListWidth) / count - 1);
        for (const int width : widths) {
            int loss = 0;
            // The wider a column is compared with a, the more it loses: above 10a it loses 4a,
            // above 8a 3a, above 6a 2a, above 3a a, and otherwise nothing.
            if (width > 10 * a)
                loss = 4 * a;
            else if (width > 8 * a)
                loss = 3 * a;
            else if (width > 6 * a)
                loss = 2 * a;
            else if (width > 3 * a)
                loss = a;
            spread << width - loss;
        }
    } else {
        // For example, widths {20,20,20} have sum 60, so the gain is round(42/3 - 1) = 13. Each
        // column becomes 33, for a total of 99.
        const int gain = RoundHalfEven(static_cast<double>(ListWidth - sum) / count - 1);
        for (const int width : widths)
            spread << width + gain;
    }
    return spread;
}

// The fields' display widths, or the default width of their type.
void TSelectForm::SpreadColumns()
{
    TRecordModel* model = Query_Select->Model();
    QList<int> widths;
    for (const TFieldInfo& field : model->Fields())
        widths << (field.DisplayWidth > 0 ? field.DisplayWidth : TFieldDisplay::DefaultChars(field.Type));
    const QList<int> spread = SpreadWidths(widths);
    for (int i = 0; i < spread.size(); ++i)
        model->Field(i).DisplayWidth = spread[i];
    DBGrid1->ApplyLayout();
}

void TSelectForm::showEvent(QShowEvent* event)
{
    TQXDialog::showEvent(event);
    // Widths are spread again on every show, so the query must be open and its fields known before
    // the window is shown.
    SpreadColumns();
    DBGrid1->setFocus();
}

// Enter chooses, as F3 does; F12 cancels.
bool TSelectForm::PreviewKey(QKeyEvent& key, QWidget*)
{
    // Keys combined with Ctrl or Alt are left unhandled, and so is any key not listed below.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button_ok->click();
        return true;
    case Qt::Key_F12:
        button_close->click();
        return true;
    default:
        return false;
    }
}
