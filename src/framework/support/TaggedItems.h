#pragma once

class QWidget;

// Which Tags a call concerns: the main window's items tagged 100 / 200 (and
// 300), or those tagged 10 / 20 (and 300).
enum class TTagSet { Hundreds, Tens };

// Enables or disables the main window's tagged menu items and tool buttons,
// nested: the first disable acts, and only the enable that balances the last
// disable acts again. The Tag is the "Tag" property of an action.
void SetTaggedItemsEnabled(QWidget* mainWindow, bool enabled, TTagSet tags);
