/*
 * Builds a screen's tool bar as a framed row of flat tool buttons, each with its caption under a
 * 32×24 icon; Finish adds a trailing stretch that keeps the buttons at the left.
 */
#include "FormToolBar.h"

#include <QHBoxLayout>
#include <QToolButton>

TFormToolBar::TFormToolBar(QWidget* parent) : QFrame(parent), layout_(new QHBoxLayout(this))
{
    setObjectName("ToolBar1");
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::StyledPanel);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(0);
}

QToolButton* TFormToolBar::AddButton(const QString& name, const QString& caption, TToolGlyphs::TKind glyph)
{
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setText(caption);
    button->setIcon(TToolGlyphs::Icon(glyph));
    button->setIconSize(QSize(32, 24));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // The buttons never take focus, so clicking one leaves the focus on the screen's controls.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(52);
    layout_->addWidget(button);
    return button;
}

void TFormToolBar::Finish()
{
    layout_->addStretch();
}
