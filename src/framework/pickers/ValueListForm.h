#pragma once

#include "QXAppPopForm.h"

class TQXDBEdit;

// A pop-up editor of a list of values that every operator keeps (look-up
// lists, the money names of a category): the value being added or changed
// is typed in one field above the list. Saving takes the typed value and
// gives the list the focus back, as cancelling does; new rows and changes
// carry the creator's and editor's stamps; a double click on a row chooses
// it; closing is refused while a row is being added or changed.
class TValueListForm : public TQXAppPopForm
{
    Q_OBJECT

public:
    explicit TValueListForm(QWidget* parent = nullptr);

    void SaveClick() override;
    void CancelClick() override;

protected:
    // The field the value is typed in, bound to `field` of the list.
    void SetValueEdit(TQXDBEdit* edit, const QString& field);
    const QString& ValueField() const { return valueField_; }
    // Sets the stamp rules before the inherited show handling.
    void FormShow() override;
    void ReadRights() override;
    bool CanClose() override;
    // Called after a save that was not refused.
    virtual void AfterSave() {}

private:
    TQXDBEdit* valueEdit_ = nullptr;
    QString valueField_;
    TInsertDataArray insertData_;
    TEditDataArray editData_;
};
