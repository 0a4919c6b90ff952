#pragma once

#include <QString>

namespace brivalen {

// The folders that Brivalen keeps in its data folder: the vault ("Vault") and, beside it, the
// sync state ("Sync"), the local journal drafts ("JournalDrafts") and the vault backups
// ("VaultBackups"). Pure: it forms paths and touches nothing on disk. Without a data folder every
// path is empty, so that nothing is ever read or written anywhere else.
struct DataFolderPlan {
    QString data;
    QString vault;
    QString sync;
    QString journalDrafts;
    QString vaultBackups;

    // The plan of a data folder (an absolute path, or empty when none could be had).
    static DataFolderPlan of(const QString &dataFolder);

    bool isAvailable() const { return !data.isEmpty(); }
    bool operator==(const DataFolderPlan &) const = default;
};

} // namespace brivalen
