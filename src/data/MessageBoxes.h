#pragma once

#include <QString>

class QWidget;

// What a message box does. The program uses TStandardMessages (real boxes);
// tests install a recorder that keeps every text and answers questions from a
// script.
class TMessageHandler
{
public:
    virtual ~TMessageHandler() = default;
    virtual void Info(const QString& text, QWidget* owner) = 0;
    virtual void Error(const QString& text, QWidget* owner) = 0;
    virtual bool Ask(const QString& text) = 0;
};

// Installs a handler (not owned); nullptr puts the real message boxes back.
void SetMessageHandler(TMessageHandler* handler);

// Caption "提示信息", warning icon, OK.
void ShowInfo(const QString& text, QWidget* owner = nullptr);
// Caption "错误信息", error icon, OK.
void ShowError(const QString& text, QWidget* owner = nullptr);
// Caption "提示信息", question icon, Yes/No; shows text + " ?"; true on Yes.
bool AskYes(const QString& text);
