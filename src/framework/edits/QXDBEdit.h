#pragma once

#include "LinkedDataControl.h"
#include "QXEdit.h"

// An edit that shows one field of the current record and writes what is
// typed back into it while the record is being added or edited.
class TQXDBEdit : public TQXEdit, public TLinkedDataControl
{
    Q_OBJECT

public:
    explicit TQXDBEdit(QWidget* parent = nullptr);

    // An edit of `field` shown through `source`, named "edit_" + field so
    // the data set can name it as its active control, with the Tag given.
    static TQXDBEdit* ForField(QWidget* parent, TQXDataSource* source, const QString& field, int tag = tagNone);

    QString DisplayText() const override { return text(); }
};
