// The crash and fault table of the journal's sync: a connection reset at each request of a run,
// and a failure of each state save and store write through the file-system seam. After each
// fault the saved state is still valid and names no transfer that did not complete; runs again
// end with the vault and the server equal, nothing lost and nothing duplicated.
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/sync/JournalEntriesPass.h"
#include "tests/platform/sync/JournalSyncFixture.h"

#include <QCryptographicHash>

namespace brivalen::test {
namespace {

class JournalSyncFaultTest : public SyncServerFixture {
protected:
    QString url() { return server().emulatorURL(); }
    QString remoteFolder(const QString &root) { return server().emulatorFolder() + root; }

    // One device's content: memos, entries with media, a page with an attachment, a note edited
    // outside the application.
    static void fill(JournalDevice &device)
    {
        device.addMemo(1);
        JournalEntry::Fields photo = fields("Avec une photo");
        photo.photo = jpeg(3000);
        device.write(photo);
        JournalEntry::Fields page = fields("Une page");
        page.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
        page.attachments = QList<JournalAttachment>{{QUuid::createUuid(), "plan.pdf", "%PDF plan"}};
        device.write(page);
    }

    // The saved state is readable, and every record in it names a copy the server holds whole.
    void expectRecordsHonest(const JournalDevice &device, const QString &root, const QString &step)
    {
        std::optional<VaultSyncState> state;
        try {
            state = device.stateStore().load();
        } catch (const std::exception &error) {
            ADD_FAILURE() << step.toStdString() << ": unreadable state: " << error.what();
            return;
        }
        if (!state)
            return;
        const QString remote = remoteFolder(root);
        const Sha256ChecksumProvider checksum;
        for (auto it = state->journalEntries.cbegin(); it != state->journalEntries.cend(); ++it) {
            const QString copy = remote + "/entries/" + it.key();
            ASSERT_TRUE(QFileInfo::exists(copy))
                << step.toStdString() << " " << it.key().toStdString();
            const QString name = it.key().mid(it.key().lastIndexOf('/') + 1);
            if (it.key().startsWith(".media/"))
                EXPECT_EQ(checksum.checksumOfData(readFile(copy)) + ".media", name)
                    << step.toStdString();
            else
                EXPECT_EQ(checksum.checksumOfData(readFile(copy)), name.section('.', 1, 1))
                    << step.toStdString() << " " << it.key().toStdString();
        }
        for (auto it = state->openJournalNotes.cbegin(); it != state->openJournalNotes.cend();
             ++it) {
            const QString copy = remote + '/' + it.key();
            ASSERT_TRUE(QFileInfo::exists(copy))
                << step.toStdString() << " " << it.key().toStdString();
            EXPECT_EQ(checksum.checksumOfData(readFile(copy)), it->publication.digest)
                << step.toStdString();
        }
        for (auto it = state->openJournalAssets.cbegin(); it != state->openJournalAssets.cend();
             ++it)
            EXPECT_TRUE(QFileInfo::exists(remote + '/' + it.key())) << step.toStdString();
        for (auto it = state->memos.cbegin(); it != state->memos.cend(); ++it) {
            if (it->audioVerified && it->verifiedAudioFile)
                EXPECT_FALSE(
                    tree(remote + "/memos").keys().filter(*it->verifiedAudioFile).isEmpty())
                    << step.toStdString();
        }
    }

    // The request to reset was made and lost its connection: the server saw at least that many
    // requests, the one of the row answered by the fault (the client may then have sent it again
    // on a fresh connection, as curl does for a reused one that died).
    void expectResetMade(const QString &root, int failing, const QString &step)
    {
        QList<QJsonObject> made;
        for (const QJsonValue &request : log()) {
            const QString path = request["path"].toString();
            if (path == root || path.startsWith(root + "/"))
                made.append(request.toObject());
        }
        ASSERT_GE(made.size(), failing)
            << step.toStdString() << ": the reset request was never made";
        EXPECT_TRUE(made[failing - 1]["fault"].toBool())
            << step.toStdString() << ": the reset did not fire on its request";
    }

    // Runs until a run ends clean, at most three times.
    void recover(const JournalDevice &device, const QString &root, const QString &step,
                 FileSystemPointer fileSystem = {})
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            try {
                if (device.journalEngine(url(), server(), root, {}, {}, fileSystem)
                        ->sync()
                        .hasNoAnomalies())
                    return;
            } catch (const std::exception &error) {
                ADD_FAILURE() << step.toStdString()
                              << ": the run after the fault failed: " << error.what();
                return;
            }
        }
        ADD_FAILURE() << step.toStdString() << ": no clean run after the fault";
    }

    // The number of requests a clean first run of the scenario makes.
    int requestsOfCleanRun(const std::function<void(const QString &)> &scenario)
    {
        const QString root = remoteRoot() + "-clean";
        control("reset", {});
        scenario(root);
        int count = 0;
        for (const QJsonValue &request : log()) {
            if (request["path"].toString().startsWith(root + "/") ||
                request["path"].toString() == root)
                ++count;
        }
        return count;
    }
};

// Each table in a suite of its own: each runs a whole scenario once per request or write.
class JournalUploadResetTest : public JournalSyncFaultTest {};
class JournalJoinResetTest : public JournalSyncFaultTest {};
class JournalWriteFailureTest : public JournalSyncFaultTest {};

// A's first run into an empty folder, its connection reset at each request in turn.
TEST_F(JournalUploadResetTest, AResetAtEachRequestOfAFirstUploadLosesNothing)
{
    const int requests = requestsOfCleanRun([&](const QString &root) {
        JournalDevice device("device-A");
        fill(device);
        device.journalEngine(url(), server(), root)->sync();
    });
    ASSERT_GT(requests, 20);
    for (int failing = 1; failing <= requests; ++failing) {
        const QString root = remoteRoot() + QStringLiteral("-up-%1").arg(failing);
        const QString step = QStringLiteral("request %1 of %2").arg(failing).arg(requests);
        JournalDevice device("device-A");
        fill(device);
        const QMap<QString, QByteArray> before = syncedTree(device.layout().root());
        control("reset", {});
        fault({{"method", "*"}, {"path", root}, {"resetAfter", 10}, {"skip", failing - 1}});
        try {
            device.journalEngine(url(), server(), root)->sync();
        } catch (const std::exception &) {
        }
        expectResetMade(root, failing, step);
        control("reset", {});
        expectRecordsHonest(device, root, step);
        recover(device, root, step);
        EXPECT_EQ(syncedTree(device.layout().root()), before) << step.toStdString();
        EXPECT_EQ(syncedTree(remoteFolder(root)), before) << step.toStdString();
        expectRecordsHonest(device, root, step + " then");
        if (HasFailure())
            return;
    }
}

// B joining A's backup and receiving it, its connection reset at each request in turn.
TEST_F(JournalJoinResetTest, AResetAtEachRequestOfAJoinLosesNothing)
{
    JournalDevice first("device-A");
    fill(first);
    const QMap<QString, QByteArray> expected = [&] {
        first.journalEngine(url(), server(), remoteRoot())->sync();
        return syncedTree(first.layout().root());
    }();
    const auto joining = [&](const JournalDevice &device, const QString &root) {
        const SyncOutcome met = device.journalEngine(url(), server(), root)->sync();
        return met.vaultConflict;
    };
    const int requests = [&] {
        JournalDevice device("device-B");
        const auto conflict = joining(device, remoteRoot());
        control("reset", {});
        device.journalEngine(url(), server(), remoteRoot())->sync(conflict);
        return int(log().size());
    }();
    ASSERT_GT(requests, 20);
    for (int failing = 1; failing <= requests; ++failing) {
        const QString step = QStringLiteral("request %1 of %2").arg(failing).arg(requests);
        JournalDevice device("device-B");
        const auto conflict = joining(device, remoteRoot());
        ASSERT_TRUE(conflict);
        control("reset", {});
        fault({{"method", "*"}, {"path", remoteRoot()}, {"resetAfter", 10}, {"skip", failing - 1}});
        try {
            device.journalEngine(url(), server(), remoteRoot())->sync(conflict);
        } catch (const std::exception &) {
        }
        expectResetMade(remoteRoot(), failing, step);
        control("reset", {});
        expectRecordsHonest(device, remoteRoot(), step);
        // A join that failed before the identity was written is asked again, as the controller
        // would after showing the conflict once more.
        if (VaultSettingsStore(device.layout()).load()->vaultId != first.vaultId()) {
            const auto again = joining(device, remoteRoot());
            ASSERT_TRUE(again) << step.toStdString();
            device.journalEngine(url(), server(), remoteRoot())->sync(again);
        }
        recover(device, remoteRoot(), step);
        EXPECT_EQ(syncedTree(device.layout().root()), expected) << step.toStdString();
        EXPECT_EQ(syncedTree(remoteFolder(remoteRoot())), expected) << step.toStdString();
        expectRecordsHonest(device, remoteRoot(), step + " then");
        if (HasFailure())
            return;
    }
}

// Each state save and store write of B's first full run failing in turn through the file-system
// seam.
TEST_F(JournalWriteFailureTest, AFailedWriteAtEachStepOfAReceivingRunLosesNothing)
{
    JournalDevice first("device-A");
    fill(first);
    first.journalEngine(url(), server(), remoteRoot())->sync();
    const QMap<QString, QByteArray> expected = syncedTree(first.layout().root());

    const auto prepared = [&](const JournalDevice &device) {
        // B set up with A's identity, as after a join: its next run receives everything.
        writeFile(device.layout().settingsURL(), readFile(first.layout().settingsURL()));
    };
    // The writes of a clean run, in order.
    QList<FaultInjectingFileSystem::Call> writes;
    {
        JournalDevice device("device-B");
        prepared(device);
        auto fileSystem = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
        device
            .journalEngine(url(), server(), remoteRoot(), {}, {}, fileSystem,
                           std::make_shared<FileSyncStateStore>(device.syncFolder() + "/state.json",
                                                                fileSystem))
            ->sync();
        for (const FaultInjectingFileSystem::Call &call : fileSystem->calls()) {
            if (call.operation == FileOperation::createFile ||
                call.operation == FileOperation::moveReplacing ||
                call.operation == FileOperation::moveNoReplace ||
                call.operation == FileOperation::removeFile)
                writes.append(call);
        }
    }
    ASSERT_GT(writes.size(), 10);
    QHash<FileOperation, int> seen;
    for (qsizetype index = 0; index < writes.size(); ++index) {
        const FaultInjectingFileSystem::Call &call = writes[index];
        const int passFirst = seen[call.operation]++;
        const QString step = QStringLiteral("write %1 (%2)").arg(index).arg(call.path);
        JournalDevice device("device-B");
        prepared(device);
        auto fileSystem = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
        fileSystem->inject({call.operation, {}, EIO, passFirst, 1});
        const auto stateStore =
            std::make_shared<FileSyncStateStore>(device.syncFolder() + "/state.json", fileSystem);
        try {
            device.journalEngine(url(), server(), remoteRoot(), {}, {}, fileSystem, stateStore)
                ->sync();
        } catch (const std::exception &) {
        }
        const QList<FaultInjectingFileSystem::Call> calls = fileSystem->calls();
        EXPECT_GT(std::count_if(calls.begin(), calls.end(),
                                [&](const auto &made) { return made.operation == call.operation; }),
                  passFirst)
            << step.toStdString() << ": the failing write was never made";
        expectRecordsHonest(device, remoteRoot(), step);
        recover(device, remoteRoot(), step);
        EXPECT_EQ(syncedTree(device.layout().root()), expected) << step.toStdString();
        EXPECT_EQ(syncedTree(remoteFolder(remoteRoot())), expected) << step.toStdString();
        if (HasFailure())
            return;
    }
}

} // namespace
} // namespace brivalen::test
