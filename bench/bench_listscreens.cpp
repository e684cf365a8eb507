// Opening the main list screens on the full demo fleet as an operator does:
// the menu item chosen, the find window confirmed with 全部数据, the first
// sort order; timed until the screen's grid shows its first rows (the
// window painted). Each screen is opened and closed several times and the
// best opening is given; then all four are opened together and the
// process's peak memory (VmHWM) is read.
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
#include <QTextStream>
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

struct TOpening
{
    double Ms = 1e300;
    int GridRows = 0;
    int RowsRead = 0;
    double MemoryAfterMiB = 0;
};

// Opens the screen and waits until it is painted; returns it open.
TQXDForm* OpenOnce(TDemoProgram& program, const QString& caption, TOpening& opening)
{
    QElapsedTimer timer;
    timer.start();
    auto* form = program.Open<TQXDForm>(caption);
    if (!form)
        throw std::runtime_error("no screen " + caption.toStdString());
    TDemoProgram::Settle();
    form->repaint();
    const double ms = timer.nsecsElapsed() / 1e6;
    const TQXNDBGrid* grid = MainGrid(form);
    if (!grid)
        throw std::runtime_error("no rows on screen " + caption.toStdString());
    opening.Ms = std::min(opening.Ms, ms);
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
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    TSilentYes silent;
    SetMessageHandler(&silent);
    const QString directory = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int runs = argc > 2 ? std::max(1, QString(argv[2]).toInt()) : 3;
    try {
        TDemoProgram program(directory);
        const double startMiB = TDemoProgram::MemoryMiB();
        QList<TOpening> openings;
        for (const QString& caption : ScreenCaptions) {
            TOpening opening;
            for (int i = 0; i < runs; ++i)
                Close(OpenOnce(program, caption, opening));
            openings << opening;
        }
        // Every screen open at once, as an operator may keep them.
        for (int s = 0; s < ScreenCaptions.size(); ++s) {
            OpenOnce(program, ScreenCaptions[s], openings[s]);
            openings[s].MemoryAfterMiB = TDemoProgram::MemoryMiB();
        }

        out << "demo installation " << program.Directory() << ", best of " << runs << " openings\n\n"
            << "| screen | first rows on screen (ms) | rows in the grid | rows read | resident after opening (MiB) |\n"
            << "|---|---:|---:|---:|---:|\n";
        for (int s = 0; s < ScreenCaptions.size(); ++s) {
            const TOpening& opening = openings[s];
            out << "| " << ScreenCaptions[s] << " | " << QString::number(opening.Ms, 'f', 1) << " | "
                << opening.GridRows << " | " << opening.RowsRead << " | "
                << QString::number(opening.MemoryAfterMiB, 'f', 1) << " |\n";
        }
        out << "\nresident memory logged in, before any screen: " << QString::number(startMiB, 'f', 1) << " MiB\n"
            << "resident memory with all four screens open: " << QString::number(TDemoProgram::MemoryMiB(), 'f', 1)
            << " MiB\n"
            << "peak resident memory of the process (VmHWM): " << QString::number(TDemoProgram::PeakMemoryMiB(), 'f', 1)
            << " MiB\n";
    } catch (const std::exception& error) {
        err << "bench_listscreens: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
