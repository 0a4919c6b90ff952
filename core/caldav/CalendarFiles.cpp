/*
 * Gives the calendar stores one way to read and write their files and to turn UUIDs and bytes into
 * JSON text and back. The optional readers return nothing for an absent value, but a value that is
 * present passes the same strict checks as a required one.
 */
#include "core/caldav/CalendarFiles.h"

#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/VaultJSONReader.h"

#include <QJsonDocument>

#include <cerrno>

namespace brivalen::CalendarFiles {

FileSystemPointer defaultFileSystem()
{
    return PosixFileSystem::shared();
}

// Absence needs both ENOENT and a second look at the path. Any other failure is rethrown, because
// a caller that took it for a missing file could start empty and later overwrite the data.
std::optional<QByteArray> readIfPresent(FileSystem &fileSystem, const QString &path)
{
    try {
        return fileSystem.readFile(path, maximumFileBytes);
    } catch (const FileSystemError &error) {
        if (error.errorNumber() == ENOENT && !fileSystem.exists(path))
            return std::nullopt;
        throw;
    }
}

void write(FileSystem &fileSystem, const QString &folder, const QString &path,
           const QByteArray &bytes)
{
    fileSystem.createFolders(folder, folderMode);
    fileSystem.writeFileAtomically(path, bytes, fileMode);
}

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

namespace {
QUuid parsedUuid(const VaultJSONReader &reader, const QString &key, const QString &text)
{
    const QUuid id = QUuid::fromString(text);
    // The length test admits only the 36-character form, 32 digits and 4 hyphens; the form in
    // braces has 38.
    if (id.isNull() || text.size() != 36)
        reader.fail(key, QStringLiteral("Identifiant invalide : ") + text);
    return id;
}

QByteArray parsedBytes(const VaultJSONReader &reader, const QString &key, const QString &text)
{
    const auto decoded = QByteArray::fromBase64Encoding(
        text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // Encoding the result again catches text that decodes but is not canonical: "QR==" gives the
    // byte "A", which encodes as "QQ==", so it is refused.
    if (!decoded || decoded.decoded.toBase64() != text.toLatin1())
        reader.fail(key, QStringLiteral("Données Base64 invalides"));
    return decoded.decoded;
}
} // namespace

QUuid uuid(const VaultJSONReader &reader, const QString &key)
{
    return parsedUuid(reader, key, reader.string(key));
}

std::optional<QUuid> optionalUuid(const VaultJSONReader &reader, const QString &key)
{
    const std::optional<QString> text = reader.optionalString(key);
    if (!text)
        return std::nullopt;
    return parsedUuid(reader, key, *text);
}

QByteArray bytes(const VaultJSONReader &reader, const QString &key)
{
    return parsedBytes(reader, key, reader.string(key));
}

std::optional<QByteArray> optionalBytes(const VaultJSONReader &reader, const QString &key)
{
    const std::optional<QString> text = reader.optionalString(key);
    if (!text)
        return std::nullopt;
    return parsedBytes(reader, key, *text);
}

} // namespace brivalen::CalendarFiles
