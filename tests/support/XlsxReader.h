#pragma once

#include <QHash>
#include <QString>

// Reads back a spreadsheet file written by the export, to check its cells:
// the sheet's name and each cell's value, whether it is stored as text or as
// a number, and whether its format is text ("@").
class TXlsxReader
{
public:
    struct TCell
    {
        QString Value;
        bool IsText = false;
        bool TextFormat = false;
    };

    explicit TXlsxReader(const QString& path);

    bool IsValid() const { return valid_; }
    QString SheetName() const { return sheetName_; }
    // Cell by its reference, e.g. "A1"; an empty cell when there is none.
    TCell Cell(const QString& reference) const { return cells_.value(reference); }
    int CellCount() const { return static_cast<int>(cells_.size()); }

private:
    bool valid_ = false;
    QString sheetName_;
    QHash<QString, TCell> cells_;
};
