#include "app/sync/SyncEngineFactory.h"

#include "app/services/AppEnvironment.h"
#include "core/sync/SyncStateStore.h"

namespace brivalen {

namespace {

constexpr qint64 maximumPasses = 4;
constexpr double remoteTrashRetention = 2592000; // 30 days

} // namespace

std::unique_ptr<SyncEngine> makeEngine(const AppEnvironment &environment,
                                       const SyncEngineRequest &request)
{
    const SyncEngine::Configuration configuration{
        request.remoteRoot,     brivalenUserAgent(AppEnvironment::appVersion()),
        environment.deviceID(), WebDAVRequests::defaultChunkingThreshold,
        maximumPasses,          remoteTrashRetention,
    };
    SyncEngine::Collaborators collaborators;
    collaborators.client = std::make_shared<CurlHTTPClient>(request.policy);
    collaborators.stateStore = std::make_shared<FileSyncStateStore>(
        environment.syncDirectory() + QStringLiteral("/state.json"), environment.fileSystem());
    collaborators.checksum = environment.checksum();
    collaborators.clock = environment.clock();
    collaborators.journalPasses = request.journalPasses;
    collaborators.fileSystem = environment.fileSystem();
    collaborators.cancelled = request.cancelled;
    return std::make_unique<SyncEngine>(configuration, environment.layout(), request.credentials,
                                        environment.syncDirectory() + QStringLiteral("/scratch"),
                                        std::move(collaborators));
}

SyncEngineFactory makeEngineFactory(const AppEnvironment &environment)
{
    return [&environment](const SyncEngineRequest &request) {
        return makeEngine(environment, request);
    };
}

} // namespace brivalen
