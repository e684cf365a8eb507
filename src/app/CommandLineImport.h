#pragma once

#include <QStringList>

// vekora --import KIND FILE [--encoding utf-8|gbk] [--accept-partial]: the
// menu's import without a display, on the installation the settings file
// names. It prints the report; exit 0 when every row was taken, 1 when some
// were refused (the others are written only with --accept-partial) or the
// file could not be read, 2 for wrong arguments.
class TCommandLineImport
{
public:
    // `arguments` are those after --import.
    static int Run(const QStringList& arguments);
    static QString Usage();
};
