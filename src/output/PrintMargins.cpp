/*
 * Reads and writes per-report page margins in SYS_PRINT_TABLE, one row per PRINT_NAME, through the
 * main database's query helpers.
 */
#include "PrintMargins.h"

#include "Errors.h"
#include "QueryShortcuts.h"
#include "Report.h"
#include "Session.h"

#include <QSqlQuery>

namespace {

// A stored margin applies only when the column is not null and its value lies strictly between 0
// and Limit; a zero, a negative value, or text that converts to 0 leaves the designed margin.
bool Applies(const QVariant& value)
{
    const double margin = value.toDouble();
    return !value.isNull() && margin > 0 && margin < TPrintMargins::Limit;
}

} // namespace

void TPrintMargins::Apply(TReport& report)
{
    const auto query = OpenQuery(MainDatabaseName, "SELECT * FROM SYS_PRINT_TABLE WHERE PRINT_NAME = :NAME",
                                 {{"NAME", report.Name}});
    // With no row for the report name, the page keeps all its designed margins.
    if (!query->first())
        return;
    const QVariant top = query->value("TOP_MARGIN");
    const QVariant bottom = query->value("BUTTOM_MARGIN");
    const QVariant left = query->value("LEFT_MARGIN");
    const QVariant right = query->value("RIGHT_MARGIN");
    QPageLayout& page = report.Page;
    if (Applies(top))
        page.setTopMargin(top.toDouble());
    if (Applies(bottom))
        page.setBottomMargin(bottom.toDouble());
    if (Applies(left))
        page.setLeftMargin(left.toDouble());
    if (Applies(right))
        page.setRightMargin(right.toDouble());
}

bool TPrintMargins::Store(const QString& name, int top, int bottom, int left, int right)
{
    const TParams values{{"NAME", name}, {"TOP", top}, {"BOTTOM", bottom}, {"LEFT", left}, {"RIGHT", right}};
    // The row counts as existing when the lookup returns non-empty text; a failing lookup returns
    // false before anything is written.
    bool exists = false;
    try {
        exists = !QueryString(MainDatabaseName, "SELECT * FROM SYS_PRINT_TABLE WHERE PRINT_NAME = :NAME",
                              {{"NAME", name}})
                      .isEmpty();
    } catch (const EDBEngineError&) {
        return false;
    }
    if (exists) {
        return ExecSql(MainDatabaseName,
                       "UPDATE SYS_PRINT_TABLE SET TOP_MARGIN = :TOP,BUTTOM_MARGIN = :BOTTOM,LEFT_MARGIN = :LEFT,"
                       "RIGHT_MARGIN = :RIGHT WHERE PRINT_NAME = :NAME",
                       values);
    }
    return ExecSql(MainDatabaseName,
                   "INSERT INTO SYS_PRINT_TABLE(PRINT_NAME,TOP_MARGIN,BUTTOM_MARGIN,LEFT_MARGIN,RIGHT_MARGIN) "
                   "VALUES(:NAME,:TOP,:BOTTOM,:LEFT,:RIGHT)",
                   values);
}
