/*
 * Adds NULLS FIRST / NULLS LAST to ORDER BY items by scanning tokens rather than parsing SQL.
 * Tokens splits the text into words, quoted runs, blank runs and single characters.
 * NullsAsOnSqlite copies those tokens to the output while keeping a stack of open ORDER BY lists,
 * each tied to the bracket depth it began at. An item ends at a comma, a closing bracket, a
 * semicolon or a list-ending word at that depth, and CloseItem then inserts the clause just after
 * the item's last non-blank token.
 */
#include "ServerOrdering.h"

#include <QList>
#include <QSet>

namespace {

struct TToken
{
    QString Text;
    bool Word = false;
    bool Space = false;
};

qsizetype QuotedEnd(const QString& sql, qsizetype start)
{
    // Starts at the opening quote and returns one past the closing quote, or the text's end if the
    // quote never closes; for 'it''s' the doubled quote is skipped and the result lies after the
    // last quote.
    const QChar quote = sql[start];
    qsizetype end = start + 1;
    while (end < sql.size()) {
        if (sql[end] != quote) {
            ++end;
            continue;
        }
        // A doubled quote stays inside.
        if (end + 1 < sql.size() && sql[end + 1] == quote) {
            end += 2;
            continue;
        }
        return end + 1;
    }
    return end;
}

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == '_';
}

// Words, quoted text, runs of blanks and single other characters.
QList<TToken> Tokens(const QString& sql)
{
    QList<TToken> tokens;
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        qsizetype end = i + 1;
        TToken token;
        if (c == '\'' || c == '"') {
            end = QuotedEnd(sql, i);
        } else if (IsWordChar(c)) {
            while (end < sql.size() && IsWordChar(sql[end]))
                ++end;
            token.Word = true;
        } else if (c.isSpace()) {
            while (end < sql.size() && sql[end].isSpace())
                ++end;
            token.Space = true;
        }
        // Any other character, such as a bracket, comma or operator, is a token of length one.
        token.Text = sql.mid(i, end - i);
        tokens << token;
        i = end;
    }
    return tokens;
}

// One ORDER BY list still open: its bracket depth and its current item.
struct TOpenList
{
    int Depth = 0;
    qsizetype ItemEnd = -1; // where the item's last token ends in the output
    // Upper-case last word of the item at the list's own depth, so words inside brackets do not
    // count; DESC chooses NULLS LAST, anything else NULLS FIRST.
    QString LastWord;
    // Set when the item already mentions NULLS; nothing is inserted then.
    bool HasNulls = false;
};

void CloseItem(QString& out, TOpenList& list)
{
    // ItemEnd below zero means the item had no token, so nothing is inserted.
    if (list.ItemEnd >= 0 && !list.HasNulls)
        out.insert(list.ItemEnd, list.LastWord == "DESC" ? " NULLS LAST" : " NULLS FIRST");
    // Clears the item state but keeps the list's depth for its next item.
    list = TOpenList{list.Depth};
}

// Words that end an ORDER BY list at its own depth.
bool EndsList(const QString& word)
{
    // ROWS, RANGE and GROUPS begin a window frame, which ends an ORDER BY inside OVER(...).
    static const QSet<QString> words{"LIMIT", "OFFSET", "FOR", "FETCH", "UNION", "EXCEPT", "INTERSECT",
                                     "ROWS", "RANGE", "GROUPS"};
    return words.contains(word);
}

} // namespace

// Example: "ORDER BY A, B DESC LIMIT 5" becomes "ORDER BY A NULLS FIRST, B DESC NULLS LAST LIMIT
// 5".
QString TServerOrdering::NullsAsOnSqlite(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 32);
    QList<TOpenList> lists;
    int depth = 0;
    QString previousWord;
    for (const TToken& token : Tokens(sql)) {
        const QString word = token.Word ? token.Text.toUpper() : QString();
        // Only tokens at the depth where the innermost list opened can end it or its item, so the
        // comma in COALESCE(a, b) is one level deeper and is left alone.
        const bool atListDepth = !lists.isEmpty() && lists.last().Depth == depth;
        const bool endsList = atListDepth && (token.Text == ")" || token.Text == ";" || EndsList(word));
        if (atListDepth && (endsList || token.Text == ",")) {
            CloseItem(out, lists.last());
            if (endsList)
                lists.removeLast();
        }
        out += token.Text;
        if (token.Text == "(")
            ++depth;
        if (token.Text == ")")
            --depth;
        // Blanks never move ItemEnd, so the clause lands right after the item's text and ahead of
        // any spaces.
        if (token.Space)
            continue;
        // The new list for ORDER BY is pushed only after this step, so its ItemEnd stays -1 until
        // its first real token.
        if (!lists.isEmpty() && token.Text != ",") {
            TOpenList& list = lists.last();
            list.ItemEnd = out.size();
            if (token.Word && list.Depth == depth)
                list.LastWord = word;
            if (word == "NULLS")
                list.HasNulls = true;
        }
        if (word == "BY" && previousWord == "ORDER")
            lists << TOpenList{depth};
        previousWord = word;
    }
    // Lists still open at the end of the text, as in a statement without ';', are closed here,
    // innermost first.
    while (!lists.isEmpty()) {
        CloseItem(out, lists.last());
        lists.removeLast();
    }
    return out;
}
