#pragma once

#include <QLockFile>
#include <QObject>
#include <functional>
#include <memory>

class QLocalServer;

// Only one copy of the program runs at a time: the first copy holds a lock
// file and listens on a local socket; a later copy finds the lock taken, asks
// the first one to come forward and learns that it must end.
class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit TSingleInstance(const QString& name, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // The name of the copy running on the database the settings file names:
    // one copy per database file, whichever settings file leads to it.
    static QString InstallationName();

    // True when this is the only copy. Otherwise the running copy has been
    // asked to come forward.
    bool Acquire();
    // True when no copy runs, which is then kept from starting while this
    // object holds the lock; nothing is asked of a running copy.
    bool AcquireQuietly();

    // What the running copy does when a later one asks it to come forward.
    std::function<void()> OnActivate;

private:
    void Listen();
    void Activated();
    bool AskRunningCopy() const;

    QString name_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};
