#pragma once

#include <QString>
#include <QStringList>

// An operator's rights for one program.
struct TRightsRecord
{
    bool Add = false;
    bool Edit = false;
    bool Delete = false;
    bool Browse = false;
    bool Print = false;
    bool Verify = false;
    bool Currency = false;
};

// The rights tables: program groups, programs and each operator's rights.
class TRights
{
public:
    // Right indexes, in the order of RightColumns().
    enum TRightIndex { AddRight, EditRight, DeleteRight, BrowseRight, PrintRight, VerifyRight, CurrencyRight };

    static const QStringList& RightColumns();

    // The operator's rights for a program named by its group and its own
    // name; all false when any name is unknown or there is no row.
    static TRightsRecord Read(const QString& databaseName, const QString& group, const QString& program,
                              const QString& userId);
    // One right as "是" or "否".
    static QString ReadRight(const QString& databaseName, const QString& userId, int groupId, int programId,
                             int rightIndex);
    // Sets one right, adding the operator's row for the program when missing.
    // An empty database name is refused with "DataBaseName必须有一个值".
    static void WriteRight(const QString& databaseName, const QString& userId, int groupId, int programId,
                           const QString& value, int rightIndex);
};
