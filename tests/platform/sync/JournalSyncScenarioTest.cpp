// Two devices and one server, each device set up as the application sets one up and syncing with
// the product's passes; every scenario ends by comparing whole trees.
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/sync/VaultFilesPass.h"
#include "core/sync/VaultWriteHold.h"
#include "tests/platform/sync/JournalSyncFixture.h"

namespace brivalen::test {
namespace {

class JournalSyncScenarioTest : public JournalSyncFixture {
protected:
    QString remoteFolder() const { return folder(); }

    // The server copy of a vault that two devices share loses what `loseServerCopy` takes from
    // it (the second device's own state may be changed first): the second device's next run must
    // find its remote vault gone, delete and trash nothing of its own and send it all again,
    // reporting once that the server copy was rebuilt from here.
    void expectRebuilt(
        const std::function<void(JournalDevice &first, JournalDevice &second)> &loseServerCopy)
    {
        JournalDevice first("device-A");
        JournalDevice second("device-B");
        first.addMemo(1);
        const JournalEntryFile entry = first.write(withMedia("Avec une photo"));
        const JournalEntryFile pageEntry = first.write(page("Une page"));
        join(first, second);
        settle(first, second);
        const QMap<QString, QByteArray> before = syncedTree(second.layout().root());
        ASSERT_FALSE(tree(second.layout().root() + "/Médias").isEmpty());
        ASSERT_FALSE(tree(second.layout().root() + "/Journal").isEmpty());

        loseServerCopy(first, second);
        if (::testing::Test::HasFatalFailure())
            return;

        const SyncOutcome rebuilt = run(second);
        ASSERT_EQ(rebuilt.anomalies.size(), 1) << anomalyTexts(rebuilt).join(", ").toStdString();
        EXPECT_EQ(rebuilt.anomalies.first().kind, SyncAnomaly::Kind::remoteVaultRebuilt);
        EXPECT_EQ(difference(syncedTree(second.layout().root()), before), "") << "device B";
        for (const JournalEntryFile &file : {entry, pageEntry})
            EXPECT_FALSE(second.entries().value(file.id).isTrashed());
        EXPECT_EQ(second.entries().value(entry.id).text, "Avec une photo");
        EXPECT_EQ(difference(syncedTree(remoteFolder()), before), "") << "server";

        const SyncOutcome next = run(second);
        EXPECT_TRUE(next.hasNoAnomalies()) << anomalyTexts(next).join(", ").toStdString();
        EXPECT_EQ(difference(syncedTree(second.layout().root()), before), "") << "device B again";
    }

    SyncOutcome run(const JournalDevice &device,
                    const std::optional<SyncVaultConflict> &accepting = std::nullopt)
    {
        const SyncOutcome outcome =
            device.journalEngine(url(), server(), remoteRoot())->sync(accepting);
        if (!emulated())
            ageFiles(apacheFolder());
        return outcome;
    }

    // The second device, made by the application with its own empty vault, meets the backup of
    // the first one and joins it.
    void join(const JournalDevice &first, const JournalDevice &second)
    {
        const SyncOutcome up = run(first);
        EXPECT_TRUE(up.hasNoAnomalies()) << anomalyTexts(up).join(", ").toStdString();
        const SyncOutcome met = run(second);
        ASSERT_TRUE(met.vaultConflict);
        EXPECT_TRUE(met.vaultConflict->canJoin);
        const SyncOutcome joined = run(second, met.vaultConflict);
        EXPECT_FALSE(joined.vaultConflict);
        EXPECT_TRUE(joined.vaultFilesChanged);
        EXPECT_EQ(VaultSettingsStore(second.layout()).load()->vaultId, first.vaultId());
    }

    // Runs on both devices until a round changes nothing on either.
    void settle(const JournalDevice &first, const JournalDevice &second)
    {
        for (int round = 0; round < 4; ++round) {
            const auto before = std::make_pair(syncedTree(first.layout().root()),
                                               syncedTree(second.layout().root()));
            run(first);
            run(second);
            if (before == std::make_pair(syncedTree(first.layout().root()),
                                         syncedTree(second.layout().root())))
                return;
        }
    }

    // Both vaults and the server hold the same files.
    void expectEqualTrees(const JournalDevice &first, const JournalDevice &second)
    {
        const QMap<QString, QByteArray> vault = syncedTree(first.layout().root());
        EXPECT_EQ(difference(syncedTree(second.layout().root()), vault), "") << "device B";
        EXPECT_EQ(difference(syncedTree(remoteFolder()), vault), "") << "server";
    }
    // The same, but for media payloads that only the server still holds: the journal entries
    // pass never deletes a remote payload, not even the payload of a purged revision.
    void expectEqualTreesButRemotePayloads(const JournalDevice &first, const JournalDevice &second)
    {
        const QMap<QString, QByteArray> vault = syncedTree(first.layout().root());
        EXPECT_EQ(difference(syncedTree(second.layout().root()), vault), "") << "device B";
        QMap<QString, QByteArray> remote = syncedTree(remoteFolder());
        remote.removeIf([&](const auto &item) {
            return item.key().startsWith("entries/.media/") && !vault.contains(item.key());
        });
        EXPECT_EQ(difference(remote, vault), "") << "server";
    }
    static std::string difference(const QMap<QString, QByteArray> &found,
                                  const QMap<QString, QByteArray> &expected)
    {
        QStringList lines;
        for (auto it = found.cbegin(); it != found.cend(); ++it) {
            if (!expected.contains(it.key()))
                lines.append("extra " + it.key());
            else if (expected.value(it.key()) != it.value())
                lines.append("differs " + it.key());
        }
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            if (!found.contains(it.key()))
                lines.append("missing " + it.key());
        }
        return lines.join('\n').toStdString();
    }

    // A request made on the server by someone else, as its web interface would.
    WebDAVRequests requests()
    {
        const NextcloudEndpoints endpoints(QUrl(url()), server().user());
        return {endpoints, {endpoints, server().password()}, brivalenUserAgent()};
    }
    qint64 dav(const HTTPRequest &request)
    {
        CurlHTTPClient::Policy policy;
        policy.caBundle = server().rootCertificate();
        return CurlHTTPClient(policy).send(request).status;
    }

    static JournalEntry::Fields withMedia(const QString &text)
    {
        JournalEntry::Fields value = fields(text);
        value.photo = jpeg(4000);
        value.attachments =
            QList<JournalAttachment>{{QUuid::createUuid(), "plan.pdf", "%PDF-1.4 un plan"}};
        return value;
    }
    static QString notePathOf(const JournalDevice &device, const QUuid &entry)
    {
        const OpenJournalMirror::Result published = device.publish();
        for (auto it = published.state.notes.cbegin(); it != published.state.notes.cend(); ++it) {
            if (OpenJournalMirror::openJournalRevisionID(it->revision) == entry)
                return it.key();
        }
        return {};
    }
};

TEST_P(JournalSyncScenarioTest, AnAppMadeDeviceJoinsABackupAndReceivesEntriesWithMedia)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    first.addMemo(1);
    const JournalEntryFile entry = first.write(withMedia("Avec des médias"));
    first.write(page("Une page"));
    join(first, second);
    settle(first, second);

    EXPECT_EQ(second.entries().value(entry.id).text, "Avec des médias");
    EXPECT_FALSE(tree(second.layout().root() + "/Médias").isEmpty());
    expectEqualTrees(first, second);
}

TEST_P(JournalSyncScenarioTest, EditsOnBothSidesMeetOnBothDevices)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    const JournalEntryFile x = first.write(page("Page X"));
    const JournalEntryFile y = first.write(fields("Entrée Y"));
    join(first, second);
    settle(first, second);

    // A edits X in the application, B edits Y's note in a text editor.
    JournalEntryContent update;
    update.text = "Page X modifiée sur A";
    first.journal().updateEntry(x, update, utc(2026, 5, 1, 10));
    first.publish();
    const QString note = notePathOf(second, y.id);
    ASSERT_FALSE(note.isEmpty());
    QByteArray edited = readFile(second.at(note));
    edited.replace("Entrée Y", "Entrée Y modifiée sur B");
    second.saveNote(note, edited);
    settle(first, second);

    for (const JournalDevice *device : {&first, &second}) {
        EXPECT_EQ(device->entries().value(x.id).text, "Page X modifiée sur A");
        EXPECT_TRUE(device->entries().value(y.id).text.contains("Entrée Y modifiée sur B"));
    }
    expectEqualTrees(first, second);
}

TEST_P(JournalSyncScenarioTest, NotesEditedMovedAndDeletedOnTheServer)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    const JournalEntryFile edited = first.write(page("Éditée"));
    const JournalEntryFile moved = first.write(page("Déplacée"));
    const JournalEntryFile deleted = first.write(page("Supprimée"));
    join(first, second);
    settle(first, second);

    const QString editedNote = notePathOf(first, edited.id);
    QByteArray bytes = readFile(remoteFolder() + '/' + editedNote);
    bytes.replace("Éditée", "Éditée sur le serveur");
    putRemote(url(), remoteRoot() + '/' + editedNote, bytes);
    const QString movedNote = notePathOf(first, moved.id);
    const QString movedTo = "Notes/Rangement/" + movedNote.mid(movedNote.lastIndexOf('/') + 1);
    EXPECT_EQ(dav(requests().makeCollection(remoteRoot() + "/Notes/Rangement")), 201);
    EXPECT_EQ(dav(requests().move(remoteRoot() + '/' + movedNote, remoteRoot() + '/' + movedTo)),
              201);
    EXPECT_EQ(dav(requests().delete_(remoteRoot() + '/' + notePathOf(first, deleted.id))), 204);
    if (!emulated())
        ageFiles(apacheFolder());
    settle(first, second);

    for (const JournalDevice *device : {&first, &second}) {
        const QHash<QUuid, JournalEntry> entries = device->entries();
        EXPECT_TRUE(entries.value(edited.id).text.contains("Éditée sur le serveur"));
        EXPECT_FALSE(entries.value(moved.id).isTrashed());
        EXPECT_TRUE(entries.value(deleted.id).isTrashed());
    }
    EXPECT_TRUE(notePathOf(second, moved.id).startsWith("Notes/Rangement/"));
    expectEqualTrees(first, second);
}

TEST_P(JournalSyncScenarioTest, AnEntryTrashedThenPurgedLeavesBothDevices)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    const JournalEntryFile entry = first.write(withMedia("À supprimer"));
    const JournalEntryFile kept = first.write(page("À garder"));
    join(first, second);
    settle(first, second);

    first.journal().trashEntry(entry, utc(2026, 5, 2));
    first.publish();
    settle(first, second);
    EXPECT_TRUE(second.entries().value(entry.id).isTrashed());
    expectEqualTrees(first, second);

    first.journal().purgeTrash({});
    first.publish();
    settle(first, second);
    for (const JournalDevice *device : {&first, &second}) {
        EXPECT_FALSE(device->entries().contains(entry.id));
        EXPECT_TRUE(device->entries().contains(kept.id));
    }
    expectEqualTreesButRemotePayloads(first, second);
}

// The memo trash does not travel: a memo purged on A while live on B goes to B's trash, never
// away for good.
TEST_P(JournalSyncScenarioTest, AMemoPurgedOnOneDeviceWhileLiveOnTheOther)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    const Memo memo = first.addMemo(1);
    first.addMemo(2);
    join(first, second);
    settle(first, second);

    first.store().trash(first.store().contents().memos.last(), utc(2026, 5, 2));
    first.journal().purgeTrash({memo.metadata.id});
    first.store().remove(first.store().trashContents().memos.first());
    settle(first, second);

    EXPECT_EQ(second.store().contents().memos.size(), 1);
    EXPECT_EQ(second.store().trashContents().memos.size(), 1);
    expectEqualTrees(first, second);
}

// A memo record on the server that cannot be read keeps failing on A, and the journal still
// travels in the same runs.
TEST_P(JournalSyncScenarioTest, ALastingMemoProblemDoesNotHoldTheJournalBack)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    first.addMemo(1);
    join(first, second);
    settle(first, second);

    const QDateTime created = utc(2026, 3, 14, 9, 0, 5);
    putRemote(url(),
              remoteRoot() + "/memos/2026/03/" +
                  VaultLayout::baseName(memoID(created, 5), created) + ".json",
              "not a memo");
    const JournalEntryFile entry = first.write(page("Écrite malgré tout"));
    const SyncOutcome outcome = run(first);
    EXPECT_FALSE(outcome.hasNoAnomalies());
    run(second);
    EXPECT_EQ(second.entries().value(entry.id).text, "Écrite malgré tout");
    const QString note = notePathOf(first, entry.id);
    ASSERT_FALSE(note.isEmpty());
    EXPECT_EQ(readFile(second.at(note)), readFile(first.at(note)));
    EXPECT_EQ(readFile(remoteFolder() + '/' + note), readFile(first.at(note)));
}

TEST_P(JournalSyncScenarioTest, MergedVaultsEndEqual)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    first.addMemo(1);
    first.write(withMedia("Sur A"));
    second.addMemo(2);
    second.write(page("Sur B"));
    run(first);
    const SyncOutcome met = run(second);
    ASSERT_TRUE(met.vaultConflict);
    EXPECT_FALSE(met.vaultConflict->canJoin);

    class Hold final : public VaultWriteHold {
    public:
        bool pause() override { return true; }
        void resume() override {}
    } hold;
    second.journalEngine(url(), server(), remoteRoot())
        ->resolveVaultConflict(*met.vaultConflict, SyncVaultResolution::merge, &hold);
    settle(first, second);
    EXPECT_EQ(first.store().contents().memos.size(), 2);
    EXPECT_EQ(first.entries().size(), 2);
    expectEqualTrees(first, second);
}

// Another device erases the server copy with the application's erase: the whole remote folder
// goes.
TEST_P(JournalSyncScenarioTest, AServerCopyErasedByAnotherDeviceIsRebuiltFromThisOne)
{
    expectRebuilt([this](JournalDevice &first, JournalDevice &) {
        first.journalEngine(url(), server(), remoteRoot())->deleteRemoteVault();
        ASSERT_FALSE(QFileInfo::exists(remoteFolder()));
    });
}

// The identity file alone is gone while the rest of the remote folder stays: the state that had
// synced it no longer describes the server.
TEST_P(JournalSyncScenarioTest, AServerCopyWithoutItsIdentityFileIsRebuiltFromThisOne)
{
    expectRebuilt([this](JournalDevice &, JournalDevice &) {
        ASSERT_TRUE(QFile::remove(remoteFolder() + "/.brivalen/vault.json"));
        ASSERT_FALSE(tree(remoteFolder() + "/memos").isEmpty());
    });
}

// A state that knows copies on the server but holds no record of the identity file: the remote
// folder gone tells all the same that the server copy was erased.
TEST_P(JournalSyncScenarioTest, AStateWithoutTheIdentityRecordSeesTheErasedServerCopy)
{
    expectRebuilt([this](JournalDevice &first, JournalDevice &second) {
        second.editState([](VaultSyncState &state) {
            ASSERT_TRUE(state.vaultFiles.remove(VaultFilesPass::settingsKey()));
            ASSERT_FALSE(state.memos.isEmpty());
        });
        first.journalEngine(url(), server(), remoteRoot())->deleteRemoteVault();
        ASSERT_FALSE(QFileInfo::exists(remoteFolder()));
    });
}

INSTANTIATE_TEST_SUITE_P(Servers, JournalSyncScenarioTest, ::testing::Values("apache", "emulated"));

} // namespace
} // namespace brivalen::test
