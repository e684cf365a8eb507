#pragma once

#include "SelectTreeForm.h"

// The vehicle-category picker; its find mode hands back the chosen id alone.
class TSelectCarTypeForm : public TSelectTreeForm
{
    Q_OBJECT

public:
    explicit TSelectCarTypeForm(QWidget* parent = nullptr);
};
