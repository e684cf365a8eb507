/*
 * Registers every screen and modal dialog of the program under the names the main menu and main
 * window use, so the registry can create them by name. Screen factories return a new window owned
 * by the given widget; dialog entries run to completion inside the call. The car, task and repair
 * screens are wired here with their pages and the callbacks that open the reminder and money-item
 * selections.
 */
#include "ScreenRegistry.h"

#include "BackupCommand.h"
#include "CarAwakeForm.h"
#include "CarForm.h"
#include "CarRepairForm.h"
#include "CarRepairPage.h"
#include "CarRepairQueryForm.h"
#include "CarWorkForm.h"
#include "CarWorkPage.h"
#include "CarWorkQueryForm.h"
#include "CarTypeForm.h"
#include "CarWorkTypeForm.h"
#include "DataRebuildForm.h"
#include "DeleteDataForm.h"
#include "DeptForm.h"
#include "MainForm.h"
#include "MoneyIntoOutForm.h"
#include "MoneyIntoOutQueryForm.h"
#include "MoneyIntoOutTypeForm.h"
#include "OperationManForm.h"
#include "PasswordChangeForm.h"
#include "QXMain.h"
#include "RepairTypeForm.h"
#include "RestoreCommand.h"
#include "SelectCarAwakeForm.h"
#include "SelectRepairMneyEditForm.h"
#include "SelectWorkMneyEditForm.h"
#include "UserForm.h"
#include "QXQuery.h"

namespace {

template <typename TScreen>
void Screen(const QString& name)
{
    // The factory captures nothing and builds a new TScreen on each call.
    TScreenRegistry::RegisterScreen(name, [](QWidget* owner) { return new TScreen(owner); });
}

// True when the main window lists an open screen.
bool ScreensOpen(QWidget* owner)
{
    // False when the owner is not the main window, so backup and restore then act as if no screen
    // were open.
    const auto* main = qobject_cast<TMainForm*>(owner);
    return main && !main->QXMain->OpenScreens().isEmpty();
}

} // namespace

// The screens of the program, as the main menu names them.
void RegisterProgramScreens()
{
    TScreenRegistry::RegisterScreen("CarForm", [](QWidget* owner) {
        auto* cars = new TCarForm(owner);
        // Pages are registered as factories that receive the car form itself.
        cars->SetPage(TCarForm::WorkPage, [](TCarForm& form) { return new TCarWorkPage(form); });
        cars->SetPage(TCarForm::RepairPage, [](TCarForm& form) { return new TCarRepairPage(form); });
        // The reminder selection runs on the car form's query and its employee picker.
        cars->ShowReminders = [](TCarForm& form) {
            TSelectCarAwakeForm::RunFor(&form, *form.Query, form.EmployeePicker());
        };
        return cars;
    });
    Screen<TCarAwakeForm>("CarAwakeForm");
    TScreenRegistry::RegisterScreen("CarWorkForm", [](QWidget* owner) {
        auto* tasks = new TCarWorkForm(owner);
        tasks->ShowMoneyItems = [](TCarWorkForm& form) {
            // Money items are selected by the CAR_ID of the task query's current row.
            TSelectWorkMneyEditForm::RunFor(&form, *form.Query, form.Query->FieldText("CAR_ID"));
        };
        return tasks;
    });
    TScreenRegistry::RegisterScreen("CarRepairForm", [](QWidget* owner) {
        auto* repairs = new TCarRepairForm(owner);
        repairs->ShowMoneyItems = [](TCarRepairForm& form) {
            // Likewise for repairs, by the repair query's CAR_ID.
            TSelectRepairMneyEditForm::RunFor(&form, *form.Query, form.Query->FieldText("CAR_ID"));
        };
        return repairs;
    });
    Screen<TCarTypeForm>("CarTypeForm");
    Screen<TCarWorkTypeForm>("CarWorkTypeForm");
    Screen<TRepairTypeForm>("RepairTypeForm");
    Screen<TMoneyIntoOutTypeForm>("MoneyIntoOutTypeForm");
    Screen<TMoneyIntoOutForm>("MoneyIntoOutForm");
    Screen<TDeptForm>("DeptForm");
    Screen<TOperationManForm>("OperationManForm");
    Screen<TCarWorkQueryForm>("CarWorkQueryForm");
    Screen<TCarRepairQueryForm>("CarRepairQueryForm");
    Screen<TMoneyIntoOutQueryForm>("MoneyIntoOutQueryForm");
    Screen<TUserForm>("UserForm");
    Screen<TPasswordChangeForm>("PasswordChangeForm");
    Screen<TDeleteDataForm>("DeleteDataForm");
    TScreenRegistry::RegisterDialog("DataRebuildForm", [](QWidget* owner) {
        // The dialog lives on the stack and is gone when RunModal returns.
        TDataRebuildForm form(owner);
        form.RunModal();
    });
    TScreenRegistry::RegisterDialog("Backup",
                                    [](QWidget* owner) { TBackupCommand::RunMenu(owner, ScreensOpen(owner)); });
    TScreenRegistry::RegisterDialog("Restore",
                                    [](QWidget* owner) { TRestoreCommand::Run(owner, ScreensOpen(owner)); });
}
