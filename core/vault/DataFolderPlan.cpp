/*
 * Derives the folder paths from one data folder, taking the backups path from the vault's layout.
 */
#include "core/vault/DataFolderPlan.h"

#include "core/foundation/FileSystem.h"
#include "core/vault/VaultLayout.h"

namespace brivalen {

DataFolderPlan DataFolderPlan::of(const QString &dataFolder)
{
    DataFolderPlan plan;
    // Without this return an empty folder would give "/Vault", a path at the root of the disk.
    if (dataFolder.isEmpty())
        return plan;
    plan.data = cleanedPath(dataFolder);
    plan.vault = cleanedPath(plan.data + QStringLiteral("/Vault"));
    plan.sync = cleanedPath(plan.data + QStringLiteral("/Sync"));
    plan.journalDrafts = cleanedPath(plan.data + QStringLiteral("/JournalDrafts"));
    plan.vaultBackups = VaultLayout(plan.vault).backupsDirectory();
    return plan;
}

} // namespace brivalen
