#pragma once

#include "CsvReader.h"
#include "ImportKinds.h"
#include "Importer.h"

#include <QTest>

// Imports CSV text of one kind; the test fails when the kind is unknown.
inline TImportReport ImportText(const QString& kind, const QString& csv,
                                TImporter::TMode mode = TImporter::TMode::Accepted)
{
    const std::optional<TImportKind> found = TImportKinds::ByName(kind);
    if (!found) {
        QTest::qFail(qPrintable("no kind " + kind), __FILE__, __LINE__);
        return {};
    }
    return TImporter::Run(*found, TCsvReader::Parse(csv), mode);
}

// A small office: two levels of departments, categories, three employees
// and one vehicle, each imported as the office would.
inline bool SeedOffice()
{
    const QList<QPair<QString, QString>> files{
        {"departments", "部门名称,电话\n运输队,1\n运输队/一分队,2\n修理厂,3\n"},
        {"car-types", "车辆类别\n货车\n货车/重型货车\n客车\n"},
        {"money-types", "帐款类别\n运费收入\n燃油费\n"},
        {"work-types", "工作类别\n运输\n"},
        {"repair-types", "维修类别\n保养\n"},
        {"employees", "员工编号,员工姓名,任职部门,员工性别\nE001,张伟,运输队/一分队,男\nE002,李娜,修理厂,女\n"
                      "E003,王强,一分队,男\n"},
        {"vehicles", "车辆牌号,车辆型号,车辆类别,所属部门,驾驶员\n京A00001,解放J6,重型货车,一分队,张伟\n"}};
    for (const auto& [kind, csv] : files) {
        const TImportReport report = ImportText(kind, csv);
        if (!report.AllTaken() || !report.Written) {
            qWarning().noquote() << report.Text();
            return false;
        }
    }
    return true;
}
