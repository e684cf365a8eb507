/*
 * Bars 1 to 3 map to array slots 0 to 2. The setters ignore a bar number outside that range, and
 * the getters return 0 for it.
 */
#include "WorkProgress.h"

void TWorkProgress::SetMaximum(int bar, int maximum)
{
    if (IsBar(bar))
        maximums_[bar - 1].store(maximum);
}

void TWorkProgress::SetPosition(int bar, int position)
{
    if (IsBar(bar))
        positions_[bar - 1].store(position);
}

int TWorkProgress::Maximum(int bar) const
{
    return IsBar(bar) ? maximums_[bar - 1].load() : 0;
}

int TWorkProgress::Position(int bar) const
{
    return IsBar(bar) ? positions_[bar - 1].load() : 0;
}
