#pragma once

#include <QString>

// The folder backup files are written to, kept in the settings store under a
// value name ("QXMotraData"), always given with one trailing separator.
class TBackupFolder
{
public:
    // The stored folder. With `ask` a stored folder is offered for
    // confirmation and, refused, chosen anew; without, it is used as it is.
    // A folder chosen in the directory picker is stored. Empty when none.
    static QString ChooseBackupDir(const QString& name, bool ask);
    // `folder` when it exists. Otherwise, with `mayChoose`, the operator may
    // pick another folder, which is stored; empty when there is none.
    static QString CheckBackupDir(const QString& name, const QString& folder, bool mayChoose);
    // The stored folder when it exists, without asking; empty otherwise.
    static QString StoredBackupDir(const QString& name);

private:
    static QString PickFolder();
    static QString WithoutLastPart(const QString& folder);
};
