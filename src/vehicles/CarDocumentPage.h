#pragma once

#include "CarPage.h"
#include "FieldControls.h"
#include "FindCondition.h"
#include "RecordRules.h"

#include <memory>

class TFindFormDialog;
class TPendingStoredFile;
class TQXDBComboEdit;
class TQXDBMemo;
class TQXDForm;
class TQXDataSource;
class TQXNDBGrid;
class TQXQuery;

// The page "该车辆相关文档[D]" of the vehicle screen: the documents of the
// current vehicle, each a row with a title and date and, once a file is
// attached, a stored copy of that file in the data directory. While the page
// is shown the screen's add, edit, save, cancel, delete and find act on the
// document list; a find narrows the list of every vehicle until the next
// find here. The button of 文档名称 attaches a
// file while a document is being added or edited (it is stored once the
// document is saved; 取消 keeps the old one), and exports or opens the
// attached file otherwise.
class TCarDocumentPage : public TCarPage
{
    Q_OBJECT

public:
    TCarDocumentPage(TQXDForm& form, QWidget* parent = nullptr);
    ~TCarDocumentPage() override;

    TQXQuery* Documents;
    TQXDataSource* DocumentSource;
    TQXNDBGrid* DBGrid2;
    TFindFormDialog* FindFormDialog;
    TQXDBComboEdit* FileEdit; // 文档名称
    TQXDBMemo* NoteEdit;      // 备注

    QWidget* FieldControl(const QString& column) const { return fields_.Control(column); }
    const TFieldsDataArray& FieldRules() const { return fieldRules_; }
    QString FindText() const override { return find_.Text; }

    TQXQuery* Records() const override { return Documents; }
    TQXDataSource* Source() const override { return DocumentSource; }
    void Prepare() override;
    void Enter() override;
    void Leave() override;
    void VehicleChanged() override;
    void ApplyButtons();

    void AddClick() override;
    void EditClick() override;
    void SaveClick() override;
    void DeleteClick() override;
    void FindClick() override;
    void FileButtonClick();

private:
    QWidget* BuildFields();
    QString VehicleId() const;
    void Load(bool force);
    void Attach();
    void TakeBackFileName(const QString& previousName);
    void UseFile();
    void StateChanged();

    TQXDForm& form_;
    TFieldsDataArray fieldRules_;
    TFieldControls fields_;
    TFindCondition find_;
    bool active_ = false;
    QString loadedVehicle_;
    // The file chosen for the document being added or edited, read and
    // waiting for the save; dropped when the edit ends any other way.
    std::unique_ptr<TPendingStoredFile> pendingFile_;
    QString pendingPreviousName_;
};
