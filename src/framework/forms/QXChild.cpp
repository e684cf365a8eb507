/*
 * Gives each screen form one companion object. The companion reads the operator's rights through
 * its own DataBaseName, colours and sizes the form's controls, and turns Enter and the arrow keys
 * into focus moves. It refuses to close the form while a data set with Tag 0 is editing, and
 * reports show, minimise and close through signals that carry a per-companion identifier.
 * UseStandardValues fills the settings that ApplyAppearance and the rights readers use, so it must
 * run before them. Init hooks the key preview and the window-state filter, and after Closed sets
 * the identifier to -1, window-state changes are no longer reported.
 */
#include "QXChild.h"

#include "DataControl.h"
#include "FocusChain.h"
#include "Errors.h"
#include "KeyPreview.h"
#include "LinkedGrid.h"
#include "MessageBoxes.h"
#include "QXComboEdit.h"
#include "QXControl.h"
#include "QXDataSource.h"
#include "QXEdit.h"
#include "QXQuery.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>
#include <QWindowStateChangeEvent>
#include <cmath>

namespace {

// Shared by every companion: the window that screens are placed over and whose tool bars come back
// when a screen is minimised. As a QPointer it reads null once that window is destroyed.
QPointer<QWidget> mainWindow;
// Identifiers start at 1 and count up with each companion constructed, including one rejected by
// the single-companion check.
int nextScreenId = 1;

bool IsGridOrMemo(const QWidget* widget)
{
    // Walks from the widget up through its parents and stops at its top-level window, so an editor
    // inside a grid's viewport or inside a memo counts as the grid or memo.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w)
            || qobject_cast<const QTextEdit*>(w))
            return true;
        if (w->isWindow())
            break;
    }
    return false;
}

bool IsMemo(const QWidget* widget)
{
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

int RoundHalfEven(double value)
{
    // std::nearbyint uses the current rounding mode. In the default mode halves go to the even
    // neighbour, so 136.5 gives 136 and 131.5 gives 132.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

TQXChild::TQXChild(QWidget* form) : QObject(form), form_(form), screenId_(nextScreenId++)
{
    setObjectName("QXChild");
    // The companion is already a direct child of the form at this point, so a count above one
    // means another companion exists.
    const QList<TQXChild*> companions = form->findChildren<TQXChild*>(Qt::FindDirectChildrenOnly);
    if (companions.size() > 1)
        throw EComponentError("TQXChild控件只能有一个"); // unwinding frees this one again
}

void TQXChild::SetMainWindow(QWidget* window)
{
    mainWindow = window;
}

QWidget* TQXChild::MainWindow()
{
    return mainWindow;
}

void TQXChild::UseStandardValues()
{
    DataBaseName = MainDatabaseName;
    Language = SessionLanguage;
    Color = DefaultBrowseColor;
    LabelColor = DefaultLabelColor;
    EditColor = DefaultEditColor;
    ColorOnFocus = DefaultFocusColor;
    SqlType = SessionSqlType;
}

TRightsRecord TQXChild::ScreenRights(const QString& group, const QString& program, bool editWithoutNames) const
{
    // Rights are read for the session's user from this companion's DataBaseName.
    if (!group.isEmpty() && !program.isEmpty())
        return ReadRights(group, program, SessionUserId);
    TRightsRecord rights;
    rights.Add = editWithoutNames;
    return rights;
}

TRightsRecord TQXChild::ReadRights(const QString& group, const QString& program, const QString& userId) const
{
    return TRights::Read(DataBaseName, group, program, userId);
}

QString TQXChild::ReadRight(const QString& userId, int groupId, int programId, int rightIndex) const
{
    return TRights::ReadRight(DataBaseName, userId, groupId, programId, rightIndex);
}

void TQXChild::WriteRight(const QString& userId, int groupId, int programId, const QString& value,
                          int rightIndex) const
{
    TRights::WriteRight(DataBaseName, userId, groupId, programId, value, rightIndex);
}

void TQXChild::Init()
{
    form_->installEventFilter(this);
    // The preview calls HandleKey for keys aimed at the form's controls, and the return value says
    // whether the key was consumed.
    keys_ = new TKeyPreview(form_, [this](QKeyEvent& key, QWidget* target) { return HandleKey(key, target); });
}

void TQXChild::ApplyAppearance()
{
    ApplyAppearanceTo(*form_);
}

void TQXChild::ApplyAppearanceTo(QWidget& part)
{
    for (TQXQuery* query : part.findChildren<TQXQuery*>()) {
        query->SqlType = SqlType;
        query->DatabaseName = DataBaseName;
        query->ColorOnFocus = Color;
    }
    for (TQXDataSource* source : part.findChildren<TQXDataSource*>()) {
        source->BrowseColor = Color;
        source->EditColor = EditColor;
    }
    // Labels keep the form's font family and get 9 points when Language is "GB", 10 otherwise.
    QFont labelFont = form_->font();
    labelFont.setPointSize(Language == "GB" ? 9 : 10);
    for (QWidget* widget : part.findChildren<QWidget*>()) {
        // The else-if order matters: a widget caught by an earlier branch never reaches a later
        // one. A label with any tag other than tagNone can still be coloured as a control.
        if (auto* grid = qobject_cast<QAbstractItemView*>(widget)) {
            QPalette palette = grid->palette();
            palette.setColor(QPalette::Base, Color);
            grid->setPalette(palette);
            grid->viewport()->setCursor(Qt::PointingHandCursor);
        } else if (qobject_cast<QLabel*>(widget) && TagOf(widget) == tagNone) {
            widget->setFont(labelFont);
        } else if (auto* control = dynamic_cast<TQXControl*>(widget)) {
            const int tag = TagOf(widget);
            // Master-field controls take the label colour and others the browse colour; an
            // untouched control then gets the edit colour and the focus colour instead.
            control->SetColor(tag == tagMasterField ? LabelColor : Color);
            if (tag == tagUntouched) {
                control->SetColorOnFocus(ColorOnFocus);
                control->SetColor(EditColor);
            }
        }
    }
}

bool TQXChild::HandleKey(QKeyEvent& key, QWidget* target)
{
    // Ctrl and Alt combinations are never taken, so shortcuts reach their targets.
    if (!EnterMove || key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // A key counts only if its option bit is set in Options. With Options = moEnter, for example,
    // Up and Down pass through to the control.
    const bool enter = (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && (Options & moEnter);
    const bool down = key.key() == Qt::Key_Down && (Options & moUpDn);
    const bool up = key.key() == Qt::Key_Up && (Options & moUpDn);
    if (enter && IsMemo(target))
        return false; // Enter makes a new line in a memo
    // Grids and memos keep the arrows, and grids keep Enter too, so nothing is taken there.
    if ((!enter && !down && !up) || IsGridOrMemo(target))
        return false;
    if (up) {
        TFocusChain::Move(target, false);
        return true;
    }
    // On a TQXEdit, Enter is first offered to the field's select handler; if the handler sets
    // handled, the focus stays where it is.
    if (enter) {
        TSelectEvent select;
        if (auto* edit = qobject_cast<TQXEdit*>(target))
            select = edit->OnSelect;
        if (select) {
            bool handled = false;
            select(handled);
            if (handled)
                return true;
        }
        // Buttons answer Enter themselves; a check box moves on.
        if (qobject_cast<QAbstractButton*>(target) && !qobject_cast<QCheckBox*>(target))
            return false;
    }
    // Down, and any Enter not taken above, move the focus forward.
    TFocusChain::Move(target, true);
    return true;
}

bool TQXChild::CloseQuery()
{
    for (TQXQuery* query : form_->findChildren<TQXQuery*>()) {
        // Only data sets with Tag 0 can block the close; a data set with any other tag lets the
        // form close while it is editing.
        if (query->Tag == 0 && query->IsEditing()) {
            ShowInfo("必须先保存或取消新增的数据或修改后的数据", form_);
            return false;
        }
    }
    return true;
}

void TQXChild::Closed()
{
    // Runs once: the identifier becomes -1, so a second call sends nothing.
    if (screenId_ == -1)
        return;
    Q_EMIT ScreenClosed(screenId_);
    screenId_ = -1;
}

bool TQXChild::TakeFirstShow()
{
    // The flag is read and cleared in one step, so only the first call returns true.
    const bool first = firstShow_;
    firstShow_ = false;
    return first;
}

void TQXChild::FormDestroying()
{
    for (TQXQuery* query : form_->findChildren<TQXQuery*>()) {
        // Column widths are saved before CloseData, for each data set that has a linked grid.
        if (query->DBNGride)
            query->DBNGride->SaveColumnWidths();
        query->CloseData();
    }
}

bool TQXChild::eventFilter(QObject* watched, QEvent* event)
{
    // The filter only watches; it never consumes the event, which still goes on to the form.
    if (watched == form_ && event->type() == QEvent::WindowStateChange)
        WindowStateChanged();
    return QObject::eventFilter(watched, event);
}

void TQXChild::WindowStateChanged()
{
    if (screenId_ == -1)
        return;
    // When the form is minimised and MainMenuChange is set, the main window's tool bars and its
    // "MainPanel" widget are shown again before ScreenHidden is sent. Any other state change,
    // including restore and maximise, sends ScreenShown.
    if (form_->windowState() & Qt::WindowMinimized) {
        if (MainMenuChange && MainWindow()) {
            for (QToolBar* bar : MainWindow()->findChildren<QToolBar*>())
                bar->show();
            if (QWidget* panel = MainWindow()->findChild<QWidget*>("MainPanel"))
                panel->show();
        }
        Q_EMIT ScreenHidden(screenId_);
    } else {
        Q_EMIT ScreenShown(screenId_);
    }
}

int TQXChild::ShowScreen(int mode)
{
    QWidget* main = MainWindow();
    // The placement area is the main window's geometry, else the primary screen's available area,
    // else a fixed 1024 by 768.
    const QRect area = main ? main->geometry()
                            : (QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                                : QRect(0, 0, 1024, 768));
    const int clientWidth = main ? main->width() : area.width();
    // Example over a 1024 by 768 main window with a 760 by 505 form: top = min(90, round(131.5 + 5
    // = 136.5)) = 90, and left = max(2, round(132 - 1 = 131)) = 131. The top never exceeds 90 and
    // the left never goes below 2.
    const int top = qMin(90, RoundHalfEven((area.height() - form_->height()) / 2.0 + 5));
    const int left = qMax(2, RoundHalfEven((clientWidth - form_->width()) / 2.0 - 1));
    Q_EMIT ScreenShown(screenId_);
    // Window flags change only while the form is hidden, because setting a window flag on a
    // visible widget hides it. Mode 1 and NotTopShow keep the form off the stays-on-top layer.
    if (!form_->isVisible()) {
        const bool onTop = form_->windowFlags() & Qt::WindowStaysOnTopHint;
        if (mode != 1 && !NotTopShow && !onTop)
            form_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        form_->show();
    }
    // A form tagged to cover the main window goes to that area's corner, shifted 4 pixels up and
    // left; other forms go to the centred position.
    if (TagOf(form_) == tagCoversMainWindow)
        form_->move(area.topLeft() + QPoint(-4, -4));
    else
        form_->move(area.topLeft() + QPoint(left, top));
    BringForward();
    // After Closed the identifier is -1, so 0 is returned.
    return screenId_ > 0 ? screenId_ : 0;
}

// The screen comes to the top with the keyboard: its keys work at once.
void TQXChild::BringForward()
{
    // A minimised form is restored to normal before it is raised and given the keyboard.
    if (form_->isMinimized())
        form_->showNormal();
    form_->raise();
    form_->activateWindow();
}
