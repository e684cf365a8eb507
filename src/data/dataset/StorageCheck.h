#pragma once

class TQXQuery;

// The last check before a record is written, also for silent saves: every
// number field holds a number and no text is longer than its column (in GBK
// bytes). A value is refused with a message naming the field, never cut.
class TStorageCheck
{
public:
    static bool Run(TQXQuery& query);
};
