/*
 * A fixed-size settings dialog with six switches, read from and written to the settings table.
 * Each show resets saved_ and reloads the boxes through SettingIsOn, so ticks left unsaved at an
 * earlier show are dropped. 确定 and Escape (through reject) both reach SaveAndClose, which writes
 * every switch as 是 or 否 and sets saved_ before accept. closeEvent ignores any close request until
 * saved_ is set, so the window cannot be closed without the switches being written.
 */
#include "SetAutoIDForm.h"

#include "SettingsTable.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString YesNo(const QCheckBox* box)
{
    // Settings hold their booleans as the texts 是 and 否.
    return box->isChecked() ? "是" : "否";
}

} // namespace

TSetAutoIDForm::TSetAutoIDForm(QWidget* parent)
    : TQXDialog(parent),
      carNumber_(new QCheckBox("系统自动填写车辆编号", this)),
      repairNumber_(new QCheckBox("系统自动填写车辆维修编号", this)),
      workNumber_(new QCheckBox("系统自动填写车辆工作任务编号", this)),
      employeeNumber_(new QCheckBox("系统自动填写员工编号", this)),
      reminder_(new QCheckBox("启动事务提醒", this)),
      backup_(new QCheckBox("系统自动备份数据", this)),
      okButton_(new QPushButton("确定", this))
{
    setObjectName("SetAutoIDForm");
    setWindowTitle("编号方式设置窗口");
    // Only a title is shown, with no close button, and the dialog stays above other windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);

    auto* group = new QGroupBox("编号方式", this);
    auto* boxes = new QVBoxLayout(group);
    for (QCheckBox* box : {carNumber_, repairNumber_, workNumber_, employeeNumber_, reminder_, backup_})
        boxes->addWidget(box);

    okButton_->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);
    // SetFixedSize keeps the dialog at its layout's size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetConfirmButton(okButton_);
    connect(okButton_, &QPushButton::clicked, this, &TSetAutoIDForm::SaveAndClose);
    CentreOnScreen();
}

void TSetAutoIDForm::showEvent(QShowEvent* event)
{
    saved_ = false;
    LoadSwitches();
    TQXDialog::showEvent(event);
}

void TSetAutoIDForm::reject()
{
    // Escape answers like "确定".
    SaveAndClose();
}

void TSetAutoIDForm::closeEvent(QCloseEvent* event)
{
    if (saved_)
        event->accept();
    else
        event->ignore();
}

void TSetAutoIDForm::LoadSwitches()
{
    carNumber_->setChecked(SettingIsOn("车辆编号"));
    repairNumber_->setChecked(SettingIsOn("维修编号"));
    workNumber_->setChecked(SettingIsOn("任务编号"));
    employeeNumber_->setChecked(SettingIsOn("员工编号"));
    reminder_->setChecked(SettingIsOn("启动事务提醒"));
    // The backup switch is stored inverted under 不自动数据备份: a stored 是 leaves the box unticked.
    backup_->setChecked(!SettingIsOn("不自动数据备份"));
}

void TSetAutoIDForm::SaveAndClose()
{
    // 不自动数据备份 is written as the inverse of the backup box, matching LoadSwitches.
    WriteSettings({{"启动事务提醒", YesNo(reminder_)},
                   {"车辆编号", YesNo(carNumber_)},
                   {"维修编号", YesNo(repairNumber_)},
                   {"任务编号", YesNo(workNumber_)},
                   {"员工编号", YesNo(employeeNumber_)},
                   {"不自动数据备份", backup_->isChecked() ? "否" : "是"}});
    saved_ = true;
    accept();
}
