/*
 * Assembles a sync engine from the application's environment and one request. makeEngine fills the
 * configuration and the collaborators, giving each engine a new HTTP client and state store, and
 * wraps the store when the request wants to hear of saved states. makeEngineFactory binds the
 * environment, so that callers supply only the request.
 */
#include "app/sync/SyncEngineFactory.h"

#include "app/services/AppEnvironment.h"
#include "core/drawing/DrawingSVG.h"
#include "core/sync/SyncStateStore.h"
#include "core/sync/VaultJournalPasses.h"

namespace brivalen {

namespace {

constexpr qint64 maximumPasses = 4;
// In seconds: 30 × 86400 = 2592000.
constexpr double remoteTrashRetention = 2592000; // 30 days

// The state file, telling a listener of every state written to it.
class ReportingStateStore final : public SyncStateStore {
public:
    ReportingStateStore(std::shared_ptr<SyncStateStore> store,
                        std::function<void(const VaultSyncState &)> saved)
        : m_store(std::move(store))
        , m_saved(std::move(saved))
    {
    }
    std::optional<VaultSyncState> load() override { return m_store->load(); }
    void save(const VaultSyncState &state) override
    {
        // Writes first, then tells the listener: if the write throws, the listener does not hear
        // of a state that was not stored. The listener runs on the saving thread and delays the
        // save's return.
        m_store->save(state);
        m_saved(state);
    }
    void clear() override { m_store->clear(); }
    void removeLeftovers() override { m_store->removeLeftovers(); }

private:
    std::shared_ptr<SyncStateStore> m_store;
    std::function<void(const VaultSyncState &)> m_saved;
};

} // namespace

std::unique_ptr<SyncEngine> makeEngine(const AppEnvironment &environment,
                                       const SyncEngineRequest &request)
{
    // The values are matched by position, so their order has to follow the members of
    // Configuration.
    const SyncEngine::Configuration configuration{
        request.remoteRoot,     brivalenUserAgent(AppEnvironment::appVersion()),
        environment.deviceID(), WebDAVRequests::defaultChunkingThreshold,
        maximumPasses,          remoteTrashRetention,
        drawingPreview(),
    };
    SyncEngine::Collaborators collaborators;
    collaborators.client = std::make_shared<CurlHTTPClient>(request.policy);
    collaborators.stateStore = std::make_shared<FileSyncStateStore>(
        environment.syncDirectory() + QStringLiteral("/state.json"), environment.fileSystem());
    // The wrapper calls its listener without testing it, so it is used only when there is one; an
    // empty std::function would throw at the first save.
    if (request.stateSaved)
        collaborators.stateStore =
            std::make_shared<ReportingStateStore>(collaborators.stateStore, request.stateSaved);
    collaborators.checksum = environment.checksum();
    collaborators.clock = environment.clock();
    // Every product engine runs the journal passes; a request names its own only in tests.
    collaborators.journalPasses = request.journalPasses;
    collaborators.makeJournalPasses = VaultJournalPasses::factory();
    collaborators.fileSystem = environment.fileSystem();
    collaborators.cancelled = request.cancelled;
    return std::make_unique<SyncEngine>(configuration, environment.layout(), request.credentials,
                                        environment.syncDirectory() + QStringLiteral("/scratch"),
                                        std::move(collaborators));
}

SyncEngineFactory makeEngineFactory(const AppEnvironment &environment)
{
    // The environment is captured by reference and must outlive the factory and its copies.
    return [&environment](const SyncEngineRequest &request) {
        return makeEngine(environment, request);
    };
}

} // namespace brivalen
