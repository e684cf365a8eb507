/*
 * Stores each error's message together with a UTF-8 copy, which what() returns for as long as the
 * error exists.
 */
#include "Errors.h"

EQXError::EQXError(const QString& message) : message_(message), utf8_(message.toUtf8())
{
}

const char* EQXError::what() const noexcept
{
    return utf8_.constData();
}

EDBEngineError::EDBEngineError(const QString& message, const QList<TNativeError>& errors)
    : EQXError(message), errors_(errors)
{
}
