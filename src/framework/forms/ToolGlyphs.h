#pragma once

#include <QIcon>

// The pictures of the document forms' tool buttons, drawn for the program.
class TToolGlyphs
{
public:
    enum TKind { Add, Edit, Delete, Save, Cancel, Find, First, Prior, Next, Last, Other, Check, Print, Close };

    // A 24 x 32 picture for a tool button.
    static QIcon Icon(TKind kind);
};
