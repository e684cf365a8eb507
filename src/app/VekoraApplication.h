#pragma once

#include "StandardMessages.h"

#include <QApplication>

// The application object: fonts, Chinese texts for Qt's own dialogs, the real
// message boxes, and the handler that turns any escaped error into the
// program's messages (HandleAppException), both for the work that buttons and
// keys start and as the last line of defence.
class TVekoraApplication : public QApplication
{
    Q_OBJECT

public:
    TVekoraApplication(int& argc, char** argv);
    ~TVekoraApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;

private:
    TStandardMessages messages_;
};
