#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

// The one source of the current date and time. Tests fix it to a known moment.
class TClock
{
public:
    static QDateTime Now();
    static QDate Today();
    static void Fix(const QDateTime& moment);
    static void Release();

private:
    static std::optional<QDateTime> fixed_;
};
