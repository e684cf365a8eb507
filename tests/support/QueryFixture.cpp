/*
 * Sets up one TQXQuery, owned by the fixture's Owner, with its table, generated update statements
 * and a recording window. Static helpers seed and count rows in the main database. TRecordingForm
 * answers the query's window requests by logging them, and TSmallFetchBatches replaces
 * TRecordModel's static batch sizes for its lifetime and restores the saved ones when destroyed.
 */
#include "QueryFixture.h"

#include "QueryShortcuts.h"

#include <QVariant>

void TRecordingForm::PaintNamedControl(const QString& name, const QColor& color)
{
    PaintedControl = name;
    PaintedColor = color;
}

bool TRecordingForm::FocusFieldControl(const TQXQuery&, const QString& field)
{
    // The match ignores case, so "work_id" is found when FieldControls holds "WORK_ID"; an
    // unlisted field logs nothing and returns false.
    if (!FieldControls.contains(field, Qt::CaseInsensitive))
        return false;
    Focused << "field:" + field;
    return true;
}

void TRecordingForm::FocusControl(QObject* control)
{
    // `control` is dereferenced, so it must not be null.
    Focused << "control:" + control->objectName();
}

QString TRecordingForm::ShownText(QObject* control) const
{
    return control->property("shownText").toString();
}

TQueryFixture::TQueryFixture(const QString& table, const QString& key) : Query(new TQXQuery(&Owner))
{
    Query->setObjectName("Query");
    Query->SetTableName(table);
    // The update statements cover every column the database reports for the table, with `key` as
    // the only key column.
    Query->UpdateSql = TUpdateSql::ForTable(table, TDatabaseEngine::ColumnNames(MainDatabaseName, table), {key});
    Query->Form = &Form;
}

void TQueryFixture::InsertWorkTask(const QString& id, const QString& workId, const QString& status, double price)
{
    TDatabaseEngine::Run(MainDatabaseName,
                         "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_ID,STATUS,WORK_PRICE) VALUES(:ID,:WORK,:STATUS,:PRICE)",
                         {{"ID", id}, {"WORK", workId}, {"STATUS", status}, {"PRICE", price}});
}

int TQueryFixture::CountRows(const QString& sql)
{
    // The statement must yield a single number, which is narrowed to int.
    return static_cast<int>(QueryNumber(MainDatabaseName, sql));
}

TSmallFetchBatches::TSmallFetchBatches(int first, int more)
    : first_(TRecordModel::FirstRows), more_(TRecordModel::MoreRows)
{
    TRecordModel::FirstRows = first;
    TRecordModel::MoreRows = more;
}

TSmallFetchBatches::~TSmallFetchBatches()
{
    TRecordModel::FirstRows = first_;
    TRecordModel::MoreRows = more_;
}

TCheckData TQueryFixture::UniqueWorkId()
{
    TCheckData rule;
    rule.Fields = {{"WORK_ID", "WORK_ID", {}, {}, "C"}};
    rule.Message = "任务编号重复";
    rule.TriggerField = "WORK_ID";
    rule.SelectSql = "SELECT WORK_ID FROM QX_CAR_WORK_TABLE WHERE ";
    rule.MustNotExist = true;
    return rule;
}
