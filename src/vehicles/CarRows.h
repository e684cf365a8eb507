#pragma once

#include "RecordRules.h"

#include <QString>

// The rows of QX_CAR_TABLE as the vehicle screens and pickers read them:
// every stored column, the names of the vehicle's category and department,
// and the plate and model together (CAR_NAME_ID).
class TCarRows
{
public:
    // "SELECT ... FROM QX_CAR_TABLE " with the names beside the columns.
    static QString Head();
    // A caller's "SELECT * FROM QX_CAR_TABLE ..." with the names added.
    static QString WithNames(const QString& statement);
    // The field rules of the pickers' lists, in the order of their columns.
    static const TFieldsDataArray& PickerFields();
};
