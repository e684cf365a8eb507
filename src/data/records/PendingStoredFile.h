#pragma once

#include "Session.h"

#include <QByteArray>
#include <QString>
#include <memory>

class TStagedFile;

// A file chosen to be stored with a record that is not saved yet (its id may
// still change). It is read and checked first, so that a file that cannot be
// had stops the save before the record is written; once the record is saved,
// StoreAs puts it in place in one step.
class TPendingStoredFile
{
public:
    TPendingStoredFile(const QString& source, const QString& databaseName = MainDatabaseName);
    ~TPendingStoredFile();
    TPendingStoredFile(const TPendingStoredFile&) = delete;
    TPendingStoredFile& operator=(const TPendingStoredFile&) = delete;

    // True when the file was read whole.
    bool IsReady() const { return ready_; }
    // Makes it the stored copy of record `id`; false, with the previous copy
    // left as it was, when that cannot be done. Once only.
    bool StoreAs(const QString& id);

private:
    QString databaseName_;
    // An SQLite installation: a checked copy beside its place in the data
    // directory. A server installation: the bytes.
    std::unique_ptr<TStagedFile> staged_;
    QByteArray content_;
    bool ready_ = false;
};
