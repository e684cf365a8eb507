/*
 * Tests TQXThread, which shows a working window (TThreadForm) under a wait cursor either between
 * Start and Stop, around work the caller does itself, or during Run, which does the work on
 * another thread while the interface thread's event loop keeps serving the window. The work
 * reaches the window only through TWorkProgress. Each Run test checks the window from the
 * interface thread with a TInterfaceTicks timer, and the two threads meet on QSemaphores whose
 * waits end after PatienceMs, so a broken component fails a check instead of blocking the test.
 */
#include "QXThread.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <functional>
#include <stdexcept>

namespace {

// Counts the paint events of one widget.
class TPaintCounter : public QObject
{
public:
    // Incremented by eventFilter for each paint event of the widget it watches.
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        // Returning false lets the event through, so the widget still paints.
        return false;
    }
};

// True only when an override cursor is set and it is the wait cursor.
bool BusyCursor()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// Calls `step` on the interface thread every few milliseconds until it
// returns true; it runs only while the interface thread's event loop does.
class TInterfaceTicks
{
public:
    explicit TInterfaceTicks(std::function<bool()> step) : step_(std::move(step))
    {
        // The lambda captures this; destroying the object destroys timer_ and with it the
        // connection, so ticks end with the scope.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (step_())
                timer_.stop();
        });
        // 5 ms interval; the first step runs no sooner than one interval after construction.
        timer_.start(5);
    }

private:
    std::function<bool()> step_;
    QTimer timer_;
};

// How long a worker waits for the interface thread before it gives up; the
// test then fails on what it did not see, instead of hanging.
constexpr int PatienceMs = 10000;

} // namespace

class TestQXThread : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With VEKORA_SCREENSHOT_DIR set, the working window is saved as a
    // picture, to be looked at.
    void screenshots()
    {
        const QString directory = qEnvironmentVariable("VEKORA_SCREENSHOT_DIR");
        if (directory.isEmpty())
            QSKIP("VEKORA_SCREENSHOT_DIR is not set");
        QDir().mkpath(directory);
        TQXThread thread;
        thread.Caption = "正在备份数据.....";
        thread.ProgressBar1 = true;
        thread.ProgressBar2 = true;
        thread.Start();
        // The bar is set directly; KeepAlive then lets the window repaint so the grab shows the
        // value.
        thread.Form()->ProgressBar1->setValue(40);
        thread.KeepAlive();
        thread.Form()->grab().save(directory + "/working-window.png");
        thread.Stop();

        // Work that can be stopped shows "停止".
        thread.Cancellable = true;
        QSemaphore grabbed;
        // The tick waits until the work's report of 60 has reached bar 1, grabs the window, then
        // releases the worker.
        const TInterfaceTicks ticks([&] {
            if (!thread.Form() || thread.Form()->ProgressBar1->value() != 60)
                return false;
            thread.Form()->grab().save(directory + "/working-window-stop.png");
            grabbed.release();
            return true;
        });
        thread.Run([&grabbed](TWorkProgress& progress) {
            progress.SetPosition(1, 60);
            // The worker holds the run open until the grab is taken, or until PatienceMs passes.
            grabbed.tryAcquire(1, PatienceMs);
        });
        thread.Stop();
    }

    void startShowsTheWorkingWindow_data()
    {
        QTest::addColumn<bool>("bar1");
        QTest::addColumn<bool>("bar2");
        QTest::addColumn<bool>("bar3");
        QTest::newRow("no bars") << false << false << false;
        QTest::newRow("bar 1") << true << false << false;
        QTest::newRow("bars 2 and 3") << false << true << true;
    }

    void startShowsTheWorkingWindow()
    {
        QFETCH(bool, bar1);
        QFETCH(bool, bar2);
        QFETCH(bool, bar3);
        TQXThread thread;
        thread.Caption = "正在备份数据.....";
        thread.ProgressBar1 = bar1;
        thread.ProgressBar2 = bar2;
        thread.ProgressBar3 = bar3;
        // Kind is passed to the form unchanged.
        thread.Kind = TOptionKind::crDelete;
        QVERIFY(!thread.Active() && !thread.Form());

        thread.Start();
        TThreadForm* form = thread.Form();
        QVERIFY(form && form->isVisible());
        QVERIFY(thread.Active());
        QVERIFY(BusyCursor());
        QCOMPARE(form->windowTitle(), QString("正在备份数据....."));
        // At 158 pixels high the stop button lies below the visible part, as checked below.
        QCOMPARE(form->height(), 158);
        QVERIFY(form->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!form->isModal());
        QCOMPARE(form->ProgressBar1->isVisible(), bar1);
        QCOMPARE(form->ProgressBar2->isVisible(), bar2);
        QCOMPARE(form->ProgressBar3->isVisible(), bar3);
        QCOMPARE(form->ProgressBar1->value(), 0);
        QCOMPARE(form->Kind(), TOptionKind::crDelete);
        // The busy indicator has no end; the stop button lies below the shown part.
        QCOMPARE(form->Animate1->maximum(), 0);
        QVERIFY(form->button_stop->mapTo(form, QPoint(0, 0)).y() >= form->height());

        thread.Stop();
        QVERIFY(!thread.Active() && !thread.Form());
        // Stop removes both the form and the override cursor.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void startWhileActiveDoesNothing()
    {
        TQXThread thread;
        thread.Start();
        TThreadForm* first = thread.Form();
        // The first Start used the default caption, 提示窗口; the second Start neither makes a new
        // form nor retitles the first.
        thread.Caption = "另一个标题";
        thread.Start();
        QCOMPARE(thread.Form(), first);
        QCOMPARE(first->windowTitle(), QString("提示窗口"));
        thread.Stop();
        // One busy cursor was set, one is taken away.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void stopWhenInactiveLeavesTheCursorNormal()
    {
        TQXThread thread;
        // Stop without Start must not take away a cursor it never set.
        thread.Stop();
        QVERIFY(!thread.Active());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void stopButtonRecordsARequestUntilShownAgain()
    {
        TQXThread thread;
        thread.Start();
        TThreadForm* form = thread.Form();
        QVERIFY(!form->StopRequested());
        form->button_stop->click();
        QVERIFY(form->StopRequested());
        // Hiding and showing the form clears the recorded request.
        form->hide();
        form->show();
        QVERIFY(!form->StopRequested());
        thread.Stop();
    }

    void keepAliveLetsTheWindowPaint()
    {
        TQXThread thread;
        thread.Start();
        TPaintCounter counter;
        thread.Form()->Animate1->installEventFilter(&counter);
        // update() only schedules a paint; it arrives when events are processed, which KeepAlive
        // must do.
        thread.Form()->Animate1->update();
        thread.KeepAlive();
        QVERIFY(counter.Paints > 0);
        thread.Stop();
    }

    // The work runs on a thread of its own while the interface thread's
    // event loop keeps running; the window is up and application modal
    // meanwhile, and stays up for the caller afterwards.
    void runWorksOffTheInterfaceThread()
    {
        TQXThread thread;
        thread.Caption = "正在删除数据.....";
        QSemaphore workStarted;
        QSemaphore interfaceRan;
        bool windowUpAndModal = false;
        const TInterfaceTicks ticks([&] {
            // Nothing is checked until the work has begun.
            if (!workStarted.tryAcquire())
                return false;
            const TThreadForm* form = thread.Form();
            windowUpAndModal = form && form->isVisible() && form->windowModality() == Qt::ApplicationModal;
            interfaceRan.release();
            return true;
        });
        QThread* workThread = nullptr;
        bool sawTheInterfaceRun = false;
        QVERIFY(thread.Run([&](TWorkProgress&) {
            workThread = QThread::currentThread();
            workStarted.release();
            // The worker blocks until a tick has run on the interface thread; false means the
            // event loop did not run within PatienceMs during Run.
            sawTheInterfaceRun = interfaceRan.tryAcquire(1, PatienceMs);
        }));
        QVERIFY(workThread && workThread != QThread::currentThread());
        QVERIFY(sawTheInterfaceRun);
        QVERIFY(windowUpAndModal);
        // After Run returns the component stays active with its window up until Stop.
        QVERIFY(thread.Active());
        QCOMPARE(thread.Form()->windowTitle(), QString("正在删除数据....."));
        QVERIFY(BusyCursor());
        thread.Stop();
        QVERIFY(!thread.Form());
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The bars follow what the work reports.
    void runShowsTheWorksProgress()
    {
        TQXThread thread;
        thread.ProgressBar1 = true;
        thread.ProgressBar3 = true;
        QSemaphore barsShown;
        const TInterfaceTicks ticks([&] {
            const TThreadForm* form = thread.Form();
            // Waits until all three reports have reached the form: maximum 200, bar 1 at 50, bar 3
            // at 7.
            if (!form || form->ProgressBar1->maximum() != 200 || form->ProgressBar1->value() != 50
                || form->ProgressBar3->value() != 7)
                return false;
            barsShown.release();
            return true;
        });
        bool shown = false;
        thread.Run([&](TWorkProgress& progress) {
            progress.SetMaximum(1, 200);
            progress.SetPosition(1, 50);
            progress.SetPosition(3, 7);
            shown = barsShown.tryAcquire(1, PatienceMs);
            // A final report after the check; once Run returns bar 1 must show 200.
            progress.SetPosition(1, 200);
        });
        QVERIFY(shown);
        QCOMPARE(thread.Form()->ProgressBar1->value(), 200); // the last report is shown
        QVERIFY(thread.Form()->ProgressBar1->isVisible());
        // Only the bars asked for are visible.
        QVERIFY(!thread.Form()->ProgressBar2->isVisible());
    }

    // "停止" shows and reaches the work only when the work can be stopped.
    void stopping_data()
    {
        QTest::addColumn<bool>("cancellable");
        QTest::newRow("work that can stop") << true;
        QTest::newRow("work that cannot") << false;
    }

    void stopping()
    {
        QFETCH(bool, cancellable);
        TQXThread thread;
        thread.Cancellable = cancellable;
        QSemaphore workStarted;
        QSemaphore pressed;
        bool stopShown = false;
        const TInterfaceTicks ticks([&] {
            if (!workStarted.tryAcquire())
                return false;
            TThreadForm* form = thread.Form();
            const QPushButton* stop = form->button_stop;
            // The button counts as shown when its bottom edge lies within the form's height, so a
            // cancellable run must make the window taller than the 158 at which the button is
            // hidden.
            stopShown = stop->mapTo(form, QPoint(0, stop->height())).y() <= form->height();
            // The click is made in both rows; it must reach only work that can be stopped.
            QTest::mouseClick(form->button_stop, Qt::LeftButton);
            pressed.release();
            return true;
        });
        bool sawRequest = false;
        const bool ranToTheEnd = thread.Run([&](TWorkProgress& progress) {
            workStarted.release();
            if (pressed.tryAcquire(1, PatienceMs))
                sawRequest = progress.CancelRequested();
        });
        QCOMPARE(stopShown, cancellable);
        QCOMPARE(sawRequest, cancellable);
        // Run returns false when a stop was requested, even though this work ignores the request
        // and returns normally.
        QCOMPARE(ranToTheEnd, !cancellable);
        // After the run the window is back to the height that hides the button.
        QCOMPARE(thread.Form()->height(), 158);
        // The next run starts without the request.
        QVERIFY(thread.Run([](TWorkProgress&) {}));
    }

    // An exception leaving the work reaches the caller; the component runs
    // work again afterwards.
    void runPassesTheWorksExceptionOn()
    {
        TQXThread thread;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 thread.Run([](TWorkProgress&) { throw std::runtime_error("写文件失败"); }));
        bool ran = false;
        // A second Run still runs its work and returns true.
        QVERIFY(thread.Run([&ran](TWorkProgress&) { ran = true; }));
        QVERIFY(ran);
        thread.Stop();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // Run in the window Start showed: the same window, modal for the work;
    // a Run started while one works is refused.
    void runInTheWindowStartShowed()
    {
        TQXThread thread;
        thread.Start();
        const TThreadForm* started = thread.Form();
        // Start's window is not modal before Run.
        QVERIFY(!started->isModal());
        QSemaphore workStarted;
        QSemaphore checked;
        bool modal = false;
        bool nestedRan = false;
        bool nestedResult = true;
        const TInterfaceTicks ticks([&] {
            if (!workStarted.tryAcquire())
                return false;
            modal = thread.Form() == started && started->isVisible() && started->isModal();
            // A Run issued from the interface thread while work is active must return false
            // without running its work.
            nestedResult = thread.Run([&nestedRan](TWorkProgress&) { nestedRan = true; });
            checked.release();
            return true;
        });
        QVERIFY(thread.Run([&](TWorkProgress&) {
            workStarted.release();
            // The worker keeps the outer Run busy until the nested Run has been tried.
            checked.tryAcquire(1, PatienceMs);
        }));
        QVERIFY(modal);
        QVERIFY(!nestedResult);
        QVERIFY(!nestedRan);
        thread.Stop();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void destroyingAnActiveComponentCloses()
    {
        QPointer<TThreadForm> form;
        {
            TQXThread thread;
            thread.Start();
            form = thread.Form();
        }
        // QPointer becomes null when the form is deleted, so the destructor must delete the form
        // and restore the cursor.
        QVERIFY(!form);
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QTEST_MAIN(TestQXThread)
#include "tst_qxthread.moc"
