#pragma once

#include "QXDialog.h"

#include <QList>

class QPushButton;
class TQXNDBGrid;
class TQXQuery;

// "数据选择窗口": the generic row picker. The caller sets the statement of
// Query_Select, opens it, gives the columns their titles, and runs the
// window only when there are rows; on OK the chosen row is current in
// Query_Select. F3, Enter, 确认[F3] or a double-click choose; F12 or
// 关闭[F12] cancel.
class TSelectForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TSelectForm(QWidget* parent = nullptr);
    ~TSelectForm() override;

    TQXQuery* Query_Select;
    TQXNDBGrid* DBGrid1;
    QPushButton* button_ok;
    QPushButton* button_close;

    // Titles of the open data set's columns, in field order.
    void SetColumnTitles(const QStringList& titles);

    // Spreads column widths (characters) over a list of 102 characters:
    // a short list widens every column alike, a long one narrows the wide
    // columns most.
    static QList<int> SpreadWidths(const QList<int>& widths);

protected:
    void showEvent(QShowEvent* event) override;
    bool PreviewKey(QKeyEvent& key, QWidget* target) override;

private:
    void SpreadColumns();
};
