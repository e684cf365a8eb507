#pragma once

#include <QString>

// How the find dialogs treat the fields of one find kind (the FindKind of a
// field rule): which value box the operator fills, what its button does,
// which relations are offered, where the value is compared and where the
// value comes from. All kinds are rows of one table (FindKindRule.cpp).
struct TFindKindRule
{
    // The box the value is entered in.
    enum class TBox {
        Text,       // a plain edit
        Picker,     // an edit with a button
        List,       // an edit with a drop-down list of the rule's Values
        ScreenList, // an edit with a drop-down list the screen fills
        YearMonth   // a year and a month edit
    };
    // What the Picker box's button does.
    enum class TButton { None, DatePicker, Popup };
    // Which relations are offered.
    enum class TRelations {
        NoLikeForNumbers, // all, but "相似" not for a number field
        NoLike,           // all but "相似"
        All,
        EqualOnly         // "等于", fixed
    };
    // Where the value is compared (col is Alias.FieldName, or FieldName).
    enum class TTarget {
        Column,         // col op value
        Opening,        // FieldName opens a sub-select: FieldName op value)
        DateOfColumn,   // the date part of col op value
        KeyColumn,      // Alias.Values op value (the key column of a name)
        SubSelect,      // Alias.Values IN (SELECT SubField FROM SubTable WHERE SubKey op value)
        YearMonthOfCol, // year (and month) of col op value
        Picked          // the picker's own condition
    };
    // Where the value comes from.
    enum class TValue {
        Typed,       // the box's text, bound by the field's DataType
        TypedNumber, // the box's text, bound as a number
        TypedDate,   // a date typed or picked, "YYYY-MM-DD"
        PickedKey,   // the key handed back by the picker; the box must keep its value
        PickedSql,   // the condition handed back by the picker
        YearMonth    // the year and month boxes
    };
    // The text colour of the Picker box.
    enum class TLook { Normal, Blue, Red };

    QString Kind;
    TBox Box;
    TButton Button;
    TRelations Relations;
    TTarget Target;
    TValue Value;
    TLook Look;
    bool ReadOnlyBox; // the value can only come from the picker

    // The rule of `kind`; nullptr for a blank or unknown kind (such a field is
    // not offered).
    static const TFindKindRule* Of(const QString& kind);

    // True when "相似" is offered for a field of `dataType`.
    bool OffersLike(const QString& dataType) const;
    bool RelationFixed() const { return Relations == TRelations::EqualOnly; }
    // True when the value box takes numbers only.
    bool NumbersOnly(const QString& dataType) const;
};
