/*
 * A message handler that shows real QMessageBox dialogs. It installs itself through
 * SetMessageHandler on construction and clears the handler on destruction, so destroying it leaves
 * no handler installed. Each box is parented to the owner's window, or else to the active modal
 * widget or the active window, which is raised and activated first. Every box stays on top. Ask
 * adds " ?" to the text and answers Yes/No; Confirm answers Ok/Cancel. Neither takes an owner.
 */
#include "StandardMessages.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QWidget* OwnerWindow(QObject* owner)
{
    auto* widget = qobject_cast<QWidget*>(owner);
    // A null or non-widget owner falls back to the active modal widget, then to the active window.
    QWidget* window = widget ? widget->window() : QApplication::activeModalWidget();
    if (!window)
        window = QApplication::activeWindow();
    if (window) {
        window->raise();
        window->activateWindow();
    }
    return window;
}

int ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons, QObject* owner)
{
    QMessageBox box(icon, caption, text, buttons, OwnerWindow(owner));
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // The return value is the StandardButton that was clicked, which Ask and Confirm compare.
    return box.exec();
}

} // namespace

TStandardMessages::TStandardMessages()
{
    SetMessageHandler(this);
}

TStandardMessages::~TStandardMessages()
{
    SetMessageHandler(nullptr);
}

void TStandardMessages::Info(const QString& text, QObject* owner)
{
    ShowBox(QMessageBox::Warning, "提示信息", text, QMessageBox::Ok, owner);
}

void TStandardMessages::Done(const QString& text, QObject* owner)
{
    ShowBox(QMessageBox::Information, "提示信息", text, QMessageBox::Ok, owner);
}

void TStandardMessages::Error(const QString& text, QObject* owner)
{
    ShowBox(QMessageBox::Critical, "错误信息", text, QMessageBox::Ok, owner);
}

bool TStandardMessages::Ask(const QString& text)
{
    return ShowBox(QMessageBox::Question, "提示信息", text + " ?", QMessageBox::Yes | QMessageBox::No, nullptr)
           == QMessageBox::Yes;
}

bool TStandardMessages::Confirm(const QString& text)
{
    return ShowBox(QMessageBox::Information, "提示信息", text, QMessageBox::Ok | QMessageBox::Cancel, nullptr)
           == QMessageBox::Ok;
}
