#pragma once

#include "DatabaseEngine.h"
#include "GridFooter.h"
#include "RecordGrid.h"
#include "ResultTotals.h"
#include "Session.h"

#include <QList>
#include <QString>
#include <QTimer>
#include <optional>

class TTotalsReader;



// The grid of the document, picker and statistics screens. Its columns
// follow the fields of its data set; titles, widths and visibility come from
// the screen's field rules; one footer row shows sums, counts or fixed texts;
// amounts can be drawn in ledger digit cells; and each operator's column
// widths are remembered per screen and grid in a column-width table.
//
// A ledger column is widened to the largest amount of its rows read and of
// its footer, so that every digit has its cell; a column the operator makes
// narrower shows its amounts as plain text instead of dropping digits.
class TQXNDBGrid : public TRecordGrid
{
    Q_OBJECT

public:
    explicit TQXNDBGrid(QWidget* parent = nullptr);

    // Shows the data set and becomes its linked grid.
    void SetQuery(TQXQuery* query);

    // Where the operator's column widths are kept: the screen's key, the
    // operator (SessionUserId when left empty), the database and the table.
    // The grid's own key is its object name.
    QString FormName;
    QString UseID;
    QString LayoutDataBase = MainDatabaseName;
    QString LayoutTable;
    // True while width changes are recorded: from focus-in to focus-out, and
    // never across an open or close of the data set.
    bool SetColWidthChange = false;

    // Writes the widths the operator changed (when the screen is destroyed).
    void SaveColumnWidths() override;
    // After confirmation, deletes the operator's widths of this grid; the
    // default layout shows at the next opening.
    void RestoreDefaultLayout();

    // What the data set asks of its grid.
    void PrepareLayout() override;
    void ApplyLayout() override;
    void StopWidthRecording() override;
    void RecalculateFooters() override;

    const TGridFooter* Footer() const { return footer_; }
    // True once the rules were applied to the columns.
    bool LayoutApplied() const { return applied_; }
    // The width held for a field's column (recorded or loaded); -1 when none.
    int RecordedWidth(const QString& field) const;

protected:
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // A column's width as held in the width lists.
    struct TColumnWidth
    {
        QString Field;
        int Width = 0;
        bool Loaded = false;  // read from the table rather than first seen later
        int LoadedWidth = 1;
    };

    void LoadSavedWidths();
    void AdjustRulesBySavedWidths();
    bool DeleteHiddenField(const QString& field);
    void ApplyRulesToColumns();
    void ApplySavedWidths();
    void HideRuledColumns();
    void RecordWidths();
    void SaveWidth(const TColumnWidth& entry);
    const TColumnWidth* SavedWidthOf(const QString& field) const;

    void ShowFooters();
    TFooterCell FooterOf(int column) const;
    // Sums and the count of the rows read, or of the whole result from the
    // database while not every row is read; none while that is computed.
    std::optional<double> SumOf(const QString& field) const;
    std::optional<qint64> RowTotal() const;
    bool ReadsTotals() const;
    QList<TTotalColumn> TotalColumns() const;
    QString TotalsKey() const;
    void RequestTotals();
    void PlaceFooter();
    void PaintEmptyLedgerRows();
    // Widens the ledger columns for the amounts of rows firstRow to lastRow
    // and of the footer.
    void FitLedgerColumns(int firstRow, int lastRow);
    // The digits of the largest amount of a column in rows firstRow to
    // lastRow.
    int LargestDigits(int column, int firstRow, int lastRow) const;

    // USE_ID, FORM_NAME and DBGRID_NAME of this grid's rows.
    TParams LayoutKey();

    TGridFooter* footer_;
    TTotalsReader* totalsReader_;
    QTimer totalsTimer_; // gathers the requests of one turn of the event loop
    QList<TTotalColumn> totalColumns_;
    QString totalsKey_; // statement and values the totals belong to
    std::optional<TResultTotals> totals_;
    QList<TColumnWidth> widths_;
    bool reset_ = false;
    bool applied_ = false;
    bool placingFooter_ = false;
    bool fittingLedger_ = false; // widths set by FitLedgerColumns are not the operator's
};
