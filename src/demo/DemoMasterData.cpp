/*
 * Writes the fleet's master data inside one batch transaction, in an order where each step fills
 * context fields that later steps and the document writers read. The category trees set the four
 * type trees. The departments set DepartmentIds and CrewIds, and the employees set EmployeeNames
 * and DriverNames. The vehicles draw on crews and drivers and fill Vehicles, which the pictures
 * then attach to. Ids and random draws come from the context, so the rows depend on its state when
 * Write is called.
 */
#include "DemoMasterData.h"

#include "BatchTransaction.h"
#include "BulkInsert.h"
#include "DatabaseEngine.h"
#include "DemoContext.h"
#include "DemoMoneyRow.h"
#include "DemoPicture.h"
#include "DemoWords.h"
#include "DemoYearlyNumbers.h"
#include "RepairCostEntry.h"
#include "StoredFile.h"

#include <QDir>
#include <algorithm>

namespace {

// The first lines come first in a small fleet, so even that has crews.
const QString Departments = R"(
运输一分公司
 一车队
 二车队
 三车队
 调度室
运输二分公司
 四车队
 五车队
 六车队
 运输调度室
客运分公司
 旅游客运队
 通勤班车队
 票务室
修理厂
 发动机车间
 底盘车间
 电气车间
 钣金喷漆车间
 配件库
财务部
 会计室
 出纳室
经理办公室
安全技术部
 安全科
 技术科
 车辆管理科
综合部
 人事科
)";

// One look-up table with its single value column and the word list that fills it. Words is a
// reference, so the list must outlive the lookup.
struct TLookup
{
    QString Table;
    QString Column;
    const QStringList& Words;
};

// Works on a copy; removeDuplicates keeps the first occurrence of each word, so a repeated word
// still makes one row.
QStringList Distinct(QStringList words)
{
    words.removeDuplicates();
    return words;
}

} // namespace

void TDemoMasterData::Write()
{
    TBatchTransaction batch(context_.Database, context_.BatchSize);
    WriteCompany();
    WriteCategories();
    WriteMoneyNames();
    WriteLookups();
    // Departments come before employees and vehicles, since both pick from DepartmentIds and
    // CrewIds.
    WriteDepartments();
    WriteEmployees();
    // Vehicles pick their drivers from DriverNames, so employees must be written first.
    WriteVehicles();
    // Pictures attach to the Vehicles list, so they come last.
    WritePictures();
    batch.Finish();
}

void TDemoMasterData::WriteCompany()
{
    TBulkInsert company(context_.Database, "SYS_COMPANY_TABLE",
                        {"COMPANY_ID", "PRIOR_ID", "COMPANY_NAME", "COMPANY_ADDRESS", "COMPANY_POSTCODE",
                         "COMPANY_PHONE", "COMPANY_FAX", "COMPANY_EMAIL", "ACCOUNT_NUMBER", "COMPANY_BANK",
                         "ORDER_ID", "CREATE_NAME", "CREATE_DATE"});
    company.Add({"G001", "G002", "冀运通达运输有限公司", "石家庄市长安区中山东路188号", "050000",
                 "0311-86012345", "0311-86012346", "office@jiyuntongda.cn", "1302010109000123456",
                 "中国工商银行石家庄分行", 1, TDemoContext::Operators().first(), DemoDate(context_.FirstDay)});
    company.Flush();
}

void TDemoMasterData::WriteCategories()
{
    struct TTree
    {
        // Target is a reference into the context, so assigning through a const TTree still
        // replaces the context's tree.
        std::unique_ptr<TDemoCategories>& Target;
        const QString& Outline;
        // The id prefix handed to TDemoCategories; the car and repair types get an empty one.
        QString Prefix;
        QString Table;
        QString IdColumn;
        QString NameColumn;
    };
    const QList<TTree> trees{
        {context_.CarTypes, TDemoCategories::CarTypes(), "", "QX_CAR_TYPE_TABLE", "CAR_TYPE_ID", "CAR_TYPE_NAME"},
        {context_.WorkTypes, TDemoCategories::WorkTypes(), "A", "QX_WORK_TYPE_TABLE", "WORK_TYPE_ID",
         "WORK_TYPE_NAME"},
        {context_.RepairTypes, TDemoCategories::RepairTypes(), "", "QX_REPAIR_TYPE_TABLE", "REPAIR_TYPE_ID",
         "REPAIR_TYPE_NAME"},
        {context_.MoneyTypes, TDemoCategories::MoneyTypes(), "A", "QX_MONEY_INTO_OUT_TYPE_TABLE", "MONEY_TYPE_ID",
         "MONEY_TYPE_NAME"}};
    for (const TTree& tree : trees) {
        tree.Target =
            std::make_unique<TDemoCategories>(tree.Outline, tree.Prefix, context_.FirstDay, context_.Ids);
        // The cost entries' category has the id of the one the program makes
        // itself, so that it is still found after an operator renames it.
        if (tree.Target == context_.MoneyTypes)
            tree.Target->GiveLeafId(TRepairCostEntry::CategoryName, TRepairCostEntry::MadeCategoryId);
        TBulkInsert insert(context_.Database, tree.Table,
                           {tree.IdColumn, tree.NameColumn, "PRIOR_ID", "ORDER_ID", "CREATE_NAME", "CREATE_DATE"});
        // Each node keeps its own id, parent id and order number, as the tree assigned them.
        for (const TDemoCategories::TNode& node : tree.Target->Nodes())
            insert.Add({node.Id, node.Name, node.ParentId, node.Order, TDemoContext::Operators().first(),
                        DemoDate(context_.FirstDay)});
        insert.Flush();
    }
}

// Each leaf offers its own name and a monthly variant; the categories of the
// money items offer the item names.
void TDemoMasterData::WriteMoneyNames()
{
    TBulkInsert insert(context_.Database, "QX_MONEY_NAME_TABLE",
                       {"MONEY_TYPE_ID", "MONEY_NAME", "CREATE_NAME", "CREATE_DATE"});
    const QVariant day = DemoDate(context_.FirstDay);
    const QString& creator = TDemoContext::Operators().first();
    for (const TDemoCategories::TNode* leaf : context_.MoneyTypes->Leaves()) {
        QStringList names{leaf->Name, leaf->Name + "(月结)"};
        // The leaves 工作任务收款 and 维修付款 take the deduplicated item-name lists, and 维修费用 takes only
        // its own name. So these three get no monthly variant.
        if (leaf->Name == "工作任务收款")
            names = Distinct(TDemoWords::WorkMoneyNames());
        else if (leaf->Name == "维修付款")
            names = Distinct(TDemoWords::RepairMoneyNames());
        else if (leaf->Name == "维修费用")
            names = QStringList{"维修费用"};
        for (const QString& name : names)
            insert.Add({leaf->Id, name, creator, day});
    }
    insert.Flush();
}

void TDemoMasterData::WriteLookups()
{
    const QList<TLookup> lookups{
        {"QX_WORK_PLACE_TABLE", "WORK_PLACE", TDemoWords::WorkPlaces()},
        {"QX_WORK_COMPANY_TABLE", "WORK_COMPANY", TDemoWords::WorkCompanies()},
        {"QX_CAR_REPAIR_PLACE_TABLE", "CAR_REPAIR_PLACE", TDemoWords::RepairPlaces()},
        {"QX_CAR_REPAIR_PART_TABLE", "CAR_REPAIR_PART", TDemoWords::RepairParts()},
        {"QX_CAR_REPAIR_MAN_TABLE", "CAR_REPAIR_MAN", TDemoWords::RepairMen()},
        {"QX_CAR_STATUS_TABLE", "CAR_STATUS", TDemoWords::CarStatuses()},
        {"QX_CAR_AWAKE_NAME_TABLE", "AWAKE_NAME", TDemoWords::AwakeNames()},
        {"QX_CAR_AWAKE_RESULT_TABLE", "AWAKE_RESULT", TDemoWords::AwakeResults()},
        {"QX_WORK_MONEY_NAME_TABLE", "MONEY_NAME", TDemoWords::WorkMoneyNames()},
        {"QX_REPAIR_MONEY_NAME_TABLE", "MONEY_NAME", TDemoWords::RepairMoneyNames()},
        {"QX_EMPLOYEE_POST_TABLE", "EMPLOYEE_POST", TDemoWords::Posts()},
        {"QX_EMPLOYEE_MARRIAGE_TABLE", "EMPLOYEE_MARRIAGE", TDemoWords::Marriages()},
        {"QX_EMPLOYEE_CULTURE_LEVEL_TABLE", "EMPLOYEE_CULTURE_LEVEL", TDemoWords::CultureLevels()},
        {"QX_EMPLOYEE_TECHNIC_POST_TABLE", "EMPLOYEE_TECHNIC_POST", TDemoWords::TechnicPosts()},
        {"QX_EMPLOYEE_BANK_TABLE", "EMPLOYEE_BANK", TDemoWords::Banks()},
        {"QX_EMPLOYEE_DRIVER_TYPE_TABLE", "EMPLOYEE_DRIVER_TYPE", TDemoWords::DriverTypes()}};
    for (const TLookup& lookup : lookups) {
        TBulkInsert insert(context_.Database, lookup.Table, {lookup.Column, "CREATE_NAME", "CREATE_DATE"});
        // Deduplicated, so each word makes exactly one row even if its list repeats it.
        for (const QString& word : Distinct(lookup.Words))
            insert.Add({word, TDemoContext::Operators().first(), DemoDate(context_.FirstDay)});
        insert.Flush();
    }
}

void TDemoMasterData::WriteDepartments()
{
    // The department ids come from the same TDemoIds as the category trees, under prefix "B".
    const TDemoCategories tree(Departments, "B", context_.FirstDay, context_.Ids);
    TBulkInsert insert(context_.Database, "SYS_COMPANY_TABLE",
                       {"COMPANY_ID", "PRIOR_ID", "COMPANY_NAME", "COMPANY_PHONE", "ORDER_ID", "CREATE_NAME",
                        "CREATE_DATE"});
    // Counts.Departments must not exceed the node count. A smaller count keeps only the first
    // nodes in the order Nodes lists them.
    const QList<TDemoCategories::TNode> nodes = tree.Nodes().first(context_.Counts.Departments);
    for (const TDemoCategories::TNode& node : nodes) {
        insert.Add({node.Id, node.ParentId, node.Name, TDemoWords::OfficePhone(context_.Random), node.Order,
                    TDemoContext::Operators().first(), DemoDate(context_.FirstDay)});
        context_.DepartmentIds << node.Id;
        // A department whose name ends in 队 counts as a crew. Vehicles and drivers are placed only
        // in crews.
        if (node.Name.endsWith("队"))
            context_.CrewIds << node.Id;
    }
    insert.Flush();
    // When none of the written departments is a crew, every department serves as one, so later
    // picks never draw from an empty list.
    if (context_.CrewIds.isEmpty())
        context_.CrewIds = context_.DepartmentIds;
}

// Employees are numbered in the order they were taken on, by year.
void TDemoMasterData::WriteEmployees()
{
    TDemoRandom& random = context_.Random;
    TBulkInsert insert(context_.Database, "QX_EMPLOYEE_TABLE",
                       {"COMPANY_ID", "EMPLOYEE_ID", "EMPLOYEE_NAME", "EMPLOYEE_SEX", "EMPLOYEE_BIRTHDAY",
                        "EMPLOYEE_CARD", "EMPLOYEE_MARRIAGE", "EMPLOYEE_CULTURE_LEVEL", "EMPLOYEE_TECHNIC_POST",
                        "EMPLOYEE_POST", "EMPLOYEE_HANDSET", "EMPLOYEE_WORK_PHONE", "EMPLOYEE_FAMILY_ADDRESS",
                        "EMPLOYEE_STIPEND", "EMPLOYEE_BANK", "EMPLOYEE_ACCOUNT_NUMBER", "EMPLOYEE_DRIVER_ID",
                        "EMPLOYEE_DRIVER_DATE", "EMPLOYEE_DRIVER_LIMIT", "EMPLOYEE_DRIVER_TYPE",
                        "EMPLOYEE_DRIVER_CIRCS", "CREATE_NAME", "CREATE_DATE"});
    QList<QDate> hired;
    for (int i = 0; i < context_.Counts.Employees; ++i)
        hired << context_.FirstDay.addDays(random.Between(-3 * 365, context_.FirstDay.daysTo(context_.LastDay)));
    // Sorted, so TDemoYearlyNumbers hands out numbers in hiring order.
    std::sort(hired.begin(), hired.end());
    TDemoYearlyNumbers numbers(6);
    for (const QDate& day : hired) {
        QString name = TDemoWords::PersonName(random);
        // Redrawn until unused, so every employee name is unique; EmployeeNames is searched
        // linearly each time.
        while (context_.EmployeeNames.contains(name))
            name = TDemoWords::PersonName(random);
        // The birthday falls 20 to 50 years before hiring, less up to another year.
        const QDate birthday = day.addYears(-random.Between(20, 50)).addDays(-random.Below(365));
        const QString card = TDemoWords::IdCard(random, birthday);
        const QString post = random.Pick(TDemoWords::Posts());
        const bool driver = post == "驾驶员";
        const QDate licensed = birthday.addYears(random.Between(19, 25));
        // Every driver is male; anyone else is male with 60 percent chance.
        const bool male = driver || random.Percent(60);
        // Drivers go to a crew, everyone else to any department. The licence fields become NULL
        // for non-drivers through the empty text and invalid date. The account number is "6222"
        // plus the first 15 characters of the card. CREATE_DATE is the hire day, but never before
        // FirstDay.
        insert.Add({random.Pick(driver ? context_.CrewIds : context_.DepartmentIds), numbers.Next(day), name,
                    male ? "男" : "女",
                    DemoDate(birthday), card, random.Pick(TDemoWords::Marriages()),
                    random.Pick(TDemoWords::CultureLevels()), random.Pick(TDemoWords::TechnicPosts()), post,
                    TDemoWords::MobilePhone(random), TDemoWords::OfficePhone(random),
                    TDemoWords::Address(random), static_cast<double>(random.Between(30, 90) * 100),
                    random.Pick(TDemoWords::Banks()), "6222" + card.left(15), DemoText(driver ? card : ""),
                    DemoDate(driver ? licensed : QDate()), DemoText(driver ? "6年" : ""),
                    DemoText(driver ? random.Pick(TDemoWords::DriverTypes()) : ""),
                    DemoText(driver ? "年审合格" : ""), context_.AnyOperator(),
                    DemoDate(std::max(day, context_.FirstDay))});
        context_.EmployeeNames << name;
        if (driver)
            context_.DriverNames << name;
    }
    insert.Flush();
    // Without any driver, any employee may be named as a vehicle's driver.
    if (context_.DriverNames.isEmpty())
        context_.DriverNames = context_.EmployeeNames;
}

// Vehicles are numbered in the order they were bought; most were bought
// before the ten years of activity began.
void TDemoMasterData::WriteVehicles()
{
    TDemoRandom& random = context_.Random;
    TBulkInsert insert(context_.Database, "QX_CAR_TABLE",
                       {"CAR_TYPE_ID", "CAR_RECORD_ID", "COMPANY_ID", "CAR_ID", "CAR_NAME", "CAR_STATUS",
                        "CAR_BUY_DATE", "CAR_BUY_MONEY", "BATHOLITH_NUMBER", "ENGINE_NUMBER",
                        "CAR_DRIVER_EMPLOYEE", "CAR_LOAD_NUMBER", "CAR_PEW_NUMBER", "CAR_VERIFY_CIRCS",
                        "CAR_INSURE_CIRCS", "CAR_ORDER_ID", "CREATE_NAME", "CREATE_DATE"});
    QList<QDate> bought;
    const qint64 period = context_.FirstDay.daysTo(context_.LastDay);
    // 70 percent were bought 1 day to 5 years before FirstDay; the rest fall within the period.
    for (int i = 0; i < context_.Counts.Vehicles; ++i)
        bought << (random.Percent(70) ? context_.FirstDay.addDays(-random.Between(1, 5 * 365))
                                      : context_.FirstDay.addDays(random.Below(period)));
    // Sorted, so the ids and CAR_ORDER_ID follow the buying order.
    std::sort(bought.begin(), bought.end());
    const QList<const TDemoCategories::TNode*> types = context_.CarTypes->Leaves();
    QStringList plates;
    int order = 0;
    for (const QDate& day : bought) {
        // Vehicles bought before FirstDay are recorded as created on FirstDay. Their "A" ids are
        // taken on that day, and clashes move on to later seconds.
        const QDate created = std::max(day, context_.FirstDay);
        TDemoVehicle vehicle{context_.Ids.Take("A", created, context_.OfficeSecond()), random.Pick(context_.CrewIds),
                             day};
        QString plate = TDemoWords::Plate(random);
        // Plates are redrawn until unused, checked by a linear search of those already given.
        while (plates.contains(plate))
            plate = TDemoWords::Plate(random);
        plates << plate;
        // A quarter are buses with load 0 and 7–53 seats; the others carry a load of 2–40 with 2
        // seats.
        const bool bus = random.Percent(25);
        // The inspection falls within the year up to LastDay, and the insurance runs to one year
        // after the inspection.
        const QDate inspected = context_.LastDay.addDays(-random.Below(365));
        insert.Add({random.Pick(types)->Id, vehicle.Id, vehicle.DepartmentId, plate,
                    random.Pick(TDemoWords::CarModels()),
                    random.Percent(90) ? QString("正常使用") : random.Pick(TDemoWords::CarStatuses()),
                    DemoDate(day), static_cast<double>(random.Between(80, 600) * 1000),
                    TDemoWords::ChassisNumber(random), TDemoWords::EngineNumber(random),
                    random.Pick(context_.DriverNames), bus ? 0.0 : static_cast<double>(random.Between(2, 40)),
                    bus ? static_cast<double>(random.Between(7, 53)) : 2.0,
                    inspected.toString("yyyy年M月") + "年检合格",
                    "交强险、商业险 至" + inspected.addYears(1).toString("yyyy-MM-dd"),
                    QString::number(++order).rightJustified(5, '0'), context_.AnyOperator(), DemoDate(created)});
        context_.Vehicles << vehicle;
    }
    insert.Flush();
}

// A few pictures on the first vehicles: the row and its stored copy, named
// after the picture's id: a file beside an SQLite database, a row of the
// stored files on a server, where every seat finds it.
void TDemoMasterData::WritePictures()
{
    TBulkInsert insert(context_.Database, "QX_CAR_PICTURE_TABLE",
                       {"CAR_RECORD_ID", "CAR_PICTURE_ID", "CAR_PICTURE_NAME", "CAR_PICTURE", "ORDER_ID"});
    const QStringList titles{"车辆正面照片", "车辆侧面照片"};
    const QString year = QString::number(context_.LastDay.year());
    for (int i = 0; i < context_.Counts.Pictures; ++i) {
        // Two pictures per vehicle: pictures 0 and 1 go to the first vehicle, 2 and 3 to the
        // second. The modulo wraps back to the start when there are more pictures than two per
        // vehicle. Vehicles must not be empty while Pictures is positive.
        const TDemoVehicle& vehicle = context_.Vehicles.at(i / titles.size() % context_.Vehicles.size());
        // The id is "B", LastDay's year, and the 1-based picture number padded to eight digits,
        // ending in 00000001 for the first.
        const QString id = "B" + year + QString::number(i + 1).rightJustified(8, '0');
        const QString file = QString("车辆照片%1.png").arg(i + 1);
        const bool stored = TDatabaseEngine::IsServer(context_.Database)
                                ? TStoredFile(id, context_.Database).Store(TDemoPicture::Png(i))
                                : TDemoPicture::Save(QDir(context_.DataDir).filePath(id), i);
        // Throwing here reaches the catch in Fill's callers, which removes the directory.
        if (!stored)
            throw TDatabaseEngine::MakeError(TDatabaseEngine::GeneralError, "不能保存车辆图片 " + id);
        // ORDER_ID is 1 or 2, matching the title taken from the same index.
        insert.Add({vehicle.Id, id, titles.at(i % titles.size()), file, i % titles.size() + 1});
    }
    insert.Flush();
}
