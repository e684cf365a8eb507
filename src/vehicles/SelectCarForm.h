#pragma once

#include "DatabaseEngine.h"
#include "QXBasePopForm.h"

class QPushButton;
class TCarFieldsPanel;
class TQXNDBGrid;

// "车辆选择窗口": the vehicles of the caller's statement in a grid with the
// current one's particulars above it. The caller keeps one picker, sets the
// statement before each use, and on OK reads the current row of Query.
class TSelectCarForm : public TQXBasePopForm
{
    Q_OBJECT

public:
    explicit TSelectCarForm(QWidget* owner = nullptr);

    TCarFieldsPanel* CarPanel;
    TQXNDBGrid* DBGrid1;
    QPushButton* button_First;
    QPushButton* button_Prior;
    QPushButton* button_Next;
    QPushButton* button_Last;

    // A "SELECT * FROM QX_CAR_TABLE ..." statement with its values; the rows
    // are read when the picker shows.
    void SetStatement(const QString& sql, const TParams& params = {});

    void OkClick() override;

protected:
    void showEvent(QShowEvent* event) override;
};
