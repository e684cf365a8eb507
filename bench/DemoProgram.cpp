/*
 * Brings up the whole program on a demo installation for a benchmark and drives it without a
 * person. The constructor resolves the directory and makes or reuses the demo there. It then
 * resets the session, registers the screens, builds the data module, the about form and the main
 * form in that order, logs in the administrator and installs a modal hook before showing the main
 * window. OpenScreen triggers a menu action and then fetches the named screen from QXMain. The
 * destructor removes the hook before the main form goes.
 */
#include "DemoProgram.h"

#include "BenchSupport.h"

#include "DatabaseEngine.h"
#include "DemoInstallation.h"
#include "MainMenuItems.h"
#include "ModalHook.h"
#include "QXFindForm.h"
#include "QXMain.h"
#include "ScreenRegistry.h"
#include "SelectItemForm.h"
#include "Session.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextStream>
#include <stdexcept>

namespace {

// The last day of the demo's ten years: the same rows on every run.
const QDate DemoLastDay(2026, 6, 30);

} // namespace

TDemoProgram::TDemoProgram(const QString& directory)
{
    QString target = directory;
    if (target.isEmpty()) {
        // Kept as a member so the directory outlives everything built in it; the demo sits in its
        // "demo" subdirectory.
        temporary_ = std::make_unique<QTemporaryDir>();
        target = temporary_->filePath("demo");
    }
    // Runs first: it sets VEKORA_SETTINGS and may throw, in which case nothing else is built.
    directory_ = MakeOrReuse(target);
    ResetSession();
    RegisterProgramScreens();
    dm_ = std::make_unique<TDM>();
    about_ = std::make_unique<TAboutForm>();
    // The main form takes the data module and about form by reference. They are made first, and as
    // earlier members they are destroyed after it.
    main_ = std::make_unique<TMainForm>(*dm_, *about_);
    SessionUserId = TDemoInstallation::AdministratorId;
    SessionUserName = "演示管理员";
    IsSysUser = true;
    // Set before show() so that any dialog opened while showing is answered by AnswerDialog.
    TModalHook::Set(AnswerDialog);
    main_->show();
    Settle();
}

TDemoProgram::~TDemoProgram()
{
    // Once the hook is cleared, the main form is destroyed and its queued events are handled while
    // dm_ and about_ still exist.
    TModalHook::Clear();
    main_.reset();
    Settle();
}

bool TDemoProgram::OnServer() const
{
    return TDatabaseEngine::IsServer(MainDatabaseName);
}

QString TDemoProgram::DatabaseFile() const
{
    return TDatabaseEngine::DatabaseFile(directory_);
}

QString TDemoProgram::ServerConnection() const
{
    return TDatabaseEngine::ServerLocation(MainDatabaseName).mid(TDatabaseEngine::ServerPrefix().size());
}

QString TDemoProgram::BenchServer()
{
    // Trimmed, so a value of only spaces counts as unset and SQLite is used.
    return qEnvironmentVariable("VEKORA_BENCH_POSTGRES").trimmed();
}

// A directory that holds a demo's settings file is reused as it stands;
// otherwise the full demo fleet is made first (about a minute), in the
// directory or on the bench's server.
QString TDemoProgram::MakeOrReuse(const QString& directory)
{
    const QString absolute = QFileInfo(directory).absoluteFilePath();
    const QString settings = TDemoInstallation::SettingsFile(absolute);
    // Set on reuse too, so a reused installation is read through its own settings file.
    qputenv("VEKORA_SETTINGS", settings.toLocal8Bit());
    // Only the presence of the settings file is checked, not its contents.
    if (QFile::exists(settings))
        return absolute;
    const QString server = BenchServer();
    QTextStream err(stderr);
    err << "making the full demo fleet " << (server.isEmpty() ? "in " + absolute : "on " + server)
        << " (a minute or more)...\n";
    err.flush();
    TDemoOptions options;
    options.LastDay = DemoLastDay;
    QString message;
    // An empty BenchServer means a SQLite demo in the directory; otherwise the demo goes to the
    // server. On failure, the creator's message is thrown.
    const bool made = server.isEmpty() ? TDemoInstallation::Create(absolute, options, message)
                                       : TDemoInstallation::CreateOnServer(server, absolute, options, message);
    if (!made)
        throw std::runtime_error(message.toStdString());
    return absolute;
}

void TDemoProgram::AnswerDialog(QDialog& dialog)
{
    // A sort-order choice takes its first item and confirms; the find window asks for all data;
    // anything else is rejected.
    if (auto* choice = qobject_cast<TSelectItemForm*>(&dialog)) {
        choice->SetItemIndex(0);
        choice->button_ok->click();
        return;
    }
    if (auto* find = qobject_cast<TQXFindForm*>(&dialog)) {
        find->AllDataButton->click();
        return;
    }
    dialog.reject();
}

QWidget* TDemoProgram::OpenScreen(const QString& caption)
{
    // nullptr when no menu action carries this caption.
    QAction* action = main_->MenuAction(caption);
    if (!action)
        return nullptr;
    action->trigger();
    // The screen is fetched by the ScreenName of the first menu item with this caption; items with
    // no screen name are passed over.
    for (const TMainMenuItem& item : MainMenuItems()) {
        if (item.Caption == caption && !item.ScreenName.isEmpty())
            return main_->QXMain->OpenScreen(item.ScreenName);
    }
    return nullptr;
}

void TDemoProgram::Settle()
{
    QCoreApplication::processEvents();
}

double TDemoProgram::PeakMemoryMiB()
{
    return ProcessStatusMiB("VmHWM");
}

double TDemoProgram::MemoryMiB()
{
    return ProcessStatusMiB("VmRSS");
}
