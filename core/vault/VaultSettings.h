#pragma once

#include "core/foundation/FileSystem.h"
#include "core/vault/VaultLayout.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

namespace brivalen {

// The vault's identity record, ".brivalen/vault.json": form version, identifier, creation date.
struct VaultSettings {
    qint64 schemaVersion = 2;
    QString vaultId;
    QDateTime createdAt;
    bool operator==(const VaultSettings &) const = default;
};

// The vault JSON form of VaultSettings, the same locally and in the remote copy.
namespace VaultSettingsCoder {
QByteArray encode(const VaultSettings &settings);
// Throws JSONDecodingError.
VaultSettings decode(const QByteArray &bytes);
} // namespace VaultSettingsCoder

// Reads and writes the vault identity file of a layout.
class VaultSettingsStore {
public:
    static constexpr qint64 maximumFileBytes = 1024 * 1024;

    explicit VaultSettingsStore(VaultLayout layout,
                                FileSystemPointer fileSystem = defaultFileSystem());

    const VaultLayout &layout() const { return m_layout; }
    // The settings, or absent when nothing is at the file's path; throws FileSystemError or
    // JSONDecodingError when something is there but cannot be read.
    std::optional<VaultSettings> load() const;
    // Creates ".brivalen" as needed and writes the file atomically.
    void save(const VaultSettings &settings) const;

    static FileSystemPointer defaultFileSystem();

private:
    VaultLayout m_layout;
    FileSystemPointer m_fileSystem;
};

} // namespace brivalen
