/*
 * Filters one typed character for an edit by its type. It returns whether the character is
 * accepted, what to insert and a possible new maximum length. Integer edits allow one minus sign;
 * float edits allow one minus and one decimal separator, inserted as a point; date edits allow
 * digits, '-' and '/'; other types accept everything. MaxLengthOnEnter gives the limits set when
 * an edit is entered.
 */
#include "EditKeyFilter.h"

namespace {

constexpr QChar Backspace(u'\b');
constexpr QChar Enter(u'\r');

TEditKeyFilter::TResult Refused()
{
    return {false, QChar(), -1};
}

TEditKeyFilter::TResult Accepted(QChar c, int maxLength = -1)
{
    return {true, c, maxLength};
}

TEditKeyFilter::TResult FilterInteger(const QString& text, QChar typed, bool hasMaxLength)
{
    if (typed == Backspace || typed == Enter || typed.isDigit())
        return Accepted(typed, text.contains('-') && !hasMaxLength ? 11 : -1);
    if (typed == '-') {
        // A second minus is refused wherever it would be typed; the position of the first is not
        // checked.
        if (text.contains('-'))
            return Refused();
        return Accepted(typed, hasMaxLength ? -1 : 11);
    }
    return Refused();
}

TEditKeyFilter::TResult FilterFloat(const QString& text, QChar typed)
{
    if (typed == Backspace || typed == Enter || typed.isDigit())
        return Accepted(typed);
    if (typed == '-')
        return text.contains('-') ? Refused() : Accepted(typed);
    if (typed == ',' || typed == '.') {
        // Either separator already present blocks another; for example, "3,5" refuses '.'.
        if (text.contains(',') || text.contains('.'))
            return Refused();
        return Accepted('.');
    }
    return Refused();
}

TEditKeyFilter::TResult FilterDate(QChar typed)
{
    if (typed == Backspace || typed == Enter || typed.isDigit() || typed == '-' || typed == '/')
        return Accepted(typed);
    return Refused();
}

} // namespace

bool TEditKeyFilter::IsTypedCharacter(QChar c)
{
    // Control characters below space and DEL pass to the edit untouched, except backspace and
    // Enter.
    return c == Backspace || c == Enter || (c.unicode() >= 0x20 && c.unicode() != 0x7F);
}

TEditKeyFilter::TResult TEditKeyFilter::Filter(TEditType type, const QString& text, bool wholeSelection, QChar typed,
                                               bool hasMaxLength)
{
    // A key typed over the whole selected text replaces it: it is filtered as
    // the first character of an empty edit.
    const QString before = wholeSelection ? QString() : text;
    // "#", "$", "%" and "'" are refused with every other non-numeric character:
    // they could never form a number or a date.
    switch (type) {
    case TEditType::etInteger:
        return FilterInteger(before, typed, hasMaxLength);
    case TEditType::etFloat:
        return FilterFloat(before, typed);
    case TEditType::etDate:
        return FilterDate(typed);
    default:
        return Accepted(typed);
    }
}

int TEditKeyFilter::MaxLengthOnEnter(TEditType type, bool hasMaxLength)
{
    if (type == TEditType::etFloat && !hasMaxLength)
        return 16;
    if (type == TEditType::etDate)
        return 10;
    return -1;
}
