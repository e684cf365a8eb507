#pragma once

#include "DatabaseEngine.h"
#include "QXAppPopShowForm.h"

class TCarFieldsPanel;

// "车辆资料显示窗口": the particulars of one vehicle, read-only. The rows are
// read each time the window shows and let go when it closes.
class TSelectCarShowForm : public TQXAppPopShowForm
{
    Q_OBJECT

public:
    explicit TSelectCarShowForm(QWidget* parent = nullptr);

    TCarFieldsPanel* CarPanel;

    // A "SELECT * FROM QX_CAR_TABLE WHERE ..." statement with its values.
    void SetStatement(const QString& sql, const TParams& params = {});

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
};
