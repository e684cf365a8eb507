#include "ServerSql.h"

#include "ServerOrdering.h"

#include <QRegularExpression>

namespace {

// The server's type for a bound value; empty when the place it stands in
// gives the right one (text, dates as text, no value).
QString ServerType(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return "DOUBLE PRECISION";
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return "BIGINT";
    default:
        return {};
    }
}

// ":NAME" -> "CAST(:NAME AS type)" for every bound number. Names the
// statement does not bind (the server's own "x::text") stay as they are.
QString TypePlaceholders(const QString& text, const QVariantMap& params)
{
    if (params.isEmpty())
        return text;
    static const QRegularExpression placeholder(R"((?<![:A-Za-z0-9_]):([A-Za-z_][A-Za-z0-9_]*))");
    QString result;
    qsizetype copied = 0;
    auto matches = placeholder.globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        const QString name = match.captured(1);
        const auto bound = params.constFind(params.contains(name) ? name : ":" + name);
        if (bound == params.constEnd())
            continue;
        const QString type = ServerType(*bound);
        if (type.isEmpty())
            continue;
        result += text.mid(copied, match.capturedStart() - copied);
        result += "CAST(" + match.captured(0) + " AS " + type + ")";
        copied = match.capturedEnd();
    }
    return result + text.mid(copied);
}

QString TranslatePlain(QString text, const QVariantMap& params)
{
    static const QRegularExpression ifNull(R"(\bIFNULL\s*\()", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression like(R"((?<![A-Za-z0-9_])LIKE\b)", QRegularExpression::CaseInsensitiveOption);
    text.replace(ifNull, "COALESCE(");
    text.replace(like, "ILIKE");
    return TypePlaceholders(text, params);
}

} // namespace

QString TServerSql::Translate(const QString& sql)
{
    return Translate(sql, {});
}

QString TServerSql::Translate(const QString& sql, const QVariantMap& params)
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
        result += TranslatePlain(sql.mid(plainStart, i - plainStart), params);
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
    result += TranslatePlain(sql.mid(plainStart), params);
    return TServerOrdering::NullsAsOnSqlite(result);
}
