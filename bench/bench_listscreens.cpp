// Opening the main list screens on the full demo fleet as an operator does:
// the menu item chosen, the find window confirmed with 全部数据, the first
// sort order; timed from the menu click until a grid of the new screen has
// painted its first rows (the end of the first paint of the grid's viewport
// with rows in its model). First the four screens are opened one after
// another and left open, with the resident memory after each and the
// process's peak memory (VmHWM) with all four open; then all are closed and
// each is opened and closed again several times for its best opening.
// Run: build/bench/bench_listscreens [DEMO_DIR] [runs]
//   DEMO_DIR is made with the full demo fleet when it does not exist and
//   reused when it does; without it a temporary one is made and removed.

#include "BenchSupport.h"
#include "DemoProgram.h"
#include "QXDForm.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "Session.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <algorithm>

namespace {

const QStringList ScreenCaptions{"车辆资料录入编辑", "车辆工作任务管理", "车辆维修资料管理", "单位收支资料管理"};

// The grid of the screen's data set, which the operator looks at first.
TQXNDBGrid* MainGrid(TQXDForm* form)
{
    for (TQXNDBGrid* grid : form->findChildren<TQXNDBGrid*>()) {
        if (grid->isVisible() && grid->model() && grid->model()->rowCount() > 0)
            return grid;
    }
    return nullptr;
}

// The application that notices when a grid of a new window has painted
// rows: the moment its viewport's paint event has been handled.
class TPaintWatch : public QApplication
{
public:
    using QApplication::QApplication;

    // Watches for the first paint with rows in a window not open now.
    void Start()
    {
        known_.clear();
        for (QWidget* window : topLevelWidgets()) {
            if (window->isVisible())
                known_.insert(window);
        }
        timer_.start();
        processorStart_ = ThreadProcessorMs();
        paintedMs_ = -1;
    }
    // Milliseconds from Start to the first painted rows; -1 before them.
    double PaintedMs() const { return paintedMs_; }
    // The interface thread's processor time over the same span: what a
    // machine busy with other work does not add to.
    double PaintedProcessorMs() const { return paintedProcessorMs_; }

    bool notify(QObject* receiver, QEvent* event) override
    {
        const bool handled = QApplication::notify(receiver, event);
        if (event->type() == QEvent::Paint && paintedMs_ < 0 && timer_.isValid() && ShowsNewRows(receiver)) {
            paintedMs_ = timer_.nsecsElapsed() / 1e6;
            paintedProcessorMs_ = ThreadProcessorMs() - processorStart_;
        }
        return handled;
    }

private:
    bool ShowsNewRows(QObject* receiver) const
    {
        auto* viewport = qobject_cast<QWidget*>(receiver);
        auto* grid = viewport ? qobject_cast<TQXNDBGrid*>(viewport->parentWidget()) : nullptr;
        return grid && grid->viewport() == viewport && grid->model() && grid->model()->rowCount() > 0
               && !known_.contains(grid->window());
    }

    QSet<QWidget*> known_;
    QElapsedTimer timer_;
    double processorStart_ = 0;
    double paintedMs_ = -1;
    double paintedProcessorMs_ = -1;
};

struct TOpening
{
    double FirstMs = 0;
    double Ms = 1e300;
    double FirstProcessorMs = 0;
    double ProcessorMs = 1e300;
    int GridRows = 0;
    int RowsRead = 0;
    double MemoryAfterMiB = 0;
};

// Chooses the screen's menu item and waits until its rows are painted;
// returns the screen open.
TQXDForm* OpenOnce(TPaintWatch& app, TDemoProgram& program, const QString& caption, TOpening& opening)
{
    app.Start();
    auto* form = program.Open<TQXDForm>(caption);
    if (!form)
        throw std::runtime_error("no screen " + caption.toStdString());
    QTimer giveUp;
    giveUp.setSingleShot(true);
    giveUp.start(10000);
    while (app.PaintedMs() < 0 && giveUp.isActive())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double ms = app.PaintedMs();
    const TQXNDBGrid* grid = MainGrid(form);
    if (ms < 0 || !grid)
        throw std::runtime_error("no rows painted on screen " + caption.toStdString());
    if (opening.FirstMs == 0) {
        opening.FirstMs = ms;
        opening.FirstProcessorMs = app.PaintedProcessorMs();
    } else {
        opening.Ms = std::min(opening.Ms, ms);
        opening.ProcessorMs = std::min(opening.ProcessorMs, app.PaintedProcessorMs());
    }
    opening.GridRows = grid->model()->rowCount();
    opening.RowsRead = form->Query->RecordCount();
    return form;
}

void Close(QWidget* form)
{
    form->close();
    TDemoProgram::Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TDemoProgram::Settle();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TPaintWatch app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    TSilentYes silent;
    SetMessageHandler(&silent);
    const QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int runs = argc > 2 ? std::max(1, QString(argv[2]).toInt()) : 3;
    try {
        TDemoProgram program(directory);
        const double startMiB = TDemoProgram::MemoryMiB();
        QList<TOpening> openings(ScreenCaptions.size());
        // Every screen open at once, as an operator may keep them.
        QList<QWidget*> open;
        for (int s = 0; s < ScreenCaptions.size(); ++s) {
            open << OpenOnce(app, program, ScreenCaptions[s], openings[s]);
            openings[s].MemoryAfterMiB = TDemoProgram::MemoryMiB();
        }
        const double allOpenMiB = TDemoProgram::MemoryMiB();
        const double peakMiB = TDemoProgram::PeakMemoryMiB();
        for (QWidget* form : open)
            Close(form);
        for (int s = 0; s < ScreenCaptions.size(); ++s) {
            for (int i = 0; i < runs; ++i)
                Close(OpenOnce(app, program, ScreenCaptions[s], openings[s]));
        }

        out << "demo installation " << program.Directory() << "\n\n"
            << "| screen | first opening (ms) | best of " << runs << " more openings (ms) | "
            << "interface thread's processor time, first opening (ms) | the same, best of " << runs
            << " more (ms) | rows in the grid | rows read | resident with this and the screens above open (MiB) |\n"
            << "|---|---:|---:|---:|---:|---:|---:|---:|\n";
        for (int s = 0; s < ScreenCaptions.size(); ++s) {
            const TOpening& opening = openings[s];
            out << "| " << ScreenCaptions[s] << " | " << QString::number(opening.FirstMs, 'f', 1) << " | "
                << QString::number(opening.Ms, 'f', 1) << " | " << QString::number(opening.FirstProcessorMs, 'f', 1)
                << " | " << QString::number(opening.ProcessorMs, 'f', 1) << " | " << opening.GridRows << " | "
                << opening.RowsRead
                << " | " << QString::number(opening.MemoryAfterMiB, 'f', 1) << " |\n";
        }
        out << "\nresident memory logged in, before any screen: " << QString::number(startMiB, 'f', 1) << " MiB\n"
            << "resident memory with all four screens open: " << QString::number(allOpenMiB, 'f', 1) << " MiB\n"
            << "peak resident memory of the process (VmHWM) with all four open: " << QString::number(peakMiB, 'f', 1)
            << " MiB\n";
    } catch (const std::exception& error) {
        err << "bench_listscreens: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
