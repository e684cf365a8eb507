#pragma once

#include <QString>

// Searches the one-column look-up list kept in `table` (see LookupListRule)
// for rows containing `value` and lets the operator pick one in the row
// picker "数据选择窗口". Returns 0 when a row was picked: `value` is then the
// picked text and `marker` is "G". Returns 1 otherwise, with both unchanged;
// when nothing matches, the list's message has been shown.
//
// A find dialog's picker request is answered with
//   return LookupSearch("QX_WORK_PLACE_TABLE", pick.Value, pick.Id) == 0;
int LookupSearch(const QString& table, QString& value, QString& marker);
