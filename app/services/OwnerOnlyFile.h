#pragma once

#include "core/foundation/FileSystem.h"

#include <QByteArray>
#include <QString>

namespace brivalen {

// Writes the bytes to the path so that only the owner may read and write it (mode 0600, whatever
// the process's file-creation mask): a hidden file in the same folder is created owner-only,
// written and flushed, then renamed over the target. The bytes are never readable by others, not
// even for a moment, and an existing file with wider permissions is replaced. Throws
// FileSystemError; a folder that does not exist gets nothing.
void writeOwnerOnlyFile(FileSystem &fileSystem, const QByteArray &bytes, const QString &path);
void writeOwnerOnlyFile(const QByteArray &bytes, const QString &path);

} // namespace brivalen
