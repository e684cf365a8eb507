/*
 * Holds the fixed set of one-column look-up tables that LookupSearch can search, each with its
 * column, picker title, ordering flag and not-found message. All builds the set once as a
 * function-local static, and Of walks it for a table name, returning a pointer into that static.
 */
#include "LookupListRule.h"

const QList<TLookupListRule>& TLookupListRule::All()
{
    // Table and Column go into LookupSearch's SQL text as they stand, so each entry must name a
    // real table and column; only entries with Ordered true get an ORDER BY.
    static const QList<TLookupListRule> lists = {
        {"QX_EMPLOYEE_POST_TABLE", "EMPLOYEE_POST", "员工职务", false,
         "职务资料数据库中找不到符合查找条件的职务名称"},
        {"QX_EMPLOYEE_MARRIAGE_TABLE", "EMPLOYEE_MARRIAGE", "婚姻状况", false,
         "婚姻状况数据库中找不到符合查找条件的婚姻状况"},
        {"QX_EMPLOYEE_CULTURE_LEVEL_TABLE", "EMPLOYEE_CULTURE_LEVEL", "文化水平", false,
         "文化水平数据库中找不到符合查找条件的文化水平"},
        {"QX_EMPLOYEE_TECHNIC_POST_TABLE", "EMPLOYEE_TECHNIC_POST", "技术职称", false,
         "技术职称数据库中找不到符合查找条件的技术职称"},
        {"QX_EMPLOYEE_DRIVER_TYPE_TABLE", "EMPLOYEE_DRIVER_TYPE", "准驾车型", false,
         "准驾车型数据库中找不到符合查找条件的准驾车型"},
        {"QX_EMPLOYEE_BANK_TABLE", "EMPLOYEE_BANK", "开户银行", false,
         "开户银行数据库中找不到符合查找条件的开户银行"},
        {"QX_CAR_AWAKE_NAME_TABLE", "AWAKE_NAME", "提醒内容", true,
         "提醒内容资料数据库中找不到符合查找条件的提醒内容"},
        {"QX_CAR_AWAKE_RESULT_TABLE", "AWAKE_RESULT", "处理结果", true,
         "处理结果资料数据库中找不到符合查找条件的处理结果"},
        {"QX_CAR_REPAIR_PART_TABLE", "CAR_REPAIR_PART", "维修部位", false,
         "维修部位数据库中找不到符合查找条件的维修部位"},
        {"QX_CAR_REPAIR_PLACE_TABLE", "CAR_REPAIR_PLACE", "维修地点", false,
         "维修地点数据库中找不到符合查找条件的维修地点"},
        {"QX_WORK_PLACE_TABLE", "WORK_PLACE", "工作地点", false,
         "工作地点数据库中找不到符合查找条件的工作地点"},
        {"QX_WORK_COMPANY_TABLE", "WORK_COMPANY", "工作单位", true,
         "工作单位数据库中找不到符合查找条件的工作单位"},
        {"QX_CAR_STATUS_TABLE", "CAR_STATUS", "车辆状态", false,
         "车辆状态数据库中找不到符合查找条件的车辆状态"},
        {"QX_MONEY_NAME_TABLE", "MONEY_NAME", "帐款名称", false,
         "帐款名称数据库中找不到符合查找条件的帐款名称资料"},
    };
    return lists;
}

const TLookupListRule* TLookupListRule::Of(const QString& table)
{
    for (const TLookupListRule& list : All()) {
        // The argument is trimmed but the stored names are not; an unlisted name gives nullptr,
        // and LookupSearch then returns 1.
        if (list.Table == table.trimmed())
            return &list;
    }
    return nullptr;
}
