#pragma once

#include "ThreadForm.h"
#include "WorkProgress.h"

#include <QObject>
#include <exception>
#include <functional>
#include <memory>

// The working window around long work (backup, deletion of outdated data,
// finds). Two ways to use it:
// - Start shows the window at once, with the busy cursor; work done on the
//   interface thread calls KeepAlive now and then so the window keeps
//   painting; Stop closes it.
// - Run hands the work to a worker thread and keeps the interface thread's
//   event loop running until the work is done: the window paints, its bars
//   follow the work's progress and, when Cancellable, "停止" asks the work to
//   stop. Stop (or destroying the component) closes the window afterwards.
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
    // Run shows "停止", which asks the work to stop; the work reads
    // CancelRequested of its progress where stopping is safe.
    bool Cancellable = false;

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

    // Runs `work` on a worker thread and returns when it has ended: true
    // when no stop was asked for. The window is shown first when it is not up
    // and stays up afterwards. While the work runs the window is application
    // modal, so the other windows take no input and cannot close under the
    // waiting caller.
    //
    // The work touches no widgets. Work on the database opens its own
    // connection in its thread (TThreadConnection). An exception leaving the
    // work passes on to the caller. A Run while another is working runs
    // nothing and returns false.
    bool Run(const std::function<void(TWorkProgress& progress)>& work);

private:
    void Open(Qt::WindowModality modality);
    void ShowModal();
    // Runs the work on a worker thread while this thread's event loop runs;
    // returns what the work threw.
    std::exception_ptr WorkOffThisThread(const std::function<void(TWorkProgress& progress)>& work,
                                         TWorkProgress& progress);
    void ShowProgress(const TWorkProgress& progress) const;

    std::unique_ptr<TThreadForm> form_;
    bool active_ = false;
    bool busyCursor_ = false;
    bool running_ = false;
};
