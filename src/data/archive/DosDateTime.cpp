/*
 * Converts between QDateTime and the packed DOS form, working in local time. Year minus 1980,
 * month and day fill the high 16 bits; hour, minute and seconds divided by two fill the low 16
 * bits. Years outside the form are clamped, and unpacking builds a local QDateTime directly from
 * the bit fields.
 */
#include "DosDateTime.h"

qint32 ToDosDateTime(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    const QDate date = local.date();
    // Dates the form cannot hold are clamped instead of wrapping into nonsense.
    if (!local.isValid() || date.year() < 1980)
        return (1 << 5 | 1) << 16;
    if (date.year() > 2107)
        return qint32(quint32((127 << 9 | 12 << 5 | 31) << 16 | (23 << 11 | 59 << 5 | 29)));
    const QTime clock = local.time();
    const quint32 dosDate = quint32((date.year() - 1980) << 9 | date.month() << 5 | date.day());
    // Odd seconds round down. For example, 13:45:37 packs as 13<<11 | 45<<5 | 18.
    const quint32 dosTime = quint32(clock.hour() << 11 | clock.minute() << 5 | clock.second() / 2);
    return qint32(dosDate << 16 | dosTime);
}

QDateTime FromDosDateTime(qint32 packed)
{
    const quint32 bits = quint32(packed);
    const quint32 dosDate = bits >> 16;
    const quint32 dosTime = bits & 0xFFFF;
    const QDate date(int(dosDate >> 9) + 1980, int(dosDate >> 5 & 0x0F), int(dosDate & 0x1F));
    const QTime clock(int(dosTime >> 11), int(dosTime >> 5 & 0x3F), int(dosTime & 0x1F) * 2);
    return QDateTime(date, clock, Qt::LocalTime);
}
