#pragma once

#include "FieldEdit.h"

#include <QList>

#include <functional>

class QWidget;
class TFieldControls;
class TQXDataSource;

// The edit panel of a screen, built from its table of edits: a grid of
// label-and-edit pairs bound to the screen's data source. The edits and
// their labels are kept in `fields`, found by their columns; the creation
// order is the table's order, so it is also the order Enter walks.
class TEditPanel
{
public:
    // `makeOwn` makes the control of an edit of kind Own in the panel.
    using TMakeOwn = std::function<QWidget*(QWidget* panel, const TFieldEdit& edit)>;

    // `tagOffset` is added to every control's Tag (tagDetailOffset for the
    // edits of a detail source on a master-detail form).
    static QWidget* Build(QWidget* parent, TQXDataSource* source, const QList<TFieldEdit>& edits,
                          TFieldControls& fields, const TMakeOwn& makeOwn = {}, int tagOffset = 0);

private:
    static QWidget* MakeEdit(QWidget* parent, TQXDataSource* source, const TFieldEdit& edit,
                             const TMakeOwn& makeOwn);
};
