/*
 * Exercises the sync history kept as one JSON array, newest record first. The entry tests work on
 * bytes alone: they encode and decode a golden history and run a table of accepted and refused
 * inputs. The fixture tests go through load, record and clear on a real temporary folder, with
 * file systems that note created modes or fail on a chosen operation. Together they hold the
 * journal to one rule: reading never alters the file, and a failed write leaves the bytes that
 * were there.
 */
#include "core/sync/FileSyncJournal.h"

#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/VaultJSONReader.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/CreatedModes.h"
#include "tests/support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Entry = SyncJournalEntry;

// The result of the validation is dereferenced without a check, so pass only text that is a valid
// memo ID.
MemoID historyMemo(const char *text)
{
    return *MemoID::validated(QString::fromLatin1(text));
}

const MemoID historyFirstMemo = historyMemo("01KKNWXE00ABCDEFGHJKMNPQRS");
const MemoID historySecondMemo = historyMemo("01KKNWXE00ABCDEFGHJKMNPQRT");

QUuid historyID(const char *text)
{
    return QUuid::fromString(QLatin1String(text));
}

// The four records of the golden history, built as the controller builds them: a successful
// run, a run with findings, a failed run and an integrity check.
QList<Entry> goldenHistory()
{
    SyncOutcome sent;
    sent.uploadedAudio = {historyFirstMemo};
    sent.requestCount = 14;
    sent.verifiedByDownload = {historyFirstMemo}; // not recorded
    sent.passes = 2;                              // not recorded

    SyncOutcome busy;
    busy.uploadedJournalEntries = 1;
    busy.uploadedAudio = {historySecondMemo};
    busy.downloaded = {historyFirstMemo};
    busy.downloadedJournalEntries = 1;
    busy.merged = {historyFirstMemo};
    busy.movedToTrash = {historySecondMemo};
    busy.removedRemoteFiles = {"/Brivalen/a", "/Brivalen/b", "/Brivalen/c"};
    busy.requestCount = 40;
    // The findings cover a status that is present (423) and one that is absent, as well as kinds
    // without any text. The accented messages make the golden comparison cover characters outside
    // ASCII.
    busy.anomalies = {SyncAnomaly::remoteLoss(historyFirstMemo),
                      SyncAnomaly::actionFailed("Verrouillé", 423),
                      SyncAnomaly::actionFailed("Sans statut", std::nullopt),
                      SyncAnomaly::differentVault(), SyncAnomaly::passLimitReached(4)};

    SyncIntegrityReport report;
    // The same memo twice is deliberate input: the history keeps a count, not a set, so these two
    // and the five journal entries below give 7 intact.
    report.intact = {historySecondMemo, historySecondMemo};
    report.journalIntact = 5;
    report.damaged = {historyFirstMemo};
    // Given in upper case, this ID is expected in lower case and without braces among the damaged
    // items of the record.
    report.journalDamaged = {historyID("0B6E6F2C-9A2D-4C1E-8F3B-5D7A1E2C3B4D")};
    report.unverifiable = {historySecondMemo};
    report.requestCount = 9;

    // Newest first, as in the stored file. Other tests pick the failed run as index 2 and the
    // integrity check as index 3, so a new record belongs at the end unless those indexes change
    // too.
    return {
        Entry(historyID("6f1c2d3e-4a5b-4c6d-8e7f-9a0b1c2d3e4f"), test::utc(2025, 3, 14, 9, 26, 40),
              test::utc(2025, 3, 14, 9, 26, 53), Entry::Trigger::manual, sent, std::nullopt, 0,
              std::nullopt),
        Entry(historyID("0b6e6f2c-9a2d-4c1e-8f3b-5d7a1e2c3b4d"), test::utc(2025, 3, 14, 8),
              test::utc(2025, 3, 14, 8, 1, 10), Entry::Trigger::background, busy, std::nullopt, 5,
              std::nullopt),
        Entry(historyID("11111111-2222-4333-8444-555555555555"), test::utc(2025, 3, 14, 7),
              test::utc(2025, 3, 14, 7, 0, 2), Entry::Trigger::localChange, std::nullopt,
              Entry::Failure::serverStatus(503), 2, std::nullopt),
        Entry(historyID("a1b2c3d4-e5f6-4a7b-8c9d-0e1f2a3b4c5d"), test::utc(2025, 3, 13, 20),
              test::utc(2025, 3, 13, 20, 5), Entry::Trigger::integrityCheck, std::nullopt,
              std::nullopt, 0, report),
    };
}

// The number sets the start, in seconds after 1 January 2025, and the end one second later, so a
// higher number is a newer record. The ID is random: two calls with the same number give different
// records, so a test must keep the one it wants to compare.
Entry numberedRecord(int number)
{
    return Entry(QUuid::createUuid(), test::utc(2025, 1, 1).addSecs(number),
                 test::utc(2025, 1, 1).addSecs(number + 1), Entry::Trigger::manual, std::nullopt,
                 std::nullopt, number, std::nullopt);
}

// Each test gets its own temporary folder, deleted with the fixture. The path lies two folders
// deeper, and neither exists at first, so the first write has to create them.
class FileSyncJournalTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    QString url() const { return folder.filePath("Brivalen/Sync/journal.json"); }
};

// Both directions are checked against the same file. Encoding must match it character for
// character, so a change in key order, spacing or number format fails here even when the result
// would still decode.
TEST(SyncJournalEntryTest, RecordsAreWrittenAndReadAsTheGoldenHistory)
{
    const QByteArray golden = test::readFile(BRIVALEN_TEST_DATA "/sync/journal.json");
    const QList<Entry> entries = goldenHistory();
    EXPECT_EQ(QString::fromUtf8(FileSyncJournal::encode(entries)), QString::fromUtf8(golden));
    EXPECT_EQ(FileSyncJournal::decode(golden), entries);
}

TEST(SyncJournalEntryTest, ARecordKeepsOnlyWhatTheHistoryShows)
{
    const QList<Entry> entries = goldenHistory();
    const Entry &failed = entries[2];
    EXPECT_EQ(failed.failure, Entry::Failure::serverStatus(503));
    EXPECT_NE(failed.failure, Entry::Failure::serverStatus(507));
    // A status counts only for a case that carries one: offline with 12 equals plain offline,
    // whereas server statuses 503 and 507 differ.
    EXPECT_EQ(Entry::Failure(Entry::Failure::Case::offline, 12),
              Entry::Failure(Entry::Failure::Case::offline));
    EXPECT_TRUE(failed.anomalies.isEmpty());
    EXPECT_FALSE(failed.integrity.has_value());

    const Entry &check = entries[3];
    // Without an outcome, the requests are those of the report alone, and every transfer count
    // stays at zero.
    EXPECT_EQ(check.requests, 9);
    EXPECT_EQ(check.uploaded + check.downloaded + check.merged + check.movedToTrash +
                  check.removedFromServer,
              0);
    EXPECT_EQ(check.integrity->intact, 7);
    // Damaged memos come first, then damaged journal entries, in one list of plain strings.
    EXPECT_EQ(check.integrity->damaged,
              QStringList({"01KKNWXE00ABCDEFGHJKMNPQRS", "0b6e6f2c-9a2d-4c1e-8f3b-5d7a1e2c3b4d"}));

    // Both an outcome and a report: the requests of the two add up.
    SyncOutcome outcome;
    outcome.requestCount = 3;
    SyncIntegrityReport report;
    report.requestCount = 4;
    EXPECT_EQ(Entry({}, {}, {}, Entry::Trigger::manual, outcome, {}, 0, report).requests, 7);
}

TEST(SyncJournalEntryTest, DecodingFollowsTheFileRules)
{
    // The fragment has neither braces nor a trigger, so that each row can supply its own trigger
    // and further keys.
    const QByteArray minimal =
        R"("anomalies":[],"downloaded":0,"finishedAt":"2025-03-14T09:26:53Z",)"
        R"("id":"6F1C2D3E-4A5B-4C6D-8E7F-9A0B1C2D3E4F","merged":0,"movedToTrash":0,"pending":0,)"
        R"("removedFromServer":0,"requests":14,"startedAt":"2025-03-14T09:26:40Z","uploaded":1)";
    // A comma always follows the fragment, so the extra text must hold at least one key. That is
    // why the row without a trigger repeats the uploaded count: with empty text it would fail as
    // broken JSON instead of for the missing trigger.
    const auto history = [&](const QByteArray &extra) {
        return "[{" + minimal + "," + extra + "}]";
    };
    struct Row {
        const char *name;
        QByteArray json;
        bool decodes;
    };
    // A failure must hold exactly one key that names a known case; unknown keys are ignored before
    // counting. So offline beside later decodes, offline beside other is two known cases and
    // throws, and an empty object or later alone leaves none and throws. Optional parts may be
    // missing or null, but a count or a trigger may not.
    const std::vector<Row> rows = {
        {"plain", history(R"("trigger":"manual")"), true},
        {"unknown keys ignored", history(R"("trigger":"pairing","note":"x")"), true},
        {"null failure is absent", history(R"("trigger":"manual","failure":null)"), true},
        {"server stopped answering",
         history(R"("trigger":"manual","failure":{"serverStoppedAnswering":{}})"), true},
        {"server not answering",
         history(R"("trigger":"manual","failure":{"serverNotAnswering":{}})"), true},
        {"lower-case id", history(R"("trigger":"manual")").replace("6F1C2D3E", "6f1c2d3e"), true},
        {"offset date", history(R"("trigger":"manual")").replace("09:26:40Z", "10:26:40+01:00"),
         true},
        {"case key beside an unknown key",
         history(R"("trigger":"manual","failure":{"offline":{},"later":{}})"), true},
        {"anomaly of kind only",
         history(R"("trigger":"manual")")
             .replace(R"("anomalies":[])", R"("anomalies":[{"kind":"x"}])"),
         true},
        {"audio files sent apart", history(R"("trigger":"manual","uploadedAudioFiles":5)"), true},
        {"audio files not whole", history(R"("trigger":"manual","uploadedAudioFiles":0.5)"), false},
        {"unknown trigger", history(R"("trigger":"sometimes")"), false},
        {"no trigger", history(R"("uploaded":1)"), false},
        {"fraction of a second",
         history(R"("trigger":"manual")").replace("09:26:40Z", "09:26:40.5Z"), false},
        {"failure without key", history(R"("trigger":"manual","failure":{})"), false},
        {"failure with two cases",
         history(R"("trigger":"manual","failure":{"offline":{},"other":{}})"), false},
        {"failure naming no case", history(R"("trigger":"manual","failure":{"later":{}})"), false},
        {"failure case not an object", history(R"("trigger":"manual","failure":{"offline":true})"),
         false},
        {"server status without its code",
         history(R"("trigger":"manual","failure":{"serverStatus":{}})"), false},
        {"integrity without a count",
         history(R"("trigger":"manual","integrity":{"damaged":[],"intact":1,"missing":[]})"),
         false},
        {"anomaly without kind",
         history(R"("trigger":"manual")")
             .replace(R"("anomalies":[])", R"("anomalies":[{"status":1}])"),
         false},
        {"requests missing", history(R"("trigger":"manual")").replace(R"("requests":14,)", ""),
         false},
        {"count not whole", history(R"("trigger":"manual")").replace("14", "14.5"), false},
        {"not an array", "{" + minimal + R"(,"trigger":"manual"})", false},
        {"not JSON", "[", false},
    };
    for (const Row &row : rows) {
        if (row.decodes) {
            // This shows just that the input is accepted; the decoded values are checked for a few
            // inputs after the loop.
            EXPECT_NO_THROW(FileSyncJournal::decode(row.json)) << row.name;
        } else {
            EXPECT_THROW(FileSyncJournal::decode(row.json), JSONDecodingError) << row.name;
        }
    }
    // The table already requires this input to throw. Here the kind and the exact text are pinned,
    // which the table leaves open.
    try {
        FileSyncJournal::decode(
            history(R"("trigger":"manual","failure":{"offline":{},"other":{}})"));
    } catch (const JSONDecodingError &error) {
        EXPECT_EQ(error.kind(), JSONDecodingError::Kind::typeMismatch);
        EXPECT_EQ(error.detail(), QStringLiteral("Invalid number of keys found, expected one."));
    }
    // Keys missing from the JSON become empty optionals, or zero for the audio files sent apart.
    const QList<Entry> decoded = FileSyncJournal::decode(history(R"("trigger":"manual")"));
    EXPECT_FALSE(decoded[0].failure.has_value());
    EXPECT_FALSE(decoded[0].integrity.has_value());
    EXPECT_EQ(decoded[0].uploadedAudioFiles, 0);
    // Audio files sent without their records are kept apart, and written back only when there
    // are some.
    const QByteArray audio = history(R"("trigger":"manual","uploadedAudioFiles":5)");
    const QList<Entry> cut = FileSyncJournal::decode(audio);
    EXPECT_EQ(cut[0].uploadedAudioFiles, 5);
    EXPECT_EQ(FileSyncJournal::decode(FileSyncJournal::encode(cut)), cut);
    EXPECT_FALSE(FileSyncJournal::encode(decoded).contains("uploadedAudioFiles"));
    // The offset is applied, not dropped: 10:26:40 at one hour ahead is 09:26:40 UTC.
    EXPECT_EQ(FileSyncJournal::decode(
                  history(R"("trigger":"manual")").replace("09:26:40Z", "10:26:40+01:00"))[0]
                  .startedAt,
              test::utc(2025, 3, 14, 9, 26, 40));
}

TEST_F(FileSyncJournalTest, TheFirstRecordCreatesAnOwnerOnlyFolderAndFile)
{
    const auto recording = test::recordingFileSystem();
    const FileSyncJournal journal(url(), recording);
    // A missing file is an empty history, not an error.
    EXPECT_TRUE(journal.load().isEmpty());
    const Entry first = numberedRecord(1);
    journal.record(first);
    EXPECT_EQ(journal.load(), QList<Entry>{first});
    // The whole map is compared, so a wrong mode and an unexpected extra path both fail. Mode 0700
    // on the folders and 0600 on the file keep other users of the machine from reading the
    // history.
    EXPECT_EQ(test::createdModes(*recording, folder.path()),
              (QMap<QString, std::optional<uint>>{{"Brivalen", 0700u},
                                                  {"Brivalen/Sync", 0700u},
                                                  {"Brivalen/Sync/journal.json", 0600u}}));
    // The array is written compactly, on a single line.
    EXPECT_FALSE(test::readFile(url()).contains('\n'));

    const Entry second = numberedRecord(2);
    journal.record(second);
    // A new record goes in front of the older ones.
    EXPECT_EQ(journal.load(), QList<Entry>({second, first}));
    journal.clear();
    EXPECT_TRUE(journal.load().isEmpty());
    // Clearing a history that is already empty must not throw.
    journal.clear();
}

TEST_F(FileSyncJournalTest, KeepsTheNewestFiveHundredRecords)
{
    QList<Entry> stored;
    // Counting down puts the newest first, as the journal stores them: index 0 holds record 500
    // and index 499 holds record 1.
    for (int i = 500; i >= 1; --i)
        stored.append(numberedRecord(i));
    test::writeFile(url(), FileSyncJournal::encode(stored));
    const FileSyncJournal journal(url());
    const Entry newest = numberedRecord(501);
    journal.record(newest);
    const QList<Entry> loaded = journal.load();
    // Stops the test here on a wrong size, since first and last below need a list that is not
    // empty.
    ASSERT_EQ(loaded.size(), FileSyncJournal::limit);
    EXPECT_EQ(loaded.first(), newest);
    // Index 498 holds record 2. With 501 added in front, the 500 places go to records 501 down to
    // 2, and record 1 drops out.
    EXPECT_EQ(loaded.last(), stored[498]);
    EXPECT_FALSE(loaded.contains(stored.last()));
}

TEST_F(FileSyncJournalTest, AnUnreadableHistoryIsMovedAsideBeforeTheNextRecord)
{
    const FileSyncJournal journal(url());
    // Valid JSON, but its one record cannot be decoded. The history is then unreadable as a whole,
    // and load answers with an empty list instead of throwing.
    const QByteArray damaged = R"([{"trigger":"manual","failure":{}}])";
    test::writeFile(url(), damaged);
    EXPECT_TRUE(journal.load().isEmpty());
    EXPECT_EQ(test::readFile(url()), damaged); // loading changes nothing

    const Entry first = numberedRecord(1);
    // Recording is what sets the unreadable file aside; the new history then starts with this
    // record alone.
    journal.record(first);
    EXPECT_EQ(journal.load(), QList<Entry>{first});
    EXPECT_EQ(test::readFile(journal.damagedURL()), damaged);
    EXPECT_TRUE(journal.damagedURL().endsWith("/Sync/journal.json.damaged"));

    // A second damaged history never replaces the first one set aside.
    test::writeFile(url(), "not json");
    journal.record(numberedRecord(2));
    EXPECT_EQ(test::readFile(journal.damagedURL()), damaged);
    EXPECT_EQ(test::readFile(journal.damagedURL() + "-2"), QByteArray("not json"));
    // Record 1 was lost when the file was overwritten above, so the history starts again with
    // record 2.
    EXPECT_EQ(journal.load().size(), 1);
}

TEST_F(FileSyncJournalTest, AFailedWriteLeavesTheOldHistory)
{
    const Entry first = numberedRecord(1);
    FileSyncJournal(url()).record(first);
    const QByteArray before = test::readFile(url());

    struct Row {
        const char *name;
        FileOperation operation;
    };
    // A write has two steps that can fail: creating the temporary file and moving it over the old
    // one. In both cases the error reaches the caller and the old file keeps its exact bytes.
    for (const Row &row : {Row{"temporary file", FileOperation::createFile},
                           Row{"replacement", FileOperation::moveReplacing}}) {
        // A new file system for each row keeps the fault of one row out of the next.
        auto faults = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
        faults->failOn(row.operation, {}, ENOSPC);
        EXPECT_THROW(FileSyncJournal(url(), faults).record(numberedRecord(2)), FileSystemError)
            << row.name;
        EXPECT_EQ(test::readFile(url()), before) << row.name;
    }

    // A damaged history that cannot be moved aside is not written over.
    test::writeFile(url(), "damaged");
    auto faults = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    // Setting a damaged history aside uses the move that refuses to replace a file. When it fails,
    // record must throw before it writes, because the damaged file is still the sole copy.
    faults->failOn(FileOperation::moveNoReplace, {}, EACCES);
    EXPECT_THROW(FileSyncJournal(url(), faults).record(numberedRecord(3)), FileSystemError);
    EXPECT_EQ(test::readFile(url()), QByteArray("damaged"));

    // No folder: nothing written.
    auto noFolder = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    noFolder->failOn(FileOperation::createFolder, {}, EACCES);
    // A new place is needed here: the folders of the usual path exist by now, so creating them
    // would not be attempted and the fault would not fire.
    const QString elsewhere = folder.filePath("Other/Sync/journal.json");
    EXPECT_THROW(FileSyncJournal(elsewhere, noFolder).record(numberedRecord(4)), FileSystemError);
    EXPECT_FALSE(PosixFileSystem::shared()->exists(elsewhere));
}

} // namespace
} // namespace brivalen
