/*
 * Runs a callable and turns any exception into a message. A std::exception goes to the installed
 * handler, or to ShowError with its what() text when none is set; any other exception shows a
 * fixed error text.
 */
#include "GuardedCall.h"

#include "MessageBoxes.h"

#include <QString>

namespace {

TGuardedCall::THandler& Handler()
{
    // A function-local static, so it is built on first use, whatever the order of static
    // initialisation.
    static TGuardedCall::THandler handler;
    return handler;
}

void Handle(const std::exception& error)
{
    if (Handler())
        Handler()(error);
    else
        ShowError(QString::fromUtf8(error.what()));
}

} // namespace

void TGuardedCall::Run(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        Handle(error);
    } catch (...) {
        ShowError("Exception:未知错误");
    }
}

void TGuardedCall::SetHandler(THandler handler)
{
    Handler() = std::move(handler);
}
