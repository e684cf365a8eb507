#pragma once

#include "DataControl.h"
#include "FieldLink.h"
#include "QXEdit.h"

class TQXDataSource;

// An edit that shows one field of the current record and writes what is
// typed back into it while the record is being added or edited.
class TQXDBEdit : public TQXEdit, public TDataControl
{
    Q_OBJECT

public:
    explicit TQXDBEdit(QWidget* parent = nullptr);

    void Bind(TQXDataSource* source, const QString& field) { link_->Bind(source, field); }
    TQXDataSource* DataSource() const { return link_->Source(); }

    TQXQuery* BoundQuery() const override { return link_->Query(); }
    QString BoundField() const override { return link_->Field(); }
    QWidget* ControlWidget() override { return this; }
    QString DisplayText() const override { return text(); }

private:
    TFieldLink* link_;
};
