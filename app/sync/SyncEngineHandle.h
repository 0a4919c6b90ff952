#pragma once

#include "core/sync/SyncEngine.h"

#include <memory>
#include <optional>

namespace brivalen {

class VaultWriteHold;

// One engine as the sync controller drives it: built for one operation, handed to a worker
// thread, dropped afterwards. Every call blocks; cancellation reaches it through the request's
// cancellation check.
class SyncEngineHandle {
public:
    virtual ~SyncEngineHandle() = default;
    virtual SyncOutcome sync(const std::optional<SyncVaultConflict> &accepted) = 0;
    virtual SyncIntegrityReport verifyIntegrity(bool verifyByDownload) = 0;
    virtual void deleteRemoteVault() = 0;
    virtual SyncVaultResolutionReceipt resolveVaultConflict(const SyncVaultConflict &conflict,
                                                            SyncVaultResolution resolution,
                                                            VaultWriteHold *hold) = 0;
};

// The handle of a real engine.
class EngineHandle final : public SyncEngineHandle {
public:
    explicit EngineHandle(std::unique_ptr<SyncEngine> engine)
        : m_engine(std::move(engine))
    {
    }
    SyncOutcome sync(const std::optional<SyncVaultConflict> &accepted) override
    {
        return m_engine->sync(accepted);
    }
    SyncIntegrityReport verifyIntegrity(bool verifyByDownload) override
    {
        return m_engine->verifyIntegrity(verifyByDownload);
    }
    void deleteRemoteVault() override { m_engine->deleteRemoteVault(); }
    SyncVaultResolutionReceipt resolveVaultConflict(const SyncVaultConflict &conflict,
                                                    SyncVaultResolution resolution,
                                                    VaultWriteHold *hold) override
    {
        return m_engine->resolveVaultConflict(conflict, resolution, hold);
    }

private:
    std::unique_ptr<SyncEngine> m_engine;
};

} // namespace brivalen
