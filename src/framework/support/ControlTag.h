#pragma once

class QWidget;

// The Tags a control can carry: they steer how the state reaction of a
// form treats the control in browse and edit state, and how the form's
// colours and input method reach it. A control without a Tag has tagNone.
enum TControlTag : int {
    tagNone = 0,
    // A grid (or the tool-bar buttons 审核 and 关闭) that stays usable while a
    // record is edited.
    tagUsableWhileEditing = 1,
    // Never typed into, read-only in every state: computed amounts, and names
    // filled by a combo edit's picker button, which works while editing.
    tagNeverTyped = 2,
    // Master-record fields repeated on a detail page: display only, shown in
    // the label colour, no tab stop.
    tagMasterField = 3,
    // The creator and editor stamps: display only, no tab stop.
    tagStamp = 4,
    // Enabled only while browsing; the data set never focuses it.
    tagBrowseOnly = 5,
    // A combo edit whose button works only while browsing.
    tagButtonWhileBrowsing = 6,
    // The same, and the text is never typed.
    tagReadOnlyButtonWhileBrowsing = 7,
    // A window placed over the main window's area (a screen's form Tag).
    tagCoversMainWindow = 10,
    // Enabled only while browsing: the tree that chooses what a screen shows,
    // so no other node can be chosen during an edit.
    tagLockedWhileEditing = 30,
    // Left alone by the state reaction, the colours and the input method.
    tagUntouched = 100,
    // A look-up list or combo that can be typed into while browsing too.
    tagLookupAlwaysEditable = 200,
    // Added to a Tag for the controls of a detail data source on a form with
    // a master and a detail source (502 plays 2, and so on).
    tagDetailOffset = 500,
};

// The Tag of a control (its dynamic property "Tag"; tagNone when not set).
int TagOf(const QWidget* widget);
void SetTag(QWidget* widget, int tag);

// True for the Tags whose data-bound controls the data set may focus when a
// field needs correcting.
bool TagTakesFieldFocus(int tag);
