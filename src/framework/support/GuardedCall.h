#pragma once

#include <exception>
#include <functional>

// Runs work started by a signal (a tool-bar button, a function key, a dialog
// button). An error the work throws is handed to the program's error handler
// here, so no exception ever unwinds through Qt's signal code.
class TGuardedCall
{
public:
    using THandler = std::function<void(const std::exception& error)>;

    static void Run(const std::function<void()>& work);
    // The application's handler; without one the error's text is shown.
    static void SetHandler(THandler handler);
};
