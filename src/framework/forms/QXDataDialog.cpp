/*
 * Builds the shared pop-up dialog: the companion gets the standard values and the data set is
 * linked with reacting on. On the first show the controls are coloured before the dialog's
 * FormShow runs.
 */
#include "QXDataDialog.h"

#include "QXChild.h"
#include "QXDataSource.h"
#include "QXQuery.h"

TQXDataDialog::TQXDataDialog(QWidget* parent)
    : TQXDialog(parent), Query(new TQXQuery(this)), DS(new TQXDataSource(this)), QXChild(new TQXChild(this))
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QXChild->UseStandardValues();
    DS->LinkFormDataSet(*Query, true);
}

void TQXDataDialog::showEvent(QShowEvent* event)
{
    TQXDialog::showEvent(event);
    if (!QXChild->TakeFirstShow())
        return;
    QXChild->ApplyAppearance();
    FormShow();
}
