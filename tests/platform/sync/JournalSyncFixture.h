#pragma once

#include "core/journal/JournalEntryStore.h"
#include "core/sync/DeletionRegistryPass.h"
#include "core/sync/JournalEntriesPass.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/platform/sync/SyncServerFixture.h"

namespace brivalen::test {

// The journal side of a run made of the real deletion-registry and journal-entry passes; the
// vault settings and the open-journal notes are left out.
class EntriesAndDeletionsPasses final : public JournalSyncPasses {
public:
    SyncEngine *engine = nullptr;

    bool syncVaultFiles(const std::optional<SyncVaultConflict> &, VaultSyncState &,
                        SyncOutcome &) override
    {
        return true;
    }
    void syncJournalDeletions(SyncOutcome &outcome) override
    {
        DeletionRegistryPass(*engine).syncJournalDeletions(outcome);
    }
    void syncOpenJournal(VaultSyncState &state, SyncOutcome &outcome) override
    {
        JournalEntriesPass(*engine).syncJournalEntries(state, outcome);
    }
    void publishOpenJournal() override {}
};

// Two or more devices syncing memos and journal through one server: Apache mod_dav or the
// Nextcloud emulator, by parameter.
class JournalSyncFixture : public SyncServerFixture,
                           public ::testing::WithParamInterface<const char *> {
protected:
    bool emulated() const { return QString::fromLatin1(GetParam()) == "emulated"; }
    QString url() { return emulated() ? server().emulatorURL() : server().baseURL(); }
    QString folder() const { return emulated() ? emulatedFolder() : apacheFolder(); }

    // The device's journal store; its vault folder is made as the application makes it.
    static JournalEntryStore journal(const Device &device)
    {
        QDir().mkpath(device.layout().root());
        return JournalEntryStore(device.layout(), std::make_shared<Sha256ChecksumProvider>());
    }

    std::unique_ptr<SyncEngine> engine(const Device &device, const QString &root = {},
                                       std::shared_ptr<SyncStateStore> stateStore = {})
    {
        QDir().mkpath(device.layout().root());
        auto passes = std::make_shared<EntriesAndDeletionsPasses>();
        auto made = device.engine(url(), server(), root.isEmpty() ? remoteRoot() : root, passes,
                                  10485760, {}, std::move(stateStore));
        passes->engine = made.get();
        return made;
    }

    // One whole run; Apache's files are then aged so that the next run can write against them.
    SyncOutcome sync(const Device &device, const QString &root = {})
    {
        const SyncOutcome outcome = engine(device, root)->sync();
        if (!emulated())
            ageFiles(apacheFolder());
        return outcome;
    }

    static QStringList anomalyTexts(const SyncOutcome &outcome)
    {
        QStringList texts;
        for (const SyncAnomaly &anomaly : outcome.anomalies)
            texts.append(anomaly.description.isEmpty() ? QString::number(int(anomaly.kind))
                                                       : anomaly.description);
        return texts;
    }
};

} // namespace brivalen::test
