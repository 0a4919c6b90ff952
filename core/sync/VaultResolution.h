#pragma once

#include <QString>

#include <optional>

namespace brivalen {

// The user's answer to another vault in the remote folder.
enum class SyncVaultResolution { keepLocal, merge, keepRemote };

// What a resolution left behind: the folder in "VaultBackups" holding the former local vault
// (keepRemote, merge) or the remote path the remote vault was archived to (keepLocal).
struct SyncVaultResolutionReceipt {
    std::optional<QString> localBackup;
    std::optional<QString> remoteBackup;
    bool operator==(const SyncVaultResolutionReceipt &) const = default;
};

} // namespace brivalen
