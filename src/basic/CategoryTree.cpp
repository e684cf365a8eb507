#include "CategoryTree.h"

const TCategoryTree& TCategoryTree::CarTypes()
{
    static const TCategoryTree tree{"CarTypeForm",
                                    "车辆类别资料录入编辑窗口",
                                    "车辆类别资料录入编辑",
                                    TTree::CarTypes,
                                    "车辆类别",
                                    "",
                                    "QX_CAR_TABLE",
                                    "有该车辆类别的车辆资料，该车辆类别不能删除",
                                    "请先删除该车辆类别的下级车辆类别",
                                    "车辆类别只能有四级",
                                    "车辆类别资料",
                                    true};
    return tree;
}

const TCategoryTree& TCategoryTree::WorkTypes()
{
    static const TCategoryTree tree{"CarWorkTypeForm",
                                    "车辆工作任务类别录入编辑窗口",
                                    "车辆工作任务类别录入编辑",
                                    TTree::WorkTypes,
                                    "工作类别",
                                    "A",
                                    "QX_CAR_WORK_TABLE",
                                    "有该工作类别的车辆工作记录，该工作类别不能删除",
                                    "请先删除该工作类别的下级工作类别",
                                    "工作类别只能有四级",
                                    "工作类别",
                                    false};
    return tree;
}

const TCategoryTree& TCategoryTree::RepairTypes()
{
    static const TCategoryTree tree{"RepairTypeForm",
                                    "车辆维修类别资料录入编辑窗口",
                                    "车辆维修类别资料录入编辑",
                                    TTree::RepairTypes,
                                    "维修类别",
                                    "",
                                    "QX_CAR_REPAIR_TABLE",
                                    "有该维修类别的车辆维修记录，该维修类别不能删除",
                                    "请先删除该维修类别的下级维修类别",
                                    "维修类别只能有四级",
                                    "维修类别资料",
                                    true};
    return tree;
}

const TCategoryTree& TCategoryTree::MoneyTypes()
{
    static const TCategoryTree tree{"MoneyIntoOutTypeForm",
                                    "单位帐款类别资料录入编辑窗口",
                                    "单位帐款类别录入编辑",
                                    TTree::MoneyTypes,
                                    "帐款类别",
                                    "A",
                                    "QX_INTO_OUT_MONEY_TABLE",
                                    "有该帐款类别的收支记录，该帐款类别不能删除",
                                    "请先删除该帐款类别的下级帐款类别",
                                    "帐款类别只能有四级",
                                    "帐款类别",
                                    false,
                                    "QX_MONEY_NAME_TABLE",
                                    "该帐款类别的帐款名称"};
    return tree;
}
