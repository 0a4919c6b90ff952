#pragma once

#include "core/foundation/FileSystem.h"
#include "core/vault/VaultLayout.h"
#include "hashing/ChecksumProvider.h"

#include <QString>

#include <memory>
#include <optional>

namespace brivalen {

// What erasing everything would remove from this device, counted before the erase, and the
// removal helper the shared environment uses to clear folders afterwards. No state.
class VaultEraser {
public:
    // The counts shown before an erase. A count that could not be taken is absent (unknown), never
    // shown as 0: the journal when its store cannot be listed, the captures when ".pending" cannot
    // be scanned.
    struct Inventory {
        qint64 memos = 0;
        // Journal entries and pages apart (trashed ones by their kind), and the files attached
        // to them; all three unknown together.
        std::optional<qint64> journalEntries = 0;
        std::optional<qint64> journalPages = 0;
        std::optional<qint64> journalAttachments = 0;
        qint64 trashedMemos = 0;
        std::optional<qint64> pendingCaptures = 0;
        qint64 conflictCopies = 0;
        qint64 unreadableFiles = 0;
        qint64 audioBytes = 0;

        bool operator==(const Inventory &) const = default;
    };

    // Counts the vault at the layout. Fails with the memo store's error when the memos, the trash
    // or a memo's conflict copies cannot be listed; the journal is listed with the given checksum
    // provider (SHA-256 when none is given), so purge records are checked for real.
    static Inventory inventory(const VaultLayout &layout, FileSystemPointer fileSystem = {},
                               std::shared_ptr<const ChecksumProvider> checksum = {});

    // Removes the file or folder (with its content, links not followed) at the location when
    // anything is there; nothing there is no error. Throws FileSystemError.
    static void removeIfPresent(const QString &location, FileSystemPointer fileSystem = {});
};

} // namespace brivalen
