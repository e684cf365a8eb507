/*
 * Binds one query to this source, passes its state changes on, and groups the form's action
 * buttons by kind. ApplyRights can only turn buttons off: a button stays enabled only when it
 * already was and its right is held.
 */
#include "QXDataSource.h"

#include "QXQuery.h"
#include "Session.h"

namespace {

// Keeps the set buttons in the given order and drops null ones, so callers can act on every entry.
QList<QAbstractButton*> Present(std::initializer_list<QAbstractButton*> buttons)
{
    QList<QAbstractButton*> present;
    for (QAbstractButton* button : buttons) {
        if (button)
            present << button;
    }
    return present;
}

void Restrict(const QList<QAbstractButton*>& buttons, bool right)
{
    for (QAbstractButton* button : buttons)
        button->setEnabled(button->isEnabled() && right);
}

} // namespace

TQXDataSource::TQXDataSource(QObject* parent) : QObject(parent)
{
}

void TQXDataSource::SetDataSet(TQXQuery* query)
{
    // The previous query's connection goes first, so a replaced query no longer calls
    // StateChanged.
    if (connection_)
        disconnect(connection_);
    dataSet_ = query;
    if (query)
        connection_ = connect(query, &TQXQuery::StateChanged, this, &TQXDataSource::StateChanged);
}

void TQXDataSource::LinkFormDataSet(TQXQuery& query, bool reacts)
{
    query.setObjectName("Query");
    query.DatabaseName = MainDatabaseName;
    query.SqlType = SessionSqlType;
    query.QXDS = this;
    setObjectName("DS");
    SetDataSet(&query);
    AutoEdit = false;
    ActiveColor = reacts;
}

void TQXDataSource::StateChanged()
{
    // The reaction runs only when the source was linked with `reacts` and a reaction is set;
    // OnStateChange runs after it in either case.
    if (ActiveColor && StateReaction)
        StateReaction(*this);
    if (OnStateChange)
        OnStateChange();
}

QList<QAbstractButton*> TQXDataSource::AddButtons() const
{
    return Present({ButtonAdd, ButtonNew, Button_Add, Button_New});
}

QList<QAbstractButton*> TQXDataSource::EditButtons() const
{
    return Present({ButtonEdit, Button_Edit});
}

QList<QAbstractButton*> TQXDataSource::DeleteButtons() const
{
    return Present({ButtonDelete, Button_Delete});
}

QList<QAbstractButton*> TQXDataSource::PrintButtons() const
{
    return Present({ButtonPrint, Button_Print});
}

QList<QAbstractButton*> TQXDataSource::CheckButtons() const
{
    return Present({ButtonCheck, Button_Check});
}

void TQXDataSource::ApplyRights()
{
    Restrict(AddButtons(), RightAdd);
    Restrict(EditButtons(), RightEdit);
    Restrict(DeleteButtons(), RightDelete);
    Restrict(PrintButtons(), RightPrint);
    Restrict(CheckButtons(), RightCheck);
}
