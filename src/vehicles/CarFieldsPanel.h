#pragma once

#include <QWidget>

class TQXDataSource;

// The fifteen particulars of the current vehicle of a data source, labelled
// and read-only: the panel of the vehicle picker and the vehicle view.
class TCarFieldsPanel : public QWidget
{
    Q_OBJECT

public:
    TCarFieldsPanel(QWidget* parent, TQXDataSource* source);

    // The edit showing `field`.
    QWidget* FieldControl(const QString& field) const;
};
