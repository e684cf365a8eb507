#pragma once

#include "ThreadForm.h"

#include <QObject>
#include <memory>

// The working window around long work done on the user-interface thread
// (backup, deletion of outdated data, finds): Start shows it at once, with
// the busy cursor; the caller calls KeepAlive now and then so the window
// keeps painting; Stop closes it.
class TQXThread : public QObject
{
    Q_OBJECT

public:
    explicit TQXThread(QObject* parent = nullptr);
    ~TQXThread() override;

    QString Caption;            // the window title
    bool ProgressBar1 = false;  // each bar is shown when set
    bool ProgressBar2 = false;
    bool ProgressBar3 = false;
    TOptionKind Kind = TOptionKind::crCopy;

    // True while the window is up.
    bool Active() const { return active_; }
    // The window between Start and Stop; nullptr otherwise.
    TThreadForm* Form() const { return form_.get(); }

    // Shows the window (nothing when it is up already).
    void Start();
    // Closes and frees the window, and puts the normal cursor back.
    void Stop();
    // Lets the window paint and its indicator move (user input waits).
    void KeepAlive();

private:
    std::unique_ptr<TThreadForm> form_;
    bool active_ = false;
    bool busyCursor_ = false;
};
