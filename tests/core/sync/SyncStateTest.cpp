/*
 * Exercises the record of what has been synced with a server, first in memory and then as a JSON
 * file on disk. The in-memory cases edit one memo's record and watch the pending count follow it.
 * The file cases share a fixture that gives a new temporary folder and a path inside a subfolder
 * that does not exist yet, so a first save has to create it. They write either through the store
 * or directly as raw JSON, then read back with load, which has three outcomes: a state, no state,
 * or a JSONDecodingError. The last two cases cover what surrounds a save: stray temporary files,
 * and a write that fails partway.
 */
#include "core/sync/SyncStateStore.h"

#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/VaultJSONReader.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/CreatedModes.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// FNV-1a starts from a fixed offset basis and folds in one byte at a time, so empty input gives
// that basis unchanged. The 64-bit result is written as 16 lowercase hex digits.
TEST(SyncStateTest, FingerprintIsFnv1a64)
{
    EXPECT_EQ(syncFingerprint("abc"), QStringLiteral("e71fa2190541574b"));
    EXPECT_EQ(syncFingerprint({}), QStringLiteral("cbf29ce484222325"));
}

TEST(SyncStateTest, MemoRecordsAreLookedUpWithoutInsertingAndMarked)
{
    const MemoID id = test::memoID(test::utc(2026, 1, 1), 1);
    VaultSyncState state = VaultSyncState::fresh("/Brivalen");
    // Asking for an unknown memo gives the initial record but must not add it: a lookup that
    // inserted would change the state merely by being read.
    EXPECT_EQ(state.memoState(id), MemoSyncState::initial());
    EXPECT_TRUE(state.memos.isEmpty());
    MemoSyncState record;
    // The name a.m4a is listed twice on purpose. Marking that audio verified takes out both
    // occurrences, leaving only b.m4a.
    record.obsoleteAudioFiles = {"a.m4a", "b.m4a", "a.m4a"};
    state.setMemoState(record, id);
    state.markAudioVerified("a.m4a", id);
    EXPECT_EQ(state.memoState(id).obsoleteAudioFiles, QStringList{"b.m4a"});
    EXPECT_TRUE(state.memoState(id).audioVerified);
    EXPECT_EQ(state.pendingMemos(), 1); // still dirty
    // The record is a separate value, so clearing its flag changes nothing in the state until
    // setMemoState puts it back.
    record = state.memoState(id);
    record.metadataDirty = false;
    state.setMemoState(record, id);
    EXPECT_EQ(state.pendingMemos(), 0);
    state.markMetadataDirty(id);
    EXPECT_EQ(state.pendingMemos(), 1);
}

class SyncStateStoreTest : public ::testing::Test {
protected:
    // Created anew for each test and deleted with the fixture, so no state file carries over from
    // one test to the next.
    QTemporaryDir folder;
    QString url() const { return folder.filePath("Sync/state.json"); }
};

TEST_F(SyncStateStoreTest, SavesPrivatelyAndLoadsTheSameState)
{
    const auto recording = test::recordingFileSystem();
    FileSyncStateStore store(url(), recording);
    // A file that was never written is an ordinary first run: load answers with no value and does
    // not throw.
    EXPECT_EQ(store.load(), std::nullopt);
    VaultSyncState state = VaultSyncState::fresh("/Brivalen");
    state.syncToken = "http://sabre.io/ns/sync/4";
    state.lastFullSweep = test::utc(2026, 3, 1, 9, 30);
    MemoSyncState record;
    record.metadataETag = "e";
    record.pendingUpload = PendingChunkedUpload{"T", "/Brivalen/x", 5, 2, test::utc(2026, 3, 1)};
    record.syncedEditTimes =
        FieldTimestamps{test::utc(2026, 3, 1), test::utc(2026, 3, 2), test::utc(2026, 3, 3)};
    state.memos.insert("M", record);
    // The length is given because the first byte is NUL, which would end a C string at once. The
    // two bytes are not valid UTF-8 either, so they come back intact only if the file encodes them
    // rather than storing them as text.
    state.vaultFiles.insert("settings", SyncedVaultFile{"e2", QByteArray("\x00\xff", 2)});
    state.journalEntries.insert("journal/a.entry", "t");
    // The missing optional has to come back as missing, not as an empty string, or the comparison
    // of the whole state below fails.
    state.openJournalNotes.insert("Notes/a.md", OpenJournalRemoteNote{std::nullopt, {"r", "d"}});
    store.save(state);
    EXPECT_EQ(store.load(), state);
    // Only the owner may enter the folder (0700) or read and write the file (0600). The paths are
    // relative to the temporary folder.
    EXPECT_EQ(test::createdModes(*recording, folder.path()),
              (QMap<QString, std::optional<uint>>{{"Sync", 0700u}, {"Sync/state.json", 0600u}}));
    // The second call finds nothing to remove and must still succeed.
    store.clear();
    store.clear();
    EXPECT_EQ(store.load(), std::nullopt);
}

TEST_F(SyncStateStoreTest, WritesSortedKeysAndLeavesAbsentValuesOut)
{
    FileSyncStateStore store(url());
    VaultSyncState state = VaultSyncState::fresh("/B");
    state.memos.insert("M", MemoSyncState::initial());
    store.save(state);
    const QByteArray text = test::readFile(url());
    // An optional without a value leaves its key out altogether; it is not written as null.
    EXPECT_FALSE(text.contains("syncToken"));
    EXPECT_FALSE(text.contains("lastFullSweep"));
    EXPECT_LT(text.indexOf("differentialUnsupported"), text.indexOf("journalEntries"));
    EXPECT_LT(text.indexOf("metadataDirty"), text.indexOf("obsoleteAudioFiles"));
    EXPECT_TRUE(text.trimmed().endsWith("}"));
    EXPECT_LT(text.indexOf("remoteRoot"), text.indexOf("vaultFiles"));
}

TEST_F(SyncStateStoreTest, DecodingRulesOfTheFile)
{
    // When throws is set, loads is not consulted. Otherwise loads tells a decoded state from an
    // empty answer.
    struct Row {
        const char *name;
        QByteArray json;
        bool loads;
        bool throws;
    };
    // A different schema number gives no state, while a missing one is an error. Within a memo the
    // list of obsolete audio may be absent, but audioVerified is required.
    const std::vector<Row> rows = {
        {"minimal", R"({"remoteRoot":"/B","schemaVersion":1})", true, false},
        {"other schema", R"({"remoteRoot":"/B","schemaVersion":2})", false, false},
        {"no schema", R"({"remoteRoot":"/B"})", false, true},
        {"no root", R"({"schemaVersion":1})", false, true},
        {"memo without obsolete list",
         R"({"remoteRoot":"/B","schemaVersion":1,"memos":{"M":{"audioVerified":true,"metadataDirty":false}}})",
         true, false},
        {"memo without audioVerified",
         R"({"remoteRoot":"/B","schemaVersion":1,"memos":{"M":{"metadataDirty":false}}})", false,
         true},
        {"not JSON", "{", false, true},
        {"bad Base64",
         R"({"remoteRoot":"/B","schemaVersion":1,"vaultFiles":{"v":{"contents":"%%"}}})", false,
         true},
    };
    for (const Row &row : rows) {
        test::writeFile(url(), row.json);
        FileSyncStateStore store(url());
        if (row.throws) {
            EXPECT_THROW(store.load(), JSONDecodingError) << row.name;
            continue;
        }
        const auto loaded = store.load();
        EXPECT_EQ(loaded.has_value(), row.loads) << row.name;
    }
}

// What an interrupted save left beside the file goes; nothing else does.
TEST_F(SyncStateStoreTest, LeftoversOfInterruptedSavesAreRemoved)
{
    FileSyncStateStore store(url());
    store.removeLeftovers(); // no folder yet
    store.save(VaultSyncState::fresh("/B"));
    const QString sync = folder.filePath("Sync");
    // A leftover is a dot, the state file's name, eight lowercase hex digits and .tmp.
    const QStringList leftovers{sync + "/.state.json.0a1b2c3d.tmp",
                                sync + "/.state.json.ffffffff.tmp"};
    // Each of these misses the pattern by one point: uppercase digits, no digits, another file's
    // name, no leading dot, or an unrelated file.
    const QStringList kept{sync + "/.state.json.0A1B2C3D.tmp", sync + "/.state.json.tmp",
                           sync + "/.other.json.0a1b2c3d.tmp", sync + "/state.json.0a1b2c3d.tmp",
                           sync + "/account.json"};
    for (const QString &path : leftovers + kept)
        test::writeFile(path, "x");
    QDir().mkpath(sync + "/.state.json.12345678.tmp.d");
    store.removeLeftovers();
    for (const QString &path : leftovers)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString &path : kept)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_EQ(store.load(), VaultSyncState::fresh("/B"));
}

TEST_F(SyncStateStoreTest, AFailedWriteKeepsThePreviousFile)
{
    auto fileSystem = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    FileSyncStateStore store(url(), fileSystem);
    // The first save must come before the fault is armed, so that there is a previous file to
    // keep.
    store.save(VaultSyncState::fresh("/one"));
    // The replacing move is what puts new content in place of the old. When it fails, save reports
    // the error and the file at the final path still holds /one.
    fileSystem->failOn(FileOperation::moveReplacing);
    EXPECT_THROW(store.save(VaultSyncState::fresh("/two")), FileSystemError);
    EXPECT_EQ(store.load()->remoteRoot, QStringLiteral("/one"));
}

} // namespace
} // namespace brivalen
