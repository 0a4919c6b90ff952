#include "core/foundation/FaultInjectingFileSystem.h"
#include "tests/platform/sync/SyncServerFixture.h"

#include "core/net/HTTPTransportError.h"

#include <cerrno>
#include <optional>

namespace brivalen::test {
namespace {

// How the run stops when the server drops its connections; nothing if it went through or
// stopped for another reason.
template <typename Run> std::optional<HTTPTransportError::Kind> connectionLoss(Run &&run)
{
    try {
        run();
    } catch (const HTTPTransportError &error) {
        return error.kind();
    } catch (...) {
    }
    return std::nullopt;
}

class SyncEngineEmulatedTest : public SyncServerFixture {
protected:
    QString url() { return server().emulatorURL(); }
};

TEST_F(SyncEngineEmulatedTest, EmulatedChunkedUploadNamesItsDestinationAndResumes)
{
    Device device("device-A");
    const Memo memo = device.addMemo(1, 3500);
    const QString destination =
        NextcloudEndpoints(QUrl(url()), server().user())
            .fileURLString(remoteRoot() + "/memos/2026/03/" + memo.metadata.audio.file);
    // The second chunk fails once with a passing server error.
    fault({{"method", "PUT"}, {"path", "/uploads"}, {"status", 503}, {"skip", 1}});
    try {
        device.engine(url(), server(), remoteRoot(), {}, 1000)->sync();
        FAIL() << "the failing chunk did not end the run";
    } catch (const SyncError &error) {
        EXPECT_EQ(error, SyncError::unexpectedStatus(503, "morceau 2"));
    }
    const auto pending = device.stateStore().load()->memoState(memo.metadata.id).pendingUpload;
    ASSERT_TRUE(pending);

    const SyncOutcome outcome = device.engine(url(), server(), remoteRoot(), {}, 1000)->sync();
    EXPECT_EQ(outcome.uploadedAudio, QList<MemoID>{memo.metadata.id});
    EXPECT_EQ(readFile(emulatedFolder() + "/memos/2026/03/" + memo.metadata.audio.file),
              readFile(memo.audioURL));
    // One session only, resumed; every request of it names the final file.
    const auto sessions = requestsOf("MKCOL");
    EXPECT_EQ(std::count_if(sessions.begin(), sessions.end(),
                            [](const QJsonObject &r) { return r["tree"].toString() == "uploads"; }),
              1);
    for (const QJsonObject &request : requestsOf("PUT")) {
        if (request["tree"].toString() == "uploads")
            EXPECT_EQ(request["headers"]["Destination"].toString(), destination);
    }
    EXPECT_FALSE(device.stateStore().load()->memoState(memo.metadata.id).pendingUpload);
}

TEST_F(SyncEngineEmulatedTest, EmulatedSurveyIsOneDifferentialReportOverTheWholeTree)
{
    Device device("device-A");
    device.addMemo(1);
    device.engine(url(), server(), remoteRoot())->sync();
    control("reset", {});
    const SyncOutcome outcome = device.engine(url(), server(), remoteRoot())->sync();
    EXPECT_EQ(outcome.passes, 0);
    const auto reports = requestsOf("REPORT");
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(requestsOf("PROPFIND").size(), 0);
    EXPECT_TRUE(device.stateStore().load()->syncToken);
}

TEST_F(SyncEngineEmulatedTest, EmulatedIntegrityCheckFindsDamageAndTheNextRunRepairs)
{
    Device device("device-A");
    const Memo memo = device.addMemo(1);
    device.addMemo(2);
    device.engine(url(), server(), remoteRoot())->sync();
    EXPECT_TRUE(device.engine(url(), server(), remoteRoot())->verifyIntegrity(false).isHealthy());

    const QString remoteAudio = emulatedFolder() + "/memos/2026/03/" + memo.metadata.audio.file;
    writeFile(remoteAudio, "damaged");
    const SyncIntegrityReport report =
        device.engine(url(), server(), remoteRoot())->verifyIntegrity(false);
    EXPECT_EQ(report.damaged, QList<MemoID>{memo.metadata.id});
    EXPECT_EQ(report.intact.size(), 1);
    EXPECT_FALSE(device.stateStore().load()->memoState(memo.metadata.id).audioVerified);

    device.engine(url(), server(), remoteRoot())->sync();
    EXPECT_EQ(readFile(remoteAudio), readFile(memo.audioURL));
}

// A metadata file that does not name itself is never taken in, nor saved over another memo.
TEST_F(SyncEngineEmulatedTest, EmulatedForeignMetadataIsNotAdopted)
{
    Device first("device-A");
    const Memo victim = first.addMemo(1);
    first.engine(url(), server(), remoteRoot())->sync();
    Device second("device-B");
    second.engine(url(), server(), remoteRoot())->sync();

    // A file named for memo 2 whose content claims to be memo 1 with another audio name.
    MemoMetadata forged = victim.metadata;
    forged.title = "Écrasé";
    forged.audio.file = QFileInfo(victim.metadataURL).fileName();
    const QString name =
        VaultLayout::baseName(memoID(utc(2026, 3, 14, 9, 0, 2), 2), utc(2026, 3, 14, 9, 0, 2)) +
        ".json";
    putRemote(url(), remoteRoot() + "/memos/2026/03/" + name, MemoMetadataCoder::encode(forged));

    const SyncOutcome outcome = second.engine(url(), server(), remoteRoot())->sync();
    EXPECT_TRUE(outcome.adopted.isEmpty());
    EXPECT_TRUE(
        std::any_of(outcome.anomalies.begin(), outcome.anomalies.end(), [](const SyncAnomaly &a) {
            return a.kind == SyncAnomaly::Kind::actionFailed &&
                   a.description.startsWith("métadonnées illisibles : ");
        }));
    EXPECT_EQ(second.store().contents().memos[0].metadata.title, victim.metadata.title);
}

// A connection reset at each request of a first upload: every rerun ends with everything on
// the server once, nothing lost and nothing duplicated. The rows reach every request the
// scenario makes, and each row's reset is seen to happen.
TEST_F(SyncEngineEmulatedTest, EmulatedResetsAtEachRequestLoseNothing)
{
    const auto ofRoot = [&](const QString &root) {
        QList<QJsonObject> found;
        for (const QJsonValue &value : log()) {
            const QString path = value["path"].toString();
            if (value["tree"].toString() == "files" &&
                (path == root || path.startsWith(root + "/")))
                found.append(value.toObject());
        }
        return found;
    };
    // The requests of the whole scenario, run once without a fault.
    const QString clean = remoteRoot() + "-clean";
    control("reset", {});
    {
        Device device("device-A");
        device.addMemo(1);
        device.addMemo(2);
        device.engine(url(), server(), clean)->sync();
    }
    const qsizetype requestCount = ofRoot(clean).size();
    ASSERT_GE(requestCount, 12);

    for (int failing = 1; failing <= requestCount; ++failing) {
        Device device("device-A");
        device.addMemo(1);
        device.addMemo(2);
        const QString root = remoteRoot() + QStringLiteral("-%1").arg(failing);
        control("reset", {});
        // Every request before the failing one passes; the failing one loses its connection,
        // and so does the one retry the client makes on a fresh connection.
        fault({{"method", "*"},
               {"path", root},
               {"resetAfter", 10},
               {"skip", failing - 1},
               {"times", 2}});
        // An upload cut off mid-body cannot be rewound for its retry: the transport reports
        // that rather than the lost connection itself.
        const auto loss = connectionLoss([&] { device.engine(url(), server(), root)->sync(); });
        EXPECT_TRUE(loss == HTTPTransportError::Kind::networkConnectionLost ||
                    loss == HTTPTransportError::Kind::other)
            << failing;
        const QList<QJsonObject> sent = ofRoot(root);
        ASSERT_GE(sent.size(), failing) << failing;
        ASSERT_LE(sent.size(), failing + 1) << failing;
        EXPECT_TRUE(sent[failing - 1]["fault"].toBool()) << failing;
        EXPECT_TRUE(sent.last()["fault"].toBool()) << failing;
        control("reset", {});
        const SyncOutcome outcome = device.engine(url(), server(), root)->sync();
        EXPECT_TRUE(outcome.hasNoAnomalies()) << failing;
        EXPECT_EQ(tree(server().emulatorFolder() + root + "/memos"),
                  tree(device.layout().root() + "/memos"))
            << failing;
        EXPECT_EQ(device.stateStore().load()->pendingMemos(), 0) << failing;
    }
}

// Weak ETags only, without OC-ETag: both devices' edits still meet on both sides and the runs
// settle.
TEST_F(SyncEngineEmulatedTest, EmulatedWeakETagsStillMergeBothSides)
{
    for (const QString mode : {"weak"}) {
        const QString root = remoteRoot() + "-" + mode;
        control("reset", {});
        control("etags", {{"mode", mode}});
        Device first("device-A");
        Device second("device-B");
        const Memo memo = first.addMemo(1);
        first.addMemo(2);
        first.engine(url(), server(), root)->sync();
        second.engine(url(), server(), root)->sync();
        ASSERT_EQ(second.store().contents().memos.size(), 2) << mode.toStdString();

        MemoMetadata edited = memo.metadata;
        edited.title = "Titre de A";
        edited.updatedAt.title = utc(2026, 4, 1, 10);
        first.store().update(edited);
        MemoMetadata other = memo.metadata;
        other.tags = {"B"};
        other.updatedAt.tags = utc(2026, 4, 1, 11);
        second.store().update(other);
        first.engine(url(), server(), root)->sync();
        second.engine(url(), server(), root)->sync();
        first.engine(url(), server(), root)->sync();

        for (const Device *device : {&first, &second}) {
            const QList<Memo> memos = device->store().contents().memos;
            ASSERT_EQ(memos.size(), 2) << mode.toStdString();
            const Memo &merged = memos[0].metadata.id == memo.metadata.id ? memos[0] : memos[1];
            EXPECT_EQ(merged.metadata.title, "Titre de A") << mode.toStdString();
            EXPECT_EQ(merged.metadata.tags, QStringList{"B"}) << mode.toStdString();
        }
        const auto vault = tree(first.layout().root() + "/memos");
        EXPECT_EQ(tree(second.layout().root() + "/memos"), vault) << mode.toStdString();
        EXPECT_EQ(tree(server().emulatorFolder() + root + "/memos"), vault) << mode.toStdString();
        const SyncOutcome settled = first.engine(url(), server(), root)->sync();
        EXPECT_TRUE(settled.uploadedMetadata.isEmpty() && settled.uploadedAudio.isEmpty())
            << mode.toStdString();
        EXPECT_TRUE(settled.hasNoAnomalies()) << mode.toStdString();
    }
}

// A server that gives no ETag at all: an edit cannot be written against the copy it replaces, so
// the run says so instead of ending clean, and the edit stays on the device.
TEST_F(SyncEngineEmulatedTest, EmulatedMissingETagsReportTheRefusedEdit)
{
    const QString root = remoteRoot() + "-missing";
    control("reset", {});
    control("etags", {{"mode", "missing"}});
    Device device("device-A");
    const Memo memo = device.addMemo(1);
    // The first upload itself goes through; with no ETag to keep, the run cannot tell its copy
    // from another device's and says so.
    device.engine(url(), server(), root)->sync();
    ASSERT_EQ(tree(server().emulatorFolder() + root + "/memos"),
              tree(device.layout().root() + "/memos"));

    MemoMetadata edited = memo.metadata;
    edited.title = "Titre modifié";
    edited.updatedAt.title = utc(2026, 4, 1, 10);
    device.store().update(edited);
    const SyncOutcome outcome = device.engine(url(), server(), root)->sync();
    ASSERT_FALSE(outcome.hasNoAnomalies());
    EXPECT_EQ(outcome.anomalies.first().kind, SyncAnomaly::Kind::actionFailed);
    EXPECT_EQ(outcome.anomalies.first().status, 412);
    EXPECT_EQ(device.store().contents().memos.first().metadata.title, "Titre modifié");
    control("reset", {});
}

// A state save that fails at each step of a first upload, then of the download by a second
// device: the rerun ends with everything once on the server and on both devices. The rows
// reach every save of the scenario, and each row's failure is seen to happen.
TEST_F(SyncEngineEmulatedTest, EmulatedFailingStateSaveAtEachStepLosesNothing)
{
    const auto saves = [](const FaultInjectingFileSystem &disk) {
        const auto calls = disk.calls();
        return std::count_if(calls.begin(), calls.end(), [](const auto &c) {
            return c.operation == FileOperation::createFile && c.path.contains("state.json");
        });
    };
    // How many times each device writes its state in the scenario without a failure.
    QList<qsizetype> cleanSaves;
    {
        const QString root = remoteRoot() + "-clean";
        Device first("device-A");
        first.addMemo(1);
        first.addMemo(2, 3500);
        Device second("device-B");
        for (const Device *device : {&first, &second}) {
            const auto disk =
                std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
            const auto store =
                std::make_shared<FileSyncStateStore>(device->syncFolder() + "/state.json", disk);
            device->engine(url(), server(), root, {}, 1000, {}, store)->sync();
            cleanSaves.append(saves(*disk));
        }
    }
    ASSERT_GE(cleanSaves[0], 3);
    ASSERT_GE(cleanSaves[1], 3);

    const qsizetype rows = std::max(cleanSaves[0], cleanSaves[1]);
    for (int failing = 1; failing <= rows; ++failing) {
        const QString root = remoteRoot() + QStringLiteral("-%1").arg(failing);
        Device first("device-A");
        first.addMemo(1);
        first.addMemo(2, 3500);
        Device second("device-B");
        int index = 0;
        for (const Device *device : {&first, &second}) {
            // The disk is full when the state is written for the failing time.
            const auto disk =
                std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
            disk->inject({FileOperation::createFile, "state.json", ENOSPC, failing - 1});
            const auto store =
                std::make_shared<FileSyncStateStore>(device->syncFolder() + "/state.json", disk);
            bool failed = false;
            try {
                device->engine(url(), server(), root, {}, 1000, {}, store)->sync();
            } catch (const FileSystemError &error) {
                EXPECT_EQ(error.errorNumber(), ENOSPC);
                failed = true;
            }
            // The failure comes exactly in the rows that reach this device's saves.
            const bool reached = failing <= cleanSaves[index++];
            EXPECT_EQ(failed, reached) << failing;
            EXPECT_EQ(saves(*disk) >= failing, reached) << failing;
            const SyncOutcome outcome = device->engine(url(), server(), root, {}, 1000)->sync();
            EXPECT_TRUE(outcome.hasNoAnomalies()) << failing;
            EXPECT_EQ(device->stateStore().load()->pendingMemos(), 0) << failing;
        }
        const auto vault = tree(first.layout().root() + "/memos");
        EXPECT_EQ(vault.size(), 4) << failing;
        EXPECT_EQ(tree(second.layout().root() + "/memos"), vault) << failing;
        EXPECT_EQ(tree(server().emulatorFolder() + root + "/memos"), vault) << failing;
    }
}

// One failed read of a memo that is new to this device: the next run takes it in, from the
// differential report, without a full listing.
TEST_F(SyncEngineEmulatedTest, EmulatedAFailedReadOfANewMemoIsRetried)
{
    Device first("device-A");
    Device second("device-B");
    first.addMemo(1);
    first.engine(url(), server(), remoteRoot())->sync();
    second.engine(url(), server(), remoteRoot())->sync();
    const Memo added = first.addMemo(2);
    first.engine(url(), server(), remoteRoot())->sync();

    const QString metadata =
        remoteRoot() + "/memos/2026/03/" + QFileInfo(added.metadataURL).fileName();
    fault({{"method", "GET"}, {"path", metadata}, {"status", 500}});
    const SyncOutcome failed = second.engine(url(), server(), remoteRoot())->sync();
    EXPECT_EQ(failed.anomalies,
              QList<SyncAnomaly>{SyncAnomaly::actionFailed("lecture de " + metadata, 500)});

    control("reset", {});
    const SyncOutcome retried = second.engine(url(), server(), remoteRoot())->sync();
    EXPECT_EQ(retried.adopted, QStringList{metadata});
    EXPECT_EQ(retried.downloaded, QList<MemoID>{added.metadata.id});
    EXPECT_TRUE(retried.hasNoAnomalies());
    EXPECT_TRUE(requestsOf("PROPFIND").isEmpty());
    EXPECT_EQ(tree(second.layout().root() + "/memos"), tree(first.layout().root() + "/memos"));
}

// One failed read of a record both devices edited: the next run merges it instead of sending
// the old version's tag for ever.
TEST_F(SyncEngineEmulatedTest, EmulatedAFailedReadForAMergeIsRetried)
{
    Device first("device-A");
    Device second("device-B");
    const Memo memo = first.addMemo(1);
    first.engine(url(), server(), remoteRoot())->sync();
    second.engine(url(), server(), remoteRoot())->sync();
    MemoMetadata edited = memo.metadata;
    edited.title = "Titre de A";
    edited.updatedAt.title = utc(2026, 4, 1, 10);
    first.store().update(edited);
    first.engine(url(), server(), remoteRoot())->sync();
    MemoMetadata tagged = memo.metadata;
    tagged.tags = {"B"};
    tagged.updatedAt.tags = utc(2026, 4, 1, 11);
    second.store().update(tagged);

    const QString metadata =
        remoteRoot() + "/memos/2026/03/" + QFileInfo(memo.metadataURL).fileName();
    fault({{"method", "GET"}, {"path", metadata}, {"status", 500}});
    const SyncOutcome failed = second.engine(url(), server(), remoteRoot())->sync();
    EXPECT_EQ(failed.anomalies, QList<SyncAnomaly>{SyncAnomaly::actionFailed(
                                    "lecture pour fusion : " + metadata, 500)});

    control("reset", {});
    const SyncOutcome retried = second.engine(url(), server(), remoteRoot())->sync();
    EXPECT_EQ(retried.merged, QList<MemoID>{memo.metadata.id});
    EXPECT_TRUE(retried.hasNoAnomalies());
    first.engine(url(), server(), remoteRoot())->sync();
    for (const Device *device : {&first, &second}) {
        const MemoMetadata merged = device->store().contents().memos[0].metadata;
        EXPECT_EQ(merged.title, "Titre de A");
        EXPECT_EQ(merged.tags, QStringList{"B"});
    }
    EXPECT_EQ(tree(emulatedFolder() + "/memos"), tree(second.layout().root() + "/memos"));
    EXPECT_EQ(tree(first.layout().root() + "/memos"), tree(second.layout().root() + "/memos"));
}

// A change a differential report did not carry is found by the full listing made once a day.
TEST_F(SyncEngineEmulatedTest, EmulatedADailyFullListingFindsWhatReportsMissed)
{
    Device first("device-A");
    Device second("device-B");
    first.addMemo(1);
    first.engine(url(), server(), remoteRoot())->sync();
    second.engine(url(), server(), remoteRoot())->sync();
    const Memo added = first.addMemo(2);
    first.engine(url(), server(), remoteRoot())->sync();

    // The second device's token already lies past the new memo, as after a report that
    // missed it.
    const auto reached = first.stateStore().load()->syncToken;
    ASSERT_TRUE(reached);
    const QDateTime sweptAt = QDateTime::currentDateTimeUtc();
    second.editState([&](VaultSyncState &state) {
        state.syncToken = reached;
        state.lastFullSweep = sweptAt;
    });
    control("reset", {});
    EXPECT_TRUE(second.engine(url(), server(), remoteRoot())->sync().adopted.isEmpty());
    EXPECT_TRUE(requestsOf("PROPFIND").isEmpty());

    second.editState([&](VaultSyncState &state) { state.lastFullSweep = sweptAt.addDays(-1); });
    const SyncOutcome swept = second.engine(url(), server(), remoteRoot())->sync();
    EXPECT_EQ(swept.adopted.size(), 1);
    EXPECT_EQ(swept.downloaded, QList<MemoID>{added.metadata.id});
    EXPECT_FALSE(requestsOf("PROPFIND").isEmpty());
    EXPECT_GT(*second.stateStore().load()->lastFullSweep, sweptAt.addDays(-1));
    EXPECT_EQ(tree(second.layout().root() + "/memos"), tree(first.layout().root() + "/memos"));
}

// A run stopped while downloading keeps what it had downloaded and verified: the next run does
// not send that audio back.
TEST_F(SyncEngineEmulatedTest, EmulatedAStoppedDownloadKeepsWhatItVerified)
{
    Device first("device-A");
    Device second("device-B");
    first.addMemo(1);
    first.addMemo(2);
    first.engine(url(), server(), remoteRoot())->sync();

    // Two metadata reads, one audio download, then the connection drops (on its retry too).
    fault(
        {{"method", "GET"}, {"path", remoteRoot()}, {"resetAfter", 10}, {"skip", 3}, {"times", 2}});
    EXPECT_EQ(connectionLoss([&] { second.engine(url(), server(), remoteRoot())->sync(); }),
              HTTPTransportError::Kind::networkConnectionLost);
    ASSERT_TRUE(requestsOf("GET").last()["fault"].toBool());

    control("reset", {});
    const SyncOutcome resumed = second.engine(url(), server(), remoteRoot())->sync();
    EXPECT_TRUE(resumed.uploadedAudio.isEmpty());
    EXPECT_EQ(resumed.downloaded.size(), 1);
    EXPECT_TRUE(requestsOf("PUT").isEmpty());
    EXPECT_EQ(tree(second.layout().root() + "/memos"), tree(first.layout().root() + "/memos"));
}

// The remote trash purge: a day folder the server refuses to delete ends the run with that
// refusal, and the purge is tried again by a later run.
TEST_F(SyncEngineEmulatedTest, EmulatedARefusedTrashPurgeIsTriedAgain)
{
    const QString day = remoteRoot() + "/.trash/2020-01-01";
    putRemote(url(), day + "/x.json", "{}");
    Device device("device-A");
    fault({{"method", "DELETE"}, {"path", day}, {"status", 423}});
    try {
        device.engine(url(), server(), remoteRoot())->sync();
        FAIL() << "the refused purge did not end the run";
    } catch (const SyncError &error) {
        EXPECT_EQ(error, SyncError::unexpectedStatus(423, "purge de " + day));
    }
    EXPECT_FALSE(device.stateStore().load()->lastRemoteTrashPurge);
    EXPECT_TRUE(QFileInfo::exists(emulatedFolder() + "/.trash/2020-01-01/x.json"));

    const SyncOutcome outcome = device.engine(url(), server(), remoteRoot())->sync();
    EXPECT_EQ(outcome.purgedTrashDays, QStringList{"2020-01-01"});
    EXPECT_TRUE(device.stateStore().load()->lastRemoteTrashPurge);
}

// The erase is tied to the vault.json it read: a copy changed meanwhile, a partial failure or a
// server that gives no ETag each refuse, and leave the remote vault as it was.
TEST_F(SyncEngineEmulatedTest, EmulatedTheEraseIsTiedToTheVaultItChecked)
{
    Device device("device-A");
    device.addMemo(1);
    VaultSettingsStore(device.layout()).save({2, "vault-1", utc(2026, 1, 1)});
    device.engine(url(), server(), remoteRoot())->sync();
    const QString settings = remoteRoot() + "/.brivalen/vault.json";
    putRemote(url(), settings, VaultSettingsCoder::encode({2, "vault-1", utc(2026, 1, 1)}));
    const auto erase = [&]() -> std::optional<SyncError> {
        try {
            device.engine(url(), server(), remoteRoot())->deleteRemoteVault();
        } catch (const SyncError &error) {
            return error;
        }
        return std::nullopt;
    };
    const auto before = tree(emulatedFolder());

    // vault.json replaced between the check and the removal.
    control("reset", {});
    fault({{"method", "GET"}, {"path", settings}, {"rewrite", settings}});
    EXPECT_EQ(erase(), SyncError::vaultChanged());
    auto rewritten = tree(emulatedFolder());
    EXPECT_EQ(rewritten.take("/.brivalen/vault.json"), before.value("/.brivalen/vault.json") + " ");
    auto expected = before;
    expected.remove("/.brivalen/vault.json");
    EXPECT_EQ(rewritten, expected);
    const QList<QJsonObject> deletions = requestsOf("DELETE");
    ASSERT_EQ(deletions.size(), 1);
    const QString fileURL =
        NextcloudEndpoints(QUrl(url()), server().user()).fileURLString(settings);
    EXPECT_TRUE(deletions[0]["headers"]["If"].toString().startsWith("<" + fileURL + "> ([\""));

    // A multi-status answer: some members could not be removed.
    putRemote(url(), settings, VaultSettingsCoder::encode({2, "vault-1", utc(2026, 1, 1)}));
    const auto whole = tree(emulatedFolder());
    control("reset", {});
    fault({{"method", "DELETE"}, {"path", remoteRoot()}, {"status", 207}});
    EXPECT_EQ(erase(), SyncError::unexpectedStatus(207, "suppression du coffre distant"));
    EXPECT_EQ(tree(emulatedFolder()), whole);

    // No ETag to tie the removal to: nothing is sent.
    control("reset", {});
    control("etags", {{"mode", "missing"}});
    EXPECT_EQ(erase(),
              SyncError::unsupportedServer("suppression conditionnelle du coffre distant"));
    EXPECT_TRUE(requestsOf("DELETE").isEmpty());
    EXPECT_EQ(tree(emulatedFolder()), whole);

    control("reset", {});
    EXPECT_EQ(erase(), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(emulatedFolder()));
}

} // namespace
} // namespace brivalen::test
