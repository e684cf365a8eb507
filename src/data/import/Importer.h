#pragma once

#include "CsvReader.h"
#include "ImportKind.h"
#include "ImportReport.h"
#include "ImportSheet.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <memory>

class TMessageCatcher;
class TQXQuery;

// Runs the rows of a file through the rules of the screen that owns their
// table, as if an operator added each one: insert rules, the typed text,
// the screen's checks, field and check rules, the write. All rows are
// written in one transaction, which is kept or undone as the mode says, so
// a preview changes nothing.
class TImporter
{
public:
    enum class TMode {
        Preview,      // nothing is kept
        AllOrNothing, // kept only when no row was refused
        Accepted      // the rows that were taken are kept
    };
    // Called now and then with the rows done; false stops the import, and
    // nothing is kept.
    using TProgress = std::function<bool(int done, int total)>;

    static TImportReport Run(const TImportKind& kind, const TImportSheet& sheet, TMode mode,
                             const TProgress& progress = {});
    static TImportReport RunFile(const TImportKind& kind, const QString& path, TTextEncoding encoding, TMode mode,
                                 const TProgress& progress = {});

private:
    TImporter(const TImportKind& kind, const TImportSheet& sheet);
    ~TImporter();

    void FindHeader();
    void OpenRecord();
    void LoadStoredRows();
    void ForgetSavedRecords();
    bool SameRowStored() const;
    QString SameRowSignature() const;
    void ImportRow(int row);
    static bool EndsTheImport(int errorCode);
    bool FillRow(int row, TImportRefusal& refusal);
    void SetCell(const QString& field, const QString& text);
    // The cell of a column that types its field; false with the refusal of
    // a number no edit of the screen could hold.
    bool SetCell(const TImportColumn& column, const QString& text, TImportRefusal& refusal);
    bool IsNumberField(const QString& field) const;
    void Refuse(int row, const TImportRefusal& refusal);
    QString ColumnOfField(const QString& field) const;
    QString RowText(int row) const;
    bool IsSkipped(int row) const;

    const TImportKind& kind_;
    const TImportSheet& sheet_;
    TImportReport report_;
    // Cells of the file by their column, each with the column it fills.
    QList<QPair<int, const TImportColumn*>> columns_;
    std::unique_ptr<TQXQuery> record_;
    std::unique_ptr<TMessageCatcher> catcher_;
    QSet<QString> storedRows_;
    QSet<QString> generatedFields_;
};
