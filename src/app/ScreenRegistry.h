#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QWidget;
class TQXBaseForm;

// The screens the main menu can open, by form name ("CarTypeForm"), and the
// modal dialogs of its system commands ("DataRebuildForm"). A menu item whose
// screen is not registered opens nothing.
class TScreenRegistry
{
public:
    using TScreenFactory = std::function<TQXBaseForm*(QWidget* owner)>;
    using TDialogRunner = std::function<void(QWidget* owner)>;

    static void RegisterScreen(const QString& name, TScreenFactory factory);
    static void RegisterDialog(const QString& name, TDialogRunner runner);
    static bool HasScreen(const QString& name);
    static TQXBaseForm* CreateScreen(const QString& name, QWidget* owner);
    // False when no such dialog is registered.
    static bool RunDialog(const QString& name, QWidget* owner);

private:
    static QHash<QString, TScreenFactory>& Screens();
    static QHash<QString, TDialogRunner>& Dialogs();
};

// Registers every screen and dialog of the program.
void RegisterProgramScreens();
