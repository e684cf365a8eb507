/*
 * Builds the splash window, centres it on the free area of the primary screen, and sets up a
 * single-shot precise timer that the first show starts. WaitForTimer runs a local event loop until
 * the timeout, then sleeps off any time still short, measured by an elapsed timer started with it.
 */
#include "ShowForm.h"

#include "BrandPicture.h"
#include "DateRoutines.h"
#include "Session.h"
#include "Version.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

TShowForm::TShowForm(int milliseconds, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("ShowForm");
    HomeDir = QDir::currentPath();
    WorkDate = TodayText();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new TBrandPicture({VekoraVersionLine, "正在启动,请稍候……"}, this));
    resize(480, 280);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }

    tmMainTimer.setInterval(milliseconds);
    tmMainTimer.setSingleShot(true);
    // A coarse timer may fire a few milliseconds early; the splash must not.
    tmMainTimer.setTimerType(Qt::PreciseTimer);
}

void TShowForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A show while the timer runs keeps the first deadline; a show after it has run out starts it
    // again.
    if (!tmMainTimer.isActive()) {
        shownFor_.start();
        tmMainTimer.start();
    }
}

void TShowForm::WaitForTimer()
{
    // If the timer has fired or never started, this returns at once, because a loop waiting for
    // its timeout would never end.
    if (!tmMainTimer.isActive())
        return;
    QEventLoop loop;
    connect(&tmMainTimer, &QTimer::timeout, &loop, &QEventLoop::quit);
    loop.exec();
    // Example: with an interval of 3000 and 2996 ms measured, early is 4, so it sleeps 4 ms more.
    const qint64 early = tmMainTimer.interval() - shownFor_.elapsed();
    if (early > 0)
        QThread::msleep(static_cast<unsigned long>(early));
}
