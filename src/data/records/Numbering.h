#pragma once

#include "DatabaseEngine.h"
#include "Session.h"

#include <QString>

// The statement that reads the largest counter of a numbering insert rule
// ("C" counter, "Y" / "M" / "D" counter per year, month, day) and the
// arithmetic that makes the next number from it.
class TNumbering
{
public:
    struct TStatement
    {
        QString Sql;
        TParams Params;
    };

    // The period text of a kind: "" for "C", the year of periodYM for "Y",
    // periodYM for "M", periodYMD for "D".
    static QString Period(const QString& kind, const QString& periodYM, const QString& periodYMD);

    static TStatement MaxStatement(const QString& kind, const QString& field, const QString& table,
                                   const QString& prefix, const QString& period, int width,
                                   const QString& condition);

    // The counter after `largest` (the text the statement read; empty when
    // no row matched): `counterWidth` digits, of which only the last are kept
    // when the number grows longer; with width 0 the plain number.
    static QString NextCounter(const QString& largest, int width, int counterWidth);
};
