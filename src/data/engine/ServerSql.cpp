#include "ServerSql.h"

#include "ServerOrdering.h"

#include <QRegularExpression>
#include <functional>
#include <optional>

namespace {

// ":NAME", but not the server's own cast "x::text" nor "a:b".
const QRegularExpression& Placeholder()
{
    static const QRegularExpression placeholder(R"((?<![:A-Za-z0-9_]):([A-Za-z_][A-Za-z0-9_]*))");
    return placeholder;
}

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

// `text` with each ":NAME" replaced by what `replace` gives for it; a name
// it gives nothing for stays as it stands.
QString ReplacePlaceholders(const QString& text,
                            const std::function<std::optional<QString>(const QRegularExpressionMatch&)>& replace)
{
    QString result;
    qsizetype copied = 0;
    auto matches = Placeholder().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const std::optional<QString> replacement = replace(match);
        if (!replacement)
            continue;
        result += text.mid(copied, match.capturedStart() - copied) + *replacement;
        copied = match.capturedEnd();
    }
    return result + text.mid(copied);
}

// ":NAME" -> "CAST(:NAME AS type)" for every bound number. Names the
// statement does not bind (the server's own "x::text") stay as they are.
QString TypePlaceholders(const QString& text, const QVariantMap& params)
{
    if (params.isEmpty())
        return text;
    return ReplacePlaceholders(text, [&params](const QRegularExpressionMatch& match) -> std::optional<QString> {
        const QString name = match.captured(1);
        const auto bound = params.constFind(params.contains(name) ? name : ":" + name);
        if (bound == params.constEnd())
            return std::nullopt;
        const QString type = ServerType(*bound);
        if (type.isEmpty())
            return std::nullopt;
        return "CAST(" + match.captured(0) + " AS " + type + ")";
    });
}

QString TranslatePlain(QString text, const QVariantMap& params)
{
    static const QRegularExpression ifNull(R"(\bIFNULL\s*\()", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression like(R"((?<![A-Za-z0-9_])LIKE\b)", QRegularExpression::CaseInsensitiveOption);
    text.replace(ifNull, "COALESCE(");
    text.replace(like, "ILIKE");
    return TypePlaceholders(text, params);
}

// `sql` with every part outside quotes passed through `plain`; quoted parts
// are copied as they stand (a doubled quote stays inside).
QString MapOutsideQuotes(const QString& sql, const std::function<QString(const QString&)>& plain)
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
        result += plain(sql.mid(plainStart, i - plainStart));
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
    result += plain(sql.mid(plainStart));
    return result;
}

} // namespace

QString TServerSql::Translate(const QString& sql)
{
    return Translate(sql, {});
}

QString TServerSql::Translate(const QString& sql, const QVariantMap& params)
{
    const QString translated =
        MapOutsideQuotes(sql, [&params](const QString& text) { return TranslatePlain(text, params); });
    return TServerOrdering::NullsAsOnSqlite(translated);
}

TServerSql::TPositional TServerSql::Positional(const QString& sql)
{
    TPositional positional;
    positional.Sql = MapOutsideQuotes(sql, [&positional](const QString& text) {
        return ReplacePlaceholders(text, [&positional](const QRegularExpressionMatch& match) -> std::optional<QString> {
            const QString name = match.captured(1);
            qsizetype number = positional.Names.indexOf(name);
            if (number < 0) {
                positional.Names << name;
                number = positional.Names.size() - 1;
            }
            return "$" + QString::number(number + 1);
        });
    });
    return positional;
}
