/*
 * Rewrites SQLite-flavoured statements for the server by running regular-expression replacements
 * only over text outside quotes. MapOutsideQuotes splits a statement into quoted and unquoted
 * stretches and sends each unquoted stretch through a function. Translate uses it to replace
 * words; Positional uses it to number placeholders.
 */
#include "ServerSql.h"

#include <QRegularExpression>
#include <functional>

namespace {

QString TranslatePlain(QString text)
{
    // Matches IFNULL as a whole word with optional spaces before its parenthesis; the replacement
    // puts the parenthesis back.
    static const QRegularExpression ifNull(R"(\bIFNULL\s*\()", QRegularExpression::CaseInsensitiveOption);
    // The lookbehind leaves LIKE inside a name such as X_LIKE alone, and \b rules out LIKED. ILIKE
    // is not matched, because a letter precedes its LIKE, so translating twice changes nothing
    // more.
    static const QRegularExpression like(R"((?<![A-Za-z0-9_])LIKE\b)", QRegularExpression::CaseInsensitiveOption);
    text.replace(ifNull, "COALESCE(");
    text.replace(like, "ILIKE");
    return text;
}

// `sql` with every part outside quotes passed through `plain`; quoted parts
// are copied as they stand.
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
        // Unquoted text up to the quote goes through `plain` before the quoted part is copied.
        result += plain(sql.mid(plainStart, i - plainStart));
        // A doubled quote stays inside the quoted part.
        qsizetype end = i + 1;
        while (end < sql.size()) {
            // In 'it''s' the doubled quote is skipped two characters at a time, and the scan stops
            // on the last quote.
            if (sql[end] == c) {
                if (end + 1 < sql.size() && sql[end + 1] == c) {
                    end += 2;
                    continue;
                }
                break;
            }
            ++end;
        }
        // The closing quote is included. An unclosed quote runs to the end and is copied whole, so
        // nothing after it is translated.
        end = qMin(end + 1, sql.size());
        result += sql.mid(i, end - i);
        i = end;
        plainStart = end;
    }
    // This is the tail after the last quoted part, or the whole statement when it has no quotes.
    result += plain(sql.mid(plainStart));
    return result;
}

} // namespace

QString TServerSql::Translate(const QString& sql)
{
    return MapOutsideQuotes(sql, TranslatePlain);
}

TServerSql::TPositional TServerSql::Positional(const QString& sql)
{
    // ":NAME", but not the server's own cast "x::type".
    static const QRegularExpression placeholder(R"((?<!:):([A-Za-z_][A-Za-z0-9_]*))");
    TPositional positional;
    // The lambda shares one Names list, so numbering carries on across quoted parts; a ":NAME"
    // inside quotes stays text.
    positional.Sql = MapOutsideQuotes(sql, [&positional](const QString& text) {
        QString numbered;
        qsizetype copied = 0;
        auto matches = placeholder.globalMatch(text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            const QString name = match.captured(1);
            // Names match case-sensitively, and a repeat reuses its number: ":A = :B OR :A"
            // becomes "$1 = $2 OR $1" with Names A, B.
            qsizetype number = positional.Names.indexOf(name, 0);
            if (number < 0) {
                positional.Names << name;
                number = positional.Names.size() - 1;
            }
            numbered += text.mid(copied, match.capturedStart() - copied) + "$" + QString::number(number + 1);
            copied = match.capturedEnd();
        }
        return numbered + text.mid(copied);
    });
    return positional;
}
