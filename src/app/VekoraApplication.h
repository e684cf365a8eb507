#pragma once

#include <QApplication>

// The application object: fonts, Chinese texts for Qt's own dialogs, and the
// last line of defence that hands any escaped error to HandleAppException.
class TVekoraApplication : public QApplication
{
    Q_OBJECT

public:
    TVekoraApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
