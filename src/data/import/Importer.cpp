#include "Importer.h"

#include "AmountText.h"
#include "DatabaseEngine.h"
#include "Errors.h"
#include "ImportFile.h"
#include "ImportLookups.h"
#include "MessageCatcher.h"
#include "QXQuery.h"
#include "RowReader.h"
#include "Session.h"
#include "StatementCache.h"
#include "Transaction.h"
#include "WorkbookReader.h"

namespace {

// Rows the header may be preceded by (a title, the company's name).
constexpr int HeaderSearchRows = 20;
constexpr int ProgressStep = 50;
constexpr int ForgetStep = 1000;

// The label of the totals row an exported list ends with.
const QString TotalsLabel = "合计";

// Insert rules that number a record: an empty cell keeps their value.
bool IsNumbering(const TInsertData& rule)
{
    const QString kind = rule.Kind.trimmed().toUpper();
    return kind == "T" || kind == "C" || kind == "Y" || kind == "M" || kind == "D";
}

// A value as text that compares alike whether it was read from a row or
// typed into a record: numbers in one form, blanks and nulls as nothing.
QString CompareText(const QVariant& value)
{
    if (value.isNull())
        return {};
    const int type = value.typeId();
    if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong
        || type == QMetaType::Float)
        return QString::number(value.toDouble(), 'f', 4);
    return value.toString().trimmed();
}

} // namespace

TImporter::TImporter(const TImportKind& kind, const TImportSheet& sheet)
    : kind_(kind), sheet_(sheet), catcher_(std::make_unique<TMessageCatcher>())
{
    report_.Title = kind.Title;
    for (const TInsertData& rule : kind.InsertRules)
        if (IsNumbering(rule))
            generatedFields_ << rule.FieldName;
}

TImporter::~TImporter() = default;

TImportReport TImporter::RunFile(const TImportKind& kind, const QString& path, TTextEncoding encoding, TMode mode,
                                 const TProgress& progress)
{
    TImportSheet sheet;
    QString error;
    if (!TImportFile::Read(path, encoding, sheet, error)) {
        TImportReport report;
        report.Title = kind.Title;
        report.FileError = error;
        return report;
    }
    return Run(kind, sheet, mode, progress);
}

TImportReport TImporter::Run(const TImportKind& kind, const TImportSheet& sheet, TMode mode,
                             const TProgress& progress)
{
    TImporter importer(kind, sheet);
    importer.report_.Preview = mode == TMode::Preview;
    importer.FindHeader();
    if (importer.report_.HeaderRow == 0)
        return importer.report_;

    TTransaction transaction(MainDatabaseName);
    // Every row runs the same few statements.
    const TStatementCache statements(MainDatabaseName);
    // The same few vehicles, categories and departments in every row.
    const TImportLookups lookups;
    importer.OpenRecord();
    importer.LoadStoredRows();
    const int total = static_cast<int>(sheet.Rows.size());
    for (int row = importer.report_.HeaderRow; row < total; ++row) {
        if ((row % ProgressStep) == 0 && progress && !progress(row, total)) {
            importer.report_.Stopped = true;
            break;
        }
        if (!importer.IsSkipped(row))
            importer.ImportRow(row);
        if (!importer.report_.Failure.isEmpty())
            break;
        // The data set keeps every record it saved: a large file would
        // hold all of them in memory for nothing.
        if ((row % ForgetStep) == 0)
            importer.ForgetSavedRecords();
    }
    if (progress && !importer.report_.Stopped)
        progress(total, total);
    importer.record_.reset();

    TImportReport& report = importer.report_;
    if (report.Failure.isEmpty() && !TDatabaseEngine::InTransaction(MainDatabaseName))
        report.Failure = "数据保存过程发生错误,导入的事务已经中断";
    const bool keep = report.Failure.isEmpty() && !report.Stopped && !report.Added.isEmpty()
                      && (mode == TMode::Accepted || (mode == TMode::AllOrNothing && report.Refused.isEmpty()));
    if (keep) {
        transaction.Commit();
        report.Written = true;
    }
    return report;
}

// The header is the row, among the first ones, that names the most columns.
void TImporter::FindHeader()
{
    int best = 0;
    for (int row = 0; row < sheet_.Rows.size() && row < HeaderSearchRows; ++row) {
        int known = 0;
        for (const QString& cell : sheet_.Rows[row])
            if (kind_.ColumnByCaption(cell.trimmed()))
                ++known;
        if (known > best) {
            best = known;
            report_.HeaderRow = row + 1;
        }
    }
    if (report_.HeaderRow == 0)
        return;
    const QStringList& header = sheet_.Rows[report_.HeaderRow - 1];
    for (int cell = 0; cell < header.size(); ++cell) {
        const QString caption = header[cell].trimmed();
        if (const TImportColumn* column = kind_.ColumnByCaption(caption))
            columns_ << qMakePair(cell, column);
        else if (!caption.isEmpty())
            report_.UnusedColumns << caption;
    }
}

void TImporter::OpenRecord()
{
    record_ = std::make_unique<TQXQuery>();
    record_->DatabaseName = MainDatabaseName;
    record_->SetTableName(kind_.Table);
    record_->SetSqlText(kind_.EmptySql);
    record_->UpdateSql = kind_.UpdateSql;
    record_->SetFieldRules(kind_.FieldRules);
    record_->SetCheckRules(kind_.CheckRules);
    record_->SetInsertRules(kind_.InsertRules);
    record_->StampUser = SessionUserName;
    record_->StampDate = WorkDate;
    // Every row is a new record in the import's one transaction.
    record_->BulkInsert = true;
    // Yearly and monthly numbers count in the working date's period.
    const QString day = QString(WorkDate).remove('-');
    record_->PeriodYM = day.left(6);
    record_->PeriodYMD = day.left(8);
    if (kind_.Configure)
        kind_.Configure(*record_);
    if (!kind_.SameRowColumns.isEmpty()) {
        // After every other check, just before the row is written.
        const std::function<bool()> screens = record_->BeforeWrite;
        record_->BeforeWrite = [this, screens] {
            if (SameRowStored()) {
                ShowInfo(kind_.SameRowMessage);
                return false;
            }
            return !screens || screens();
        };
    }
    record_->OpenData();
}

void TImporter::ForgetSavedRecords()
{
    record_->CloseData();
    record_->OpenData();
}

// The rows stored before the import began; rows that the file repeats within
// itself are all added, as an operator could.
void TImporter::LoadStoredRows()
{
    if (kind_.SameRowColumns.isEmpty())
        return;
    const TRowSet rows =
        TRowReader::ReadAll(MainDatabaseName, "SELECT " + kind_.SameRowColumns.join(',') + " FROM " + kind_.Table);
    for (const TDataRow& row : rows.Rows) {
        QStringList parts;
        for (const QVariant& value : row)
            parts << CompareText(value);
        storedRows_ << parts.join(QChar(0x1F));
    }
}

QString TImporter::SameRowSignature() const
{
    QStringList parts;
    for (const QString& column : kind_.SameRowColumns)
        parts << CompareText(record_->FieldValue(column));
    return parts.join(QChar(0x1F));
}

bool TImporter::SameRowStored() const
{
    return storedRows_.contains(SameRowSignature());
}

bool TImporter::IsSkipped(int row) const
{
    const QStringList& cells = sheet_.Rows[row];
    QStringList filled;
    for (const QString& cell : cells)
        if (!cell.trimmed().isEmpty())
            filled << cell.trimmed();
    // Blank rows, and the totals row under an exported list.
    return filled.isEmpty() || filled.front() == TotalsLabel;
}

void TImporter::ImportRow(int row)
{
    catcher_->Clear();
    TImportRefusal refusal;
    bool taken = false;
    int errorCode = 0;
    try {
        taken = FillRow(row, refusal);
        errorCode = record_->WriteErrorCode();
    } catch (const EDBEngineError& error) {
        errorCode = error.Errors().isEmpty() ? TDatabaseEngine::GeneralError : error.Errors().first().ErrorCode;
        refusal = {.Message = "数据库操作过程发生错误: " + TDatabaseEngine::Reason(error)};
    } catch (const EQXError& error) {
        refusal = {.Message = "数据库操作过程发生错误: " + error.Message().simplified()};
    }
    if (record_->IsEditing())
        record_->CancelRecord();
    if (!taken && EndsTheImport(errorCode)) {
        report_.Failure = errorCode == TDatabaseEngine::DiskFull ? TDatabaseEngine::DiskFullMessage()
                                                                 : "数据保存过程发生错误,导入的事务已经中断";
        report_.FailedRow = row + 1;
        return;
    }
    if (taken)
        report_.Added << TImportReport::TAdded{row + 1, RowText(row)};
    else
        Refuse(row, refusal);
}

bool TImporter::FillRow(int row, TImportRefusal& refusal)
{
    if (!record_->AppendRecord()) {
        refusal.Message = catcher_->First();
        return false;
    }
    for (const auto& [cell, column] : columns_) {
        const QString text = sheet_.Cell(row, cell).trimmed();
        if (column->Apply) {
            if (!column->Apply(*record_, text, refusal.Message)) {
                refusal.Field = column->Fills.value(0, column->Field);
                return false;
            }
        } else if (!SetCell(*column, text, refusal)) {
            return false;
        }
    }
    if (kind_.BeforeSave && !kind_.BeforeSave(*record_, refusal))
        return false;
    if (record_->SaveRecord())
        return true;
    refusal = {.Field = record_->RefusedField(), .Message = catcher_->First()};
    return false;
}

// A database failure after which no row may be written: a full disk, or a
// transaction the engine gave up (SQLite rolls the whole transaction back on
// some failures, and rows saved after that would each commit on their own).
bool TImporter::EndsTheImport(int errorCode)
{
    if (errorCode == 0)
        return false;
    return errorCode == TDatabaseEngine::DiskFull || !TDatabaseEngine::InTransaction(MainDatabaseName);
}

bool TImporter::SetCell(const TImportColumn& column, const QString& text, TImportRefusal& refusal)
{
    if (!IsNumberField(column.Field) || text.isEmpty()) {
        SetCell(column.Field, text);
        return true;
    }
    // Only what a number edit of the screen could hold.
    QString plain;
    const QString problem = TAmountText::Problem(text, column.Caption, column.Amount, plain);
    if (!problem.isEmpty()) {
        refusal = {.Field = column.Field, .Message = problem};
        return false;
    }
    SetCell(column.Field, plain);
    return true;
}

bool TImporter::IsNumberField(const QString& field) const
{
    for (const TFieldsData& rule : kind_.FieldRules)
        if (rule.FieldName == field)
            return rule.DataType == "N";
    return false;
}

void TImporter::SetCell(const QString& field, const QString& text)
{
    if (text.isEmpty() && generatedFields_.contains(field))
        return;
    for (const TFieldsData& rule : kind_.FieldRules) {
        if (rule.FieldName != field || rule.DataType != "D")
            continue;
        // A date cell of a workbook holds the day's serial number.
        const QString date = TWorkbookReader::SerialDate(text);
        if (!date.isEmpty() && !text.contains('-') && !text.contains('/')) {
            record_->SetFieldText(field, date);
            return;
        }
    }
    record_->SetFieldText(field, text);
}

void TImporter::Refuse(int row, const TImportRefusal& refusal)
{
    const QString message = refusal.Message.isEmpty() ? QString("不能增加该行") : refusal.Message;
    report_.Refused << TImportReport::TRefused{row + 1, ColumnOfField(refusal.Field), message};
}

QString TImporter::ColumnOfField(const QString& field) const
{
    if (field.isEmpty())
        return {};
    for (const TImportColumn& column : kind_.Columns)
        if (column.Field == field || column.Fills.contains(field))
            return column.Caption;
    for (const TFieldsData& rule : kind_.FieldRules)
        if (rule.FieldName == field)
            return rule.Caption;
    return field;
}

// The first two cells given, to tell the row in the report.
QString TImporter::RowText(int row) const
{
    QStringList texts;
    for (const auto& [cell, column] : columns_) {
        const QString text = sheet_.Cell(row, cell).trimmed();
        if (!text.isEmpty())
            texts << text;
        if (texts.size() == 2)
            break;
    }
    return texts.join(' ');
}
