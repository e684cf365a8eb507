/*
 * Runs a LIKE search over one look-up list and lets the operator pick a matching row. Table and
 * column come from TLookupListRule, while the typed value is bound as a parameter.
 */
#include "LookupSearch.h"

#include "LookupListRule.h"
#include "MessageBoxes.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "SelectForm.h"
#include "Session.h"

#include <QApplication>

int LookupSearch(const QString& table, QString& value, QString& marker)
{
    const TLookupListRule* list = TLookupListRule::Of(table);
    if (!list)
        return 1;
    TSelectForm form(QApplication::activeWindow());
    QPalette palette = form.DBGrid1->palette();
    palette.setColor(QPalette::Base, DefaultEditColor);
    form.DBGrid1->setPalette(palette);

    TQXQuery& query = *form.Query_Select;
    query.SetSqlText("SELECT " + list->Column + " FROM " + list->Table + " WHERE " + list->Column + " LIKE :VALUE"
                     + (list->Ordered ? " ORDER BY " + list->Column : QString()));
    // Wrapped in % on both sides, so the typed text matches anywhere in the column; an empty value
    // matches every non-null row.
    query.Params = {{"VALUE", "%" + value + "%"}};
    if (!query.OpenData())
        return 1;
    form.SetColumnTitles({list->Title});
    if (query.IsEmpty()) {
        ShowInfo(list->NotFoundMessage);
        return 1;
    }
    if (form.RunModal() != QDialog::Accepted)
        return 1;
    value = query.FieldText(list->Column);
    marker = "G";
    return 0;
}
