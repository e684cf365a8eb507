#pragma once

#include <QString>

// A display pattern for numbers as the field rules give them ("0.########",
// "0.00", "#,##0.00", "共0条"): '0' is a digit always shown, '#' a digit shown
// only when it matters, ',' asks for thousands separators and '.' is the
// decimal point. Text before and after the digits is kept as it stands.
class TNumberPattern
{
public:
    static QString Apply(const QString& pattern, double value);
};
