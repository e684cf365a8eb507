#pragma once

#include "QXDialog.h"

class QLineEdit;
class QPushButton;

// "报表边距设置窗口": the top and left margins are typed (two digits); the
// bottom and right margins follow from the two sums, so the print block moves
// on the page without changing its size.
class TSetPrintForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TSetPrintForm(QWidget* parent = nullptr);

    QLineEdit* Edit_Top;    // 上边距
    QLineEdit* Edit_Left;   // 左边距
    QLineEdit* Edit_Bottom; // 下边距, computed
    QLineEdit* Edit_Right;  // 右边距, computed
    QPushButton* button_ok;
    QPushButton* button_close;

    // The page's current margins (millimetres) and the sums top + bottom and
    // left + right the computed fields keep.
    void SetMargins(double top, double bottom, double left, double right, int topBottomSum, int leftRightSum);

    // The four values taken by 确定.
    int Top() const { return top_; }
    int Bottom() const { return bottom_; }
    int Left() const { return left_; }
    int Right() const { return right_; }

private:
    void TopEdited();
    void LeftEdited();
    void OkClick();
    // The message of the first check that fails, in the order they are made,
    // and the field concerned; empty when every check passes.
    QString FirstRefusal(QLineEdit*& field) const;

    int topBottomSum_ = 20;
    int leftRightSum_ = 20;
    int top_ = 0;
    int bottom_ = 0;
    int left_ = 0;
    int right_ = 0;
};
