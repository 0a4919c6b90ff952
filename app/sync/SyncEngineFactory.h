#pragma once

#include "core/net/NextcloudEndpoints.h"
#include "core/sync/SyncEngine.h"
#include "platform/net/CurlHTTPClient.h"

#include <functional>
#include <memory>

namespace brivalen {

class AppEnvironment;

// What the sync controller knows of the paired account when it asks for an engine.
struct SyncEngineRequest {
    NextcloudCredentials credentials;
    QString remoteRoot;
    CurlHTTPClient::Policy policy;
    // Tests only: passes in place of the product's.
    std::shared_ptr<JournalSyncPasses> journalPasses;
    CancellationCheck cancelled;
    // Called on the engine's thread with each state the engine saves while it works (the
    // progress of a run); absent: nobody listens.
    std::function<void(const VaultSyncState &)> stateSaved;
};

// Builds the engine of one sync operation: the vault, its sync folder ("Sync/state.json",
// "Sync/scratch") and device identifier from the environment, the curl client, and the
// configured values (user agent of this version, 10 MiB chunks, 4 passes, 30 days of remote
// trash).
using SyncEngineFactory = std::function<std::unique_ptr<SyncEngine>(const SyncEngineRequest &)>;

std::unique_ptr<SyncEngine> makeEngine(const AppEnvironment &environment,
                                       const SyncEngineRequest &request);
SyncEngineFactory makeEngineFactory(const AppEnvironment &environment);

} // namespace brivalen
