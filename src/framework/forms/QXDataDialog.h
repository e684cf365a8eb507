#pragma once

#include "QXDialog.h"

class TQXChild;
class TQXDataSource;
class TQXQuery;

// What the pop-up dialogs share: the screen companion (QXChild) with the
// standard values, one data set (Query) bound to its data source (DS), and
// the screen's show handler, run once at the first show.
class TQXDataDialog : public TQXDialog
{
    Q_OBJECT

public:
    explicit TQXDataDialog(QWidget* parent = nullptr);

    TQXQuery* Query;
    TQXDataSource* DS;
    TQXChild* QXChild;

protected:
    // The screen's show handler: runs once, at the first show, when the
    // controls have their colours.
    virtual void FormShow() {}

    void showEvent(QShowEvent* event) override;
};
