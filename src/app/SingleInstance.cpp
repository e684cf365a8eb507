/*
 * Stops two copies from running by holding a lock file in the runtime or temp directory, with a
 * local socket server under the same name. The copy that holds the lock listens and calls
 * OnActivate for each connection. A copy that fails to lock connects, writes a request and
 * disconnects. The destructor closes the server and unlocks, freeing both for the next copy.
 */
#include "SingleInstance.h"

#include "DatabaseEngine.h"
#include "FileRoutines.h"
#include "Session.h"
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

QString LockDirectory()
{
    // Falls back to the temp directory when there is no runtime location, and creates the
    // directory so the lock file can be written.
    QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        directory = QDir::tempPath();
    QDir().mkpath(directory);
    return directory;
}

} // namespace

TSingleInstance::TSingleInstance(const QString& name, QObject* parent) : QObject(parent), name_(name)
{
}

TSingleInstance::~TSingleInstance()
{
    if (server_)
        server_->close();
    if (lock_)
        lock_->unlock();
}

QString TSingleInstance::InstallationName()
{
    // The database file itself, however the settings file or the path names
    // it; a server database has no file here, so each settings file (each
    // seat) counts on its own.
    const QString location = AliasPath(MainAliasName);
    QString identity = SettingsFilePath();
    if (!location.isEmpty() && !TDatabaseEngine::IsServerLocation(location))
        identity = CanonicalPath(TDatabaseEngine::DatabaseFile(location));
    const QByteArray installation =
        QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Md5).toHex().left(12);
    return "QX" + QCoreApplication::applicationName() + "-" + installation;
}

bool TSingleInstance::AcquireQuietly()
{
    lock_ = std::make_unique<QLockFile>(LockDirectory() + "/" + name_ + ".lock");
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(100))
        return true;
    lock_.reset();
    return false;
}

bool TSingleInstance::Acquire()
{
    lock_ = std::make_unique<QLockFile>(LockDirectory() + "/" + name_ + ".lock");
    lock_->setStaleLockTime(0); // a lock left by a crashed copy is taken over
    if (lock_->tryLock(100)) {
        Listen();
        return true;
    }
    lock_.reset();
    AskRunningCopy();
    return false;
}

void TSingleInstance::Listen()
{
    // Removes a socket name left behind by a copy that ended without closing its server, since
    // that name could make listen fail.
    QLocalServer::removeServer(name_);
    server_ = new QLocalServer(this);
    connect(server_, &QLocalServer::newConnection, this, &TSingleInstance::Activated);
    server_->listen(name_);
}

void TSingleInstance::Activated()
{
    // Takes every pending connection. Each socket deletes itself once disconnected, and OnActivate
    // runs once per connection; what the socket sent is never read.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->disconnectFromServer();
        if (OnActivate)
            OnActivate();
    }
}

bool TSingleInstance::AskRunningCopy() const
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    // False when no copy answers within one second.
    if (!socket.waitForConnected(1000))
        return false;
    socket.write("activate");
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}
