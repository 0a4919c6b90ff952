// seeds: tests/data/sync/vault-settings
// libFuzzer target: the vault settings file pass's canonical form and merge of vault.json copies.
// The input is a local copy, a NUL byte, then a remote copy (or a remote copy alone). A copy that
// reads is canonical after one round and stays so; two copies of one vault merge into a
// canonical copy with the remote identity and the larger schema version; two vaults never merge.
#include "core/foundation/VaultJSONReader.h"
#include "core/sync/VaultFilesMerge.h"
#include "core/sync/VaultFilesPass.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace {

std::optional<QByteArray> canonical(const QByteArray &bytes)
{
    try {
        const QByteArray once = brivalen::VaultFilesPass::canonicalVaultSettings(bytes);
        if (brivalen::VaultFilesPass::canonicalVaultSettings(once) != once)
            __builtin_trap();
        return once;
    } catch (const brivalen::JSONDecodingError &) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype separator = input.indexOf('\0');
    const QByteArray remoteBytes = separator < 0 ? input : input.mid(separator + 1);
    const std::optional<QByteArray> remote = canonical(remoteBytes);
    if (!remote || separator < 0)
        return 0;
    const std::optional<QByteArray> local = canonical(input.left(separator));
    if (!local)
        return 0;
    const brivalen::VaultSettings localSettings = brivalen::VaultSettingsCoder::decode(*local);
    const brivalen::VaultSettings remoteSettings = brivalen::VaultSettingsCoder::decode(*remote);
    try {
        const QByteArray merged = brivalen::VaultFilesPass::mergeVaultSettings(*local, *remote);
        const brivalen::VaultSettings settings = brivalen::VaultSettingsCoder::decode(merged);
        if (localSettings.vaultId != remoteSettings.vaultId || canonical(merged) != merged ||
            settings.vaultId != remoteSettings.vaultId ||
            settings.createdAt != remoteSettings.createdAt ||
            settings.schemaVersion !=
                std::max(localSettings.schemaVersion, remoteSettings.schemaVersion))
            __builtin_trap();
    } catch (const brivalen::VaultFilesMerge::MergeError &) {
        if (localSettings.vaultId == remoteSettings.vaultId)
            __builtin_trap();
    }
    return 0;
}
