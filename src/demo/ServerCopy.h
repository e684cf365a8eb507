#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Rows for one table of a PostgreSQL server, sent with one
// "COPY table(columns) FROM STDIN" in the server's text format: many rows in
// one round trip instead of one statement per row. Rows are kept here until
// Write(); a value null in Qt's sense is written as NULL.
class TServerCopy
{
public:
    TServerCopy(const QString& table, const QStringList& columns);

    void Add(const QVariantList& values);
    // The rows and bytes kept since the last Write().
    qint64 Rows() const { return rows_; }
    qsizetype Bytes() const { return buffer_.size(); }

    // Sends the rows kept so far over the connection of `databaseName`, in
    // its current transaction, and empties the buffer. Throws EDBEngineError
    // when the server refuses them (then none of them is stored).
    void Write(const QString& databaseName);

    // One value in COPY's text format, UTF-8: \N for NULL, and backslash,
    // tab, line feed and carriage return escaped in texts.
    static QByteArray Field(const QVariant& value);

private:
    QString table_;
    QByteArray statement_;
    QByteArray buffer_;
    qint64 rows_ = 0;
};
