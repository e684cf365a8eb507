/*
 * Makes a pick-only window on the pop-form base. The base's editing, finding, saving and printing
 * buttons are hidden, and four navigation buttons take the front of the button row. The caller
 * sets a statement, which is passed through TCarRows::WithNames and closes any rows read before.
 * Each show reads the rows afresh and focuses the grid, and OK refuses when no row is there.
 */
#include "SelectCarForm.h"

#include "CarFieldsPanel.h"
#include "CarRows.h"
#include "MessageBoxes.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "RecordNavigation.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TSelectCarForm::TSelectCarForm(QWidget* owner)
    : TQXBasePopForm(owner),
      CarPanel(new TCarFieldsPanel(Panel1, DS)),
      DBGrid1(new TQXNDBGrid(Panel1)),
      button_First(new QPushButton("首条", Panel2)),
      button_Prior(new QPushButton("前条", Panel2)),
      button_Next(new QPushButton("下条", Panel2)),
      button_Last(new QPushButton("末条", Panel2))
{
    setObjectName("SelectCarForm");
    setWindowTitle("车辆选择窗口");
    for (QPushButton* button : {Button_add, button_edit, button_delete})
        button->setEnabled(false);
    for (QPushButton* button : {Button_add, button_edit, button_delete, button_find, button_save, button_cancel,
                                Button_Print})
        button->setVisible(false);
    int place = 0;
    for (QPushButton* button : {button_First, button_Prior, button_Next, button_Last}) {
        // With no focus policy, clicking a navigation button leaves the focus where it was,
        // usually in the grid.
        button->setFocusPolicy(Qt::NoFocus);
        // place++ inserts First, Prior, Next and Last at positions 0 to 3, ahead of the base's own
        // buttons.
        ButtonLayout()->insertWidget(place++, button);
    }
    connect(button_First, &QPushButton::clicked, this, [this] { TRecordNavigation::First(*Query); });
    connect(button_Prior, &QPushButton::clicked, this, [this] { TRecordNavigation::Prior(*Query, this); });
    connect(button_Next, &QPushButton::clicked, this, [this] { TRecordNavigation::Next(*Query, this); });
    connect(button_Last, &QPushButton::clicked, this, [this] { TRecordNavigation::Last(*Query); });

    FieldsData = TCarRows::PickerFields();
    Query->SetFieldRules(FieldsData);
    DBGrid1->setObjectName("DBGrid1");
    // The grid keeps the address of the member FieldsData, so the rules must stay in that member.
    DBGrid1->SetFieldRules(&FieldsData);
    DBGrid1->SetQuery(Query);
    ScreenLayout()->addWidget(CarPanel);
    ScreenLayout()->addWidget(DBGrid1, 1);
    setFixedSize(738, 462);
}

void TSelectCarForm::SetStatement(const QString& sql, const TParams& params)
{
    // Closing drops rows read under the old statement. Nothing is read until the window shows.
    Query->CloseData();
    Query->SetSqlText(TCarRows::WithNames(sql));
    Query->Params = params;
}

void TSelectCarForm::showEvent(QShowEvent* event)
{
    TQXBasePopForm::showEvent(event);
    // Close then open, so every show reads again with the current parameters, even when the query
    // is still open.
    Query->CloseData();
    Query->OpenData();
    DBGrid1->setFocus();
}


void TSelectCarForm::OkClick()
{
    // A closed or empty query cannot supply a row, so OK stays on the window. Otherwise the base's
    // OK runs.
    if (!Query->IsOpen() || Query->IsEmpty()) {
        ShowInfo("没有车辆记录,不能选择", this);
        return;
    }
    TQXBasePopForm::OkClick();
}
