#pragma once

#include <QString>
#include <QStringList>

// How an edit of a screen's panel takes its value.
enum class TEditKind
{
    Text,     // typed text
    Number,   // a typed amount
    Date,     // a date combo edit with its date picker
    Picked,   // a combo edit whose button (or Enter) opens a picker
    ReadOnly, // an amount the program writes: never typed, not a tab stop
    Choice,   // a drop-down list of the edit's Values
    Own,      // a control the screen makes itself (one bound to no column)
};

// One edit of a screen's panel, in tab order: the column it shows, its
// label and where both go in the panel's grid. An edit without a caption
// goes beside the edit before it (a time beside its date).
struct TFieldEdit
{
    QString Column;
    QString Caption;
    TEditKind Kind = TEditKind::Text;
    int Row = 0;
    int Place = 0;       // which label-and-edit pair of the row
    int Span = 1;        // grid columns the edit covers (a wide edit covers the next pairs)
    int MaxLength = 0;   // 0: 12 for amounts, no limit for text
    QString Colour;      // of the label and the text, e.g. "red"; empty keeps the normal colour
    bool NeverTyped = false; // a picked value that only its picker writes
    QStringList Values;  // the choices of a drop-down list
};
