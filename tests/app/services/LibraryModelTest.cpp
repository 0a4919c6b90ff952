/*
 * Runs LibraryModel against the environment's memo and journal stores, with a clock set by hand, a
 * file system that can fail or call back on demand, and a sync object that records its notices.
 * Most cases change the vault through the store, call the model, then compare two views: the list
 * the model holds in memory and the metadata read again from the store. reload() has its result
 * when it returns, while loading, memo writes, finalising and working files passes end later, so a
 * case waits for them before checking their outcome. Where the order of two jobs matters, a lock
 * or a semaphore holds one back. Notices carry a memo's identifier for an edit, a restore or a new
 * recording, and std::nullopt for a deletion or changed journal revisions.
 */
#include "app/services/LibraryModel.h"

#include "app/services/TrashModel.h"
#include "core/journal/JournalEntryError.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MainThreadListings.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/MemoStoreLockHeldOnPool.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>

#include <atomic>

namespace brivalen {
namespace {

using test::utc;

// The helpers fall in two groups that must not be mixed up: storedTags() and stored() read the
// store again on each call, while listed() looks only at what the model holds. A test of a late or
// failed write needs both, as the two differ until the write ends.
class LibraryModelTest : public test::LibraryFixture {
protected:
    // The spy exists before load() is called, and its wait runs the event loop in which the end of
    // the loading arrives. A failed ASSERT_TRUE leaves only this helper, so the calling test goes
    // on with its own checks.
    void load()
    {
        QSignalSpy loaded(&model(), &LibraryModel::loaded);
        model().load();
        ASSERT_TRUE(loaded.wait(brivalen::test::waitLimitMs));
    }

    // A capture as the recorder leaves it in ".pending".
    PendingRecording capture(const QDateTime &startedAt, bool broken = false)
    {
        const PendingRecordingScanner &scanner = m_environment->scanner();
        PendingRecording pending;
        pending.id = MemoID(startedAt);
        pending.startedAt = startedAt;
        pending.profile = AudioProfile::voice;
        pending.captureFile = PendingRecording::captureFileName(pending.id);
        // The broken variant is a file that exists and has a size but holds no audio, so it is the
        // finalising that fails, not the search for the capture. The good one is a short tone
        // stored as 16-bit PCM.
        if (broken)
            test::writeFile(scanner.captureURL(pending), QByteArray(5000, 'x'));
        else
            test::makeTone(scanner.captureURL(pending), 0.4, 48000, 1,
                           {QStringLiteral("-c:a"), QStringLiteral("pcm_s16le")});
        scanner.save(pending);
        return pending;
    }

    QStringList storedTags(const MemoID &id) const
    {
        for (const Memo &memo : m_environment->store().contents().memos) {
            if (memo.metadata.id == id)
                return memo.metadata.tags;
        }
        // A marker rather than an empty list, so that a memo that has vanished can't pass for one
        // whose tags were all removed.
        return {QStringLiteral("<missing>")};
    }

    // The new time stamps are taken from the test clock here, at planning, not when the plan is
    // applied. Set the clock before calling this.
    QList<LibraryModel::TagChange> planTags(const QString &oldTag,
                                            const std::optional<QString> &newTag) const
    {
        return LibraryModel::plannedTagChanges(m_environment->store(), oldTag, newTag,
                                               m_clock->now());
    }

    // The memos written.
    QList<MemoID> applyTags(const QList<LibraryModel::TagChange> &plan) const
    {
        // The list is an output argument, which the caller keeps even when applyTagChanges()
        // throws. Tests that expect a throw call it directly, since this helper's return value
        // would be lost.
        QList<MemoID> written;
        LibraryModel::applyTagChanges(m_environment->store(), plan, written);
        return written;
    }

    // Waits until the memo writes asked for have ended.
    void waitForWrites()
    {
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().isWritingMemos(); }));
    }

    // Gives a copy of the model's entry, or nothing when the memo isn't listed. Callers that use
    // -> on the result at once rely on the memo still being in the list.
    std::optional<Memo> listed(const MemoID &id)
    {
        for (const Memo &memo : model().memos()) {
            if (memo.metadata.id == id)
                return memo;
        }
        return std::nullopt;
    }

    // A function that returns a value can't use ASSERT_*, so a missing memo is recorded as a
    // failure and default metadata is returned; the test runs on and its later comparisons may
    // fail too.
    MemoMetadata stored(const MemoID &id) const
    {
        for (const Memo &memo : m_environment->store().contents().memos) {
            if (memo.metadata.id == id)
                return memo.metadata;
        }
        ADD_FAILURE() << "memo not stored";
        return {};
    }
};

// Two memos in the trash stand on either side of the age limit, and a broken capture sits between
// two good ones. The outcome shows that one failure doesn't stop the captures after it: two are
// recovered, one is counted in the message.
TEST_F(LibraryModelTest, LoadFinalisesCapturesAnnouncesThemPurgesOldTrashAndReloads)
{
    const Memo old = addMemo(utc(2025, 1, 1), 1, QStringLiteral("Ancien"));
    const Memo recent = addMemo(utc(2025, 1, 2), 2, QStringLiteral("Récent"));
    m_environment->store().trash(old, utc(2025, 2, 7));    // 31 days before now
    m_environment->store().trash(recent, utc(2025, 2, 9)); // 29 days before now
    const PendingRecording first = capture(utc(2025, 3, 1, 9));
    capture(utc(2025, 3, 1, 10), true);
    const PendingRecording third = capture(utc(2025, 3, 1, 11));

    // isLoading() is already true before load() is called, so the single change counted below is
    // the fall to false at the end.
    QSignalSpy loading(&model(), &LibraryModel::isLoadingChanged);
    EXPECT_TRUE(model().isLoading());
    {
        // Watches the load alone: the scope ends before trashContents() is called further down, on
        // this thread, which would otherwise count as a listing too.
        const test::MainThreadListings listings(*m_fileSystem);
        load();
        EXPECT_EQ(listings.folders(), std::string()) << "the old trash is purged on the pool";
    }

    EXPECT_EQ(model().recoveredCount(), 2);
    // Only the first two notices are compared, in the order of the captures' start times; the
    // broken one has none between them. Later notices are left open.
    EXPECT_EQ(m_sync.notices.mid(0, 2), (QList<std::optional<MemoID>>{first.id, third.id}));
    ASSERT_TRUE(model().errorMessage());
    EXPECT_EQ(*model().errorMessage(),
              QStringLiteral("1 enregistrement n'a pas pu être finalisé. Il est conservé et "
                             "sera retenté au prochain lancement."));
    // Both memos added at the top are in the trash or purged, so these two are the recovered
    // captures.
    EXPECT_EQ(model().memos().size(), 2);
    EXPECT_FALSE(model().isLoading());
    EXPECT_EQ(loading.count(), 1);
    QStringList trashed;
    for (const Memo &memo : m_environment->store().trashContents().memos)
        trashed.append(memo.metadata.title);
    EXPECT_EQ(trashed, QStringList{QStringLiteral("Récent")});
}

// The order is by kind and not by path: "/entries/…" would sort before "/memos/…", yet the memo
// file has to come first.
TEST_F(LibraryModelTest, ReloadListsUnreadableMemoFilesBeforeJournalFiles)
{
    addMemo(utc(2025, 1, 1), 1, QStringLiteral("Lisible"));
    const QString corrupt =
        m_environment->layout().root() + QStringLiteral("/memos/2025/01/broken.json");
    test::writeFile(corrupt, "{ not json");
    const QString badJournal =
        m_environment->layout().root() + QStringLiteral("/entries/pas-une-entree.txt");
    test::writeFile(badJournal, "x");

    model().reload();
    EXPECT_EQ(model().memos().size(), 1);
    ASSERT_EQ(model().unreadable().size(), 2);
    EXPECT_TRUE(model().unreadable().at(0).endsWith(QStringLiteral("broken.json")));
    EXPECT_TRUE(model().unreadable().at(1).endsWith(QStringLiteral("pas-une-entree.txt")));
}

TEST_F(LibraryModelTest, AFailingListingKeepsTheJournalListAndSaysWhy)
{
    addMemo(utc(2025, 1, 1), 1);
    m_environment->journalStore().commit(JournalEntry::make(test::fields("Page")));
    model().reload();
    // The pass started by the first reload has to end before the fault is set, or it could meet
    // the failing listing itself.
    waitForPass();
    ASSERT_EQ(model().journalFiles().size(), 1);
    m_fileSystem->inject({FileOperation::list, QStringLiteral("/entries"), EACCES, 0, -1});
    addMemo(utc(2025, 1, 2), 2);
    // Ten seconds is beyond the two-second spacing of passes, so when no pass runs after this
    // reload, the failed listing is the reason and not the spacing.
    m_clock->set(m_clock->now().addSecs(10));
    model().reload();
    // A reload is not all or nothing. Memos are stored before the journal is listed, so after this
    // failure the new memo shows (2) while the journal list stays the earlier one (1).
    EXPECT_EQ(model().memos().size(), 2) << "the memo step already stored its list";
    EXPECT_EQ(model().journalFiles().size(), 1);
    ASSERT_TRUE(model().errorMessage());
    EXPECT_TRUE(
        model().errorMessage()->startsWith(QStringLiteral("Le coffre n'a pas pu être lu : ")));
    EXPECT_FALSE(model().isWorkingFilesPassRunning());
    m_fileSystem->clearFaults();
}

// The tag is removed through the store, behind the model's back, so the selection can only be
// dropped by the second reload, when the list of tags no longer has it.
TEST_F(LibraryModelTest, AFilterOnATagThatNoMemoCarriesAnyMoreIsDropped)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1, {}, {QStringLiteral("Rome")});
    model().reload();
    model().setSelectedTag(QStringLiteral("Rome"));
    MemoMetadata changed = memo.metadata;
    changed.tags.clear();
    m_environment->store().update(changed);
    model().reload();
    EXPECT_FALSE(model().selectedTag());
}

// Tags are ordered by the number of memos that carry them, then by name. In "counts", c has 3 and
// a and b have 2 each, so the tie puts a before b although the memos name b first. In "numbers"
// both have 1, and 2 sorts before 10 as a number. In "case", the two spellings are counted apart,
// 2 against 1.
TEST_F(LibraryModelTest, TagsComeMostUsedFirstThenInFileBrowserOrder)
{
    struct Row {
        const char *name;
        QList<QStringList> memos;
        QStringList expected;
    };
    const QList<Row> rows{
        {"counts", {{"b", "a", "c"}, {"b", "a", "c"}, {"c"}}, {"c", "a", "b"}},
        {"numbers", {{"Note 10", "Note 2"}}, {"Note 2", "Note 10"}},
        {"case", {{"Famille"}, {"famille"}, {"Famille"}}, {"Famille", "famille"}},
    };
    // Counts on across the rows, so each of the seven memos gets a start time of its own.
    int number = 0;
    for (const Row &row : rows) {
        // Each row starts from an empty store, otherwise the tags of the row before would still be
        // counted.
        for (const Memo &memo : m_environment->store().contents().memos)
            m_environment->store().remove(memo);
        for (const QStringList &tags : row.memos) {
            ++number;
            addMemo(utc(2025, 1, 1).addSecs(number), number, {}, tags);
        }
        model().reload();
        // Lets the pass end before the next row removes memos from under it.
        waitForPass();
        EXPECT_EQ(model().tags(), row.expected) << row.name;
    }
}

// The search text is trimmed and ignores case, and it looks in titles, notes and tags; the
// selected tag is compared exactly. With both set, a memo has to satisfy both.
TEST_F(LibraryModelTest, FilteredMemosFollowTheSearchAndTheExactTag)
{
    addMemo(utc(2025, 1, 1), 1, QStringLiteral("Voyage à ROME"));
    addMemo(utc(2025, 1, 2), 2, QStringLiteral("Dîner"), {QStringLiteral("famille")});
    addMemo(utc(2025, 1, 3), 3, QStringLiteral("Anniversaire"), {QStringLiteral("Famille")},
            QStringLiteral("Gâteau à Rome"));
    model().reload();
    auto titles = [this] {
        QStringList result;
        for (const Memo &memo : model().filteredMemos())
            result.append(memo.metadata.title);
        return result;
    };
    // "Rome" is found in the title of the first memo and in the note of the third. The third comes
    // first in the result because it is the newer one.
    EXPECT_EQ(titles().size(), 3);
    model().setSearchText(QStringLiteral("  Rome \n"));
    EXPECT_EQ(titles(),
              (QStringList{QStringLiteral("Anniversaire"), QStringLiteral("Voyage à ROME")}));
    model().setSearchText({});
    model().setSelectedTag(QStringLiteral("Famille"));
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Anniversaire")});
    // "fam" occurs in the tags of the second and third memos, but the selected tag "Famille" rules
    // out the second, tagged "famille". The third has "fam" nowhere but in its tag, which shows
    // that tags are searched.
    model().setSearchText(QStringLiteral("fam"));
    EXPECT_EQ(titles(), QStringList{QStringLiteral("Anniversaire")});
}

// The old tag is matched without regard to case or outer spaces, while tags that merely differ in
// case stay as they are unless they are the one renamed.
TEST_F(LibraryModelTest, RenamingATagReplacesItWhereItStandsAndKeepsOtherSpellings)
{
    const Memo both =
        addMemo(utc(2025, 1, 1), 1, {},
                {QStringLiteral("Voyage"), QStringLiteral("voyage"), QStringLiteral("Famille")});
    const Memo other = addMemo(utc(2025, 1, 2), 2, {}, {QStringLiteral("Travail")});
    m_clock->set(utc(2025, 3, 11));
    const auto plan = planTags(QStringLiteral("famille"), QStringLiteral("Proches"));
    // A plan holds a pair for each memo that changes: first the metadata as it was read, which
    // applying checks against the store, then the metadata to write. The memo tagged "Travail" has
    // no pair, so it is never touched.
    ASSERT_EQ(plan.size(), 1);
    EXPECT_EQ(plan[0].first, both.metadata);
    EXPECT_EQ(plan[0].second.tags, (QStringList{QStringLiteral("Voyage"), QStringLiteral("voyage"),
                                                QStringLiteral("Proches")}));
    // Only the stamp of the tags moves to the planning time. Stamps are kept per field, so a title
    // changed on another device isn't passed over because a tag was renamed here.
    EXPECT_EQ(plan[0].second.updatedAt.tags, utc(2025, 3, 11));
    EXPECT_EQ(plan[0].second.updatedAt.title, both.metadata.updatedAt.title);
    EXPECT_EQ(applyTags(plan), QList<MemoID>{both.metadata.id});
    EXPECT_EQ(storedTags(both.metadata.id).size(), 3);
    EXPECT_EQ(storedTags(other.metadata.id), QStringList{QStringLiteral("Travail")});

    // Both spellings of the renamed tag become the new one, once.
    applyTags(planTags(QStringLiteral(" VOYAGE "), QStringLiteral("Trip")));
    EXPECT_EQ(storedTags(both.metadata.id),
              (QStringList{QStringLiteral("Trip"), QStringLiteral("Proches")}));
    // Removing.
    applyTags(planTags(QStringLiteral("trip"), std::nullopt));
    EXPECT_EQ(storedTags(both.metadata.id), QStringList{QStringLiteral("Proches")});
}

// Three refusals at different moments: bad labels and unreadable memo files stop the planning, and
// a memo changed since the planning stops the applying before it is written.
TEST_F(LibraryModelTest, TagPlansRefuseBadLabelsAndChangedMemos)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1, {}, {QStringLiteral("Famille")});
    for (const auto &[oldTag, newTag] : QList<QPair<QString, std::optional<QString>>>{
             {QStringLiteral("   "), QStringLiteral("x")},
             {QStringLiteral("famille"), QStringLiteral(" ")},
             {QStringLiteral("famille"), QStringLiteral("a,b")}})
        EXPECT_THROW(planTags(oldTag, newTag), JournalEntryError) << oldTag.toStdString();

    const auto plan = planTags(QStringLiteral("Famille"), QStringLiteral("Proches"));
    // Only the title changes here, not the tags, and the plan is still refused: the whole metadata
    // is compared with what was planned on.
    MemoMetadata edited = memo.metadata;
    edited.title = QStringLiteral("Changé ailleurs");
    m_environment->store().update(edited);
    QList<MemoID> written;
    EXPECT_THROW(LibraryModel::applyTagChanges(m_environment->store(), plan, written),
                 JournalEntryError);
    EXPECT_EQ(storedTags(memo.metadata.id), QStringList{QStringLiteral("Famille")});
    EXPECT_TRUE(written.isEmpty());

    // One memo file that can't be read is enough to refuse a plan, even though the other memo is
    // readable and carries the tag.
    test::writeFile(m_environment->layout().root() + QStringLiteral("/memos/2025/01/x.json"), "{");
    EXPECT_THROW(planTags(QStringLiteral("Famille"), QStringLiteral("P")), JournalEntryError);
}

// A sync run stores another device's version of a memo between the check of a tag change and
// its write: that version is never written over.
TEST_F(LibraryModelTest, ATagChangeNeverWritesOverAVersionStoredJustBeforeIt)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1, {}, {QStringLiteral("Famille")});
    const auto plan = planTags(QStringLiteral("Famille"), QStringLiteral("Proches"));
    MemoMetadata adopted = memo.metadata;
    adopted.title = QStringLiteral("Titre de l'autre appareil");
    adopted.updatedAt.title = utc(2025, 2, 1);
    const QByteArray adoptedBytes = MemoMetadataCoder::encode(adopted);
    // Set before the file is written, so the other device's version is stored once, at the first
    // status call on this memo's file. The check after the run makes sure the observer did step
    // in; without that, the test could pass without having met the race.
    bool stored = false;
    m_fileSystem->setObserver([&](const FaultInjectingFileSystem::Call &call) {
        if (stored || call.operation != FileOperation::status || call.path != memo.metadataURL)
            return;
        stored = true;
        test::writeFile(memo.metadataURL, adoptedBytes);
    });
    QList<MemoID> written;
    EXPECT_THROW(LibraryModel::applyTagChanges(m_environment->store(), plan, written),
                 JournalEntryError);
    // The observer refers to local variables, so it has to be gone before they are.
    m_fileSystem->setObserver({});
    EXPECT_TRUE(stored);
    // Compared byte for byte: the adopted file was neither replaced nor encoded again.
    EXPECT_EQ(test::readFile(memo.metadataURL), adoptedBytes);
    EXPECT_TRUE(written.isEmpty());
}

// The title is edited at 13:00 on a memo whose note another device stamped at 12:30. After the
// save, the title carries 13:00, the note keeps its text and 12:30, and the tags keep their first
// stamp.
TEST_F(LibraryModelTest, SavingFieldsWritesAndStampsOnlyWhatChanged)
{
    const Memo memo =
        addMemo(utc(2025, 1, 1), 1, QStringLiteral("Titre"), {}, QStringLiteral("Note"));
    model().reload();
    // Another device changed the note meanwhile.
    m_clock->set(utc(2025, 3, 10, 13));
    MemoMetadata synced = memo.metadata;
    synced.note = QStringLiteral("Note d'un autre appareil");
    synced.updatedAt.note = utc(2025, 3, 10, 12, 30);
    m_environment->store().update(synced);
    model().reload();

    MemoFieldEdits edits;
    edits.title = QStringLiteral("Nouveau titre");
    std::optional<bool> written;
    model().saveFields(edits, model().memos().at(0).metadata, [&](bool ok) { written = ok; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return written.has_value(); }));
    EXPECT_TRUE(*written);
    const MemoMetadata saved = stored(memo.metadata.id);
    EXPECT_EQ(saved.title, QStringLiteral("Nouveau titre"));
    EXPECT_EQ(saved.note, QStringLiteral("Note d'un autre appareil"));
    EXPECT_EQ(saved.updatedAt.title, utc(2025, 3, 10, 13));
    EXPECT_EQ(saved.updatedAt.note, utc(2025, 3, 10, 12, 30));
    EXPECT_EQ(saved.updatedAt.tags, memo.metadata.updatedAt.tags);
    EXPECT_EQ(model().memos().at(0).metadata, saved);
    EXPECT_EQ(m_sync.notices, (QList<std::optional<MemoID>>{memo.metadata.id}));

    // Nothing that differs from what is stored: nothing written, nothing announced.
    const QByteArray bytes = test::readFile(memo.metadataURL);
    // Cleared so that the wait below sees the second call's answer and not the first one's.
    written.reset();
    model().saveFields(edits, saved, [&](bool ok) { written = ok; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return written.has_value(); }));
    // Success means that the store holds the wanted values, so an edit that writes nothing still
    // answers true.
    EXPECT_EQ(written, true);
    EXPECT_EQ(test::readFile(memo.metadataURL), bytes);
    EXPECT_EQ(m_sync.notices.size(), 1);
    // No edit at all is done at once.
    written.reset();
    // With no field set, the callback runs before saveFields() returns, which is why nothing is
    // waited for here.
    model().saveFields({}, saved, [&](bool ok) { written = ok; });
    EXPECT_EQ(written, true);
    EXPECT_FALSE(model().isWritingMemos());
}

// The library's listing is stale while a sync run adopts another device's change: an edit of
// another field keeps what the run stored, and the memos show it once the edit is written.
TEST_F(LibraryModelTest, AnEditKeepsWhatSyncAdoptedWhileTheListingWasStale)
{
    // The model lists the memo before the tags are adopted and isn't reloaded, so the metadata
    // handed to saveFields() below still has no tags. Writing that copy whole would wipe out the
    // adopted ones; the edit has to be laid over what is stored.
    const Memo memo = addMemo(utc(2025, 1, 1), 1, QStringLiteral("Titre"));
    model().reload();
    MemoMetadata adopted = memo.metadata;
    adopted.tags = {QStringLiteral("autre appareil")};
    adopted.updatedAt.tags = utc(2025, 3, 9);
    // Writes only if the stored memo still equals the first argument, so a false result would mean
    // that the scene wasn't set up.
    ASSERT_TRUE(m_environment->store().saveIfUnchanged(memo, adopted));

    m_clock->set(utc(2025, 3, 10, 13));
    MemoFieldEdits edits;
    edits.title = QStringLiteral("Titre local");
    model().saveFields(edits, model().memos().at(0).metadata);
    waitForWrites();
    const MemoMetadata saved = stored(memo.metadata.id);
    EXPECT_EQ(saved.title, QStringLiteral("Titre local"));
    EXPECT_EQ(saved.tags, adopted.tags);
    EXPECT_EQ(saved.updatedAt.tags, utc(2025, 3, 9));
    EXPECT_EQ(model().memos().at(0).metadata, saved);
    EXPECT_EQ(m_sync.notices, (QList<std::optional<MemoID>>{memo.metadata.id}));
}

// With a clock that does not move, each edit of a field still gets a later time than the one it
// replaces and than the field's last sync.
TEST_F(LibraryModelTest, EditsInTheSameSecondEachGetALaterTime)
{
    // The clock stands at noon and the memo starts a day earlier, so the first edit takes noon
    // itself. For the second, noon is no longer later than the stored stamp, so it takes that
    // stamp plus one second, and the third one second more.
    const QDateTime noon = utc(2025, 3, 10, 12);
    const Memo memo = addMemo(noon.addDays(-1), 1, QStringLiteral("Titre"));
    model().reload();
    m_clock->set(noon);
    const QList<QPair<QString, QDateTime>> steps{
        {QStringLiteral("Premier"), noon},
        {QStringLiteral("Second"), noon.addSecs(1)},
        {QStringLiteral("Troisième"), noon.addSecs(2)},
    };
    for (const auto &[title, time] : steps) {
        MemoFieldEdits edits;
        edits.title = title;
        model().saveFields(edits, model().memos().at(0).metadata);
        // Each round hands over the listed metadata, so the write before it has to be finished for
        // the next edit to build on its result.
        waitForWrites();
        EXPECT_EQ(stored(memo.metadata.id).updatedAt.title, time) << title.toStdString();
    }
    // Synced later than what is stored (the two devices agreed on the value): later still.
    m_sync.synced = FieldTimestamps::uniform(noon.addSecs(10));
    MemoFieldEdits edits;
    edits.note = QStringLiteral("Note");
    model().saveFields(edits, model().memos().at(0).metadata);
    waitForWrites();
    EXPECT_EQ(stored(memo.metadata.id).updatedAt.note, noon.addSecs(11));
    EXPECT_EQ(stored(memo.metadata.id).updatedAt.title, noon.addSecs(2));
}

// The model's list is no condition for a write: a memo added after the last reload is written and
// announced, but not slipped into the list. The local variable named listed hides the helper of
// that name in this test.
TEST_F(LibraryModelTest, SavingFieldsWritesEvenUnlistedMemosAndReportsFailures)
{
    const Memo listed = addMemo(utc(2025, 1, 1), 1, QStringLiteral("Listé"));
    model().reload();
    const Memo unlisted = addMemo(utc(2025, 1, 2), 2, QStringLiteral("Pas listé"));
    MemoFieldEdits edits;
    edits.title = QStringLiteral("Écrit");
    model().saveFields(edits, unlisted.metadata);
    EXPECT_EQ(model().memos().size(), 1);
    waitForWrites();
    EXPECT_EQ(model().memos().size(), 1);
    EXPECT_EQ(stored(unlisted.metadata.id).title, QStringLiteral("Écrit"));
    EXPECT_EQ(m_sync.notices.size(), 1);

    // Creating files fails as on a full disk. The new title must then leave the list again, the
    // callback gets false and sync hears nothing.
    m_fileSystem->failOn(FileOperation::createFile, QStringLiteral("/memos/"), ENOSPC);
    edits.title = QStringLiteral("Jamais");
    std::optional<bool> written;
    model().saveFields(edits, listed.metadata, [&](bool ok) { written = ok; });
    waitForWrites();
    EXPECT_EQ(written, false);
    ASSERT_TRUE(model().errorMessage());
    EXPECT_TRUE(model().errorMessage()->startsWith(QStringLiteral("Modification impossible : ")));
    EXPECT_EQ(model().memos().at(0).metadata.title, QStringLiteral("Listé"));
    EXPECT_EQ(m_sync.notices.size(), 1);
}

TEST_F(LibraryModelTest, DeletingTrashesTheMemoAndAnnouncesWithoutIdentifier)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1, QStringLiteral("À jeter"));
    model().reload();
    model().deleteMemo(memo);
    // Checked before any wait: the memo leaves the list as soon as deletion is asked for, ahead of
    // the move on the disk.
    EXPECT_TRUE(model().memos().isEmpty());
    waitForWrites();
    EXPECT_TRUE(model().memos().isEmpty());
    EXPECT_EQ(m_sync.notices, (QList<std::optional<MemoID>>{std::nullopt}));
    EXPECT_EQ(m_environment->store().trashContents().memos.size(), 1);

    // A move that fails brings the memo back.
    const Memo second = addMemo(utc(2025, 1, 2), 2);
    model().reload();
    // Moving to the trash is a rename that refuses to replace a file, so failing that operation
    // fails the deletion. The count of notices stays at the one from the first deletion.
    m_fileSystem->failOn(FileOperation::moveNoReplace, QStringLiteral("/memos/"), EACCES);
    model().deleteMemo(second);
    waitForWrites();
    EXPECT_EQ(model().memos().size(), 1);
    EXPECT_EQ(m_sync.notices.size(), 1);
    ASSERT_TRUE(model().errorMessage());
    EXPECT_TRUE(model().errorMessage()->startsWith(QStringLiteral("Suppression impossible : ")));
}

// A memo's edit, its move to the trash and its restore are written on the pool: while pooled
// work holds the memo store's lock, the main thread goes on answering and the change shows at
// once; it lands on the disk, and sync hears of it, once the lock is free.
TEST_F(LibraryModelTest, MemoWritesWaitForTheStoresLockOffTheMainThread)
{
    // Each row works on a memo of its own, so the rows don't depend on each other's outcome.
    const Memo edited = addMemo(utc(2025, 1, 1), 1, QStringLiteral("Titre"));
    const Memo trashed = addMemo(utc(2025, 1, 2), 2, QStringLiteral("À jeter"));
    const Memo restored = addMemo(utc(2025, 1, 3), 3, QStringLiteral("Repêché"));
    const FileSystemMemoStore &store = m_environment->store();
    store.trash(restored, m_clock->now());
    model().reload();
    waitForPass();
    // Shares the sync object with the library model, so the notices of both models land in the
    // same list.
    TrashModel trash(*m_environment, m_sync);
    trash.apply(TrashModel::read(store));
    ASSERT_EQ(trash.memos().size(), 1);
    const auto inVault = [&](const VaultContents &contents, const MemoID &id) {
        return std::any_of(contents.memos.cbegin(), contents.memos.cend(),
                           [&](const Memo &memo) { return memo.metadata.id == id; });
    };
    // start runs the action on the main thread, shown asks the model and stored asks the store.
    // The store is asked while its lock is held elsewhere, so reading its contents must not need
    // that lock.
    struct Row {
        const char *name;
        std::function<void()> start;
        std::function<bool()> shown;
        std::function<bool()> stored;
        std::optional<MemoID> notice;
    };
    const QList<Row> rows{
        {"title",
         [&] {
             MemoFieldEdits edits;
             edits.title = QStringLiteral("Nouveau");
             model().saveFields(edits, listed(edited.metadata.id)->metadata);
         },
         [&] { return listed(edited.metadata.id)->metadata.title == QStringLiteral("Nouveau"); },
         [&] { return stored(edited.metadata.id).title == QStringLiteral("Nouveau"); },
         edited.metadata.id},
        {"trash", [&] { model().deleteMemo(*listed(trashed.metadata.id)); },
         [&] { return !listed(trashed.metadata.id); },
         [&] {
             // Both halves are needed: the memo has arrived in the trash and has left the library,
             // not merely been copied.
             return inVault(store.trashContents(), trashed.metadata.id) &&
                    !inVault(store.contents(), trashed.metadata.id);
         },
         std::nullopt},
        {"restore", [&] { trash.restore(trash.memos().at(0)); },
         [&] { return trash.memos().isEmpty(); },
         [&] { return inVault(store.contents(), restored.metadata.id); }, restored.metadata.id},
    };
    // If an action waited for the lock on this thread, the block that holds the lock could never
    // be left and the test would hang; the watchdog is there for that case.
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Each row expects exactly one notice, so those of the row before have to go.
        m_sync.notices.clear();
        {
            test::MemoStoreLockHeldOnPool held;
            ASSERT_TRUE(held.isHeld());
            row.start();
            EXPECT_TRUE(row.shown()) << "not shown at once";
            // Runs the event loop for a while, giving a write that ignores the lock the time to
            // land and be noticed.
            QTest::qWait(200);
            EXPECT_FALSE(row.stored());
            EXPECT_TRUE(m_sync.notices.isEmpty());
        }
        // The restore belongs to the trash model and the other two writes to the library model, so
        // both have to be idle.
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return !model().isWritingMemos() && !trash.isRestoring(); }));
        EXPECT_TRUE(row.stored());
        EXPECT_TRUE(row.shown());
        EXPECT_EQ(m_sync.notices, QList<std::optional<MemoID>>{row.notice});
        EXPECT_FALSE(model().errorMessage());
        EXPECT_FALSE(trash.errorMessage());
    }
}

// Two edits of a memo in a row, held behind the memo store's lock, then the library goes: a
// reading meanwhile still shows the last edit, both are still written, in order, and sync hears
// of each.
TEST_F(LibraryModelTest, TwoQuickEditsOfAMemoEndWithTheLastOnTheDisk)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1, QStringLiteral("Titre"));
    model().reload();
    waitForPass();
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    {
        test::MemoStoreLockHeldOnPool held;
        ASSERT_TRUE(held.isHeld());
        for (const QString &title : {QStringLiteral("Premier"), QStringLiteral("Second")}) {
            MemoFieldEdits edits;
            edits.title = title;
            // The second edit starts from a list that already shows "Premier", though neither
            // title is on the disk yet.
            model().saveFields(edits, model().memos().at(0).metadata);
        }
        // The disk still says "Titre" at this point, so a reading has to lay the waiting edits
        // over what it finds, or the list would jump back.
        model().reload();
        EXPECT_EQ(model().memos().at(0).metadata.title, QStringLiteral("Second"));
        // The model goes while the lock is still held, so both writes and their notices have to
        // manage without it. From here on model() can't be used, which is why the wait below
        // counts notices instead of asking isWritingMemos().
        m_model.reset();
    }
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_sync.notices.size() == 2; }));
    EXPECT_EQ(stored(memo.metadata.id).title, QStringLiteral("Second"));
    EXPECT_EQ(m_sync.notices, (QList<std::optional<MemoID>>{memo.metadata.id, memo.metadata.id}));
}

// The argument true skips the spacing of two seconds but not the rule that one pass runs at a
// time: a call made during a pass is dropped, not queued. The spacing is measured on the test
// clock.
TEST_F(LibraryModelTest, TheWorkingFilesPassRunsAloneAndAtMostEveryTwoSeconds)
{
    model().reload(); // the first pass: none has run yet
    ASSERT_TRUE(model().isWorkingFilesPassRunning());
    model().scheduleWorkingFilesPass(true); // dropped while one runs
    waitForPass();
    EXPECT_TRUE(m_sync.notices.isEmpty()) << "a pass that changes nothing announces nothing";

    m_clock->set(m_clock->now().addSecs(1));
    // One second after the last pass, an ordinary request is refused and a forced one starts at
    // once.
    model().scheduleWorkingFilesPass(false);
    EXPECT_FALSE(model().isWorkingFilesPassRunning());
    model().scheduleWorkingFilesPass(true);
    EXPECT_TRUE(model().isWorkingFilesPassRunning());
    waitForPass();

    // Three seconds after the forced pass, an ordinary request is let through again.
    m_clock->set(m_clock->now().addSecs(3));
    model().scheduleWorkingFilesPass(false);
    EXPECT_TRUE(model().isWorkingFilesPassRunning());
    waitForPass();
}

TEST_F(LibraryModelTest, APassThatListsOtherRevisionsReloadsAndAnnouncesOnce)
{
    model().reload();
    waitForPass();
    // A revision written behind the model's back, as an import of an edited note would.
    m_environment->journalStore().commit(JournalEntry::make(test::fields("Écrit ailleurs")));
    // Beyond the two-second spacing, so the unforced pass below does start.
    m_clock->set(m_clock->now().addSecs(5));
    QSignalSpy files(&model(), &LibraryModel::journalFilesChanged);
    model().scheduleWorkingFilesPass(false);
    waitForPass();
    // The pass finds a revision that the model hasn't listed, so it has the vault read again. One
    // change of the files and one notice without identifier come out of the pass and its reload
    // together.
    EXPECT_EQ(files.count(), 1);
    EXPECT_FALSE(model().journalFiles().isEmpty());
    EXPECT_EQ(m_sync.notices, (QList<std::optional<MemoID>>{std::nullopt}));
    EXPECT_FALSE(model().isWorkingFilesPassRunning()) << "the reload starts no second pass";
}

// As at a start: the pass begins before the first listing is applied, which then lists what the
// pass finds; the vault is not read a third time for it.
TEST_F(LibraryModelTest, APassBegunBeforeTheFirstListingDoesNotReadTheVaultAgainForIt)
{
    m_environment->journalStore().commit(JournalEntry::make(test::fields("Page")));
    model().scheduleWorkingFilesPass(true);
    ASSERT_TRUE(model().isWorkingFilesPassRunning());
    // Counts background readings only; the plain reload() that follows doesn't add to it.
    QSignalSpy readings(&model(), &LibraryModel::reloadedInBackground);
    model().reload();
    waitForPass();
    EXPECT_EQ(model().journalFiles().size(), 1);
    EXPECT_EQ(readings.count(), 0) << "the vault was read again for revisions already listed";
    // Sync still hears of the revisions once, even though no further reading was needed.
    EXPECT_EQ(m_sync.notices, (QList<std::optional<MemoID>>{std::nullopt}));
}

// A pass that ends while a reading is under way waits for that reading instead of asking for one
// more; the reading lists what the pass found, so the vault is read once.
TEST_F(LibraryModelTest, APassEndingDuringAReadingWaitsForItAndReadsNothingMore)
{
    m_environment->journalStore().commit(JournalEntry::make(test::fields("Page")));
    addMemo(utc(2025, 1, 1), 1);
    const QString memos = m_environment->layout().memosRootDirectory();
    // The observer may be called from pool threads while this thread reads the counters, hence the
    // atomics.
    std::atomic<int> memoListings{0};
    std::atomic<bool> held{false};
    QSemaphore entered;
    QSemaphore gate;
    m_fileSystem->setObserver([&](const FaultInjectingFileSystem::Call &call) {
        if (call.operation != FileOperation::list || call.path != memos)
            return;
        ++memoListings;
        // The exchange lets exactly one caller in, the first listing of the memo folder. The pass
        // lists the same folder later and has to go through, or it could never end while the gate
        // is closed.
        if (!held.exchange(true)) {
            entered.release();
            gate.acquire(); // the reading's memo half waits here until the test opens it
        }
    });
    QSignalSpy readings(&model(), &LibraryModel::reloadedInBackground);
    model().reloadInBackground();
    // Waits without the event loop, which works because the held listing runs on another thread.
    // From here the reading is known to be under way.
    ASSERT_TRUE(entered.tryAcquire(1, brivalen::test::waitLimitMs));
    const int listedBeforePass = memoListings.load();
    model().scheduleWorkingFilesPass(true);
    // The pass has ended and told sync: its revisions are not those the model listed.
    const bool told = brivalen::test::waitFor([&] { return !m_sync.notices.isEmpty(); });
    const int listedByPass = memoListings.load() - listedBeforePass;
    // Opened before the result of the wait is asserted: leaving the test early would destroy the
    // semaphores with a pool thread still waiting on one of them.
    gate.release();
    ASSERT_TRUE(told);
    waitForPass();
    m_fileSystem->setObserver({});
    EXPECT_EQ(model().journalFiles().size(), 1);
    EXPECT_EQ(model().memos().size(), 1);
    EXPECT_EQ(readings.count(), 1);
    // If the reading listed the folder once and the pass once, the count must still be 2 here; a
    // third listing would mean that the vault was read again.
    EXPECT_EQ(memoListings.load(), listedBeforePass + listedByPass)
        << "the vault was read again after the reading under way";
}

// The new memo is read into the library on the pool: pooled work that holds the journal's lock
// meanwhile keeps the memo out of the list for as long, never the main thread from answering;
// the end of the finalising is told once the memo is listed.
TEST_F(LibraryModelTest, AStoppedRecordingIsFinalisedOrKeptWithAMessage)
{
    const PendingRecording good = capture(utc(2025, 3, 1, 9));
    QSignalSpy finalized(&model(), &LibraryModel::recordingFinalized);
    // Takes the length of the list at the moment of the signal. Checking it only after the wait
    // couldn't tell whether the memo was listed before or after the announcement.
    QList<qsizetype> listedWhenTold;
    QObject::connect(&model(), &LibraryModel::recordingFinalized, &model(),
                     [&] { listedWhenTold.append(model().memos().size()); });
    {
        // Declared before the lock, so it is destroyed after it and also covers the lock's
        // release.
        const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
        test::LockHeldOnPool held(JournalEntryStore::lock());
        ASSERT_TRUE(held.isHeld());
        model().finalizeRecording(good);
        // Sync is told while the journal's lock is still held, so the notice doesn't wait for the
        // memo to be listed, whereas recordingFinalized does.
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_sync.notices.isEmpty(); }));
        QTest::qWait(200);
        EXPECT_TRUE(finalized.isEmpty()) << "told before the memo is listed";
    }
    ASSERT_TRUE(finalized.wait(brivalen::test::waitLimitMs));
    EXPECT_TRUE(finalized.at(0).at(0).toBool());
    EXPECT_EQ(listedWhenTold, QList<qsizetype>{1});
    ASSERT_EQ(model().memos().size(), 1);
    EXPECT_EQ(m_sync.notices, QList<std::optional<MemoID>>{good.id});

    const PendingRecording broken = capture(utc(2025, 3, 1, 10), true);
    model().finalizeRecording(broken);
    ASSERT_TRUE(finalized.wait(brivalen::test::waitLimitMs));
    // The spy keeps its earlier entries, so the broken recording is the second one, at index 1.
    EXPECT_FALSE(finalized.at(1).at(0).toBool());
    ASSERT_TRUE(model().errorMessage());
    EXPECT_TRUE(model().errorMessage()->startsWith(
        QStringLiteral("L'enregistrement n'a pas pu être finalisé : ")));
    EXPECT_TRUE(model().errorMessage()->endsWith(
        QStringLiteral(". Il est conservé et sera retenté au prochain lancement.")));
    // The capture file has to survive the failure, as the retry announced in the message needs it.
    EXPECT_TRUE(QFile::exists(m_environment->scanner().captureURL(broken)));
}

TEST_F(LibraryModelTest, TheVoiceIndexIsEmptiedWhenEverythingIsErased)
{
    addMemo(utc(2025, 1, 1), 1, QStringLiteral("Indexé"));
    model().reload();
    waitForPass();
    // Made before the index is set, so it counts two changes: the setting and the emptying.
    QSignalSpy changed(m_environment.get(), &AppEnvironment::voiceIndexChanged);
    m_environment->setVoiceIndex(JournalVoiceIndex::build(model().memos()));
    EXPECT_EQ(m_environment->voiceIndex().search(QStringLiteral("index")).size(), 1);
    m_environment->resetAfterErase();
    EXPECT_TRUE(m_environment->voiceIndex().isEmpty());
    EXPECT_EQ(changed.count(), 2);
}

} // namespace
} // namespace brivalen
