#pragma once

#include <QList>
#include <QMargins>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QString;
class QWidget;

// A row of push buttons laid out across a panel, as the pop-up forms have
// below their data. A button is never the dialog's default button: Enter on
// a control moves on instead of pressing one.
class TButtonRow
{
public:
    TButtonRow(QWidget& panel, const QMargins& margins);

    QHBoxLayout* Layout() const { return layout_; }

    // Adds a button at the end of the row; `onClick` runs when it is clicked.
    QPushButton* Add(const QString& name, const QString& caption, const std::function<void()>& onClick);
    // Puts the row's buttons in this order; the others are hidden.
    void Arrange(const QList<QPushButton*>& order);

private:
    QWidget& panel_;
    QHBoxLayout* layout_;
};
