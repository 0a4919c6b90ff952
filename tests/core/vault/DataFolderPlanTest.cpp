/*
 * Checks that one data folder path yields the paths of the vault and its companion folders, and
 * that an empty path yields an unavailable plan with no paths at all.
 */
#include "core/vault/DataFolderPlan.h"
#include "core/vault/VaultLayout.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(DataFolderPlan, PutsTheVaultAndItsCompanionsInTheDataFolder)
{
    // The trailing slash is dropped, so the paths built from it hold no double slash.
    const DataFolderPlan plan =
        DataFolderPlan::of(QStringLiteral("/home/léa/.local/share/Brivalen/"));
    EXPECT_TRUE(plan.isAvailable());
    EXPECT_EQ(plan.data, "/home/léa/.local/share/Brivalen");
    EXPECT_EQ(plan.vault, "/home/léa/.local/share/Brivalen/Vault");
    EXPECT_EQ(plan.sync, "/home/léa/.local/share/Brivalen/Sync");
    EXPECT_EQ(plan.journalDrafts, "/home/léa/.local/share/Brivalen/JournalDrafts");
    EXPECT_EQ(plan.vaultBackups, "/home/léa/.local/share/Brivalen/VaultBackups");
    // The vault's own layout names the same backups folder beside it.
    EXPECT_EQ(VaultLayout(plan.vault).backupsDirectory(), plan.vaultBackups);
}

TEST(DataFolderPlan, WithoutADataFolderNamesNothing)
{
    const DataFolderPlan plan = DataFolderPlan::of(QString());
    EXPECT_FALSE(plan.isAvailable());
    // An empty path gives the same value as a default plan, so no relative path such as "/Vault"
    // can come out of it.
    EXPECT_EQ(plan, DataFolderPlan());
    EXPECT_TRUE(plan.vault.isEmpty());
    EXPECT_TRUE(plan.sync.isEmpty());
    EXPECT_TRUE(plan.journalDrafts.isEmpty());
    EXPECT_TRUE(plan.vaultBackups.isEmpty());
}

} // namespace
} // namespace brivalen
