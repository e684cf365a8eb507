#pragma once

#include <QString>

// The "archive" flag of a file, which says that the file changed since it was
// last stored in a backup. Linux file systems have no such flag, so storing a
// file records its modification time and size in an extended attribute of the
// file; the flag is set while the file differs from that record. A file
// without the record, or on a file system without extended attributes, counts
// as changed.
bool ArchiveFlagIsSet(const QString& path);
// Records the file as stored; false when the record could not be written.
bool ClearArchiveFlag(const QString& path);
