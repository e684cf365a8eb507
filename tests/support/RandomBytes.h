#pragma once

#include <QByteArray>
#include <QRandomGenerator>

// `size` bytes that do not compress, as a picture's, the same for the same `seed`.
inline QByteArray RandomBytes(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes)
        byte = char(random.bounded(256));
    return bytes;
}
