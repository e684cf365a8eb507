#pragma once

#include <memory>

class TAboutForm;
class TDisplay;
class TDM;
class TMainForm;

// The start-up sequence: screen check, splash, alias check, main window
// (hidden), then login or, on a database without an administrator, the
// enrolment. Prepare() runs it up to the point where the main window is shown.
class TStartup
{
public:
    explicit TStartup(TDisplay& display, int splashMilliseconds = 3000);
    ~TStartup();

    // True when an operator is logged in and the main window is shown; false
    // when the program is to end.
    bool Prepare();

    TMainForm* MainForm() const { return mainForm_.get(); }

private:
    bool RunLoginOrEnrolment();
    void ReportReadOnlyDatabase();

    TDisplay& display_;
    int splashMilliseconds_;
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<TAboutForm> about_;
    std::unique_ptr<TMainForm> mainForm_;
};
