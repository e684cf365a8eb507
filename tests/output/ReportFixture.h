#pragma once

#include "QXQuery.h"
#include "QueryShortcuts.h"
#include "Report.h"
#include "Session.h"
#include "TestInstallation.h"

#include <QWidget>
#include <memory>

// A fresh installation with work tasks and a data set over them, and the
// report the tests print from it.
class TReportFixture
{
public:
    TReportFixture() : Data(new TQXQuery(&Owner))
    {
        Data->setObjectName("Query");
        Data->SetSqlText("SELECT * FROM QX_CAR_WORK_TABLE ORDER BY CAR_WORK_ID");
    }

    TTestInstallation Installation;
    QWidget Owner;
    TQXQuery* Data;

    // Tasks T0001, T0002, ...: WORK_ID "R" + number, WORK_CONTENT `content`
    // (or "运输任务" + number), WORK_MONEY number × 10.5, WORK_NUMBER 1.
    void AddTasks(int count, const QString& content = {})
    {
        for (int number = 1; number <= count; ++number) {
            const QString id = QString("T%1").arg(number, 4, 10, QChar('0'));
            ExecSql(MainDatabaseName,
                    "INSERT INTO QX_CAR_WORK_TABLE(CAR_WORK_ID,WORK_ID,WORK_CONTENT,WORK_PLACE,WORK_MONEY,WORK_NUMBER) "
                    "VALUES(:ID,:WORK,:CONTENT,:PLACE,:MONEY,1)",
                    {{"ID", id},
                     {"WORK", "R" + QString::number(number)},
                     {"CONTENT", content.isEmpty() ? "运输任务" + QString::number(number) : content},
                     {"PLACE", "北京市朝阳区"},
                     {"MONEY", number * 10.5}});
        }
        Data->CloseData();
        Data->OpenData();
    }

    // 序号, 工作编号, 工作任务 (wrapped every 20 bytes), 收费金额; totals of
    // 收费金额 and 工作次数 in the summary band.
    std::unique_ptr<TReport> MakeReport(int minimumLines = 0, bool isSummany = false)
    {
        auto report = std::make_unique<TReport>();
        report->Name = "RepMoney";
        report->ReportTitle = "车辆工作任务资料";
        report->HeaderLines << TReportHeaderLine{"测试运输公司", Qt::AlignHCenter};
        report->Columns << TReportColumn::Numbering(12) << TReportColumn::Field("工作编号", "WORK_ID", 25)
                        << TReportColumn::Wrapped("工作任务", "WORK_CONTENT", 60, 20)
                        << TReportColumn::Money("收费金额", "WORK_MONEY", 30);
        report->Summary << TSummaryCell{.Column = 0, .Span = 2, .Align = Qt::AlignLeft, .Text = "合计："}
                        << TSummaryCell{.Column = 3, .TotalOf = "WORK_MONEY"};
        report->TotalFields << "WORK_NUMBER";
        report->IsSummany = isSummany;
        report->DataSet = Data;
        report->OnStartPage = [minimumLines](TReport& self, int) { self.SetMinDetailLines(minimumLines); };
        return report;
    }
};
