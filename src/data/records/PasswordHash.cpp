/*
 * Makes and checks password hashes with Qt's PBKDF2 over SHA-256, stored as four '$'-separated
 * parts. Make draws a fresh random salt from the system generator on each call, so the same
 * password gives different stored texts. Verify reads the iteration count and salt back from the
 * stored text, so hashes made with another count still verify.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString Scheme = "pbkdf2-sha256";
constexpr int Iterations = 60000;
// The largest stored count Verify accepts.
constexpr int MaxIterations = 1000000;
constexpr int SaltBytes = 16;
constexpr int HashBytes = 32;

QByteArray Derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, HashBytes);
}

// Compares without stopping at the first difference.
bool SameBytes(const QByteArray& a, const QByteArray& b)
{
    // Only the length check returns early; the content comparison always runs over every byte.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

} // namespace

QString TPasswordHash::Make(const QString& password)
{
    QByteArray salt(SaltBytes, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return QStringList{Scheme, QString::number(Iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(Derive(password, salt, Iterations).toBase64())}
        .join('$');
}

bool TPasswordHash::Verify(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split('$');
    // A value not in the four-part form of this scheme fails and is not checked in any other way.
    if (parts.size() != 4 || parts[0] != Scheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    // A damaged value must not hold the login up for minutes.
    if (!ok || iterations < 1 || iterations > MaxIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    // Text that does not decode to HashBytes bytes fails SameBytes on size, because Derive asks
    // for HashBytes bytes.
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    return SameBytes(Derive(password, salt, iterations), expected);
}
