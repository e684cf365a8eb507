#pragma once

#include "QXDialog.h"

// "关于": the product picture with the version and credit lines.
class TAboutForm : public TQXDialog
{
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);
};
