/*
 * Connects a data set's state changes to a screen: each change runs the state reaction while
 * ActiveColor is set, then the screen's handler. The data source puts a back-pointer in the data
 * set, so the data set can focus, paint or read controls of the owning window. It also narrows the
 * bound buttons by the rights. SetDataSet keeps the connection and the back-pointer paired, and
 * the destructor detaches both.
 */
#include "QXDataSource.h"

#include "ControlTag.h"
#include "DataControl.h"
#include "QXQuery.h"
#include "Session.h"

#include <QWidget>

namespace {

// Bound buttons are QPointers, so a destroyed or never-set button reads null and is left out.
QList<QAbstractButton*> Present(std::initializer_list<QAbstractButton*> buttons)
{
    QList<QAbstractButton*> present;
    for (QAbstractButton* button : buttons) {
        if (button)
            present << button;
    }
    return present;
}

// Only disables: a button stays enabled just when it was enabled and the right holds, so a button
// disabled earlier is never enabled here.
void Restrict(const QList<QAbstractButton*>& buttons, bool right)
{
    for (QAbstractButton* button : buttons)
        button->setEnabled(button->isEnabled() && right);
}

} // namespace

TQXDataSource::TQXDataSource(QObject* parent) : QObject(parent)
{
}

TQXDataSource::~TQXDataSource()
{
    SetDataSet(nullptr);
}

void TQXDataSource::SetDataSet(TQXQuery* query)
{
    if (connection_)
        disconnect(connection_);
    // The old data set's back-pointer is cleared only if it still points here, so a back-pointer
    // belonging to another data source is left alone.
    if (dataSet_ && dataSet_->Form == this)
        dataSet_->Form = nullptr;
    dataSet_ = query;
    if (!query)
        return;
    // A null query returns before this point and leaves the source detached.
    connection_ = connect(query, &TQXQuery::StateChanged, this, &TQXDataSource::StateChanged);
    query->Form = this;
}

void TQXDataSource::LinkFormDataSet(TQXQuery& query, bool reacts)
{
    query.setObjectName("Query");
    query.DatabaseName = MainDatabaseName;
    query.SqlType = SessionSqlType;
    setObjectName("DS");
    SetDataSet(&query);
    AutoEdit = false;
    ActiveColor = reacts;
}

void TQXDataSource::StateChanged()
{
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

QWidget* TQXDataSource::Window() const
{
    // The first widget among the owners decides, and its top-level window is the one searched. A
    // data source with no widget owner has no window, and the lookups then do nothing.
    for (QObject* owner = parent(); owner; owner = owner->parent()) {
        if (owner->isWidgetType())
            return static_cast<QWidget*>(owner)->window();
    }
    return nullptr;
}

void TQXDataSource::FocusNamedControl(const QString& name)
{
    QWidget* window = Window();
    QWidget* control = window ? window->findChild<QWidget*>(name) : nullptr;
    // Browse-only controls never take the focus this way.
    if (control && TagOf(control) != tagBrowseOnly)
        control->setFocus();
}

void TQXDataSource::PaintNamedControl(const QString& name, const QColor& color)
{
    QWidget* window = Window();
    if (QWidget* control = window ? window->findChild<QWidget*>(name) : nullptr) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Base, color);
        control->setPalette(palette);
    }
}

bool TQXDataSource::FocusFieldControl(const TQXQuery& query, const QString& field)
{
    QWidget* window = Window();
    if (!window)
        return false;
    // Scans in findChildren order and stops at the first control that meets every test: bound to
    // this data set, allows field focus, visible in the window, matches the field name
    // case-insensitively, and has a tag that permits focus. Returns false when none does.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        auto* control = dynamic_cast<TDataControl*>(widget);
        if (!control || control->BoundQuery() != &query || !control->TakesFieldFocus())
            continue;
        // A field may have an edit on each of two switched panels: the one
        // shown takes the cursor.
        if (!widget->isVisibleTo(window))
            continue;
        if (control->BoundField().compare(field, Qt::CaseInsensitive) != 0)
            continue;
        if (TagTakesFieldFocus(TagOf(widget))) {
            widget->setFocus();
            return true;
        }
    }
    return false;
}

void TQXDataSource::FocusControl(QObject* control)
{
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setFocus();
}

QString TQXDataSource::ShownText(QObject* control) const
{
    // A control that is not a widget reaches the free function as null.
    return ::ShownText(qobject_cast<QWidget*>(control));
}
