/*
 * Sets the application's name, Chinese locale and font, and loads Qt's own Chinese translations
 * when they are found. It sends errors that escape to HandleAppException, both through
 * TGuardedCall and by catching them in notify.
 */
#include "VekoraApplication.h"

#include "AppExceptionHandler.h"
#include "GuardedCall.h"
#include "MessageBoxes.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

TVekoraApplication::TVekoraApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("Vekora");
    setOrganizationName("QXSOFTWARE");
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    setFont(QFont(QStringList{"WenQuanYi Micro Hei", "Noto Sans CJK SC"}, 10));

    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    TGuardedCall::SetHandler(HandleAppException);
}

TVekoraApplication::~TVekoraApplication()
{
    // Unset on destruction, so the handler lives no longer than the application.
    TGuardedCall::SetHandler({});
}

bool TVekoraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        HandleAppException(error);
    } catch (...) {
        ShowError("Exception:未知错误");
    }
    // Reached only after an exception, reporting the event as not handled.
    return false;
}
