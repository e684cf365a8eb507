#pragma once

#include "AboutForm.h"
#include "DM.h"
#include "MainForm.h"
#include "MessageRecorder.h"
#include "QueryShortcuts.h"
#include "TestInstallation.h"

#include <QDateTime>
#include <QDialog>
#include <QStringList>
#include <functional>

class QTreeWidgetItem;
class TPrevForm;
class TQXTreeView;

// The program as an operator finds it after logging in, for tests that drive
// real screens: a new installation in a temporary directory, the main window
// shown, the administrator "王经理" (A1) holding every right of every
// program, the clock fixed at 2026-07-03 09:00 unless told otherwise, and
// every message box recorded in Messages.
//
// Whatever a test changes through the fixture (the dialog hook, the message
// recorder, the clock) is undone when the fixture goes, also after a failed
// check: keep it as a local object of the test, or reset it in cleanup().
class TScreenFixture
{
public:
    static const QDateTime DefaultNow;

    explicit TScreenFixture(const QDateTime& now = DefaultNow);
    ~TScreenFixture();
    TScreenFixture(const TScreenFixture&) = delete;
    TScreenFixture& operator=(const TScreenFixture&) = delete;

    TTestInstallation Installation;
    TMessageRecorder Messages;
    TMainForm& Main() { return *main_; }

    // Chooses the main-menu item with this caption, as the operator does, and
    // returns the screen it opened (or brought forward); nullptr when none.
    QWidget* OpenScreen(const QString& caption);
    template <typename TScreen>
    TScreen* Open(const QString& caption)
    {
        return qobject_cast<TScreen*>(OpenScreen(caption));
    }

    // Opens a list screen through the menu, answering its sort window with
    // option `order` (0-based) and closing every other dialog it shows (the
    // find dialog at the start).
    QWidget* OpenScreenSorted(const QString& caption, int order);
    template <typename TScreen>
    TScreen* OpenSorted(const QString& caption, int order = 0)
    {
        return qobject_cast<TScreen*>(OpenScreenSorted(caption, order));
    }

    // Every modal dialog shown from now on is handed to `drive` once it shows;
    // a dialog that `drive` leaves open is ended with -1 and counted in
    // DialogsLeftOpen. The previous driver is replaced.
    void DriveDialogs(std::function<void(QDialog& dialog)> drive);
    void StopDrivingDialogs();
    int DialogsLeftOpen = 0;

    // Exports the preview's report as the operator does with its Excel
    // button (the workbook is not opened) and returns the full paths of the
    // workbooks in the export folder.
    QStringList ExportWorkbooks(TPrevForm& preview);

    // Lets queued deliveries (window reports, deferred deletes) happen.
    static void Settle();

    // A number the database computes, e.g. "SELECT COUNT(*) FROM …".
    static int Count(const QString& sql, const TParams& params = {});

    // Tree helpers: the node reached by captions from the root (expanding on
    // the way; nullptr when a caption is missing), the captions of a node's
    // children, and choosing a node as a click does.
    static QTreeWidgetItem* Node(TQXTreeView* tree, const QStringList& path, bool expand = true);
    static QStringList Captions(const QTreeWidgetItem* node);
    static void Select(TQXTreeView* tree, QTreeWidgetItem* node);

private:
    TDM dm_;
    TAboutForm about_;
    std::unique_ptr<TMainForm> main_;
};
