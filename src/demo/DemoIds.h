#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <unordered_set>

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
    std::unordered_set<qint64>& Pool(const QString& prefix);

    QHash<QString, std::unordered_set<qint64>> pools_;
};
