#pragma once

#include "FieldControls.h"
#include "FindCondition.h"
#include "RecordRules.h"

#include <QWidget>
#include <functional>

class TFindFormDialog;
class TQXDBComboEdit;
class TQXDBMemo;
class TQXDForm;
class TQXDataSource;
class TQXNDBGrid;
class TQXQuery;

// The page "该车辆相关文档[D]" of the vehicle screen: the documents of the
// current vehicle, each a row with a title and date and, once a file is
// attached, a stored copy of that file in the data directory. While the page
// is shown the screen's add, edit, save, cancel and find act on the document
// list, and delete goes through DeleteClick. The button of 文档名称 attaches a
// file while a document is being added or edited, and exports or opens the
// attached file otherwise.
class TCarDocumentPage : public QWidget
{
    Q_OBJECT

public:
    TCarDocumentPage(TQXDForm& form, QWidget* parent = nullptr);

    TQXQuery* Documents;
    TQXDataSource* DocumentSource;
    TQXNDBGrid* DBGrid2;
    TQXDBComboEdit* FileEdit; // 文档名称
    TQXDBMemo* NoteEdit;      // 备注

    QWidget* FieldControl(const QString& column) const { return fields_.Control(column); }
    const TFieldsDataArray& FieldRules() const { return fieldRules_; }
    // The wording of the last find on this page; empty when none holds.
    QString FindText() const { return find_.Text; }

    // After the screen read the operator's rights.
    void Prepare();
    void Enter();
    void Leave();
    void VehicleChanged();
    void ApplyButtons();
    // Runs after every state change of the document list.
    std::function<void()> OnStateChange;

    // The find dialog, prepared for this page by the screen, narrows the
    // list of every vehicle until the next find here.
    void FindClick(TFindFormDialog& dialog);
    void DeleteClick();
    void FileButtonClick();

private:
    QWidget* BuildFields();
    QString VehicleId() const;
    void Load(bool force);
    void Attach();
    void UseFile();
    void StateChanged();

    TQXDForm& form_;
    TFieldsDataArray fieldRules_;
    TFieldControls fields_;
    TFindCondition find_;
    bool active_ = false;
    QString loadedVehicle_;
};
