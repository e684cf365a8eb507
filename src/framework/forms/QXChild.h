#pragma once

#include "Rights.h"
#include "Session.h"

#include <QColor>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;
class TKeyPreview;

// The companion every screen window carries: it reads the operator's rights
// for the screen, gives the screen's controls their colours, moves the focus
// with Enter and the arrow keys, refuses to close the screen during an edit,
// and tells the screen manager when the screen is shown, minimised or closed.
// One per form.
class TQXChild : public QObject
{
    Q_OBJECT

public:
    enum TMoveOption { moEnter = 1, moUpDn = 2 };

    // Throws EComponentError "TQXChild控件只能有一个" for a second one.
    explicit TQXChild(QWidget* form);

    bool EnterMove = true;
    int Options = moEnter | moUpDn;
    bool EditNoBeep = true;
    bool NotTopShow = false;
    bool MainMenuChange = false;
    QString DataBaseName;
    QColor Color;
    QColor LabelColor;
    QColor EditColor;
    QColor ColorOnFocus;
    QString Language;
    TSqlType SqlType = TSqlType::urStandard;

    // The values every screen gives its companion: the database, the
    // language, the standard colours and the dialect.
    void UseStandardValues();

    TRightsRecord ReadRights(const QString& group, const QString& program, const QString& userId) const;
    // The logged-in operator's rights for a screen. Without both names the
    // screen has no program of its own: it may edit when `editWithoutNames`
    // and never prints or checks.
    TRightsRecord ScreenRights(const QString& group, const QString& program, bool editWithoutNames) const;
    QString ReadRight(const QString& userId, int groupId, int programId, int rightIndex) const;
    void WriteRight(const QString& userId, int groupId, int programId, const QString& value, int rightIndex) const;

    // Once, when the form is made: the keyboard moves and the window-state
    // messages.
    void Init();
    // Colours and fonts of the form's controls (once they all exist).
    void ApplyAppearance();
    // The same for the controls of a part built after the form was shown.
    void ApplyAppearanceTo(QWidget& part);
    // Shows and places the screen over the main window, on top with the
    // keyboard; returns the screen's identifier (0 on failure).
    int ShowScreen(int mode);
    // Brings the shown screen to the top and gives it the keyboard.
    void BringForward();
    int ScreenId() const { return screenId_; }

    // The keyboard moves by Options: Enter runs the field's select handler,
    // then it, Up and Down move the focus. Init hooks it to the form; a
    // window that sees its keys first calls it itself. True when handled.
    bool HandleKey(QKeyEvent& key, QWidget* target);
    // Called by the form: false refuses the close ("必须先保存或取消…").
    bool CloseQuery();
    // The close was allowed: the screen manager is told, the identifier ends.
    void Closed();
    // True only at the form's first show (its own show handler runs then).
    bool TakeFirstShow();
    // The form is being destroyed: its data sets close and its grids keep
    // the operator's column widths.
    void FormDestroying();

    // The window the screens are placed over and report to.
    static void SetMainWindow(QWidget* mainWindow);
    static QWidget* MainWindow();

Q_SIGNALS:
    // Delivered queued to the screen manager.
    void ScreenShown(int screenId);
    void ScreenHidden(int screenId);
    void ScreenClosed(int screenId);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void WindowStateChanged();

    QWidget* form_;
    int screenId_ = -1;
    bool firstShow_ = true;
    TKeyPreview* keys_ = nullptr;
};

// Moves the focus from `from` to the next (or previous) control of its window
// that takes the focus.
void MoveFocus(QWidget* from, bool forward);
