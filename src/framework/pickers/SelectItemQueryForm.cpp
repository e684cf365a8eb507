/*
 * Adds a close button that rejects the dialog. It is inserted at position 1 of the base's button
 * column, directly below 确定.
 */
#include "SelectItemQueryForm.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TSelectItemQueryForm::TSelectItemQueryForm(QWidget* parent)
    : TSelectItemForm(parent), button_close(new QPushButton("关闭", this))
{
    setObjectName("SelectItemQueryForm");
    button_close->setObjectName("button_close");
    button_close->setAutoDefault(false);
    ButtonLayout()->insertWidget(1, button_close);
    SetCloseButton(button_close);
    connect(button_close, &QPushButton::clicked, this, &QDialog::reject);
}

bool TSelectItemQueryForm::PreviewKey(QKeyEvent& key, QWidget*)
{
    // Only F12 without modifiers closes; every other key is left unhandled here.
    if (key.key() != Qt::Key_F12 || key.modifiers() != Qt::NoModifier)
        return false;
    button_close->click();
    return true;
}
