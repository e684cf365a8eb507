#pragma once

#include "RecordRules.h"

#include <QStringList>

class QGroupBox;
class QWidget;
class TQXDataSource;

// The creator and editor stamps most tables carry: CREATE_NAME and
// CREATE_DATE, filled when a record is added, and EDIT_NAME and EDIT_DATE,
// filled on every edit, with the operator's name and the working date.
class TStampFields
{
public:
    static const QStringList& Columns();

    // Appends the four fields' rules (修改人员, 修改日期, 建档人员, 建档日期).
    static void AddFieldRules(TFieldsDataArray& rules);
    // Appends the rules that stamp a new record with the logged-in operator
    // and the working date, as they are when this is called.
    static void AddInsertRules(TInsertDataArray& rules);
    // The rules that stamp every edit, likewise.
    static TEditDataArray EditRules();
    // The four display-only edits (tagStamp), labelled, in a group box of
    // `parent`.
    static QGroupBox* AddEdits(QWidget* parent, TQXDataSource* source);
};
