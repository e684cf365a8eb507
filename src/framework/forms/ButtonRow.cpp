/*
 * Lays push buttons across a panel in a horizontal layout: Add appends a button whose click runs
 * through TGuardedCall, and Arrange rebuilds the row's order from the panel's direct button
 * children.
 */
#include "ButtonRow.h"

#include "GuardedCall.h"
#include <QHBoxLayout>
#include <QPushButton>

TButtonRow::TButtonRow(QWidget& panel, const QMargins& margins) : panel_(panel), layout_(new QHBoxLayout(&panel))
{
    layout_->setContentsMargins(margins);
}

QPushButton* TButtonRow::Add(const QString& name, const QString& caption, const std::function<void()>& onClick)
{
    auto* button = new QPushButton(caption, &panel_);
    button->setObjectName(name);
    button->setAutoDefault(false);
    layout_->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, button, [onClick] { TGuardedCall::Run(onClick); });
    return button;
}

void TButtonRow::Arrange(const QList<QPushButton*>& order)
{
    // Every direct child button leaves the layout, so the second loop adds back only the listed
    // ones, in the order given.
    for (QPushButton* button : panel_.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        layout_->removeWidget(button);
        button->setVisible(order.contains(button));
    }
    for (QPushButton* button : order)
        layout_->addWidget(button);
}
