/*
 * Refuses settings of two different vaults; otherwise the second copy wins whole, except that the
 * larger schema version is kept.
 */
#include "core/sync/VaultFilesMerge.h"

namespace brivalen::VaultFilesMerge {

VaultSettings merge(const VaultSettings &first, const VaultSettings &second)
{
    if (first.vaultId != second.vaultId)
        throw MergeError();
    VaultSettings merged = second;
    merged.schemaVersion = std::max(first.schemaVersion, second.schemaVersion);
    return merged;
}

} // namespace brivalen::VaultFilesMerge
