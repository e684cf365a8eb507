#pragma once

#include "DatabaseEngine.h"

#include <QString>

// What a screen's picker hands back to a find dialog when the operator chose
// something for a picker-based field.
struct TFindPick
{
    QString Value;  // shown in the value box and in the condition's wording
    QString Id;     // the key of the chosen row (kinds "ES", "ESB", "ELS"), or a marker
    QString Sql;    // kind "BS": the whole condition the picker made
    TParams Params; // values of the placeholders in Sql
};
