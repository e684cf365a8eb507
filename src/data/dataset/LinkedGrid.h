#pragma once

// What a data set asks of the grid that shows it: the grid prepares its saved
// layout before the data set opens, applies the field rules once it is open,
// stops recording column widths, is locked during an edit and recalculates its
// footers after a save or cancel. When its screen closes, it keeps the
// operator's column widths.
class TLinkedGrid
{
public:
    virtual ~TLinkedGrid() = default;

    virtual void PrepareLayout() = 0;
    virtual void ApplyLayout() = 0;
    virtual void StopWidthRecording() = 0;
    virtual void SetEditLock(bool locked) = 0;
    virtual void RecalculateFooters() = 0;
    // A grid that stays usable while its data set edits a record.
    virtual bool UsableWhileEditing() const = 0;
    virtual void SaveColumnWidths() {}
};
