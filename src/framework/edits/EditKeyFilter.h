#pragma once

#include <QChar>
#include <QString>

// What an edit accepts: any text, or only the characters of an integer, a
// decimal number or a date. Time and phone edits filter nothing.
enum class TEditType { etString, etInteger, etFloat, etDate, etTime, etPhone };

// The typed-character filter of the edits.
class TEditKeyFilter
{
public:
    struct TResult
    {
        bool Accepted = true;
        QChar Inserted;     // the character to insert (a typed ',' may become '.')
        int MaxLength = -1; // a new maximum length, or -1 to keep it
    };

    // `text` is the edit's text before the key; `wholeSelection` is true while
    // a selection that starts at the first character is active (typing then
    // replaces the auto-selected text, so the key is filtered as if the edit
    // were empty); `hasMaxLength`
    // tells whether a maximum length was set.
    static TResult Filter(TEditType type, const QString& text, bool wholeSelection, QChar typed, bool hasMaxLength);

    // A maximum length the type sets when the edit is entered (-1: none).
    static int MaxLengthOnEnter(TEditType type, bool hasMaxLength);

    // True for characters the filter looks at (control keys pass untouched).
    static bool IsTypedCharacter(QChar c);
};
