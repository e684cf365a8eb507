#pragma once

#include "HelpSections.h"
#include "MainMenuItems.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

class QLabel;
class QToolBar;
class TAboutForm;
class TBackgroundPanel;
class TDM;
class THelpForm;
class TQXMain;
class TSingleInstance;

// The application's frame after login: the menu bar with every command of the
// system, the tool bar, the client area with its colour or picture and the
// status bar with the date. Creating it connects the database and reads the
// company and the window settings.
class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    TMainForm(TDM& dm, TAboutForm& about, QWidget* parent = nullptr);

    TQXMain* QXMain;
    TBackgroundPanel* ClientPanel;
    QToolBar* ToolBar;
    QLabel* CreditPanel;
    QLabel* DatePanel;
    QTimer Timer;

    // The menu action of a caption (the item as the menu shows it).
    QAction* MenuAction(const QString& caption) const;
    void RunMenuItem(const TMainMenuItem& item);
    // True when another copy of the program was running already: this one
    // has asked it to come forward and must end.
    bool AnotherCopyRuns() const { return anotherCopyRuns_; }

    // The manual at a section, in the program's help window.
    void ShowHelp(const THelpSection& section);
    // The manual at the section of a window (F1): its own, or the contents.
    void ShowHelpFor(const QWidget* window);

    static QString DatePanelText(const QDate& date);
    // Width of the credit panel: three fifths of the screen width, rounded
    // half to even.
    static int CreditPanelWidth(int screenWidth);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The backup offer and the reminder check, each time the window is shown.
    void RunFirstShowSteps();
    void PlaceWindow();
    // False when the installation is held by another program.
    bool ReadSessionSettings(TDM& dm);
    void ReadCompany();
    void ApplyWindowSettings();
    void BuildMenu();
    void BuildToolBar();
    void BuildStatusBar();
    void ShowDate();
    void StartSingleInstance();
    void OpenScreen(const TMainMenuItem& item);
    bool ShowOpenScreen(const QString& name);
    bool MayOpen(const TMainMenuItem& item);
    void RefuseRight(const QString& program);
    void OpenDeleteOutdated(const TMainMenuItem& item);
    void OpenRepair();
    void OpenNumbering();
    void OpenImport();
    void RunBackup();
    void RunRestore();
    void ChooseWindowColor();
    void ChooseBackgroundPicture();
    void ChooseInputMethod();
    void CreateAndShow(const TMainMenuItem& item);

    TAboutForm& about_;
    QList<QPair<QAction*, TMainMenuItem>> actions_;
    TSingleInstance* instance_ = nullptr;
    QPointer<THelpForm> help_;
    bool anotherCopyRuns_ = false;
    bool firstShowPending_ = false;
};
