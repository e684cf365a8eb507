#pragma once

#include <QString>

class QObject;

// What a message box does. The data layer only names the three boxes; the
// application installs the real boxes (TStandardMessages) and tests install a
// recorder that keeps every text and answers questions from a script.
class TMessageHandler
{
public:
    virtual ~TMessageHandler() = default;
    virtual void Info(const QString& text, QObject* owner) = 0;
    // A command that did its job says so; handlers without a box of their
    // own for it show it as Info.
    virtual void Done(const QString& text, QObject* owner) { Info(text, owner); }
    virtual void Error(const QString& text, QObject* owner) = 0;
    virtual bool Ask(const QString& text) = 0;
    // An information box with OK and Cancel; true on OK. Handlers without
    // such a box ask their Yes/No question instead.
    virtual bool Confirm(const QString& text) { return Ask(text); }
};

// Installs a handler (not owned); nullptr puts the fallback back, which writes
// the texts to the error output and answers every question with No.
void SetMessageHandler(TMessageHandler* handler);
// The handler installed now (the fallback when none was), so that work
// which catches the messages for a while can put it back.
TMessageHandler* CurrentMessageHandler();

// Caption "提示信息", warning icon, OK.
void ShowInfo(const QString& text, QObject* owner = nullptr);
// Caption "提示信息", information icon, OK: what a command that succeeded did
// ("数据成功删除", "共找到 3 个符合条件的纪录").
void ShowDone(const QString& text, QObject* owner = nullptr);
// Caption "错误信息", error icon, OK.
void ShowError(const QString& text, QObject* owner = nullptr);
// Caption "提示信息", question icon, Yes/No; shows text + " ?"; true on Yes.
bool AskYes(const QString& text);
// Caption "提示信息", information icon, OK/Cancel; true on OK.
bool ConfirmOk(const QString& text);
