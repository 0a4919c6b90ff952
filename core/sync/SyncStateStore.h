#pragma once

#include "core/foundation/FileSystem.h"
#include "core/sync/SyncState.h"

#include <optional>

namespace brivalen {

// Where the engine's state lives between runs.
class SyncStateStore {
public:
    virtual ~SyncStateStore() = default;
    // The stored state, or absent when none is usable; throws on read or decoding failures.
    virtual std::optional<VaultSyncState> load() = 0;
    virtual void save(const VaultSyncState &state) = 0;
    virtual void clear() = 0;
    // Removes what an interrupted save left behind; a store without leftovers does nothing.
    virtual void removeLeftovers() {}
};

// The state in one file. The folder holding it is created owner-only and the file is written
// atomically, owner-only.
class FileSyncStateStore final : public SyncStateStore {
public:
    // A state file above this size is refused as undecodable rather than read.
    static constexpr qint64 maximumFileBytes = qint64(256) * 1024 * 1024;

    explicit FileSyncStateStore(QString url, FileSystemPointer fileSystem = {});

    const QString &url() const { return m_url; }
    std::optional<VaultSyncState> load() override;
    void save(const VaultSyncState &state) override;
    void clear() override;
    // The hidden temporary files of interrupted saves beside the file (".state.json.*.tmp").
    void removeLeftovers() override;

private:
    QString m_url;
    FileSystemPointer m_fileSystem;
};

} // namespace brivalen
