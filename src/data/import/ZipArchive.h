#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A zip file opened for reading entries by name, through minizip; closed
// when the object goes.
class TZipArchive
{
public:
    explicit TZipArchive(const QString& path);
    ~TZipArchive();
    TZipArchive(const TZipArchive&) = delete;
    TZipArchive& operator=(const TZipArchive&) = delete;

    bool IsOpen() const { return zip_ != nullptr; }
    // The unpacked bytes of entry `name`; nothing when it is missing or
    // damaged.
    std::optional<QByteArray> Entry(const QString& name) const;

private:
    void* zip_ = nullptr; // minizip's unzFile
};
