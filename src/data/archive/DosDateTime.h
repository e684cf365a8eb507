#pragma once

#include <QDateTime>

// File dates in the packed DOS (FAT) form: date in the high 16 bits, time in
// the low 16 bits, local time, two-second steps, years 1980 to 2107.
qint32 ToDosDateTime(const QDateTime& time);
QDateTime FromDosDateTime(qint32 packed);
