#pragma once

#include "RowCursor.h"
#include "RowReader.h"
#include "RowStore.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <unordered_map>

enum class TFieldType { String, Memo, Integer, Float, Boolean, Date, DateTime, Blob };

// A field of a data set with how it is shown.
struct TFieldInfo
{
    QString Name;
    TFieldType Type = TFieldType::String;
    QString DisplayLabel;
    int DisplayWidth = 0; // characters; 0 = default
    bool Visible = true;
    QString DisplayFormat;
    int Tag = 0;

    bool IsNumeric() const { return Type == TFieldType::Integer || Type == TFieldType::Float; }
};

// The working copy of a data set: its fields and rows, shown to views as a
// table model (one column per field).
class TRecordModel : public QAbstractTableModel, private TRowSink
{
    Q_OBJECT

public:
    explicit TRecordModel(QObject* parent = nullptr);

    // Reads the rows of a statement; engine errors pass on and leave the
    // model empty.
    void Load(const QString& databaseName, const QString& sql, const TParams& params);
    // Reads the first rows of a statement and the rest as they are asked
    // for (a view scrolling down, FetchMore, FetchAll), for results too large
    // to hold at once. Reads all at once where that cannot be done.
    void LoadOnDemand(const QString& databaseName, const QString& sql, const TParams& params);
    // Takes rows read elsewhere (by another thread's connection) as if they
    // had been read here.
    void Load(const TRowSet& rows);
    void Clear();

    const QList<TFieldInfo>& Fields() const { return fields_; }
    TFieldInfo& Field(int index) { return fields_[index]; }
    // Index of a field by name, any case; -1 when there is none.
    int FieldIndex(const QString& name) const;

    int RowCount() const { return rows_.Count(); }
    // Whether every row of the statement has been read.
    bool AllFetched() const { return !cursor_; }
    // Reads up to `count` more rows (none while paused); false when none
    // came. A failed read is reported and ends the reading.
    bool FetchMore(int count);
    void FetchAll();
    // No rows are read on demand while a record is being edited.
    void SetFetchPaused(bool paused) { fetchPaused_ = paused; }
    // Rows read first, and per later read.
    static int FirstRows;
    static int MoreRows;
    const QVariant& Value(int row, int field) const { return rows_.Cell(row, field); }
    void SetValue(int row, int field, const QVariant& value);
    // A copy of a row's values (to put back later with ReplaceRow).
    TDataRow Row(int row) const;
    void ReplaceRow(int row, const TDataRow& values);
    // Appends an empty row; returns its index.
    int AppendEmptyRow();
    void RemoveRow(int row);

    // The text of a stored value as the program shows it ("" for null).
    static QString ValueText(const QVariant& value);
    static TFieldType TypeOf(const QString& declaredType);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void BeginRows(const QList<TResultColumn>& columns) override;
    QVariant* NewRow() override { return rows_.AppendRow(); }
    TRowStore* KeptRows() override { return &rows_; }
    void EndRows() override;
    TFieldType TypeOfValues(int column) const;

    // Field names are short and asked for hundreds of times per saved
    // record: a plain hash of their characters is cheaper than Qt's seeded one.
    struct TNameHash
    {
        std::size_t operator()(const QString& name) const noexcept
        {
            std::size_t hash = 14695981039346656037ULL;
            for (const QChar c : name)
                hash = (hash ^ c.unicode()) * 1099511628211ULL;
            return hash;
        }
    };

    QList<TFieldInfo> fields_;
    QList<TResultColumn> columns_;
    std::unordered_map<QString, int, TNameHash> index_;
    TRowStore rows_;
    int shownRows_ = 0; // the rows views have been told of
    std::unique_ptr<TRowCursor> cursor_;
    bool fetchPaused_ = false;
};
