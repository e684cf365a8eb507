#include "ScreenRegistry.h"

#include "CarAwakeForm.h"
#include "CarForm.h"
#include "CarTypeForm.h"
#include "CarWorkTypeForm.h"
#include "DeptForm.h"
#include "MoneyIntoOutTypeForm.h"
#include "OperationManForm.h"
#include "RepairTypeForm.h"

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
    Screen<TCarForm>("CarForm");
    Screen<TCarAwakeForm>("CarAwakeForm");
    Screen<TCarTypeForm>("CarTypeForm");
    Screen<TCarWorkTypeForm>("CarWorkTypeForm");
    Screen<TRepairTypeForm>("RepairTypeForm");
    Screen<TMoneyIntoOutTypeForm>("MoneyIntoOutTypeForm");
    Screen<TDeptForm>("DeptForm");
    Screen<TOperationManForm>("OperationManForm");
}
