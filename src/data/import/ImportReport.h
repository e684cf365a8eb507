#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What an import found: the rows it can add (or added) and, for each row it
// refused, the row's number in the file, the column and the message.
struct TImportReport
{
    struct TAdded
    {
        int Row = 0;
        QString Text;
    };
    struct TRefused
    {
        int Row = 0;
        QString Column;
        QString Message;
    };

    QString Title;
    QString FileError;        // the file could not be read: nothing else holds
    int HeaderRow = 0;        // 1-based; 0 when no row names a known column
    QStringList UnusedColumns;
    QList<TAdded> Added;
    QList<TRefused> Refused;
    bool Stopped = false;     // the operator stopped it: nothing was written
    // Why the import as a whole failed (a full disk, a transaction the
    // database gave up), and at which row: nothing was written.
    QString Failure;
    int FailedRow = 0;
    bool Written = false;     // the added rows are in the database
    bool Preview = false;     // a preview: nothing was meant to be written

    bool AllTaken() const
    {
        return FileError.isEmpty() && Failure.isEmpty() && HeaderRow > 0 && Refused.isEmpty() && !Stopped;
    }
    // The whole report, one line per row.
    QString Text() const;
    // The first line: how many rows can be added and how many were refused.
    QString Summary() const;
};
