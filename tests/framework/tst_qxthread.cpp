/*
 * Tests the Start/Stop side of TQXThread: the window and wait cursor Start puts up, that a second
 * Start while active changes nothing, that Stop removes both and is harmless when nothing was
 * started, that the stop button's request clears when the window is shown again, that KeepAlive
 * lets pending paints happen, and that destroying an active component closes its window.
 */
#include "QXThread.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

namespace {

// Counts the paint events of one widget.
class TPaintCounter : public QObject
{
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Only paint events are counted, for the one widget the filter is installed on.
        if (event->type() == QEvent::Paint)
            ++Paints;
        // Returning false passes the event on, so the widget still paints.
        return false;
    }
};

// True only when an override cursor is set and its shape is the wait cursor.
bool BusyCursor()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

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
        // The bar is set directly; KeepAlive lets it repaint before the grab.
        thread.Form()->ProgressBar1->setValue(40);
        thread.KeepAlive();
        thread.Form()->grab().save(directory + "/working-window.png");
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
        // At this height the stop button lies below the visible part, as checked below.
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
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void startWhileActiveDoesNothing()
    {
        TQXThread thread;
        thread.Start();
        TThreadForm* first = thread.Form();
        thread.Caption = "另一个标题";
        // The second Start keeps the first form, and its title stays the default 提示窗口 despite the
        // new Caption.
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
        // Stop without Start must not remove a cursor it never set.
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
        // update() only schedules a paint, which arrives when KeepAlive processes events.
        thread.Form()->Animate1->update();
        thread.KeepAlive();
        QVERIFY(counter.Paints > 0);
        thread.Stop();
    }

    void destroyingAnActiveComponentCloses()
    {
        QPointer<TThreadForm> form;
        {
            TQXThread thread;
            thread.Start();
            form = thread.Form();
        }
        // QPointer becomes null once the form is deleted, so leaving the scope must delete it and
        // restore the cursor.
        QVERIFY(!form);
        QVERIFY(!QGuiApplication::overrideCursor());
    }
};

QTEST_MAIN(TestQXThread)
#include "tst_qxthread.moc"
