#pragma once

#include "FindCondition.h"
#include "FindConnectTypeName.h"
#include "FindPick.h"
#include "RecordRules.h"

#include <QList>
#include <QStringList>
#include <optional>

// Turns what the operator entered in a find dialog into condition pieces
// with bound values and lines of wording, and keeps the lines added so far.
// It knows no widgets: the find windows fill an Entry from their boxes and
// show the Lines.
class TFindConditionBuilder
{
public:
    // How a new line joins the lines before it.
    enum class TJoin { None, And, Or };
    // The box the operator is sent back to when an entry is refused.
    enum class TBox { None, Field, Relation, Value, Join };

    // One line as the operator entered it.
    struct TEntry
    {
        std::optional<TFieldsData> Rule;   // the chosen field
        TFindConnectTypeName Relation;     // an empty operator: none chosen
        QString Value;                     // the value box (the year for kind "Y")
        QString Month;                     // kind "Y" only
        std::optional<TFindPick> Pick;     // what the field's picker last handed back
    };

    // One line's condition and wording, without connector.
    struct TPiece
    {
        QString Sql;
        TParams Params;
        QString Wording;         // caption, relation and value
        bool RelationFixed = false;
    };

    // Why an entry was refused; an empty message means it was not.
    struct TRefusal
    {
        QString Message;
        TBox Focus = TBox::None;
        bool Refused() const { return !Message.isEmpty(); }
    };

    // A rule is offered when it has a caption and a known find kind.
    static bool TakesPart(const TFieldsData& rule);
    // The text the field box offers for a rule (kind "Y": its Values).
    static QString FieldCaption(const TFieldsData& rule);
    // Alias.FieldName, or FieldName without alias.
    static QString Column(const TFieldsData& rule);

    // Checks one entry and makes its piece.
    static TRefusal MakePiece(const TEntry& entry, TPiece& piece);

    // Checks `entry` and appends it as a new line. The first line takes no
    // connector; a later one needs And or Or.
    TRefusal Add(const TEntry& entry, TJoin join);
    // Removes a line; a new first line loses its connector.
    void Remove(int line);
    void Clear();

    int Count() const { return static_cast<int>(lines_.size()); }
    // The lines as the list shows them: " 并且 " / " 或着 " and the wording.
    QStringList Lines() const;
    // The condition pieces in order: the first without connector, each later
    // one beginning with " and " or " or ".
    QStringList Pieces() const;
    // All lines joined without separator.
    QString Wording() const;
    // All pieces between parentheses with their values and the wording;
    // empty without lines.
    TFindCondition Condition() const;

    // A placeholder name not used before in this program run: "FIND_<n>".
    static QString NewPlaceholder();

private:
    struct TLine
    {
        TJoin Join = TJoin::None;
        TPiece Piece;
    };

    static QString LineText(const TLine& line);

    QList<TLine> lines_;
};
