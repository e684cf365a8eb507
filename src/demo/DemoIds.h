#pragma once

#include <QDate>
#include <QString>
#include <map>
#include <unordered_map>
#include <vector>

// Record ids of the demo fleet: a prefix and the 12 digits "yymmddhhnnss" of
// the moment the record was made, as the insert rule "T" gives them. Each
// prefix letter has one pool of moments over every table, so no two records
// share an id whatever table they sit in (a money item never takes its
// owner's id, a repair payment never a repair's).
class TDemoIds
{
public:
    // The id of the first free second at or after `seconds` past midnight of
    // `day`.
    QString Take(const QString& prefix, const QDate& day, int seconds);

    // "yymmddhhnnss" of a moment given as seconds since 2000-01-01 00:00.
    static QString Digits(qint64 moment);
    static qint64 Moment(const QDate& day, int seconds);

private:
    // The moments taken under one prefix: per day, its seconds in ascending
    // order (four bytes a record, where a hash set took about forty).
    class TPool
    {
    public:
        // False when the moment was taken already.
        bool Insert(qint64 moment);

    private:
        std::unordered_map<qint64, std::vector<int>> days_;
    };

    std::map<QString, TPool> pools_;
};
