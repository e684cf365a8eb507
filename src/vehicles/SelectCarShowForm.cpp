/*
 * Read-only vehicle window. Its statement is set as in the picker, its rows are read as it shows
 * and closed in done, so each run displays current data.
 */
#include "SelectCarShowForm.h"

#include "CarFieldsPanel.h"
#include "CarRows.h"
#include "QXQuery.h"

#include <QVBoxLayout>

TSelectCarShowForm::TSelectCarShowForm(QWidget* parent)
    : TQXAppPopShowForm(parent), CarPanel(new TCarFieldsPanel(this, DS))
{
    setObjectName("SelectCarShowForm");
    setWindowTitle("车辆资料显示窗口");
    Query->SetFieldRules(TCarRows::PickerFields());
    ClientLayout()->addWidget(CarPanel);
    resize(620, 220);
}

void TSelectCarShowForm::SetStatement(const QString& sql, const TParams& params)
{
    Query->CloseData();
    Query->SetSqlText(TCarRows::WithNames(sql));
    Query->Params = params;
}

void TSelectCarShowForm::showEvent(QShowEvent* event)
{
    // The rows are read before the base's show handling runs.
    Query->CloseData();
    Query->OpenData();
    TQXAppPopShowForm::showEvent(event);
}

void TSelectCarShowForm::done(int result)
{
    // done is reached on accept and reject alike, so the rows are let go however the window
    // closes.
    Query->CloseData();
    TQXAppPopShowForm::done(result);
}
