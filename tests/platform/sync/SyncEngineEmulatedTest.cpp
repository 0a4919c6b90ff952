#include "core/foundation/FaultInjectingFileSystem.h"
#include "tests/platform/sync/SyncServerFixture.h"

#include <cerrno>

namespace brivalen::test {
namespace {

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
// the server once, nothing lost and nothing duplicated.
TEST_F(SyncEngineEmulatedTest, EmulatedResetsAtEachRequestLoseNothing)
{
    for (int failing = 1; failing <= 8; ++failing) {
        Device device("device-A");
        device.addMemo(1);
        device.addMemo(2);
        const QString root = remoteRoot() + QStringLiteral("-%1").arg(failing);
        control("reset", {});
        // Every request before the failing one passes; the failing one loses its connection.
        fault({{"method", "*"}, {"path", root}, {"resetAfter", 10}, {"skip", failing - 1}});
        bool failed = false;
        try {
            device.engine(url(), server(), root)->sync();
        } catch (const std::exception &) {
            failed = true;
        }
        control("reset", {});
        const SyncOutcome outcome = device.engine(url(), server(), root)->sync();
        EXPECT_TRUE(outcome.hasNoAnomalies()) << failing << " failed " << failed;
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
// device: the rerun ends with everything once on the server and on both devices.
TEST_F(SyncEngineEmulatedTest, EmulatedFailingStateSaveAtEachStepLosesNothing)
{
    for (int failing = 1;; ++failing) {
        const QString root = remoteRoot() + QStringLiteral("-%1").arg(failing);
        Device first("device-A");
        first.addMemo(1);
        first.addMemo(2, 3500);
        Device second("device-B");
        bool anyFailed = false;
        for (const Device *device : {&first, &second}) {
            // The disk is full when the state is written for the failing time.
            const auto disk =
                std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
            disk->inject({FileOperation::createFile, "state.json", ENOSPC, failing - 1});
            const auto store =
                std::make_shared<FileSyncStateStore>(device->syncFolder() + "/state.json", disk);
            try {
                device->engine(url(), server(), root, {}, 1000, {}, store)->sync();
            } catch (const FileSystemError &error) {
                EXPECT_EQ(error.errorNumber(), ENOSPC);
            }
            const auto calls = disk->calls();
            anyFailed = anyFailed || std::count_if(calls.begin(), calls.end(), [](const auto &c) {
                                         return c.operation == FileOperation::createFile &&
                                                c.path.contains("state.json");
                                     }) >= failing;
            const SyncOutcome outcome = device->engine(url(), server(), root, {}, 1000)->sync();
            EXPECT_TRUE(outcome.hasNoAnomalies()) << failing;
            EXPECT_EQ(device->stateStore().load()->pendingMemos(), 0) << failing;
        }
        const auto vault = tree(first.layout().root() + "/memos");
        EXPECT_EQ(vault.size(), 4) << failing;
        EXPECT_EQ(tree(second.layout().root() + "/memos"), vault) << failing;
        EXPECT_EQ(tree(server().emulatorFolder() + root + "/memos"), vault) << failing;
        if (!anyFailed)
            break;
    }
}

} // namespace
} // namespace brivalen::test
