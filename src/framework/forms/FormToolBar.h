#pragma once

#include "ToolGlyphs.h"

#include <QFrame>

class QHBoxLayout;
class QToolButton;

// The tool bar of a screen: a row of flat buttons with their captions under
// the pictures. Each button can be hidden on its own.
class TFormToolBar : public QFrame
{
    Q_OBJECT

public:
    explicit TFormToolBar(QWidget* parent = nullptr);

    QToolButton* AddButton(const QString& name, const QString& caption, TToolGlyphs::TKind glyph);
    // Keeps the buttons together at the left.
    void Finish();

private:
    QHBoxLayout* layout_;
};
