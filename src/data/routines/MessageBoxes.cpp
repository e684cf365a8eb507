#include "MessageBoxes.h"

#include <QDebug>

namespace {

// Without a window system nobody can answer: the texts go to the error
// output and questions are declined, so nothing is changed unasked.
class TConsoleMessages : public TMessageHandler
{
public:
    void Info(const QString& text, QObject*) override { qWarning().noquote() << "提示信息:" << text; }
    void Error(const QString& text, QObject*) override { qWarning().noquote() << "错误信息:" << text; }
    bool Ask(const QString& text) override
    {
        qWarning().noquote() << "提示信息:" << text + " ?" << "(否)";
        return false;
    }
};

TConsoleMessages consoleMessages;
TMessageHandler* currentHandler = &consoleMessages;

} // namespace

void SetMessageHandler(TMessageHandler* handler)
{
    currentHandler = handler ? handler : &consoleMessages;
}

TMessageHandler* CurrentMessageHandler()
{
    return currentHandler;
}

void ShowInfo(const QString& text, QObject* owner)
{
    currentHandler->Info(text, owner);
}

void ShowDone(const QString& text, QObject* owner)
{
    currentHandler->Done(text, owner);
}

void ShowError(const QString& text, QObject* owner)
{
    currentHandler->Error(text, owner);
}

bool AskYes(const QString& text)
{
    return currentHandler->Ask(text);
}

bool ConfirmOk(const QString& text)
{
    return currentHandler->Confirm(text);
}
