/*
 * Hands the standard buttons of the pop-up forms to a data source, maps them to function keys and
 * enables them by the operator's rights.
 */
#include "PopButtons.h"

#include "QXDataSource.h"
#include "QXQuery.h"

#include <QPushButton>

void TPopButtons::LinkTo(TQXDataSource& source) const
{
    Save->setEnabled(false);
    Cancel->setEnabled(false);
    source.Button_Add = Add;
    source.Button_Edit = Edit;
    source.Button_Delete = Delete;
    source.Button_Find = Find;
    source.Button_Print = Print;
    source.Button_Save = Save;
    source.Button_Cancel = Cancel;
    source.Button_Close = Close;
}

TFunctionKeys TPopButtons::Keys() const
{
    // Each key maps to one button; a button left null here makes Press treat its key as unmapped.
    return {{Qt::Key_F3, Ok},      {Qt::Key_F5, Add},   {Qt::Key_F6, Edit},  {Qt::Key_F7, Delete},
            {Qt::Key_F8, Save},    {Qt::Key_F9, Cancel}, {Qt::Key_F10, Find}, {Qt::Key_F11, Print},
            {Qt::Key_F12, Close}};
}

void TPopButtons::ApplyRights(bool editRight, bool printRight) const
{
    for (QPushButton* button : {Add, Edit, Delete})
        button->setEnabled(editRight);
    Print->setEnabled(printRight);
}
