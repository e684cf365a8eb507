/*
 * Builds the root window of every screen: a top-level window with a rights companion (QXChild) and
 * layout settings (QXSetForm) that is freed when it closes. showEvent uses the companion's
 * first-show flag, so appearance, input method and FormShow run at the first show only. closeEvent
 * asks the companion first and then the screen's CanClose.
 */
#include "QXBaseForm.h"

#include "QXChild.h"
#include "QXSetForm.h"
#include "Session.h"
#include "SettingsTable.h"

#include <QCloseEvent>

TQXBaseForm::TQXBaseForm(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                         | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      QXChild(new TQXChild(this)),
      QXSetForm(new TQXSetForm(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The database name and standard values are set before Init runs.
    QXSetForm->DataBaseName = MainDatabaseName;
    QXChild->UseStandardValues();
    QXChild->Init();
    QXSetForm->ScreenWidth = StartScreenWidth;
    RefreshWorkDate();
}

TQXBaseForm::~TQXBaseForm()
{
    QXChild->FormDestroying();
}

void TQXBaseForm::FormShow()
{
}

void TQXBaseForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // TakeFirstShow lets only the first show pass, so hiding and showing again does not rerun
    // FormShow.
    if (!QXChild->TakeFirstShow())
        return;
    // Controls exist now: colours and the input-method reset reach them all.
    QXChild->ApplyAppearance();
    TQXSetForm::ApplyInputMethod(this, QString());
    FormShow();
}

void TQXBaseForm::closeEvent(QCloseEvent* event)
{
    // If the companion refuses, CanClose is never called.
    if (!QXChild->CloseQuery() || !CanClose()) {
        event->ignore();
        return;
    }
    forwarding_ = false;
    QXChild->Closed();
    event->accept();
}
