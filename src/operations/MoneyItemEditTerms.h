#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TMoneyItemOwner;
class TQXQuery;

// What tells the two money-item editors apart: the owner (a work task or a
// repair), the texts around it and where the grid layout is kept.
struct TMoneyItemEditTerms
{
    QString Caption;
    // The window's object name, also the key of the stored grid layout.
    QString FormName;
    QString LayoutTable;
    // The opening screen's program: the editor works with its rights.
    QString ComposeName;
    QString ProgramName;
    const TMoneyItemOwner* Owner = nullptr;
    // The owner's number and its label in the summary panel.
    QString NumberColumn;
    QString NumberLabel;
    // Labels of the charge or cost, the amount paid and the amount owed.
    QString MoneyLabel;
    QString PaidLabel;
    QString OweLabel;
    QString PrintTitle;
    // The header lines of the print from the owner row and the plate; empty
    // lines are left out.
    std::function<QStringList(const TQXQuery& owner, const QString& plate)> PrintHeaderLines;
};
