#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class TDemoRandom;

// The words the demo fleet is written with: look-up lists, names, and the
// makers of plausible plates, telephone and identity-card numbers. Every text
// fits the column it fills.
class TDemoWords
{
public:
    static const QStringList& WorkPlaces();
    static const QStringList& WorkCompanies();
    static const QStringList& RepairPlaces();
    static const QStringList& RepairParts();
    static const QStringList& RepairMen();
    static const QStringList& RepairHardware();
    static const QStringList& CarModels();
    static const QStringList& CarStatuses();
    static const QStringList& AwakeNames();
    static const QStringList& AwakeResults();
    static const QStringList& WorkMoneyNames();
    static const QStringList& RepairMoneyNames();
    static const QStringList& Posts();
    static const QStringList& TechnicPosts();
    static const QStringList& CultureLevels();
    static const QStringList& Marriages();
    static const QStringList& Banks();
    static const QStringList& DriverTypes();
    static const QStringList& Streets();
    static const QStringList& Notes();

    // A two- or three-character Chinese name.
    static QString PersonName(TDemoRandom& random);
    static QString MobilePhone(TDemoRandom& random);
    static QString OfficePhone(TDemoRandom& random);
    // A plate of the company's province, e.g. "冀B3K827".
    static QString Plate(TDemoRandom& random);
    // An 18-character identity-card number with its check character.
    static QString IdCard(TDemoRandom& random, const QDate& birthday);
    static QString ChassisNumber(TDemoRandom& random);
    static QString EngineNumber(TDemoRandom& random);
    static QString Address(TDemoRandom& random);
};
