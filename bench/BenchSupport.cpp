#include "BenchSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <algorithm>

double BestOf(int runs, const std::function<void()>& work, const std::function<void()>& prepare)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

QList<int> RowCounts(int argc, char** argv, const QList<int>& defaults)
{
    QList<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes << QString(argv[i]).toInt();
    return sizes.isEmpty() ? defaults : sizes;
}

double ProcessStatusMiB(const QString& key)
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const QRegularExpression line("^" + key + ":\\s+(\\d+) kB", QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : 0;
}
