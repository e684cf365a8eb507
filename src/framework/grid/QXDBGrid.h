#pragma once

#include "MemoFieldWindow.h"
#include "RecordGrid.h"

#include <QPointer>

// The older grid, kept for a few lists: titles, pixel widths and visibility
// from the field rules, memo cells cut to fit with "...", pictures stretched
// into their cells, and a pop-up window showing a clicked memo or picture.
class TQXDBGrid : public TRecordGrid
{
    Q_OBJECT

public:
    explicit TQXDBGrid(QWidget* parent = nullptr);

    // Shows the data set and becomes its linked older grid.
    void SetQuery(TQXQuery* query);

    // The memo window allows editing.
    bool MemoEditable = true;
    // Kept for the screens' designs; the grid does not use them.
    bool EditState = false;
    bool PopWindowClick = false;
    bool IntoDown = false;

    // The memo and picture window once a cell opened it.
    TMemoFieldWindow* MemoWindow() const { return window_; }

    void PrepareLayout() override {}
    void ApplyLayout() override;
    void StopWidthRecording() override {}
    void RecalculateFooters() override {}

private:
    void OpenFieldWindow(const QModelIndex& index);

    QPointer<TMemoFieldWindow> window_;
};
