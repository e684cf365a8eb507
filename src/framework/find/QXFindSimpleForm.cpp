#include "QXFindSimpleForm.h"

TQXFindSimpleForm::TQXFindSimpleForm(QWidget* parent) : TQXFindForm(false, parent)
{
}

// The boxes' condition becomes the result; a refused one keeps the window open.
void TQXFindSimpleForm::Confirm()
{
    SetAllData(false);
    TFindConditionBuilder::TPiece piece;
    if (const auto refusal = TFindConditionBuilder::MakePiece(CurrentEntry(), piece); refusal.Refused()) {
        ShowRefusal(refusal);
        return;
    }
    condition_ = {"(" + piece.Sql + ")", piece.Params, " " + piece.Wording};
    accept();
}
