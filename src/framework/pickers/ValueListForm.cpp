/*
 * A pop-up list editor whose rows carry creator and editor stamps and whose value is typed in a
 * separate bound edit. FormShow rebuilds the stamp rules on every show, so they take the operator
 * and working date current at that time. SaveClick copies the edit's text into the query before
 * the inherited save. A query still editing afterwards means the save was refused; otherwise the
 * grid takes focus and AfterSave runs.
 */
#include "ValueListForm.h"

#include "MessageBoxes.h"
#include "QXDBEdit.h"
#include "QXDataSource.h"
#include "QXNDBGrid.h"
#include "QXQuery.h"
#include "StampFields.h"

#include <QPushButton>

TValueListForm::TValueListForm(QWidget* parent) : TQXAppPopForm(parent)
{
    connect(DBGrid, &QAbstractItemView::doubleClicked, this, [this] {
        // A double-click chooses a row only while 确定 is enabled.
        if (button_Ok->isEnabled())
            OkClick();
    });
}

void TValueListForm::SetValueEdit(TQXDBEdit* edit, const QString& field)
{
    valueEdit_ = edit;
    valueField_ = field;
    edit->Bind(DS, field);
}

void TValueListForm::ReadRights()
{
    // The lists belong to every operator.
    editRight_ = true;
    printRight_ = false;
    checkRight_ = false;
}

void TValueListForm::FormShow()
{
    // The rules are cleared before stamping, so repeated shows do not pile up duplicate rules.
    insertData_.clear();
    TStampFields::AddInsertRules(insertData_);
    editData_ = TStampFields::EditRules();
    Query->SetInsertRules(insertData_);
    Query->SetEditRules(editData_);
    TQXAppPopForm::FormShow();
}

void TValueListForm::SaveClick()
{
    if (Query->IsEditing() && valueEdit_)
        Query->SetFieldText(valueField_, valueEdit_->text());
    TQXAppPopForm::SaveClick();
    if (Query->IsEditing())
        return; // refused: the value stays to be corrected
    DBGrid->setFocus();
    AfterSave();
}

void TValueListForm::CancelClick()
{
    TQXAppPopForm::CancelClick();
    DBGrid->setFocus();
}

bool TValueListForm::CanClose()
{
    if (!Query->IsEditing())
        return true;
    ShowInfo("必须保存或取消新增、修改的数据", this);
    return false;
}
