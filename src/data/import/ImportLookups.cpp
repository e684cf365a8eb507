/*
 * Each run becomes current and restores the outer run when destroyed.
 */
#include "ImportLookups.h"

TImportLookups::TImportLookups() : previous_(current_)
{
    current_ = this;
}

TImportLookups::~TImportLookups()
{
    current_ = previous_;
}
