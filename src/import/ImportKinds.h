#pragma once

#include "ImportKind.h"

#include <QStringList>
#include <optional>

// What can be imported: one kind per table, built from the rules of the
// screen that owns it (read when asked for, with the numbering switches and
// the working date as they are now).
class TImportKinds
{
public:
    // The command-line names, in menu order.
    static const QStringList& Names();
    static std::optional<TImportKind> ByName(const QString& name);
    // The name a kind is listed under in the import dialog.
    static QString TitleOf(const QString& name);
};
