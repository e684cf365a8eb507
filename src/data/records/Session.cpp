/*
 * Puts every non-constant session value back to the initializer it has in Session.h, so a later
 * start-up begins from the same state.
 */
#include "Session.h"

void ResetSession()
{
    SessionUserId = "G001";
    SessionUserName = "系统操作员";
    IsSysUser = false;
    SessionCompanyName = "未注册单位";
    CompanyPhone.clear();
    CompanyFax.clear();
    CompanyAddress.clear();
    WorkDate.clear();
    SessionImeName.clear();
    DataDir.clear();
    HomeDir.clear();
    TempDir.clear();
    HelpFileName = "manual/index.html";
    StartScreenWidth = 0;
}
