#pragma once

#include <QColor>
#include <QString>

// Values of the running program: set once at start-up, login or enrolment and
// read everywhere. They live for the whole run and nothing writes them back.

enum class TSqlType { urStandard, urServer };

inline QString SessionUserId = "G001";
inline QString SessionUserName = "系统操作员";
inline bool IsSysUser = false;
inline QString SessionCompanyName = "未注册单位";
inline QString CompanyPhone;
inline QString CompanyFax;
inline QString CompanyAddress;
inline QString WorkDate;
inline QString SessionImeName;
inline const QString SessionLanguage = "GB";
inline const TSqlType SessionSqlType = TSqlType::urStandard;
inline QString DataDir;
inline QString HomeDir;
inline QString TempDir;
inline QString HelpFileName = "manual/index.html";
inline int StartScreenWidth = 0;

inline const QColor DefaultBrowseColor(254, 250, 241);
inline const QColor DefaultFocusColor(199, 247, 248);
inline const QColor DefaultEditColor(238, 253, 253);
inline const QColor DefaultLabelColor(190, 253, 183);

inline const QString MainDatabaseName = "QXMotraDataBase";
inline const QString MainAliasName = "MotraLink";

// Puts every session value back to its initial state (tests run several
// start-ups in one process).
void ResetSession();
