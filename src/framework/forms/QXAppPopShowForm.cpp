/*
 * Builds the base of the read-only record dialogs: a client layout for the screen's own controls
 * above a right-aligned row holding a hidden 确定 and a 关闭 button. FormShow prepares Query and DS
 * with every right off. The navigation methods move Query for buttons the screen adds, and
 * PreviewKey builds a two-key table on each key press.
 */
#include "QXAppPopShowForm.h"

#include "FunctionKeys.h"
#include "QXDForm.h"
#include "QXDataSource.h"
#include "QXQuery.h"
#include "RecordNavigation.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TQXAppPopShowForm::TQXAppPopShowForm(QWidget* parent)
    : TQXDataDialog(parent),
      Panel1(new QWidget(this)),
      buttonRow_(*Panel1, QMargins(4, 4, 4, 4)),
      clientLayout_(new QVBoxLayout)
{
    Panel1->setObjectName("Panel1");
    // The stretch goes in before the buttons, so the buttons sit at the right end of the row.
    buttonRow_.Layout()->addStretch();
    Button_ok = buttonRow_.Add("Button_ok", "确定[F3]", [this] { OkClick(); });
    button_close = buttonRow_.Add("button_close", "关闭[F12]", [this] { CloseClick(); });
    // 确定 stays hidden unless a screen shows it, so F3 does nothing until then.
    Button_ok->setVisible(false);
    SetCloseButton(button_close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    clientLayout_->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(clientLayout_, 1);
    layout->addWidget(Panel1);
}

// Browse colours for every control: the view never edits.
void TQXAppPopShowForm::FormShow()
{
    TQXDForm::PrepareQuery(*Query);
    // Passing false for the edit, print and check rights gives browse colours.
    TQXDForm::PrepareDataSource(*DS, this, false, false, false);
    DS->StateChanged();
}

// F3 and F12 press their button when it is enabled and visible.
bool TQXAppPopShowForm::PreviewKey(QKeyEvent& key, QWidget*)
{
    // The table is rebuilt on every key press and holds only the two buttons of the row.
    return TFunctionKeys{{Qt::Key_F3, Button_ok}, {Qt::Key_F12, button_close}}.Press(key, this);
}

void TQXAppPopShowForm::FirstClick()
{
    TRecordNavigation::First(*Query);
}

void TQXAppPopShowForm::PriorClick()
{
    // Prior and Next also get the dialog, which First and Last do not.
    TRecordNavigation::Prior(*Query, this);
}

void TQXAppPopShowForm::NextClick()
{
    TRecordNavigation::Next(*Query, this);
}

void TQXAppPopShowForm::LastClick()
{
    TRecordNavigation::Last(*Query);
}

void TQXAppPopShowForm::OkClick()
{
    accept();
}

void TQXAppPopShowForm::CloseClick()
{
    reject();
}
