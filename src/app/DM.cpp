#include "DM.h"

#include "DatabaseEngine.h"
#include "InstallationLock.h"
#include "InstallationSchema.h"
#include "MessageBoxes.h"
#include "Session.h"
#include "SettingsStore.h"


TDM::TDM()
{
    if (AliasExists(MainAliasName))
        return;
    // The steps of the desktop system this program came from do not apply
    // here: say how an installation is made on this system.
    ShowInfo("没有找到软件设置的数据库连接参数 \"" + MainAliasName + "\"。\n"
             "请用命令 vekora --install 目录 在指定的目录里建立新的数据库（./run.sh 第一次运行时会自动建立），"
             "然后重新打开软件；如果有以前录入的数据，建立后用最新的数据备份恢复数据。");
    noDatabase_ = true;
}

TDM::~TDM()
{
    TDatabaseEngine::Disconnect(MainDatabaseName);
}

bool TDM::Connect()
{
    const QString location = AliasPath(MainAliasName);
    lock_ = std::make_unique<TInstallationLock>(location);
    if (!lock_->Acquire()) {
        problem_ = lock_->Problem();
        lock_.reset();
        return false;
    }
    TDatabaseEngine::Connect(MainDatabaseName, location);
    // Installations made by an earlier version get the indexes added since.
    AddMissingIndexes(MainDatabaseName);
    return true;
}

QString TDM::DataDirectory() const
{
    return AliasFilesPath(MainAliasName);
}
