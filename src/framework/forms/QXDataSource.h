#pragma once

#include "DataSetForm.h"

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class TQXQuery;

// The link between a data set and a screen: the screen's buttons, the
// operator's rights for it and the colours of browse and edit state. On every
// state change of its data set it runs the form's state reaction (while
// ActiveColor is on) and then the screen's own handler. It is also the data
// set's way to the controls of its window (the window of the widget that
// owns the data source).
class TQXDataSource : public QObject, public TDataSetForm
{
    Q_OBJECT

public:
    using TButton = QPointer<QAbstractButton>;

    explicit TQXDataSource(QObject* parent = nullptr);
    ~TQXDataSource() override;

    void SetDataSet(TQXQuery* query);
    TQXQuery* DataSet() const { return dataSet_; }

    QColor BrowseColor{248, 252, 226};
    QColor EditColor{Qt::white};
    QColor ColorOnFocus;
    bool ActiveColor = false;
    bool AutoEdit = false;

    // Tool-bar buttons.
    TButton ButtonNew, ButtonAdd, ButtonEdit, ButtonPrint, ButtonCheck, ButtonDelete, ButtonCancel, ButtonSave,
        ButtonFind, ButtonPrior, ButtonNext, ButtonFirst, ButtonLast, ButtonOther;
    // The same roles on dialogs with push buttons.
    TButton Button_Add, Button_New, Button_Edit, Button_Delete, Button_Find, Button_Print, Button_Check, Button_Save,
        Button_Cancel, Button_Close, Button_Prior, Button_Next, Button_First, Button_Last;
    // Extra buttons enabled only while browsing.
    TButton SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5;

    bool RightAdd = true;
    bool RightEdit = true;
    bool RightPrint = true;
    bool RightCheck = true;
    bool RightDelete = true;
    bool IS_MASTER_CHANGE = false;
    bool IS_DETAIL_CHANGE = false;

    // The form's state reaction, and the screen's own handler run after it.
    std::function<void(TQXDataSource&)> StateReaction;
    std::function<void()> OnStateChange;

    // Leaves each bound add, edit, print, check and delete button enabled
    // only when it was enabled and the right holds.
    void ApplyRights();
    // Runs the reaction (when active) and the screen's handler.
    void StateChanged();

    QList<QAbstractButton*> AddButtons() const;
    QList<QAbstractButton*> EditButtons() const;
    QList<QAbstractButton*> DeleteButtons() const;
    QList<QAbstractButton*> PrintButtons() const;
    QList<QAbstractButton*> CheckButtons() const;

    // Makes `query` and this the standard pair of a form: the data set
    // "Query" on the program's database and its data source "DS", which
    // never starts an edit by typing; `reacts` turns the state reaction on.
    void LinkFormDataSet(TQXQuery& query, bool reacts);

    // What the data set asks of the window.
    void SetReactionActive(bool active) override { ActiveColor = active; }
    void FocusNamedControl(const QString& name) override;
    void PaintNamedControl(const QString& name, const QColor& color) override;
    bool FocusFieldControl(const TQXQuery& query, const QString& field) override;
    void FocusControl(QObject* control) override;
    QString ShownText(QObject* control) const override;

private:
    QWidget* Window() const;

    QPointer<TQXQuery> dataSet_;
    QMetaObject::Connection connection_;
};
