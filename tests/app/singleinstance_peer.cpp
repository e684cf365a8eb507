// A second copy of the program as the single-instance test sees it: exits 0
// when it is the only copy, 3 when another copy runs (after asking that one to
// come forward).
#include "SingleInstance.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    TSingleInstance instance(QString::fromLocal8Bit(argv[1]));
    return instance.Acquire() ? 0 : 3;
}
