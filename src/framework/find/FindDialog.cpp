/*
 * Shared steps of the find dialogs. HandOver copies the screen's callbacks and colours onto the
 * window, ChooseStart preselects the field and relation unless they are -1, and Run titles the
 * window and shows it modally.
 */
#include "FindDialog.h"

#include "QXFindForm.h"

#include <QPushButton>

TFindDialog::TFindDialog(QObject* parent) : QObject(parent)
{
}

void TFindDialog::HandOver(TQXFindForm& form) const
{
    form.PopupWindow = PopupWindow;
    form.SelectSQL = SelectSQL;
    form.CalendarColor = Color;
    form.SetBoxColors(Color, ColorOnFocus);
}

void TFindDialog::ChooseStart(TQXFindForm& form) const
{
    if (FieldIndex != -1)
        form.SelectField(FieldIndex);
    if (ConnectionIndex != -1)
        form.SelectRelation(ConnectionIndex);
}

bool TFindDialog::Run(TQXFindForm& form) const
{
    form.setWindowTitle(Caption + "查找窗口");
    // The all-data button is shown only when AllDataSql is non-empty.
    form.AllDataButton->setVisible(!AllDataSql.isEmpty());
    return form.RunModal() == QDialog::Accepted;
}
