/*
 * Nested enabling and disabling of the main window's tagged QActions, with one counter shared by
 * both tag sets. The first disable acts at count zero and later ones only count. Each enable
 * decrements, and only the enable that brings the count to zero acts. Tag 300 belongs to both
 * sets.
 */
#include "TaggedItems.h"

#include <QAction>
#include <QList>
#include <QWidget>

namespace {

int disableCount = 0;

bool Carries(const QAction* action, TTagSet tags)
{
    const int tag = action->property("Tag").toInt();
    if (tag == 300)
        return true;
    return tags == TTagSet::Hundreds ? (tag == 100 || tag == 200) : (tag == 10 || tag == 20);
}

void Apply(QWidget* mainWindow, bool enabled, TTagSet tags)
{
    for (QAction* action : mainWindow->findChildren<QAction*>()) {
        if (Carries(action, tags))
            action->setEnabled(enabled);
    }
}

} // namespace

void SetTaggedItemsEnabled(QWidget* mainWindow, bool enabled, TTagSet tags)
{
    if (!mainWindow)
        return;
    if (!enabled) {
        if (disableCount == 0)
            Apply(mainWindow, false, tags);
        ++disableCount;
        return;
    }
    // With the count already at zero, an enable still applies.
    if (disableCount > 0)
        --disableCount;
    if (disableCount == 0)
        Apply(mainWindow, true, tags);
}
