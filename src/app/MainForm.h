#pragma once

#include "MainMenuItems.h"

#include <QMainWindow>
#include <QTimer>

class QLabel;
class QToolBar;
class TAboutForm;
class TBackgroundPanel;
class TDM;
class TQXMain;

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

    static QString DatePanelText(const QDate& date);
    // Width of the credit panel: three fifths of the screen width, rounded
    // half to even.
    static int CreditPanelWidth(int screenWidth);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PlaceWindow();
    void ReadSessionSettings(TDM& dm);
    void ReadCompany();
    void ApplyWindowSettings();
    void BuildMenu();
    void BuildToolBar();
    void BuildStatusBar();
    void ShowDate();
    void OpenNumbering();

    TAboutForm& about_;
    QList<QPair<QAction*, TMainMenuItem>> actions_;
};
