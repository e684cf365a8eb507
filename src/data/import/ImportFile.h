#pragma once

#include "CsvReader.h"
#include "ImportSheet.h"

#include <QString>

// Reads the cells of a file to import, by its kind: an .xlsx workbook (its
// first sheet) or a CSV text file.
class TImportFile
{
public:
    // False with `error` in the operator's words when it cannot be read.
    static bool Read(const QString& path, TTextEncoding encoding, TImportSheet& sheet, QString& error);
};
