/*
 * Sends info, error and question messages through a replaceable handler. The default shows modal
 * QMessageBox dialogs that stay on top. Each dialog is parented to the owner's window, else the
 * active modal widget, else the active window.
 */
#include "MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QWidget* OwnerWindow(QWidget* owner)
{
    // The chosen window is raised and activated so the box appears over it.
    QWidget* window = owner ? owner->window() : QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (window) {
        window->raise();
        window->activateWindow();
    }
    return window;
}

int ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons, QWidget* owner)
{
    QMessageBox box(icon, caption, text, buttons, OwnerWindow(owner));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return box.exec();
}

class TStandardMessages : public TMessageHandler
{
public:
    void Info(const QString& text, QWidget* owner) override
    {
        ShowBox(QMessageBox::Warning, "提示信息", text, QMessageBox::Ok, owner);
    }
    void Error(const QString& text, QWidget* owner) override
    {
        ShowBox(QMessageBox::Critical, "错误信息", text, QMessageBox::Ok, owner);
    }
    bool Ask(const QString& text) override
    {
        // Questions always pass no owner, so they take the active modal or active window.
        return ShowBox(QMessageBox::Question, "提示信息", text + " ?",
                       QMessageBox::Yes | QMessageBox::No, nullptr) == QMessageBox::Yes;
    }
};

TStandardMessages standardMessages;
TMessageHandler* currentHandler = &standardMessages;

} // namespace

void SetMessageHandler(TMessageHandler* handler)
{
    // Passing nullptr restores the built-in handler.
    currentHandler = handler ? handler : &standardMessages;
}

void ShowInfo(const QString& text, QWidget* owner)
{
    currentHandler->Info(text, owner);
}

void ShowError(const QString& text, QWidget* owner)
{
    currentHandler->Error(text, owner);
}

bool AskYes(const QString& text)
{
    return currentHandler->Ask(text);
}
