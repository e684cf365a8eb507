/*
 * Writes `count` made-up work-task rows through one bulk inserter inside one transaction. Every
 * value is derived from the row index by cycling through short lists and ranges, so the same count
 * always gives the same rows. Flush must come before Commit so the last buffered rows land inside
 * the transaction.
 */
#include "WorkTaskGenerator.h"

#include "BulkInsert.h"
#include "Transaction.h"

#include <QDate>
#include <QStringList>

void GenerateWorkTasks(const QString& databaseName, int count)
{
    const QStringList places{"天津港三号码头", "北京市朝阳区工地", "石家庄物流园", "唐山钢厂东门", "廊坊仓库"};
    const QStringList clients{"宏达建筑工程有限公司", "远航物流", "北方钢铁集团", "城建三公司", "华北粮油"};
    const QDate start(2024, 1, 1);
    TTransaction transaction(databaseName);
    TBulkInsert insert(databaseName, "QX_CAR_WORK_TABLE",
                       {"CAR_WORK_ID", "WORK_TYPE_ID", "CAR_RECORD_ID", "WORK_ID", "COMPANY_ID", "WORK_START_DATE",
                        "WORK_START_TIME", "WORK_END_DATE", "WORK_END_TIME", "WORK_PLACE", "WORK_CONTENT",
                        "WORK_COMPANY", "WORK_RELATION_MAN", "WORK_RELATION_PHONE", "WORK_PRICE", "WORK_NUMBER",
                        "WORK_MONEY", "WORK_PAY_MONEY", "WORK_OWE_MONEY", "NOTE", "STATUS", "VERIFY_NAME",
                        "VERIFY_DATE", "EDIT_NAME", "EDIT_DATE", "CREATE_NAME", "CREATE_DATE"});
    for (int i = 0; i < count; ++i) {
        // Dates cycle over 900 days from the start: i = 905 gives 2024-01-06.
        const QString day = start.addDays(i % 900).toString("yyyy-MM-dd");
        // For i = 40, the price is 100 + 3 × 12.5 = 137.5 and the number is 1 + 4 = 5. That gives
        // money of 687.5, split evenly into paid and owed.
        const double price = 100 + (i % 37) * 12.5;
        const double number = 1 + i % 9;
        // Only the C-prefixed id, padded to 12 digits, is unique per row. Every third row, where i
        // % 3 is 0, gets the other status.
        insert.Add({QString("C%1").arg(260000000000LL + i, 12, 10, QChar('0')), QString("A%1").arg(i % 20),
                    QString("A%1").arg(i % 300), QString("%1").arg(2024000000 + i), QString("B%1").arg(i % 12), day,
                    "08:30", day, "17:00", places[i % places.size()], "土方运输及装卸", clients[i % clients.size()],
                    "张经理", "13800138000", price, number, price * number, price * number / 2, price * number / 2,
                    "按合同结算,月底付款", i % 3 ? "未完工" : "已完工", "王会计", day, "李调度", day, "李调度", day});
    }
    insert.Flush();
    transaction.Commit();
}
