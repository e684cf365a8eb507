/*
 * Copies a list data set's rows into two parallel string lists, keys and shown texts, so the same
 * index names the same row in both.
 */
#include "LookupList.h"

#include "QXQuery.h"

void TLookupList::Set(TQXQuery* list, const QString& keyField, const QString& listField)
{
    list_ = list;
    keyField_ = keyField;
    listField_ = listField;
    Reload();
}

void TLookupList::Reload()
{
    keys_.clear();
    texts_.clear();
    // A missing list or an unknown field name leaves both lists empty.
    if (!list_)
        return;
    TRecordModel* model = list_->Model();
    const int key = model->FieldIndex(keyField_);
    const int text = model->FieldIndex(listField_);
    if (key < 0 || text < 0)
        return;
    for (int row = 0; row < model->RowCount(); ++row) {
        keys_ << TRecordModel::ValueText(model->Value(row, key));
        texts_ << TRecordModel::ValueText(model->Value(row, text));
    }
}
