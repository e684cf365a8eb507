/*
 * Builds the About dialog: the brand picture with the version line, a one-line description and the
 * credit line, above a right-aligned OK button that is both confirm and close button and accepts
 * the dialog.
 */
#include "AboutForm.h"

#include "BrandPicture.h"
#include "Version.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TAboutForm::TAboutForm(QWidget* parent) : TQXDialog(parent)
{
    setObjectName("AboutForm");
    setWindowTitle("关于");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* ok = new QPushButton("确定", this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TBrandPicture({VekoraVersionLine, "运输与工程车辆的档案、任务、维修与收支管理", VekoraCreditLine}, this));
    layout->addLayout(buttons);
    // The dialog takes the layout's size and cannot be resized, so it sizes itself to the
    // picture's 480×280 hint plus the button row.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetConfirmButton(ok);
    SetCloseButton(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    CentreOnScreen();
}
