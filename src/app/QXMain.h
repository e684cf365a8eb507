#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class TQXChild;

// The screen manager of the main window: the list of open screens with its
// "打开的窗口" menu, the tool bars hidden while screens are shown, the browse
// right of a program, the close guard and the background picture setting.
class TQXMain : public QObject
{
    Q_OBJECT

public:
    // One open screen. New entries go to the front of the list.
    struct TOpenScreen
    {
        QString Name;
        int Id = 0;
        bool Visible = true;
        QAction* MenuItem = nullptr;
        QPointer<QWidget> Screen;
    };

    // Throws EComponentError "TQXMain" for a second one on the same window.
    explicit TQXMain(QMainWindow* owner);
    ~TQXMain() override;

    QString DataBaseName;
    bool HideToolBar = true;
    int MainMenuIndex = 5;
    QString ImageFile = "QXBank";
    QMenuBar* MainMenu = nullptr;
    bool ExclusiveOpen = false;

    // Follows a screen's show, hide and close reports (delivered queued).
    void Watch(TQXChild* child);
    bool IsScreenOpen(const QString& name);
    void RegisterScreen(const QString& name, int id, std::function<void()> handler, const QString& caption,
                        QWidget* screen);
    void RemoveScreen(const QString& name);
    bool CanBrowse(const QString& group, const QString& program, const QString& userId) const;
    void HideToolBars();
    void ShowToolBars();
    const QList<TOpenScreen>& OpenScreens() const { return screens_; }
    QWidget* OpenScreen(const QString& name) const;

    // False (after "请先关闭打开的全部子程序后,才能退出系统") while a screen is open.
    bool MayCloseMainWindow();

    QString BackgroundImageFile() const;
    QString ChooseBackgroundImage();
    void ClearBackgroundImage();

public Q_SLOTS:
    void ScreenHidden(int id);
    void ScreenShown(int id);
    void ScreenClosed(int id);

private:
    QMenu* OpenScreensMenu() const;
    int IndexOf(int id) const;
    bool AnyVisible() const;
    void Unlink(int index);
    void BringScreensForward();

    QMainWindow* owner_;
    QList<TOpenScreen> screens_;
};
