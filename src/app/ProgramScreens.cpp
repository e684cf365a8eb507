#include "ScreenRegistry.h"

#include "CarAwakeForm.h"
#include "CarForm.h"
#include "CarWorkForm.h"
#include "CarTypeForm.h"
#include "CarWorkTypeForm.h"
#include "DeptForm.h"
#include "MoneyIntoOutTypeForm.h"
#include "OperationManForm.h"
#include "RepairTypeForm.h"
#include "SelectCarAwakeForm.h"
#include "SelectWorkMneyEditForm.h"

#include <QLineEdit>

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
    TScreenRegistry::RegisterScreen("CarWorkForm", [](QWidget* owner) {
        auto* tasks = new TCarWorkForm(owner);
        tasks->ShowMoneyItems = [](TCarWorkForm& form) {
            const auto* plate = qobject_cast<const QLineEdit*>(form.FieldControl("CAR_ID"));
            TSelectWorkMneyEditForm::RunFor(&form, *form.Query, plate ? plate->text() : QString());
        };
        return tasks;
    });
    Screen<TCarTypeForm>("CarTypeForm");
    Screen<TCarWorkTypeForm>("CarWorkTypeForm");
    Screen<TRepairTypeForm>("RepairTypeForm");
    Screen<TMoneyIntoOutTypeForm>("MoneyIntoOutTypeForm");
    Screen<TDeptForm>("DeptForm");
    Screen<TOperationManForm>("OperationManForm");
}
