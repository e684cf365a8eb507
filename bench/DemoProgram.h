#pragma once

#include "AboutForm.h"
#include "DM.h"
#include "MainForm.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class QDialog;

// The program logged in on a full-scale demo installation, offscreen, as the
// demo's administrator with every right. The installation is the directory
// given, made there when it does not exist yet and reused when it does; with
// none, a new one is made in a temporary directory and removed at the end.
// With VEKORA_BENCH_POSTGRES set ("host=… dbname=… user=…", an empty
// database), a new demo is made in that database instead, the directory
// keeping its settings file; a directory made before is reused as it stands,
// on whichever engine its settings name.
// Every dialog a screen shows is answered as an operator who wants all the
// rows would: the first sort order, 全部数据 in the find window, any other
// dialog closed.
class TDemoProgram
{
public:
    explicit TDemoProgram(const QString& directory);
    ~TDemoProgram();
    TDemoProgram(const TDemoProgram&) = delete;
    TDemoProgram& operator=(const TDemoProgram&) = delete;

    QString Directory() const { return directory_; }
    // True when the installation is on a PostgreSQL server.
    bool OnServer() const;
    // The installation's SQLite file.
    QString DatabaseFile() const;
    // The server's connection text ("host=… dbname=…"); empty for SQLite.
    QString ServerConnection() const;
    // The server a new demo goes to; empty for SQLite.
    static QString BenchServer();

    // Chooses the main-menu item with this caption and returns the screen it
    // opened; nullptr when there is none.
    QWidget* OpenScreen(const QString& caption);
    template <typename TScreen>
    TScreen* Open(const QString& caption)
    {
        return qobject_cast<TScreen*>(OpenScreen(caption));
    }

    // Lets queued deliveries (window reports, deferred deletes) happen.
    static void Settle();

    // The process's peak and current resident memory in MiB (VmHWM, VmRSS).
    static double PeakMemoryMiB();
    static double MemoryMiB();

private:
    static QString MakeOrReuse(const QString& directory);
    static void AnswerDialog(QDialog& dialog);

    std::unique_ptr<QTemporaryDir> temporary_;
    QString directory_;
    std::unique_ptr<TDM> dm_;
    std::unique_ptr<TAboutForm> about_;
    std::unique_ptr<TMainForm> main_;
};
