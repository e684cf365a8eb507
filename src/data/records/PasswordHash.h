#pragma once

#include <QString>

// Passwords are kept as salted PBKDF2-SHA256 hashes, never as typed:
//   "pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>"
class TPasswordHash
{
public:
    static QString Make(const QString& password);
    static bool Verify(const QString& password, const QString& stored);
};
