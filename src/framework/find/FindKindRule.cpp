/*
 * Maps each find-kind code to one row of a fixed table and answers two questions about a row. Of
 * trims the kind and walks the table in order. It returns a pointer into a function-local static,
 * so the pointer stays valid for the rest of the run. OffersLike reads the row's Relations and,
 * for NoLikeForNumbers, also the field's DataType and the row's Value; NumbersOnly reads Value,
 * Box and DataType. The find form calls Of for the current field, then these methods to set up its
 * relation list and the edit type of its value box.
 */
#include "FindKindRule.h"

#include <QList>

namespace {

using TBox = TFindKindRule::TBox;
using TButton = TFindKindRule::TButton;
using TRelations = TFindKindRule::TRelations;
using TTarget = TFindKindRule::TTarget;
using TValue = TFindKindRule::TValue;
using TLook = TFindKindRule::TLook;

// One row per kind. Kinds with an "L" compare inside the sub-select that the
// field name opens; "D" and "E" kinds have a value box with a button, "B"
// kinds a drop-down list; "F" kinds compare numbers; "BS" takes the picker's
// own condition and "E" kinds the key of the picked row.
const QList<TFindKindRule>& KindTable()
{
    // Built once on the first call and never changed afterwards. Each kind string appears once, so
    // Of's first match is the only match; a new kind needs one row here with all eight columns
    // filled.
    static const QList<TFindKindRule> table = {
        // kind, value box, its button, relations offered, compared where, value from, box text colour, read-only box
        {"T",    TBox::Text,       TButton::None,        TRelations::NoLikeForNumbers,  TTarget::Column,          TValue::Typed,        TLook::Normal,  false},
        {"LS",   TBox::Text,       TButton::None,        TRelations::NoLikeForNumbers,  TTarget::Opening,         TValue::Typed,        TLook::Normal,  false},
        {"LT",   TBox::Text,       TButton::None,        TRelations::NoLikeForNumbers,  TTarget::Opening,         TValue::Typed,        TLook::Normal,  false},
        {"D",    TBox::Picker,     TButton::DatePicker,  TRelations::NoLike,            TTarget::DateOfColumn,    TValue::TypedDate,    TLook::Normal,  false},
        {"DLS",  TBox::Picker,     TButton::DatePicker,  TRelations::NoLike,            TTarget::Opening,         TValue::TypedDate,    TLook::Normal,  false},
        {"DT",   TBox::Picker,     TButton::Popup,       TRelations::NoLikeForNumbers,  TTarget::Column,          TValue::Typed,        TLook::Normal,  false},
        {"LDT",  TBox::Picker,     TButton::Popup,       TRelations::NoLikeForNumbers,  TTarget::Opening,         TValue::Typed,        TLook::Normal,  false},
        {"DS",   TBox::Picker,     TButton::Popup,       TRelations::All,               TTarget::SubSelect,       TValue::Typed,        TLook::Normal,  false},
        {"DSF",  TBox::Picker,     TButton::Popup,       TRelations::All,               TTarget::SubSelect,       TValue::TypedNumber,  TLook::Normal,  false},
        {"B",    TBox::List,       TButton::None,        TRelations::NoLike,            TTarget::Column,          TValue::Typed,        TLook::Normal,  false},
        {"BT",   TBox::List,       TButton::None,        TRelations::NoLikeForNumbers,  TTarget::Column,          TValue::Typed,        TLook::Normal,  false},
        {"BF",   TBox::List,       TButton::None,        TRelations::NoLike,            TTarget::Column,          TValue::TypedNumber,  TLook::Normal,  false},
        {"LBS",  TBox::List,       TButton::None,        TRelations::NoLike,            TTarget::Opening,         TValue::Typed,        TLook::Normal,  false},
        {"BLS",  TBox::List,       TButton::None,        TRelations::NoLike,            TTarget::Opening,         TValue::Typed,        TLook::Normal,  false},
        {"S",    TBox::ScreenList, TButton::None,        TRelations::NoLikeForNumbers,  TTarget::Column,          TValue::Typed,        TLook::Normal,  false},
        {"BS",   TBox::Picker,     TButton::Popup,       TRelations::EqualOnly,         TTarget::Picked,          TValue::PickedSql,    TLook::Blue,    true},
        {"ES",   TBox::Picker,     TButton::Popup,       TRelations::NoLike,            TTarget::KeyColumn,       TValue::PickedKey,    TLook::Red,     false},
        {"ESB",  TBox::Picker,     TButton::Popup,       TRelations::EqualOnly,         TTarget::KeyColumn,       TValue::PickedKey,    TLook::Red,     false},
        {"ELS",  TBox::Picker,     TButton::Popup,       TRelations::NoLike,            TTarget::Opening,         TValue::PickedKey,    TLook::Red,     false},
        {"Y",    TBox::YearMonth,  TButton::None,        TRelations::NoLike,            TTarget::YearMonthOfCol,  TValue::YearMonth,    TLook::Normal,  false},
    };
    return table;
}

} // namespace

const TFindKindRule* TFindKindRule::Of(const QString& kind)
{
    // Trimmed so that a kind stored with padding still matches; a blank kind trims to empty and
    // matches no row.
    const QString wanted = kind.trimmed();
    for (const TFindKindRule& rule : KindTable()) {
        if (rule.Kind == wanted)
            return &rule;
    }
    return nullptr;
}

bool TFindKindRule::OffersLike(const QString& dataType) const
{
    switch (Relations) {
    case TRelations::All:
        return true;
    case TRelations::NoLikeForNumbers:
        // Like is dropped for a DataType "N" field or for a row that binds its value as a number.
        // Example: kind "T" on a DataType "N" field gives false, and on any other DataType it
        // gives true.
        return dataType != "N" && Value != TValue::TypedNumber;
    case TRelations::NoLike:
    case TRelations::EqualOnly:
        return false;
    }
    // Reached only for a Relations value outside the four cases above.
    return false;
}

bool TFindKindRule::NumbersOnly(const QString& dataType) const
{
    // DSF and BF always take numbers, whatever the field's DataType.
    if (Value == TValue::TypedNumber)
        return true;
    // Lists offer their own values; typed boxes of a number field take numbers.
    const bool typedBox = Box == TBox::Text || Box == TBox::Picker;
    // Example on a DataType "N" field: "T" (Text, Typed) gives true; "B" gives false because its
    // box is a List; "D" gives false because its Value is TypedDate.
    return dataType == "N" && Value == TValue::Typed && typedBox;
}
