/*
 * Shows a working window for long work on the interface thread. Start builds the form, sets which
 * progress bars show, centres and raises it, and sets the wait cursor. KeepAlive pumps events
 * other than user input so the window paints. Stop closes and frees the form and restores the
 * cursor once; busyCursor_ keeps repeated Stop calls, including the destructor's, from popping the
 * override cursor twice.
 */
#include "QXThread.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>

namespace {

// Shows the indicator and the bar area; the stop button lies below.
constexpr int ShownHeight = 158;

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
    if (active_)
        return;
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
    CentreOnScreen(*form);
    form->show();
    form->raise();
    form_ = std::move(form);
    active_ = true;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    busyCursor_ = true;
    // Painting now and then pumping events lets the window appear before the caller's work starts.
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
