/*
 * Now returns the moment set by Fix until Release, the system clock otherwise.
 */
#include "Clock.h"

std::optional<QDateTime> TClock::fixed_;

QDateTime TClock::Now()
{
    return fixed_ ? *fixed_ : QDateTime::currentDateTime();
}

QDate TClock::Today()
{
    return Now().date();
}

void TClock::Fix(const QDateTime& moment)
{
    fixed_ = moment;
}

void TClock::Release()
{
    fixed_.reset();
}
