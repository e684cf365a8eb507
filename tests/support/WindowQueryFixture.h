#pragma once

#include "DataControl.h"
#include "QXDataSource.h"
#include "QXQuery.h"

#include <QLineEdit>
#include <QWidget>

// A line edit bound to one field of a data set, standing in for the data
// edit controls.
class TTestFieldEdit : public QLineEdit, public TDataControl
{
public:
    TTestFieldEdit(QWidget* parent, TQXQuery* query, const QString& field, int tag = 0);

    TQXQuery* BoundQuery() const override { return query_; }
    QString BoundField() const override { return field_; }
    QWidget* ControlWidget() override { return this; }
    QString DisplayText() const override { return text(); }

private:
    TQXQuery* query_;
    QString field_;
};

// A window with one data set over a table (the work-task table unless told
// otherwise) and its data source, as a form has them.
class TWindowQueryFixture
{
public:
    explicit TWindowQueryFixture(const QString& table = "QX_CAR_WORK_TABLE", const QString& key = "CAR_WORK_ID");

    QWidget Form;
    TQXQuery* Query;
    TQXDataSource* DS;

    // Adds a control for `field` to the window.
    TTestFieldEdit* AddEdit(const QString& field, int tag = 0);
};
