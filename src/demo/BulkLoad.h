#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Filling a new, empty database with many rows at once. From construction
// the connection writes without waiting for the disk (nothing written yet
// needs to survive a crash: a failed load is made again), and the indexes of
// the large tables are dropped, since building them once at the end is
// cheaper than keeping them in step row by row. Finish() builds them again
// and gives the connection its ordinary settings back.
class TBulkLoad
{
public:
    // Told after each index built: indexes done, indexes in all.
    using TProgress = std::function<void(qint64 done, qint64 total)>;

    TBulkLoad(const QString& databaseName, const QStringList& largeTables);

    // On a server the large tables are vacuumed and their statistics read
    // afresh too, so the first statements after the load get good plans.
    void Finish(const TProgress& progress);

private:
    void PrepareConnection();
    void RestoreConnection();
    QStringList DropIndexes();

    QString databaseName_;
    QStringList largeTables_;
    QStringList indexStatements_;
    bool server_ = false;
};
