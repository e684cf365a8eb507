/*
 * Builds the base maintenance form: one data set and its data source wired to the tool-bar
 * buttons, with CurrentQuery and NavDataSet both starting as that data set. FormShow reads the
 * rights, prepares the data set and data source, then runs the state reaction once. That order
 * matters because PrepareDataSource copies the rights that ReadRights stores. The record handlers
 * act on CurrentQuery and return quietly when it is missing, closed or empty. Navigation acts on
 * NavDataSet and tells the operator when there are no records.
 */
#include "QXDForm.h"

#include "MessageBoxes.h"
#include "FormToolBar.h"
#include "QXChild.h"
#include "QXDataSource.h"
#include "QXQuery.h"
#include "RecordNavigation.h"
#include "Session.h"
#include "SettingsTable.h"
#include "StateReaction.h"

#include <QToolButton>
#include <QVBoxLayout>

TQXDForm::TQXDForm(QWidget* owner)
    : TQXAppForm(owner), Query(new TQXQuery(this)), DS(new TQXDataSource(this)), Panel1(new QWidget(this))
{
    // Reacting is on, so every state change of Query runs the state reaction over this form.
    DS->LinkFormDataSet(*Query, true);
    Query->SetSqlText("SELECT  *  FROM  ");
    Query->AddStatusEditValue("未审核");
    DS->ButtonAdd = button_add;
    DS->ButtonEdit = button_edit;
    DS->ButtonDelete = button_delete;
    DS->ButtonSave = button_save;
    DS->ButtonCancel = button_cancel;
    DS->ButtonFind = button_find;
    DS->ButtonPrint = button_print;
    DS->ButtonCheck = button_check;
    DS->ButtonFirst = button_First;
    DS->ButtonPrior = button_Prior;
    DS->ButtonNext = button_next;
    DS->ButtonLast = button_Last;
    // The check button starts hidden, and save and cancel start disabled.
    button_check->setVisible(false);
    button_save->setEnabled(false);
    button_cancel->setEnabled(false);
    Panel1->setObjectName("Panel1");
    // Stretch 1 lets Panel1 take the client area's free space.
    ClientLayout()->addWidget(Panel1, 1);
    CurrentQuery = Query;
    NavDataSet = Query;
    setMinimumSize(758, 500);
    resize(760, 505);
}

void TQXDForm::PrepareQuery(TQXQuery& query)
{
    // Dashes are dropped so the periods are plain prefixes: a working date YYYY-MM-DD gives
    // PeriodYM YYYYMM and PeriodYMD YYYYMMDD.
    const QString compact = QString(WorkDate).remove('-');
    query.PeriodYM = compact.left(6);
    query.PeriodYMD = compact.left(8);
    query.StampDate = WorkDate;
    query.StampUser = SessionUserName;
    query.ColorOnFocus = DefaultFocusColor;
    query.SqlType = SessionSqlType;
    query.DatabaseName = MainDatabaseName;
}

void TQXDForm::PrepareDataSource(TQXDataSource& source)
{
    PrepareDataSource(source, this, editRight_, printRight_, checkRight_);
}

void TQXDForm::PrepareDataSource(TQXDataSource& source, QWidget* form, bool editRight, bool printRight,
                                 bool checkRight)
{
    // The lambda keeps only the form pointer, so the reaction always runs over that form,
    // whichever data source calls it.
    source.StateReaction = [form](TQXDataSource& reacting) { TStateReaction::Run(reacting, form); };
    // Add, edit and delete share one right. ApplyRights can only disable buttons, never re-enable
    // them.
    source.RightAdd = editRight;
    source.RightEdit = editRight;
    source.RightDelete = editRight;
    source.RightPrint = printRight;
    source.RightCheck = checkRight;
    source.ApplyRights();
    source.EditColor = DefaultEditColor;
    source.BrowseColor = DefaultBrowseColor;
    source.ColorOnFocus = DefaultFocusColor;
}

void TQXDForm::React(TQXDataSource& source)
{
    // Nothing happens while the reaction is off or when none is attached.
    if (source.ActiveColor && source.StateReaction)
        source.StateReaction(source);
}

void TQXDForm::ReadRights()
{
    // Passing true lets a screen without group or program names edit.
    const TRightsRecord rights = QXChild->ScreenRights(ComposeName, ProgramName, true);
    editRight_ = rights.Add;
    printRight_ = rights.Print;
    checkRight_ = rights.Verify;
    // Unlike ApplyRights, this also enables the buttons when the right holds.
    for (QToolButton* button : {button_add, button_edit, button_delete})
        button->setEnabled(editRight_);
    button_print->setEnabled(printRight_);
    button_check->setEnabled(checkRight_);
}

void TQXDForm::FormShow()
{
    TQXAppForm::FormShow();
    ToolBar1->setFocus();
    // Must come before PrepareDataSource, which copies editRight_, printRight_ and checkRight_.
    ReadRights();
    PrepareQuery(*Query);
    PrepareDataSource(*DS);
    // Runs the reaction once so the controls match the initial state without waiting for a state
    // change.
    React(*DS);
}

void TQXDForm::AddClick()
{
    if (!CurrentQuery || !CurrentQuery->IsOpen())
        return;
    RefreshWorkDate();
    if (!CurrentQuery->AppendRecord())
        return;
    // The flags change only when the append succeeds; on failure they keep their old values.
    IsAdding = true;
    IsEditing = false;
    IsChecked = false;
}

void TQXDForm::EditClick()
{
    if (!CurrentQuery || !CurrentQuery->IsOpen() || CurrentQuery->IsEmpty())
        return;
    RefreshWorkDate();
    if (!CurrentQuery->EditRecord())
        return;
    IsAdding = false;
    IsEditing = true;
    IsChecked = false;
}

void TQXDForm::DeleteClick()
{
    if (!CurrentQuery || !CurrentQuery->IsOpen() || CurrentQuery->IsEmpty())
        return;
    CurrentQuery->DeleteRecord();
}

void TQXDForm::SaveClick()
{
    TQXAppForm::SaveClick();
    // The base handler always runs first; the save itself needs an open data set in edit state.
    if (!CurrentQuery || !CurrentQuery->IsOpen() || !CurrentQuery->IsEditing())
        return;
    // Focus returns to the browse control only after a successful save.
    if (CurrentQuery->SaveRecord())
        FocusBrowseControl();
}

void TQXDForm::CancelClick()
{
    if (!CurrentQuery || !CurrentQuery->IsOpen())
        return;
    CurrentQuery->CancelRecord();
    FocusBrowseControl();
}

void TQXDForm::CheckClick()
{
    // Tests Query itself, not CurrentQuery, so an empty main data set blocks checking even when
    // CurrentQuery is another data set.
    if (Query->IsEmpty())
        return;
    IsAdding = false;
    IsEditing = false;
    TQXAppForm::CheckClick();
}

bool TQXDForm::HasNavRecords()
{
    // A null NavDataSet counts as having no records, so the navigation handlers never dereference
    // it.
    if (NavDataSet && !NavDataSet->IsEmpty())
        return true;
    ShowInfo("没有数据记录", this);
    return false;
}

void TQXDForm::FirstClick()
{
    if (HasNavRecords())
        TRecordNavigation::First(*NavDataSet);
}

void TQXDForm::LastClick()
{
    if (HasNavRecords())
        TRecordNavigation::Last(*NavDataSet);
}

void TQXDForm::PriorClick()
{
    if (HasNavRecords())
        TRecordNavigation::Prior(*NavDataSet, this);
}

void TQXDForm::NextClick()
{
    if (HasNavRecords())
        TRecordNavigation::Next(*NavDataSet, this);
}
