#pragma once

#include "MainMenuItems.h"

#include <QList>
#include <QString>
#include <optional>

class QWidget;

// One section of the user manual: the page under the manual's folder and the
// anchor of the section on it.
struct THelpSection
{
    QString Key;
    QString Page;
    QString Anchor;
};

// Where the manual tells about each screen, dialog and menu command. A key is
// the object name of a screen or dialog ("CarForm") or, for a menu command
// without a window of its own, the menu caption ("数据备份").
class THelpSections
{
public:
    static const QList<THelpSection>& All();
    static std::optional<THelpSection> Find(const QString& key);
    // The key under which the manual tells about a main-menu item.
    static QString KeyOf(const TMainMenuItem& item);
    // The section of the window a widget sits in; a window without a section
    // of its own (a picker, a message) is told about with the window that
    // opened it. No value when none of them has one.
    static std::optional<THelpSection> ForWidget(const QWidget* widget);
    // The manual's table of contents.
    static THelpSection Contents();
};
