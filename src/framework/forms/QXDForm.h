#pragma once

#include "QXAppForm.h"
#include "RecordRules.h"

#include <QPointer>

class TQXDataSource;
class TQXQuery;

// The document form every maintenance screen is built on: one data set
// (Query) with its data source (DS) bound to the tool bar, the operator's
// rights applied to the buttons, and add, edit, delete, save, cancel, check
// and record navigation acting on CurrentQuery.
class TQXDForm : public TQXAppForm
{
    Q_OBJECT

public:
    explicit TQXDForm(QWidget* owner = nullptr);

    TQXQuery* Query;
    TQXDataSource* DS;
    QWidget* Panel1;
    QPointer<TQXQuery> CurrentQuery;
    QPointer<TQXQuery> NavDataSet;
    bool IsAdding = false;
    bool IsEditing = false;
    TFieldsDataArray FieldsData;
    TInsertDataArray InsertData;
    TEditDataArray EditData;

    // Hands the login values to a data set: periods of the working date, the
    // operator's name, the focus colour, the dialect and the database.
    static void PrepareQuery(TQXQuery& query);
    // Attaches the state reaction to a data source, gives it the form's
    // rights and the standard colours.
    void PrepareDataSource(TQXDataSource& source);
    // The same for any window with the rights it read itself (the pop-up
    // forms): the state reaction runs over `form`.
    static void PrepareDataSource(TQXDataSource& source, QWidget* form, bool editRight, bool printRight,
                                  bool checkRight);
    // Runs the state reaction of `source` over this form now.
    void React(TQXDataSource& source);

    // The tool-bar handlers, callable by screens as inherited handlers.
    void AddClick() override;
    void EditClick() override;
    void DeleteClick() override;
    void SaveClick() override;
    void CancelClick() override;
    void CheckClick() override;
    void FirstClick() override;
    void PriorClick() override;
    void NextClick() override;
    void LastClick() override;

protected:
    void FormShow() override;

private:
    void ReadRights();
    bool HasNavRecords();
};
