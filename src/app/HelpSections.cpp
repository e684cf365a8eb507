/*
 * Maps screen object names and menu captions to a page and an anchor of the manual. All builds the
 * table once as a function-local static. Find scans it in order and returns the first entry whose
 * key matches exactly. ForWidget walks from a widget's window up through the windows of parent
 * widgets and tries keys for each. KeyOf turns a menu item into the key Find expects.
 */
#include "HelpSections.h"

#include <QWidget>

namespace {

THelpSection Section(const QString& key, const QString& page, const QString& anchor)
{
    return {key, page, anchor};
}

} // namespace

const QList<THelpSection>& THelpSections::All()
{
    // Several keys share one section; for example, QXFindForm and QXFindSimpleForm both lead to
    // common.html#find. If a key appeared twice, Find would only ever return the first entry.
    static const QList<THelpSection> sections{
        Section("MainForm", "index.html", "main-window"),
        Section("LogonForm", "index.html", "logon"),
        Section("EnrolForm", "index.html", "enrol"),
        Section("AboutForm", "index.html", "about"),
        Section("QXFindForm", "common.html", "find"),
        Section("QXFindSimpleForm", "common.html", "find"),
        Section("PrevForm", "common.html", "preview"),
        Section("SetPrintForm", "common.html", "margins"),
        Section("CarForm", "vehicles.html", "car"),
        Section("EditPictureForm", "vehicles.html", "car-pictures"),
        Section("PictureForm", "vehicles.html", "car-pictures"),
        Section("SelectCarAwakeForm", "vehicles.html", "car-reminders"),
        Section("CarWorkForm", "operations.html", "work"),
        Section("SelectWorkMneyEditForm", "operations.html", "work-money"),
        Section("CarRepairForm", "operations.html", "repair"),
        Section("SelectRepairMneyEditForm", "operations.html", "repair-money"),
        Section("MoneyIntoOutForm", "operations.html", "ledger"),
        Section("CarAwakeForm", "operations.html", "reminders"),
        Section("CarWorkQueryForm", "statistics.html", "work-statistics"),
        Section("CarRepairQueryForm", "statistics.html", "repair-statistics"),
        Section("MoneyIntoOutQueryForm", "statistics.html", "money-statistics"),
        Section("CarTypeForm", "basic.html", "car-types"),
        Section("CarWorkTypeForm", "basic.html", "work-types"),
        Section("RepairTypeForm", "basic.html", "repair-types"),
        Section("MoneyIntoOutTypeForm", "basic.html", "money-types"),
        Section("DeptForm", "basic.html", "departments"),
        Section("OperationManForm", "basic.html", "employees"),
        Section("从电子表格导入资料", "basic.html", "import"),
        Section("ImportForm", "basic.html", "import"),
        Section("UserForm", "system.html", "users"),
        Section("PasswordChangeForm", "system.html", "password"),
        Section("DefaultPasswordForm", "system.html", "password"),
        Section("数据备份", "system.html", "backup"),
        Section("数据恢复", "system.html", "restore"),
        Section("DeleteDataForm", "system.html", "delete-outdated"),
        Section("YearForm", "system.html", "delete-outdated"),
        Section("数据修复", "system.html", "repair-tables"),
        Section("DataRebuildForm", "system.html", "repair-tables"),
        Section("设置输入法", "system.html", "appearance"),
        Section("设置窗口图像", "system.html", "appearance"),
        Section("改变主窗口颜色", "system.html", "appearance"),
        Section("编号方式设置和修改", "system.html", "numbering"),
        Section("SetAutoIDForm", "system.html", "numbering"),
        Section("退出[T]", "index.html", "exit"),
        Section("帮助", "index.html", "help"),
        Section("关于", "index.html", "about"),
    };
    return sections;
}

std::optional<THelpSection> THelpSections::Find(const QString& key)
{
    for (const THelpSection& section : All()) {
        if (section.Key == key)
            return section;
    }
    return std::nullopt;
}

QString THelpSections::KeyOf(const TMainMenuItem& item)
{
    // A menu item with a screen name is known by that name, and one without is known by its
    // caption, such as 数据备份.
    return item.ScreenName.isEmpty() ? item.Caption : item.ScreenName;
}

std::optional<THelpSection> THelpSections::ForWidget(const QWidget* widget)
{
    // The walk ends at a window with no parent widget. For example, a picker without an entry that
    // opens inside CarForm misses on its own names; the next step, parentWidget()->window(), is
    // CarForm, which Find knows.
    for (const QWidget* window = widget ? widget->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        // A screen may be known by its caption only (without the word 窗口).
        QString caption = window->windowTitle();
        // A window titled "设置输入法窗口" is looked up as "设置输入法", the key its menu command uses.
        caption.remove("窗口");
        // The object name is tried before the caption, so a window matched by both gets its object
        // name's section.
        for (const QString& key : {window->objectName(), caption}) {
            if (const auto section = Find(key))
                return section;
        }
    }
    return std::nullopt;
}

THelpSection THelpSections::Contents()
{
    // With an empty anchor, ShowSection adds no fragment.
    return {"", "index.html", ""};
}
