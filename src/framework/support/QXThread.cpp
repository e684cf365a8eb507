/*
 * The working window for long tasks, in two modes. Start opens it non-modal with a busy cursor for
 * work done on the interface thread, which calls KeepAlive so the window can paint. Run makes the
 * window application modal and runs the work on a QThread while a local event loop runs here. A 50
 * ms timer copies the TWorkProgress positions into the bars, and 停止 sets the cancel request. Stop
 * frees the window and restores the cursor; the destructor calls it. A failure thrown by the work
 * is carried back as an exception_ptr and rethrown on the caller's thread.
 */
#include "QXThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <exception>

namespace {

// Shows the indicator and the bar area; the stop button lies below.
constexpr int ShownHeight = 158;
// Added to the shown height when the work can be stopped: shows "停止".
constexpr int StopButtonRoom = 42;
// How often the bars follow the work's progress, in milliseconds.
constexpr int ProgressInterval = 50;

// Centres the frame, title bar included, on the primary screen's available area; with no primary
// screen the window stays where it is.
void CentreOnScreen(QWidget& window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace

TQXThread::TQXThread(QObject* parent) : QObject(parent)
{
}

TQXThread::~TQXThread()
{
    Stop();
}

void TQXThread::Start()
{
    // A second Start while the window is up does nothing, so the form and cursor override are not
    // doubled.
    if (active_)
        return;
    Open(Qt::NonModal);
}

void TQXThread::Open(Qt::WindowModality modality)
{
    auto form = std::make_unique<TThreadForm>();
    const QList<std::pair<QProgressBar*, bool>> bars = {
        {form->ProgressBar1, ProgressBar1}, {form->ProgressBar2, ProgressBar2}, {form->ProgressBar3, ProgressBar3}};
    for (const auto& [bar, shown] : bars) {
        bar->setVisible(shown);
        bar->setValue(0);
    }
    if (!Caption.isEmpty())
        form->setWindowTitle(Caption);
    form->setFixedHeight(ShownHeight);
    form->SetKind(Kind);
    form->setWindowModality(modality);
    CentreOnScreen(*form);
    form->show();
    form->raise();
    form_ = std::move(form);
    active_ = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // busyCursor_ makes Stop restore the cursor exactly once for this override.
    busyCursor_ = true;
    // Painted at once, since a Start caller may go straight into work on this thread before any
    // event loop runs.
    form_->repaint();
    KeepAlive();
}

void TQXThread::Stop()
{
    if (form_) {
        form_->close();
        form_.reset();
    }
    active_ = false;
    if (busyCursor_) {
        QGuiApplication::restoreOverrideCursor();
        busyCursor_ = false;
    }
}

void TQXThread::KeepAlive()
{
    if (form_)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TQXThread::Run(const std::function<void(TWorkProgress& progress)>& work)
{
    if (running_)
        return false;
    // The rollback resets running_ on every exit from Run, including a rethrown failure.
    const QScopedValueRollback<bool> running(running_, true);
    ShowModal();
    TWorkProgress progress;
    // Holds the stop button's link to this run's progress; gone with the run.
    QObject stopLink;
    if (Cancellable) {
        // The window grows by StopButtonRoom to show 停止, for example 158 + 42 = 200 pixels, and is
        // set back to ShownHeight after the work.
        form_->setFixedHeight(form_->height() + StopButtonRoom);
        connect(form_->button_stop, &QPushButton::clicked, &stopLink, [&progress] { progress.RequestCancel(); });
    }
    const std::exception_ptr failure = WorkOffThisThread(work, progress);
    // A last update shows the final positions, which the timer may have missed between ticks.
    if (form_) {
        ShowProgress(progress);
        form_->setFixedHeight(ShownHeight);
    }
    // The exception is rethrown only after the window height is reset; the window stays up.
    if (failure)
        std::rethrow_exception(failure);
    return !progress.CancelRequested();
}

void TQXThread::ShowModal()
{
    if (!active_) {
        Open(Qt::ApplicationModal);
    } else if (form_->windowModality() != Qt::ApplicationModal) {
        // A window's modality takes effect when it is shown.
        form_->hide();
        form_->setWindowModality(Qt::ApplicationModal);
        form_->show();
    }
}

std::exception_ptr TQXThread::WorkOffThisThread(const std::function<void(TWorkProgress& progress)>& work,
                                                TWorkProgress& progress)
{
    std::exception_ptr failure;
    QEventLoop loop;
    const std::unique_ptr<QThread> worker(QThread::create([&work, &progress, &failure] {
        try {
            work(progress);
        } catch (...) {
            // The exception is stored rather than thrown, since it cannot cross the thread
            // boundary by itself.
            failure = std::current_exception();
        }
    }));
    // finished is emitted on the worker thread, so the quit is queued and reaches the loop once
    // exec runs, even for work that ends at once.
    connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer bars;
    connect(&bars, &QTimer::timeout, &loop, [this, &progress] { ShowProgress(progress); });
    bars.start(ProgressInterval);
    worker->start();
    loop.exec();
    // Only the worker's end quits the loop; an application ending
    // meanwhile still waits for the work.
    worker->wait();
    return failure;
}

void TQXThread::ShowProgress(const TWorkProgress& progress) const
{
    if (!form_)
        return;
    const QList<QProgressBar*> bars = {form_->ProgressBar1, form_->ProgressBar2, form_->ProgressBar3};
    // TWorkProgress numbers bars from 1, hence bar - 1 into the list.
    for (int bar = 1; bar <= TWorkProgress::Bars; ++bar) {
        bars[bar - 1]->setMaximum(progress.Maximum(bar));
        bars[bar - 1]->setValue(progress.Position(bar));
    }
}
