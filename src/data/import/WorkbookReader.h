#pragma once

#include "ImportSheet.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class TZipArchive;

// Reads the first worksheet of an .xlsx workbook: shared and inline texts,
// numbers as written (a date cell is its serial number; the caller knows
// which columns hold dates), TRUE/FALSE for booleans.
class TWorkbookReader
{
public:
    // False with `error` set when the file is no workbook it can read.
    static bool Read(const QString& path, TImportSheet& sheet, QString& error);

    // The date a spreadsheet serial number stands for (1900 date system);
    // empty when `text` is no serial of a date between 1900 and 9999.
    static QString SerialDate(const QString& text);

private:
    static QString FirstSheetPath(const TZipArchive& zip);
    static QStringList SharedStrings(const TZipArchive& zip);
    static bool ReadSheet(const QByteArray& xml, const QStringList& shared, TImportSheet& sheet);
    static int ColumnOf(const QString& reference);
};
