#include "QXAppPopShowForm.h"

#include "FunctionKeys.h"

#include "MessageBoxes.h"
#include "QXChild.h"
#include "QXDForm.h"
#include "QXDataSource.h"
#include "QXQuery.h"
#include "Session.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Read-only pop-up view over one query: the caller puts its controls into clientLayout_, and the
// bottom panel holds a hidden OK button and a close button. On the first showing, the query and
// data source are prepared with every right turned off. The navigation handlers move the current
// record and report when an end is reached.
TQXAppPopShowForm::TQXAppPopShowForm(QWidget* parent)
    : TQXDialog(parent),
      Query(new TQXQuery(this)),
      DS(new TQXDataSource(this)),
      QXChild(new TQXChild(this)),
      Panel1(new QWidget(this)),
      Button_ok(new QPushButton("确定[F3]", Panel1)),
      button_close(new QPushButton("关闭[F12]", Panel1)),
      clientLayout_(new QVBoxLayout)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QXChild->UseStandardValues();

    DS->LinkFormDataSet(*Query, true);

    Panel1->setObjectName("Panel1");
    Button_ok->setObjectName("Button_ok");
    button_close->setObjectName("button_close");
    // OK stays hidden until the caller shows it, and F3 does nothing while it is hidden, because
    // function keys act only on shown buttons.
    Button_ok->setVisible(false);
    for (QPushButton* button : {Button_ok, button_close})
        button->setAutoDefault(false);
    connect(Button_ok, &QPushButton::clicked, this, &TQXAppPopShowForm::OkClick);
    connect(button_close, &QPushButton::clicked, this, &TQXAppPopShowForm::CloseClick);
    SetCloseButton(button_close);

    auto* buttons = new QHBoxLayout(Panel1);
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->addStretch();
    buttons->addWidget(Button_ok);
    buttons->addWidget(button_close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    clientLayout_->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(clientLayout_, 1);
    layout->addWidget(Panel1);
}

void TQXAppPopShowForm::showEvent(QShowEvent* event)
{
    TQXDialog::showEvent(event);
    // Preparation runs only when QXChild->TakeFirstShow() returns true.
    if (!QXChild->TakeFirstShow())
        return;
    QXChild->ApplyAppearance();
    FormShow();
}

// Browse colours for every control: the view never edits.
void TQXAppPopShowForm::FormShow()
{
    TQXDForm::PrepareQuery(*Query);
    TQXDForm::PrepareDataSource(*DS, this, false, false, false);
    DS->StateChanged();
}

// F3 and F12 press their button when it is enabled and visible.
bool TQXAppPopShowForm::PreviewKey(QKeyEvent& key, QWidget*)
{
    // The key map is built on each key press and holds no state.
    return TFunctionKeys{{Qt::Key_F3, Button_ok}, {Qt::Key_F12, button_close}}.Press(key, this);
}

void TQXAppPopShowForm::FirstClick()
{
    if (!Query->IsEmpty())
        Query->First();
}

void TQXAppPopShowForm::LastClick()
{
    if (!Query->IsEmpty())
        Query->Last();
}

void TQXAppPopShowForm::PriorClick()
{
    // Prior and Next return false at the ends, which gives the message; an empty query stays
    // silent.
    if (!Query->IsEmpty() && !Query->Prior())
        ShowInfo("已到第一个纪录", this);
}

void TQXAppPopShowForm::NextClick()
{
    if (!Query->IsEmpty() && !Query->Next())
        ShowInfo("已到最后一个纪录", this);
}

void TQXAppPopShowForm::OkClick()
{
    accept();
}

void TQXAppPopShowForm::CloseClick()
{
    reject();
}
