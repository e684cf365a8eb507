#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class TQXDataSource;

// A read-only row of the current vehicle's fields at the top of a page of
// the vehicle screen, so the operator sees whose pictures or documents are
// shown.
class TCarStrip : public QWidget
{
    Q_OBJECT

public:
    struct TField
    {
        QString Column;
        QString Caption;
    };

    // The particulars the pages of the vehicle screen show.
    static QList<TField> PageFields();

    TCarStrip(const QList<TField>& fields, TQXDataSource* vehicles, QWidget* parent = nullptr);
};
