/*
 * Keeps two name-keyed tables, one of callables that build screens and one of callables that run
 * dialogs. Registering a name again replaces the earlier entry. An unknown name gives null or
 * false rather than an error.
 */
#include "ScreenRegistry.h"

QHash<QString, TScreenRegistry::TScreenFactory>& TScreenRegistry::Screens()
{
    // A function-local static is built on its first call, so a registration always finds the table
    // ready, whatever the order of start-up.
    static QHash<QString, TScreenFactory> screens;
    return screens;
}

QHash<QString, TScreenRegistry::TDialogRunner>& TScreenRegistry::Dialogs()
{
    static QHash<QString, TDialogRunner> dialogs;
    return dialogs;
}

void TScreenRegistry::RegisterScreen(const QString& name, TScreenFactory factory)
{
    Screens().insert(name, std::move(factory));
}

void TScreenRegistry::RegisterDialog(const QString& name, TDialogRunner runner)
{
    Dialogs().insert(name, std::move(runner));
}

bool TScreenRegistry::HasScreen(const QString& name)
{
    return Screens().contains(name);
}

TQXBaseForm* TScreenRegistry::CreateScreen(const QString& name, QWidget* owner)
{
    const auto factory = Screens().constFind(name);
    return factory == Screens().constEnd() ? nullptr : (*factory)(owner);
}

bool TScreenRegistry::RunDialog(const QString& name, QWidget* owner)
{
    const auto runner = Dialogs().constFind(name);
    if (runner == Dialogs().constEnd())
        return false;
    (*runner)(owner);
    return true;
}
