#pragma once

#include "core/foundation/FileSystem.h"
#include "core/vault/VaultLayout.h"

#include <QByteArray>
#include <QJsonObject>
#include <QUuid>

#include <optional>

namespace brivalen {

class VaultJSONReader;

// What the calendar files in ".brivalen" share: owner-only folders and files, atomic writes,
// bounded reads, compact JSON and upper-case UUIDs.
namespace CalendarFiles {

inline constexpr uint folderMode = 0700;
inline constexpr uint fileMode = 0600;
// No calendar file of ours comes near this; a larger one is refused unread.
inline constexpr qint64 maximumFileBytes = qint64(256) * 1024 * 1024;

FileSystemPointer defaultFileSystem();
// The bytes, or nothing when no file is at the path; throws FileSystemError otherwise.
std::optional<QByteArray> readIfPresent(FileSystem &fileSystem, const QString &path);
// Creates the folder (and parents) owner-only, then writes the file atomically, owner-only.
void write(FileSystem &fileSystem, const QString &folder, const QString &path,
           const QByteArray &bytes);
// Compact, keys sorted, "/" not escaped.
QByteArray compact(const QJsonObject &object);

QString uuidText(const QUuid &id);
// Reads a UUID in either case; throws JSONDecodingError.
QUuid uuid(const VaultJSONReader &reader, const QString &key);
std::optional<QUuid> optionalUuid(const VaultJSONReader &reader, const QString &key);
// Standard, padded Base64; throws JSONDecodingError for another text.
QByteArray bytes(const VaultJSONReader &reader, const QString &key);
std::optional<QByteArray> optionalBytes(const VaultJSONReader &reader, const QString &key);

} // namespace CalendarFiles

} // namespace brivalen
