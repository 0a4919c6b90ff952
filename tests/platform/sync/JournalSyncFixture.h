#pragma once

#include "core/drawing/DrawingSVG.h"
#include "core/journal/JournalEntryStore.h"
#include "core/notes/JournalRevisionRecords.h"
#include "core/notes/OpenJournalMirror.h"
#include "core/sync/DeletionRegistryPass.h"
#include "core/sync/JournalEntriesPass.h"
#include "core/sync/VaultJournalPasses.h"
#include "core/vault/VaultIdentity.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/platform/sync/SyncServerFixture.h"

#include <QFile>

#include <cstdio>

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

    // A page of the open journal, published as a note.
    static JournalEntry::Fields page(const QString &text)
    {
        JournalEntry::Fields value = fields(text);
        value.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
        return value;
    }
    // A page with one attachment, published beside its note.
    static JournalEntry::Fields withAttachment(const QString &text, const QByteArray &bytes)
    {
        JournalEntry::Fields value = page(text);
        value.attachments = QList<JournalAttachment>{{QUuid::createUuid(), "plan.pdf", bytes}};
        return value;
    }

    // Options whose client lets `change` act once, just before the first request of the method
    // whose path ends with `pathEnd`; `acted` tells whether it did.
    Device::EngineOptions actingBefore(HTTPRequest::Method method, const QString &pathEnd,
                                       std::function<void()> change, bool &acted)
    {
        Device::EngineOptions options;
        options.wrapClient = [=, &acted](std::shared_ptr<HTTPClient> inner) {
            return std::make_shared<ActingClient>(inner, [=, &acted](const HTTPRequest &request) {
                if (acted || request.method != method || !request.url.path().endsWith(pathEnd))
                    return;
                acted = true;
                change();
            });
        };
        return options;
    }

    // Empties the trash of a device as the trash screen does: purge records first, then the
    // memo trash.
    static void emptyTrash(const Device &device)
    {
        QList<MemoID> memos;
        for (const Memo &memo : device.store().trashContents().memos)
            memos.append(memo.metadata.id);
        journal(device).purgeTrash(memos);
        device.store().purgeTrash(QDateTime::currentDateTimeUtc().addDays(1));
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

// A device set up as the application sets one up: its vault identity made at launch, its memo
// folders prepared, its journal and Markdown mirror written through the real stores.
class JournalDevice : public Device {
public:
    explicit JournalDevice(QString id)
        : Device(std::move(id))
    {
        VaultIdentity identity(VaultSettingsStore(layout()), std::make_shared<SystemWallClock>());
        identity.load();
        m_vaultId = identity.vaultId();
        for (const QString &folder : {layout().memosRootDirectory(), layout().trashRootDirectory(),
                                      layout().pendingDirectory()})
            QDir().mkpath(folder);
    }

    const QString &vaultId() const { return m_vaultId; }
    QString at(const QString &relative) const { return layout().root() + '/' + relative; }

    JournalEntryStore journal() const
    {
        return JournalEntryStore(layout(), std::make_shared<Sha256ChecksumProvider>(),
                                 PosixFileSystem::shared(), drawingPreview());
    }
    // What the application does after an edit: publishes the Markdown mirror.
    OpenJournalMirror::Result publish() const
    {
        const JournalEntryStore store = journal();
        return OpenJournalMirror(store).refreshOpenJournal();
    }
    JournalEntryFile write(const JournalEntry::Fields &fields) const
    {
        const JournalEntryFile file = journal().createEntry(fields);
        publish();
        return file;
    }
    // The current revisions of the journal, by entry.
    QHash<QUuid, JournalEntry> entries() const
    {
        const JournalEntryStore store = journal();
        const JournalRevisionRecords records = JournalRevisionRecords::load(store);
        QHash<QUuid, JournalEntry> current;
        for (const JournalEntryFile &file :
             JournalRevisionRecords::currentRevisionFiles(records.headers))
            current.insert(file.id, records.headers.value(file));
        return current;
    }

    // Saves a note the way a text editor does: a temporary file beside it, renamed over it.
    void saveNote(const QString &relative, const QByteArray &bytes) const
    {
        const QString target = at(relative);
        const QString folder = target.left(target.lastIndexOf('/'));
        QDir().mkpath(folder);
        const QString temporary = folder + "/.editor-save.tmp";
        writeFile(temporary, bytes);
        ASSERT_EQ(std::rename(QFile::encodeName(temporary).constData(),
                              QFile::encodeName(target).constData()),
                  0);
    }

    // An engine with the product's journal passes; a test may put its own journal entries pass
    // in place of the product's.
    std::unique_ptr<SyncEngine>
    journalEngine(const QString &server, const ApacheNextcloudServer &peer,
                  const QString &remoteRoot,
                  VaultJournalPasses::SyncJournalEntries journalEntries = {},
                  CancellationCheck cancelled = {}, FileSystemPointer fileSystem = {},
                  std::shared_ptr<SyncStateStore> stateStore = {}) const
    {
        EngineOptions options;
        options.cancelled = std::move(cancelled);
        options.stateStore = std::move(stateStore);
        options.adjust = [&](SyncEngine::Configuration &configuration,
                             SyncEngine::Collaborators &collaborators) {
            configuration.drawingPreview = drawingPreview();
            collaborators.fileSystem = fileSystem;
            collaborators.makeJournalPasses = VaultJournalPasses::factory(journalEntries);
        };
        return engine(server, peer, remoteRoot, std::move(options));
    }

private:
    QString m_vaultId;
};

// A stand-in for the journal entries pass where the test is about the notes alone: every local
// revision counts as on the server.
inline VaultJournalPasses::SyncJournalEntries revisionsOnServer(const JournalDevice &device)
{
    return [&device](VaultSyncState &state, SyncOutcome &) {
        const JournalEntryStore store = device.journal();
        for (const JournalEntryFile &file : store.contents().files)
            state.journalEntries.insert(file.relativePath(), QStringLiteral("etag"));
    };
}

// What sync carries of a vault (or of the remote vault folder), by relative path: the memos,
// the journal store, the open journal and the identity file.
inline QMap<QString, QByteArray> syncedTree(const QString &root)
{
    QMap<QString, QByteArray> files;
    for (const QString &folder :
         {QStringLiteral("memos"), QStringLiteral("entries"), QStringLiteral("Notes"),
          QStringLiteral("Journal"), QStringLiteral("Médias"), QStringLiteral("Canevas")}) {
        const QMap<QString, QByteArray> below = tree(root + '/' + folder);
        for (auto it = below.cbegin(); it != below.cend(); ++it)
            files.insert(folder + it.key(), it.value());
    }
    const QString identity = root + "/.brivalen/vault.json";
    if (QFileInfo::exists(identity))
        files.insert(".brivalen/vault.json", readFile(identity));
    return files;
}

// Every visible file below a vault's folders that sync carries, by vault-relative path.
inline QMap<QString, QByteArray> mirrorTree(const QString &root)
{
    QMap<QString, QByteArray> files;
    for (const QString &folder : {QStringLiteral("Notes"), QStringLiteral("Journal"),
                                  QStringLiteral("Médias"), QStringLiteral("Canevas")}) {
        const QMap<QString, QByteArray> below = tree(root + '/' + folder);
        for (auto it = below.cbegin(); it != below.cend(); ++it) {
            if (!it.key().contains("/."))
                files.insert(folder + it.key(), it.value());
        }
    }
    return files;
}

} // namespace brivalen::test
