#include "TestSql.h"

#include "TestInstallation.h"

QString TTestSql::General(const QString& expression)
{
    if (TTestInstallation::OnServer())
        return "CAST(trim_scale(CAST(" + expression + " AS NUMERIC)) AS TEXT)";
    return "printf('%g', " + expression + ")";
}

QString TTestSql::TwoDecimals(const QString& expression)
{
    if (TTestInstallation::OnServer())
        return "to_char(" + expression + ", 'FM999999999990.00')";
    return "printf('%.2f', " + expression + ")";
}
