#include "ScreenRegistry.h"

#include "CarAwakeForm.h"
#include "CarForm.h"
#include "CarWorkForm.h"
#include "CarTypeForm.h"
#include "CarWorkTypeForm.h"
#include "DeptForm.h"
#include "MoneyIntoOutForm.h"
#include "MoneyIntoOutTypeForm.h"
#include "OperationManForm.h"
#include "RepairTypeForm.h"
#include "SelectCarAwakeForm.h"

namespace {

template <typename TScreen>
void Screen(const QString& name)
{
    TScreenRegistry::RegisterScreen(name, [](QWidget* owner) { return new TScreen(owner); });
}

} // namespace

// The screens of the program, as the main menu names them.
void RegisterProgramScreens()
{
    TScreenRegistry::RegisterScreen("CarForm", [](QWidget* owner) {
        auto* cars = new TCarForm(owner);
        cars->ShowReminders = [](TCarForm& form) {
            TSelectCarAwakeForm::RunFor(&form, *form.Query, form.EmployeePicker());
        };
        return cars;
    });
    Screen<TCarAwakeForm>("CarAwakeForm");
    Screen<TCarWorkForm>("CarWorkForm");
    Screen<TCarTypeForm>("CarTypeForm");
    Screen<TCarWorkTypeForm>("CarWorkTypeForm");
    Screen<TRepairTypeForm>("RepairTypeForm");
    Screen<TMoneyIntoOutTypeForm>("MoneyIntoOutTypeForm");
    Screen<TMoneyIntoOutForm>("MoneyIntoOutForm");
    Screen<TDeptForm>("DeptForm");
    Screen<TOperationManForm>("OperationManForm");
}
