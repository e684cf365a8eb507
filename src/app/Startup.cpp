#include "Startup.h"

#include "AboutForm.h"
#include "AppExceptionHandler.h"
#include "DatabaseEngine.h"
#include "DefaultPasswordForm.h"
#include "DM.h"
#include "Display.h"
#include "EnrolForm.h"
#include "LogonForm.h"
#include "MessageBoxes.h"
#include "MainForm.h"
#include "Session.h"
#include "ShowForm.h"
#include "UserAccounts.h"

#include <QApplication>

TStartup::TStartup(TDisplay& display, int splashMilliseconds)
    : display_(display), splashMilliseconds_(splashMilliseconds)
{
}

TStartup::~TStartup()
{
    // The main window goes before the connection it reads through.
    mainForm_.reset();
    about_.reset();
    dm_.reset();
}

bool TStartup::Prepare()
{
    StartScreenWidth = CheckScreenResolution(display_);

    auto splash = std::make_unique<TShowForm>(splashMilliseconds_);
    splash->show();
    splash->repaint();
    QApplication::processEvents();
    QApplication::setApplicationName("Vekora");

    dm_ = std::make_unique<TDM>();
    if (dm_->NoDatabase())
        return false;
    try {
        about_ = std::make_unique<TAboutForm>();
        mainForm_ = std::make_unique<TMainForm>(*dm_, *about_);
    } catch (const std::exception& error) {
        splash.reset();
        HandleAppException(error);
        return false;
    }

    if (mainForm_->AnotherCopyRuns()) {
        mainForm_.reset();
        return false;
    }
    ReportReadOnlyDatabase();
    splash->WaitForTimer();
    splash.reset();

    if (!RunLoginOrEnrolment()) {
        mainForm_.reset();
        return false;
    }
    mainForm_->show();
    return true;
}

// A database that cannot be written is said at once, with its path, rather
// than at the first save.
void TStartup::ReportReadOnlyDatabase()
{
    const QString problem = TDatabaseEngine::WriteProblem(MainDatabaseName);
    if (!problem.isEmpty())
        ShowError(problem + "\n数据只能查看，不能保存。");
}

bool TStartup::RunLoginOrEnrolment()
{
    int administrators = 0;
    try {
        administrators = TUserAccounts::AdministratorCount();
    } catch (const std::exception& error) {
        HandleAppException(error);
        return false;
    }
    if (administrators > 0) {
        TLogonForm logon;
        if (logon.RunModal() != QDialog::Accepted)
            return false;
        // The default password is known to every user: its owner chooses
        // his own now, or the program ends.
        if (!logon.DefaultPasswordUsed())
            return true;
        TDefaultPasswordForm change;
        return change.RunModal() == QDialog::Accepted;
    }
    TEnrolForm enrol;
    return enrol.RunModal() == QDialog::Accepted;
}
