/*
 * Starts a worker task that opens its own connection to the database file, reads totals and posts
 * them back to the interface thread. Each request bumps generation_, and Deliver passes on only
 * the result whose generation is still current.
 */
#include "TotalsReader.h"

#include "ThreadConnection.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>
#include <optional>

TTotalsReader::TTotalsReader(QObject* parent) : QObject(parent)
{
}

void TTotalsReader::Request(const QString& databaseName, const QString& sql, const TParams& params,
                            const QList<TTotalColumn>& columns)
{
    // Any result from an earlier request now carries an older number and is dropped in Deliver.
    const int generation = ++generation_;
    const QString file = TThreadConnection::FileOf(databaseName);
    // A QPointer lets the posted call notice that the reader has been deleted.
    const QPointer<TTotalsReader> self(this);
    QThreadPool::globalInstance()->start([self, generation, file, sql, params, columns] {
        std::optional<TResultTotals> totals;
        try {
            const TThreadConnection connection(file);
            totals = TResultTotals::Read(connection.Name(), sql, params, columns);
        } catch (const EDBEngineError&) {
            // No totals to show; the grid keeps its footer empty.
        }
        // On a database error nothing is posted, so OnReady is not called.
        if (!totals)
            return;
        // The reader is only looked at on the interface thread, where it
        // may have gone meanwhile.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, totals] {
                if (self)
                    self->Deliver(generation, *totals);
            },
            Qt::QueuedConnection);
    });
}

void TTotalsReader::Deliver(int generation, const TResultTotals& totals)
{
    // Cancel or a newer Request makes generation differ, and the result is ignored.
    if (generation == generation_ && OnReady)
        OnReady(totals);
}
