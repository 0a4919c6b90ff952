/*
 * Converts the vault's identity record to and from JSON and keeps it in the file that VaultLayout
 * names. The store does its disk work through the FileSystem it was given and leaves the format to
 * the coder, so both can be used separately. Errors from either pass through to the caller.
 */
#include "core/vault/VaultSettings.h"

#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"

namespace brivalen {

namespace VaultSettingsCoder {

QByteArray encode(const VaultSettings &settings)
{
    return makeVaultJSONEncoder().encode(
        QJsonObject{{QStringLiteral("schemaVersion"), settings.schemaVersion},
                    {QStringLiteral("vaultId"), settings.vaultId},
                    {QStringLiteral("createdAt"), VaultJSONEncoder::date(settings.createdAt)}});
}

VaultSettings decode(const QByteArray &bytes)
{
    const VaultJSONReader reader = VaultJSONReader::parse(bytes);
    return {reader.integer(QStringLiteral("schemaVersion")),
            reader.string(QStringLiteral("vaultId")), reader.date(QStringLiteral("createdAt"))};
}

} // namespace VaultSettingsCoder

VaultSettingsStore::VaultSettingsStore(VaultLayout layout, FileSystemPointer fileSystem)
    : m_layout(std::move(layout))
    , m_fileSystem(std::move(fileSystem))
{
}

FileSystemPointer VaultSettingsStore::defaultFileSystem()
{
    return PosixFileSystem::shared();
}

std::optional<VaultSettings> VaultSettingsStore::load() const
{
    const QString path = m_layout.settingsURL();
    // Absence is tested before reading, so that a missing file gives an empty result while a file
    // that cannot be read or decoded still throws.
    if (!m_fileSystem->status(path))
        return std::nullopt;
    return VaultSettingsCoder::decode(m_fileSystem->readFile(path, maximumFileBytes));
}

void VaultSettingsStore::save(const VaultSettings &settings) const
{
    // The folder has to exist before the file can be written into it.
    m_fileSystem->createFolders(m_layout.configurationDirectory());
    m_fileSystem->writeFileAtomically(m_layout.settingsURL(), VaultSettingsCoder::encode(settings));
}

} // namespace brivalen
