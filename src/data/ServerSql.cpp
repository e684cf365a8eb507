#include "ServerSql.h"

#include <QRegularExpression>

namespace {

QString TranslatePlain(QString text)
{
    static const QRegularExpression ifNull(R"(\bIFNULL\s*\()", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression like(R"((?<![A-Za-z0-9_])LIKE\b)", QRegularExpression::CaseInsensitiveOption);
    text.replace(ifNull, "COALESCE(");
    text.replace(like, "ILIKE");
    return text;
}

} // namespace

QString TServerSql::Translate(const QString& sql)
{
    QString result;
    result.reserve(sql.size() + 16);
    qsizetype plainStart = 0;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        if (c != '\'' && c != '"') {
            ++i;
            continue;
        }
        result += TranslatePlain(sql.mid(plainStart, i - plainStart));
        // A quoted part is copied as it stands; a doubled quote stays inside.
        qsizetype end = i + 1;
        while (end < sql.size()) {
            if (sql[end] == c) {
                if (end + 1 < sql.size() && sql[end + 1] == c) {
                    end += 2;
                    continue;
                }
                break;
            }
            ++end;
        }
        end = qMin(end + 1, sql.size());
        result += sql.mid(i, end - i);
        i = end;
        plainStart = end;
    }
    result += TranslatePlain(sql.mid(plainStart));
    return result;
}
