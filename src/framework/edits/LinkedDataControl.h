#pragma once

#include "DataControl.h"
#include "FieldLink.h"

class QWidget;
class TQXDataSource;

// The part of a data-bound control that is the same for all of them: it is
// bound to its field through a field link, and tells the data set which query,
// field and widget it is. Each control still says what text it displays.
class TLinkedDataControl : public TDataControl
{
public:
    void Bind(TQXDataSource* source, const QString& field) { link_->Bind(source, field); }
    TQXDataSource* DataSource() const { return link_->Source(); }

    TQXQuery* BoundQuery() const override { return link_->Query(); }
    QString BoundField() const override { return link_->Field(); }
    QWidget* ControlWidget() override { return &widget_; }

protected:
    // `link` belongs to `widget` (its QObject parent), which frees it.
    TLinkedDataControl(QWidget& widget, TFieldLink* link) : widget_(widget), link_(link) {}

    TFieldLink& Link() const { return *link_; }

private:
    QWidget& widget_;
    TFieldLink* link_;
};
