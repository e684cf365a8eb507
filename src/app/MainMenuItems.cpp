/*
 * Holds the main menu as one static list of items in display order, grouped by top-level menu, and
 * the captions of the tool buttons; the main window builds its menu bar and tool bar from these
 * two lists.
 */
#include "MainMenuItems.h"

#include <QStringList>

namespace {

TMainMenuItem Screen(const QString& group, const QString& caption, const QString& screen, bool ownedByMain = false)
{
    // A screen item opens the named screen, with no separator, and is visible.
    return {group, caption, TMenuCommand::OpenScreen, screen, ownedByMain, false, false};
}

TMainMenuItem Command(const QString& group, const QString& caption, TMenuCommand command,
                      bool separatorBefore = false, bool hidden = false)
{
    // A command item has no screen name and is never owned by the main window.
    return {group, caption, command, {}, false, separatorBefore, hidden};
}

} // namespace

const QList<TMainMenuItem>& MainMenuItems()
{
    // Built once on first call. Items of one group stand together, since the menu builder starts a
    // new menu whenever the group changes; the delete item is written out in full because it needs
    // both a screen name and a separator, and the input-method item is hidden.
    static const QList<TMainMenuItem> items{
        Screen("车辆管理", "车辆资料录入编辑", "CarForm", true),
        Screen("车辆管理", "车辆工作任务管理", "CarWorkForm", true),
        Screen("车辆管理", "车辆维修资料管理", "CarRepairForm", true),
        Screen("车辆管理", "单位收支资料管理", "MoneyIntoOutForm"),
        Screen("车辆管理", "事务提醒资料管理", "CarAwakeForm"),
        Screen("数据统计报表", "车辆工作任务统计报表", "CarWorkQueryForm", true),
        Screen("数据统计报表", "车辆维修数据统计报表", "CarRepairQueryForm", true),
        Screen("数据统计报表", "单位收支数据统计报表", "MoneyIntoOutQueryForm"),
        Screen("基本数据录入编辑", "车辆类别资料录入编辑", "CarTypeForm"),
        Screen("基本数据录入编辑", "车辆工作任务类别录入编辑", "CarWorkTypeForm"),
        Screen("基本数据录入编辑", "车辆维修类别资料录入编辑", "RepairTypeForm"),
        Screen("基本数据录入编辑", "单位帐款类别录入编辑", "MoneyIntoOutTypeForm"),
        Screen("基本数据录入编辑", "单位部门资料录入编辑", "DeptForm"),
        Screen("基本数据录入编辑", "单位员工资料录入编辑", "OperationManForm"),
        Command("基本数据录入编辑", "从电子表格导入资料", TMenuCommand::Import, true),
        Screen("系统管理", "用户管理", "UserForm", true),
        Screen("系统管理", "用户口令修改", "PasswordChangeForm"),
        Command("系统管理", "数据备份", TMenuCommand::Backup, true),
        Command("系统管理", "数据恢复", TMenuCommand::Restore),
        {"系统管理", "过时数据删除", TMenuCommand::DeleteOutdated, "DeleteDataForm", false, true, false},
        Command("系统管理", "数据修复", TMenuCommand::Repair),
        Command("系统管理", "设置输入法", TMenuCommand::InputMethod, true, true),
        Command("系统管理", "设置窗口图像", TMenuCommand::BackgroundPicture),
        Command("系统管理", "改变主窗口颜色", TMenuCommand::WindowColor),
        Command("系统管理", "编号方式设置和修改", TMenuCommand::Numbering, true),
        Command("系统管理", "退出[T]", TMenuCommand::Exit, true),
        Command("帮助[F1]", "帮助", TMenuCommand::Help),
        Command("帮助[F1]", "关于", TMenuCommand::About),
    };
    return items;
}

const QStringList& ToolButtonCaptions()
{
    // Each caption except 关闭系统 must equal a menu caption exactly, or its button does nothing.
    static const QStringList captions{"车辆资料录入编辑", "车辆工作任务管理", "车辆维修资料管理", "单位收支资料管理",
                                      "单位收支数据统计报表", "事务提醒资料管理", "数据备份", "关闭系统"};
    return captions;
}
