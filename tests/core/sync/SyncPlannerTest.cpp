/*
 * Checks what the sync planner decides to do from local memos, their stored sync records and a
 * remote listing. The helpers build those inputs around a single memo, and plan() returns an
 * ordered list of actions that the tests compare whole or without the folder creations. Two tables
 * cover audio and metadata separately, each keeping the other part in step so that it adds no
 * action. The later tests cover order across memos, obsolete audio, trashed memos and remote files
 * that no local memo claims. The difference between a complete and a partial listing matters
 * throughout, because absence proves something only in a complete one.
 */
#include "core/sync/SyncPlanner.h"

#include "tests/core/vault/VaultFixtures.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::memoID;
using test::utc;
using Kind = SyncAction::Kind;

const QDateTime memoCreated = utc(2026, 3, 14, 9, 30);
const MemoID memo = memoID(memoCreated, 1);
// Paths here are relative to the vault and begin with a slash. The remote path is the root put in
// front, giving "/Brivalen/memos/2026/03/...". The stamp in the name repeats memoCreated, 9:30 UTC
// on 14 March.
const QString stem = QStringLiteral("/memos/2026/03/20260314T093000Z-") + memo.rawValue();
const QString audio = stem + QStringLiteral(".m4a");
const QString metadata = stem + QStringLiteral(".json");
const QString root = QStringLiteral("/Brivalen");

// Length and tag are optional because a listing may leave them out.
WebDAVEntry file(const QString &path, std::optional<qint64> length, std::optional<QString> etag)
{
    WebDAVEntry entry;
    entry.path = path;
    entry.contentLength = length;
    entry.etag = etag;
    return entry;
}

WebDAVEntry folder(const QString &path)
{
    WebDAVEntry entry;
    entry.path = path;
    entry.isCollection = true;
    return entry;
}

// Entries are keyed by their full remote path. Deleted paths are given separately, since a partial
// listing can report a deletion but cannot show one by omission.
SyncPlanner::RemoteSnapshot snapshot(bool complete, const QList<WebDAVEntry> &entries,
                                     const QSet<QString> &deleted = {})
{
    SyncPlanner::RemoteSnapshot result;
    for (const WebDAVEntry &entry : entries)
        result.entries.insert(entry.path, entry);
    result.deletedPaths = deleted;
    result.isComplete = complete;
    result.syncToken = QStringLiteral("token-7");
    return result;
}

// The default of 100 bytes equals the size of the remote audio in the tables, so the audio counts
// as in step unless a row says otherwise.
SyncPlanner::LocalMemo local(bool present, MemoSyncState state, qint64 bytes = 100)
{
    return {memo, audio, metadata, bytes, present, std::move(state)};
}

// Builds the stored record of an earlier sync: whether the audio was verified, the last metadata
// tag seen, and whether there are local metadata changes still to send.
MemoSyncState record(bool verified, std::optional<QString> etag, bool dirty)
{
    MemoSyncState state;
    state.audioVerified = verified;
    // The record holds the bare file name, the part after the last slash, and not the path.
    state.verifiedAudioFile = verified ? std::optional(audio.section('/', -1)) : std::nullopt;
    state.metadataETag = etag;
    state.metadataDirty = dirty;
    return state;
}

// Most snapshots here list no folders, so a plan that uploads also creates them. Leaving those
// actions out keeps the tables to the decision under test.
std::vector<SyncAction> actionsOf(const SyncPlanner::Plan &plan, bool withoutFolders = true)
{
    std::vector<SyncAction> actions;
    for (const SyncAction &action : plan.actions) {
        if (!withoutFolders || action.kind != Kind::createCollection)
            actions.push_back(action);
    }
    return actions;
}

TEST(SyncPlannerTest, RemoteRootsAndPathsAreNormalised)
{
    EXPECT_EQ(normalizeRemoteRoot(QStringLiteral("Brivalen/")), QStringLiteral("/Brivalen"));
    EXPECT_EQ(normalizeRemoteRoot(QStringLiteral("/")), QString());
    EXPECT_EQ(normalizeRemoteRoot(QStringLiteral("//")), QString());
    // Parents come outermost first and exclude the path itself, which is the order in which
    // folders have to be created.
    EXPECT_EQ(SyncPlanner::ancestorPaths(QStringLiteral("/a/b/c")),
              (QStringList{QStringLiteral("/a"), QStringLiteral("/a/b")}));
    EXPECT_TRUE(SyncPlanner::ancestorPaths(QStringLiteral("/a")).isEmpty());
    // Both parts lack their leading slash here, and the planner adds it to each.
    EXPECT_EQ(SyncPlanner(QStringLiteral("x"), 1).remotePath(QStringLiteral("memos/a")),
              QStringLiteral("/x/memos/a"));
}

// One row per line of the audio table: local presence, verified state, remote condition.
TEST(SyncPlannerTest, AudioDecisionTable)
{
    const QString remoteAudio = root + audio;
    const QString remoteMetadata = root + metadata;
    // Its tag "e1" equals the one in the record used for each row, and the record is clean, so
    // metadata adds nothing to these plans.
    const WebDAVEntry metadataEntry = file(remoteMetadata, 10, QStringLiteral("e1"));
    struct Row {
        const char *name;
        bool present;
        bool verified;
        SyncPlanner::RemoteSnapshot remote;
        std::vector<SyncAction> expected;
    };
    // The last argument is false because 100 bytes is within the planner's limit.
    const auto upload = SyncAction::uploadAudio(memo, audio, remoteAudio, 100, false);
    // A verified audio missing from the server is uploaded again and reported as lost, but only
    // when the loss is certain: a reported deletion, or absence from a complete listing. A
    // different size, 99 against 100, is reported without overwriting either copy. When the local
    // file is missing, a partial listing that says nothing still leads to a download of unknown
    // size, whereas certain absence makes the audio unavailable.
    const std::vector<Row> rows = {
        {"unverified uploads", true, false, snapshot(true, {metadataEntry}), {upload}},
        {"verified, deleted remotely",
         true,
         true,
         snapshot(false, {metadataEntry}, {remoteAudio}),
         {upload, SyncAction::reportRemoteLoss(memo, remoteAudio)}},
        {"verified, absent from a complete listing",
         true,
         true,
         snapshot(true, {metadataEntry}),
         {upload, SyncAction::reportRemoteLoss(memo, remoteAudio)}},
        {"verified, other size",
         true,
         true,
         snapshot(true, {metadataEntry, file(remoteAudio, 99, QStringLiteral("a"))}),
         {SyncAction::reportAudioMismatch(memo, remoteAudio, 100, 99)}},
        {"verified, unreported", true, true, snapshot(false, {metadataEntry}), {}},
        {"verified, same size",
         true,
         true,
         snapshot(true, {metadataEntry, file(remoteAudio, 100, QStringLiteral("a"))}),
         {}},
        {"missing locally, remote entry",
         false,
         true,
         snapshot(false, {metadataEntry, file(remoteAudio, std::nullopt, QStringLiteral("a"))}),
         {SyncAction::downloadAudio(memo, remoteAudio, std::nullopt)}},
        {"missing on both sides",
         false,
         false,
         snapshot(true, {metadataEntry}),
         {SyncAction::reportAudioUnavailable(memo)}},
        {"missing locally, deleted remotely",
         false,
         false,
         snapshot(false, {metadataEntry}, {remoteAudio}),
         {SyncAction::reportAudioUnavailable(memo)}},
        {"missing locally, unreported",
         false,
         false,
         snapshot(false, {metadataEntry}),
         {SyncAction::downloadAudio(memo, remoteAudio, std::nullopt)}},
    };
    const SyncPlanner planner(root, 10485760);
    for (const Row &row : rows) {
        const auto plan = planner.plan({local(row.present, record(row.verified, "e1", false))},
                                       row.remote, {}, {});
        EXPECT_EQ(actionsOf(plan), row.expected) << row.name;
        // The plan carries the token of the listing it was made from, including when it has no
        // actions.
        EXPECT_EQ(plan.syncToken, row.remote.syncToken) << row.name;
    }
}

// One row per line of the metadata table (audio verified and in step on the server).
TEST(SyncPlannerTest, MetadataDecisionTable)
{
    const QString remoteAudio = root + audio;
    const QString remoteMetadata = root + metadata;
    // Has the size of the local file, and the records are verified, so audio adds nothing to these
    // plans.
    const WebDAVEntry audioEntry = file(remoteAudio, 100, QStringLiteral("a"));
    struct Row {
        const char *name;
        MemoSyncState state;
        SyncPlanner::RemoteSnapshot remote;
        std::vector<SyncAction> expected;
    };
    // The stored tag tells whether the server copy changed since the last sync, and the dirty flag
    // whether the local one did. With tag "x" stored and "y" listed, a clean memo downloads and a
    // dirty one merges. With "x" on both sides, a dirty memo uploads on condition that the server
    // still has "x". Where the remote file is gone or never existed, the upload requires that none
    // exists, so a copy that appears in the meantime is not overwritten.
    const std::vector<Row> rows = {
        {"deleted remotely",
         record(true, "x", false),
         snapshot(false, {audioEntry}, {remoteMetadata}),
         {SyncAction::uploadMetadata(memo, remoteMetadata, WritePrecondition::mustNotExist())}},
        {"no stored tag, none remotely",
         record(true, std::nullopt, true),
         snapshot(true, {audioEntry}),
         {SyncAction::uploadMetadata(memo, remoteMetadata, WritePrecondition::mustNotExist())}},
        // Another device's copy is merged with, never overwritten blindly.
        {"no stored tag, remote copy",
         record(true, std::nullopt, true),
         snapshot(true, {audioEntry, file(remoteMetadata, 10, QStringLiteral("y"))}),
         {SyncAction::mergeMetadata(memo, remoteMetadata, QStringLiteral("y"))}},
        {"absent from a complete listing",
         record(true, "x", false),
         snapshot(true, {audioEntry}),
         {SyncAction::uploadMetadata(memo, remoteMetadata, WritePrecondition::mustNotExist())}},
        {"changed remotely, clean",
         record(true, "x", false),
         snapshot(true, {audioEntry, file(remoteMetadata, 10, QStringLiteral("y"))}),
         {SyncAction::downloadMetadata(remoteMetadata)}},
        {"changed remotely, dirty",
         record(true, "x", true),
         snapshot(true, {audioEntry, file(remoteMetadata, 10, QStringLiteral("y"))}),
         {SyncAction::mergeMetadata(memo, remoteMetadata, QStringLiteral("y"))}},
        {"unchanged, dirty",
         record(true, "x", true),
         snapshot(true, {audioEntry, file(remoteMetadata, 10, QStringLiteral("x"))}),
         {SyncAction::uploadMetadata(memo, remoteMetadata,
                                     WritePrecondition::matches(QStringLiteral("x")))}},
        {"unchanged, clean",
         record(true, "x", false),
         snapshot(true, {audioEntry, file(remoteMetadata, 10, QStringLiteral("x"))}),
         {}},
    };
    const SyncPlanner planner(root, 10485760);
    for (const Row &row : rows)
        EXPECT_EQ(actionsOf(planner.plan({local(true, row.state)}, row.remote, {}, {})),
                  row.expected)
            << row.name;
}

TEST(SyncPlannerTest, NewMemoCreatesItsFoldersOnceThenUploadsAudioBeforeMetadata)
{
    const MemoID second = memoID(memoCreated, 2);
    const QString secondStem =
        QStringLiteral("/memos/2026/03/20260314T093000Z-") + second.rawValue();
    const SyncPlanner planner(root, 10485760);
    // The sizes sit on either side of the limit of 10485760: the first memo is one byte over and
    // the second exactly on it, so the flag of the audio upload is true for the first alone. The
    // listing holds the root folder, which is therefore not created.
    const auto plan =
        planner.plan({local(true, MemoSyncState::initial(), 10485761),
                      {second, secondStem + ".m4a", secondStem + ".json", 10485760, true, {}}},
                     snapshot(true, {folder(root)}), {}, {});
    // Both memos share a folder, so its three levels appear once, outermost first. All audio
    // uploads precede the metadata uploads, so another device does not find metadata whose audio
    // has not been sent yet.
    const std::vector<SyncAction> expected = {
        SyncAction::createCollection(root + "/memos"),
        SyncAction::createCollection(root + "/memos/2026"),
        SyncAction::createCollection(root + "/memos/2026/03"),
        SyncAction::uploadAudio(memo, audio, root + audio, 10485761, true),
        SyncAction::uploadAudio(second, secondStem + ".m4a", root + secondStem + ".m4a", 10485760,
                                false),
        SyncAction::uploadMetadata(memo, root + metadata, WritePrecondition::mustNotExist()),
        SyncAction::uploadMetadata(second, root + secondStem + ".json",
                                   WritePrecondition::mustNotExist()),
    };
    EXPECT_EQ(plan.actions, expected);
}

TEST(SyncPlannerTest, ObsoleteAudioIsDeletedOnlyWhenTheMemoIsOtherwiseInStep)
{
    MemoSyncState state = record(true, "x", false);
    // The list also names the memo's current audio file. The planner has to skip that one, or it
    // would delete the recording in use.
    state.obsoleteAudioFiles = {QStringLiteral("old.wav"), audio.section('/', -1)};
    const auto remote = snapshot(true, {file(root + audio, 100, QStringLiteral("a")),
                                        file(root + metadata, 10, QStringLiteral("x"))});
    const SyncPlanner planner(root, 10485760);
    // The full list is compared here: a plan that only deletes creates no folders. The bare name
    // "old.wav" is resolved against the memo's own remote folder.
    EXPECT_EQ(planner.plan({local(true, state)}, remote, {}, {}).actions,
              (std::vector<SyncAction>{SyncAction::deleteRemote(
                  memo, root + QStringLiteral("/memos/2026/03/old.wav"))}));
    // With metadata still to send, the deletion is put off and the upload is the sole action.
    state.metadataDirty = true;
    EXPECT_EQ(actionsOf(planner.plan({local(true, state)}, remote, {}, {})),
              (std::vector<SyncAction>{SyncAction::uploadMetadata(
                  memo, root + metadata, WritePrecondition::matches(QStringLiteral("x")))}));
}

// A trashed memo has its remote files moved into the dated trash folder, and its record is dropped
// last, once the moves that rely on it are planned.
TEST(SyncPlannerTest, TrashedMemosMoveIntoTheRemoteTrashThenAreForgotten)
{
    const SyncPlanner planner(root, 10485760);
    const SyncPlanner::TrashedMemo trashed{
        memo, audio, metadata, QStringLiteral("/.trash/2026-03-20"), record(true, "x", false)};
    // The audio is not in this complete listing, so the plan moves the metadata file alone.
    const auto remote = snapshot(true, {folder(root), file(root + metadata, 10, "x")});
    const auto plan = planner.plan({}, remote, {trashed}, {});
    // The file keeps its name in the trash, but the year and month folders are not repeated there.
    const QString destination = root + "/.trash/2026-03-20/" + metadata.section('/', -1);
    EXPECT_EQ(plan.actions, (std::vector<SyncAction>{
                                SyncAction::createCollection(root + "/.trash"),
                                SyncAction::createCollection(root + "/.trash/2026-03-20"),
                                SyncAction::moveToRemoteTrash(memo, root + metadata, destination),
                                SyncAction::forgetMemo(memo)}));
    // Without a record nothing is planned, and its remote metadata is not downloaded either.
    SyncPlanner::TrashedMemo unknown = trashed;
    unknown.state.reset();
    EXPECT_TRUE(planner.plan({}, remote, {unknown}, {}).isEmpty());
    // A memo that is live again is not trashed remotely.
    EXPECT_EQ(actionsOf(planner.plan(
                  {local(true, record(true, "x", false))},
                  snapshot(true, {file(root + audio, 100, "a"), file(root + metadata, 10, "x")}),
                  {trashed}, {})),
              std::vector<SyncAction>{});
}

TEST(SyncPlannerTest, OnlyMemoMetadataFilesNoOneClaimsAreDownloadedInPathOrder)
{
    const MemoID other = memoID(memoCreated, 7);
    const QString otherPath =
        root + QStringLiteral("/memos/2026/03/20260314T093000Z-") + other.rawValue() + ".json";
    // Lies in an older month folder, so it sorts before otherPath although it comes second in the
    // listing below.
    const QString earlier = root + QStringLiteral("/memos/2025/12/20251201T080000Z-") +
                            memoID(test::utc(2025, 12, 1, 8), 3).rawValue() + ".json";
    // Two of these seven files qualify. The others are a conflict copy, the vault's own settings,
    // a JSON file outside the month folders, a March stamp in the April folder, and a file that is
    // already claimed.
    const auto remote = snapshot(
        true,
        {file(otherPath, 10, "a"), file(earlier, 10, "b"),
         file(root + "/memos/2026/03/20260314T093000Z-" + other.rawValue() +
                  ".conflict-dev-20260315T000000Z.json",
              10, "c"),
         file(root + "/.brivalen/vault.json", 10, "d"), file(root + "/loose.json", 10, "e"),
         // A stamp of another month than its folder is no memo file of that folder.
         file(root + "/memos/2026/04/20260314T093000Z-" + other.rawValue() + ".json", 10, "f"),
         file(root + metadata, 10, "g")});
    const SyncPlanner planner(root, 10485760);
    // The last argument holds the claimed metadata paths, relative to the vault and without the
    // remote root. There is no local memo in this plan, so without that entry the memo's own
    // metadata would be downloaded as well.
    EXPECT_EQ(planner.plan({}, remote, {}, {QString(metadata)}).actions,
              (std::vector<SyncAction>{SyncAction::downloadMetadata(earlier),
                                       SyncAction::downloadMetadata(otherPath)}));
}

} // namespace
} // namespace brivalen
