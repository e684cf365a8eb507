#pragma once

#include "DataControl.h"
#include "QXQuery.h"

#include <QLineEdit>
#include <QWidget>
#include <memory>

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

// A window with one data set over the work-task table (key CAR_WORK_ID),
// written with the usual statement templates.
class TQueryFixture
{
public:
    explicit TQueryFixture(const QString& table = "QX_CAR_WORK_TABLE", const QString& key = "CAR_WORK_ID");

    QWidget Form;
    TQXQuery* Query;

    // Adds a control for `field` to the form.
    TTestFieldEdit* AddEdit(const QString& field, int tag = 0);

    static void InsertWorkTask(const QString& id, const QString& workId = {}, const QString& status = {},
                               double price = 0);
    static int CountRows(const QString& sql);
};
