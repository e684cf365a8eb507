#pragma once

#include "QXDialog.h"

class QCheckBox;
class QPushButton;

// "编号方式设置窗口": the numbering and start-up switches of SYS_ID_TABLE. The
// only way out is "确定" (also Escape), which writes all six switches.
class TSetAutoIDForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TSetAutoIDForm(QWidget* parent = nullptr);

    QCheckBox* CarNumberBox() const { return carNumber_; }
    QCheckBox* RepairNumberBox() const { return repairNumber_; }
    QCheckBox* WorkNumberBox() const { return workNumber_; }
    QCheckBox* EmployeeNumberBox() const { return employeeNumber_; }
    QCheckBox* ReminderBox() const { return reminder_; }
    QCheckBox* BackupBox() const { return backup_; }
    QPushButton* OkButton() const { return okButton_; }

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadSwitches();
    void SaveAndClose();

    QCheckBox* carNumber_;
    QCheckBox* repairNumber_;
    QCheckBox* workNumber_;
    QCheckBox* employeeNumber_;
    QCheckBox* reminder_;
    QCheckBox* backup_;
    QPushButton* okButton_;
    bool saved_ = false;
};
