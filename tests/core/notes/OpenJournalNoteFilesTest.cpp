// A pass reads again only the notes whose size, times or inode changed since the last pass, and
// never trusts the facts of a note that may still change within the tick it was read in.
#include "core/journal/JournalLinks.h"
#include "core/vault/VaultLayout.h"
#include "tests/core/notes/OpenJournalMirrorFixture.h"
#include "tests/core/vault/VaultFixtures.h"

#include <QDirIterator>
#include <QFileInfo>

namespace brivalen {
namespace {

using test::MirrorFixture;

class OpenJournalNoteFilesTest : public MirrorFixture {
protected:
    std::shared_ptr<test::HookedFileSystem> fs = std::make_shared<test::HookedFileSystem>();
    JournalEntryStore s = store(fs);

    // The text of the one live entry of the store.
    QString liveText() const
    {
        const auto records = JournalRevisionRecords::load(s);
        const auto live = JournalRevisionRecords::liveDocumentFiles(records.headers);
        EXPECT_EQ(live.size(), 1);
        return live.isEmpty() ? QString() : records.headers.value(live.first()).text;
    }
    // The note's status as the file system gives it now, its times moved back by the given
    // seconds, from now on reported whatever happens to the file.
    void freeze(const QString &path, int secondsBack)
    {
        FileStatus status = *PosixFileSystem::shared()->status(at(path));
        status.modifiedNanoseconds -= qint64(secondsBack) * 1000000000;
        status.changedNanoseconds -= qint64(secondsBack) * 1000000000;
        fs->frozenStatus.insert(at(path), status);
    }
    int readsOf(const QString &path) const { return fs->readPaths.count(at(path)); }
    // The status of an absolute path as the file system gives it now, its times moved back.
    static FileStatus movedBack(const QString &location, int secondsBack)
    {
        FileStatus status = *PosixFileSystem::shared()->status(location);
        status.modifiedNanoseconds -= qint64(secondsBack) * 1000000000;
        status.changedNanoseconds -= qint64(secondsBack) * 1000000000;
        return status;
    }
    // Freezes the folder and everything visible below it as settled long ago.
    void settle(const QString &folder)
    {
        fs->frozenStatus.insert(folder, movedBack(folder, 10));
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            fs->frozenStatus.insert(path, movedBack(path, 10));
        }
    }
    // How many times folders at or below the given one were listed.
    int listingsUnder(const QString &folder) const
    {
        int count = 0;
        for (const QString &listed : fs->listedFolders)
            count += listed == folder || listed.startsWith(folder + QLatin1Char('/'));
        return count;
    }
};

TEST_F(OpenJournalNoteFilesTest, EditWithinTheSameTickIsStillImported)
{
    s.createEntry(page("Première version du texte"));
    const QString path = pass(s).state.notes.firstKey();
    // Read again and found unchanged, but written moments ago: its facts are not kept.
    freeze(path, 0);
    const auto confirmed = pass(s);
    EXPECT_EQ(readsOf(path), 1);
    EXPECT_TRUE(confirmed.state.noteFiles.isEmpty());

    // Edited outside within the same tick: same size, same times, same inode.
    QByteArray edited = read(path);
    edited.replace("Première", "Deuxième");
    save(path, edited);
    fs->readPaths.clear();
    pass(s);
    EXPECT_GE(readsOf(path), 1);
    EXPECT_TRUE(liveText().startsWith("Deuxième version du texte")) << liveText().toStdString();
}

TEST_F(OpenJournalNoteFilesTest, SettledNoteIsReadAgainOnlyOnceItsFactsChange)
{
    s.createEntry(page("Une page tranquille"));
    const QString path = pass(s).state.notes.firstKey();
    // Last changed well before the pass: its facts are kept beside its publication.
    freeze(path, 10);
    const auto settled = pass(s);
    ASSERT_TRUE(settled.state.noteFiles.contains(path));
    EXPECT_EQ(settled.state.noteFiles.value(path).inode, fs->frozenStatus.value(at(path)).inode);
    EXPECT_EQ(OpenJournalState::decode(read(OpenJournalMirror::stateFilePath())), settled.state);

    // Unchanged: the pass stops early without reading the note or writing anything.
    fs->readPaths.clear();
    const int writes = fs->writes;
    const auto unchanged = pass(s);
    EXPECT_EQ(readsOf(path), 0);
    EXPECT_EQ(fs->writes, writes);
    EXPECT_EQ(unchanged.state, settled.state);

    // Edited outside: new status, so it is read and imported.
    QByteArray edited = read(path);
    edited.replace("tranquille", "modifiée dehors");
    save(path, edited);
    fs->frozenStatus.clear();
    const auto imported = pass(s);
    EXPECT_TRUE(liveText().startsWith("Une page modifiée dehors")) << liveText().toStdString();
    EXPECT_FALSE(imported.state.noteFiles.contains(path));
}

TEST_F(OpenJournalNoteFilesTest, UnreadNotesAreReadWhenSomethingElseChanged)
{
    s.createEntry(page("Première page"));
    s.createEntry(page("Seconde page"));
    const auto first = pass(s);
    for (const QString &path : first.state.notes.keys())
        freeze(path, 10);
    pass(s);
    // A note deleted outside: the other one, unread by its facts, is still taken into account
    // and stays published while the deleted one's entry goes to the trash.
    const QString deleted = first.state.notes.firstKey();
    const QString kept = first.state.notes.lastKey();
    const QByteArray keptBytes = read(kept);
    ASSERT_FALSE(keptBytes.isEmpty());
    fs->frozenStatus.remove(at(deleted));
    ASSERT_TRUE(QFile::remove(at(deleted)));
    const auto after = pass(s);
    EXPECT_EQ(after.state.notes.keys(), QStringList{kept});
    EXPECT_TRUE(after.state.noteFiles.contains(kept));
    EXPECT_EQ(read(kept), keptBytes);
    EXPECT_EQ(mirrorFiles("Notes"), QStringList{kept});
}

TEST_F(OpenJournalNoteFilesTest, ANoteTurnedIntoALinkBesideSettledOnesIsSetApart)
{
    // Three settled notes in one folder; the last is replaced by a link once the scan listed it.
    for (const char *text : {"Alpha", "Bêta", "Gamma"})
        s.createEntry(page(QString::fromUtf8(text)));
    const auto first = pass(s);
    ASSERT_EQ(first.state.notes.size(), 3);
    for (const QString &path : first.state.notes.keys())
        freeze(path, 10);
    pass(s);
    const QString linked = first.state.notes.lastKey();
    QTemporaryDir outside;
    test::writeFile(outside.path() + "/dehors.md", "ailleurs");
    FileStatus link = fs->frozenStatus.value(at(linked));
    link.kind = FileKind::link;
    fs->frozenStatus.insert(at(linked), link);
    fs->readPaths.clear();
    const auto after = pass(s);
    EXPECT_TRUE(after.contents.unreadable.contains(at(linked)))
        << after.contents.unreadable.join(", ").toStdString();
    EXPECT_EQ(readsOf(linked), 0);
    // The other two, in the same folder, stay published as they were.
    for (const QString &path : first.state.notes.keys()) {
        if (path != linked) {
            EXPECT_EQ(after.state.notes.value(path), first.state.notes.value(path));
        }
    }
}

// The revisions follow the notes' rule: one whose facts are settled and unchanged is not read
// again by the next pass; one changed, or changed moments ago, is.
TEST_F(OpenJournalNoteFilesTest, SettledRevisionsAreNotReadAgain)
{
    const JournalEntryFile file = s.createEntry(page("Une page ancienne"));
    const QString revision = s.fileURL(file);
    const auto revisionReads = [&] { return int(fs->readPaths.count(revision)); };
    const auto frozen = [&](int secondsBack) {
        FileStatus status = *PosixFileSystem::shared()->status(revision);
        status.modifiedNanoseconds -= qint64(secondsBack) * 1000000000;
        status.changedNanoseconds -= qint64(secondsBack) * 1000000000;
        return status;
    };

    pass(s); // published

    // Written moments ago: read by every pass.
    fs->frozenStatus.insert(revision, frozen(0));
    fs->readPaths.clear();
    pass(s);
    pass(s);
    EXPECT_EQ(revisionReads(), 2);

    // Settled: read once more, then taken as it was.
    fs->frozenStatus.insert(revision, frozen(10));
    fs->readPaths.clear();
    const auto first = pass(s);
    const auto second = pass(s);
    EXPECT_EQ(revisionReads(), 1);
    EXPECT_EQ(second.state, first.state);
    EXPECT_EQ(liveText(), QStringLiteral("Une page ancienne"));

    // Its facts changed: read again.
    FileStatus moved = frozen(10);
    moved.inode += 1;
    fs->frozenStatus.insert(revision, moved);
    fs->readPaths.clear();
    pass(s);
    EXPECT_EQ(revisionReads(), 1);
}

// A settled revision is not read again when another lands beside it and the listing changes: its
// header is the one the last load gave.
TEST_F(OpenJournalNoteFilesTest, SettledRevisionIsNotReadAgainWhenTheListingChanges)
{
    const JournalEntryFile file = s.createEntry(page("Une page ancienne"));
    const QString revision = s.fileURL(file);
    fs->frozenStatus.insert(revision, movedBack(revision, 10));
    JournalRevisionRecords::load(s);

    const JournalEntryFile added = s.createEntry(page("Une page nouvelle"));
    fs->readPaths.clear();
    const auto records = JournalRevisionRecords::load(s);
    EXPECT_EQ(int(fs->readPaths.count(revision)), 0);
    EXPECT_EQ(records.headers.size(), 2);
    EXPECT_EQ(records.headers.value(file).text, QStringLiteral("Une page ancienne"));
    EXPECT_EQ(records.headers.value(added).text, QStringLiteral("Une page nouvelle"));

    // Read once its facts change.
    FileStatus changed = movedBack(revision, 10);
    changed.inode += 1;
    fs->frozenStatus.insert(revision, changed);
    fs->readPaths.clear();
    EXPECT_EQ(JournalRevisionRecords::load(s).headers.value(file).text,
              QStringLiteral("Une page ancienne"));
    EXPECT_EQ(int(fs->readPaths.count(revision)), 1);
}

// An entry's folder is listed again only once its own facts change, as a new revision landing in
// it changes them; while they stay settled and the same, the names found before serve.
TEST_F(OpenJournalNoteFilesTest, SettledEntryFolderIsListedAgainOnlyOnceItChanges)
{
    const JournalEntryFile file = s.createEntry(page("Une page rangée"));
    const QString revision = s.fileURL(file);
    const QString folder = revision.left(revision.lastIndexOf(QLatin1Char('/')));
    const auto listings = [&] { return int(fs->listedFolders.count(folder)); };
    pass(s);

    // Changed moments ago: listed by every pass.
    fs->frozenStatus.insert(folder, movedBack(folder, 0));
    fs->listedFolders.clear();
    pass(s);
    pass(s);
    EXPECT_EQ(listings(), 2);

    // Settled: listed once more, then taken as it was, and so are the records made from it.
    fs->frozenStatus.insert(folder, movedBack(folder, 10));
    fs->frozenStatus.insert(revision, movedBack(revision, 10));
    fs->listedFolders.clear();
    pass(s);
    const auto first = JournalRevisionRecords::load(s);
    const auto second = JournalRevisionRecords::load(s);
    EXPECT_EQ(listings(), 1);
    EXPECT_NE(first.snapshot, 0u);
    EXPECT_EQ(second.snapshot, first.snapshot);
    EXPECT_EQ(second.headers.value(file).text, QStringLiteral("Une page rangée"));

    // A new revision lands in the folder: its facts change, it is listed and the revision found.
    JournalEntry entry = s.load(file);
    entry.text = QStringLiteral("Une page déplacée");
    entry.schemaVersion = 2;
    entry.supersedes = QStringList{file.filename};
    entry.updatedAt = test::date(2);
    s.commit(entry);
    fs->frozenStatus.remove(folder);
    fs->listedFolders.clear();
    const auto changed = pass(s);
    EXPECT_EQ(listings(), 1);
    EXPECT_EQ(liveText(), QStringLiteral("Une page déplacée"));
    EXPECT_NE(JournalRevisionRecords::load(s).snapshot, first.snapshot);
    EXPECT_EQ(read(changed.state.notes.firstKey()).contains("Une page déplacée"), true);
}

// A store whose folders are all settled and unchanged is not listed at all: the listing found
// last serves whole, until one folder changes or a purge record is there.
TEST_F(OpenJournalNoteFilesTest, SettledStoreIsNotListedUntilAFolderChanges)
{
    const JournalEntryFile first = s.createEntry(page("Première page"));
    const JournalEntryFile second = s.createEntry(page("Seconde page"));
    pass(s);
    settle(s.directory());
    const auto learned = JournalRevisionRecords::load(s);
    fs->listedFolders.clear();
    fs->readPaths.clear();
    const auto again = JournalRevisionRecords::load(s);
    EXPECT_EQ(listingsUnder(s.directory()), 0) << fs->listedFolders.join(", ").toStdString();
    EXPECT_TRUE(fs->readPaths.isEmpty());
    EXPECT_EQ(again.snapshot, learned.snapshot);
    EXPECT_EQ(again.files, learned.files);
    EXPECT_EQ(QSet<JournalEntryFile>(again.files.cbegin(), again.files.cend()),
              (QSet<JournalEntryFile>{first, second}));

    // A new entry changes the folders it lands in: they are listed again and the entry found.
    const JournalEntryFile third = s.createEntry(page("Troisième page"));
    QString changed = s.fileURL(third);
    while (changed != s.directory()) {
        changed = changed.left(changed.lastIndexOf(QLatin1Char('/')));
        fs->frozenStatus.remove(changed);
    }
    fs->listedFolders.clear();
    const auto grown = JournalRevisionRecords::load(s);
    EXPECT_TRUE(fs->listedFolders.contains(s.directory()));
    EXPECT_TRUE(grown.headers.contains(third));
    EXPECT_EQ(grown.files.size(), 3);

    // A purge record of the second entry's revision, while every folder is settled again: the
    // revision file is removed, not given again from the remembered listing.
    settle(s.directory());
    JournalRevisionRecords::load(s);
    const QByteArray record = "{\"names\":[\"" + second.filename.toUtf8() + "\"]}";
    s.recordPurge(s.checksum().checksumOfData(record) + QStringLiteral(".purge"), record);
    const QString secondFile = s.fileURL(second);
    const auto purged = JournalRevisionRecords::load(s);
    EXPECT_FALSE(purged.files.contains(second));
    EXPECT_FALSE(QFile::exists(secondFile));
    EXPECT_TRUE(purged.headers.contains(first));
}

// A settled mirror folder is not listed again while its facts stay the same; a note edited in it
// is still read and taken in, and a note added to it is found once the folder changes.
TEST_F(OpenJournalNoteFilesTest, SettledMirrorFolderIsNotListedAgain)
{
    s.createEntry(page("Une note rangée"));
    const QString path = pass(s).state.notes.firstKey();
    const QString folder = at(path.left(path.lastIndexOf(QLatin1Char('/'))));
    settle(folder);
    pass(s);
    fs->listedFolders.clear();
    fs->readPaths.clear();
    pass(s);
    EXPECT_EQ(listingsUnder(folder), 0) << fs->listedFolders.join(", ").toStdString();
    EXPECT_EQ(readsOf(path), 0);

    // Edited in place: the folder keeps its facts, the note does not.
    QByteArray edited = read(path);
    edited.replace("rangée", "retouchée");
    save(path, edited);
    fs->frozenStatus.remove(at(path));
    pass(s);
    EXPECT_EQ(listingsUnder(folder), 0);
    EXPECT_TRUE(liveText().startsWith("Une note retouchée")) << liveText().toStdString();

    // A note written beside it: the folder's facts change, so it is listed and the note taken in.
    const QString added = path.left(path.lastIndexOf(QLatin1Char('/'))) + "/Nouvelle.md";
    save(added, "Une note venue d'ailleurs\n");
    fs->frozenStatus.remove(folder);
    fs->listedFolders.clear();
    pass(s);
    EXPECT_EQ(listingsUnder(folder), 1);
    const auto records = JournalRevisionRecords::load(s);
    EXPECT_EQ(JournalRevisionRecords::liveDocumentFiles(records.headers).size(), 2);
}

// The memos' metadata files are read again only once their facts change: a memo given other
// audio is followed in the note linking to it, and a memo added beside the others is found once
// its folder changes.
TEST_F(OpenJournalNoteFilesTest, MemoMetadataIsReadAgainOnlyOnceItChanges)
{
    const VaultLayout layout(vault.path());
    const QDateTime created(QDate(2024, 3, 5), QTime(9, 0), Qt::UTC);
    MemoMetadata first = test::sampleMetadata(created, 1);
    const MemoMetadata second = test::sampleMetadata(created.addSecs(60), 2);
    const QString firstFile = layout.metadataURL(first.id, created);
    test::writeFile(firstFile, MemoMetadataCoder::encode(first));
    s.createEntry(page("Écouter [le mémo](" + JournalMemoLink::url(first.id) + ") et [l'autre](" +
                       JournalMemoLink::url(second.id) + ")"));
    const QString note = pass(s).state.notes.firstKey();
    EXPECT_TRUE(read(note).contains(first.audio.file.toUtf8())) << read(note).toStdString();

    settle(layout.memosRootDirectory());
    pass(s);
    fs->readPaths.clear();
    const QByteArray published = read(note);
    pass(s);
    EXPECT_EQ(fs->readPaths.count(firstFile), 0);
    EXPECT_EQ(read(note), published);

    // Other audio: the metadata file changes, is read again, and the note follows.
    first.audio.file = QStringLiteral("autre-enregistrement.m4a");
    test::writeFile(firstFile, MemoMetadataCoder::encode(first));
    fs->frozenStatus.remove(firstFile);
    pass(s);
    EXPECT_GE(fs->readPaths.count(firstFile), 1);
    EXPECT_TRUE(read(note).contains("autre-enregistrement.m4a")) << read(note).toStdString();
    EXPECT_FALSE(read(note).contains(second.audio.file.toUtf8()));

    // The second memo lands beside it: the folder's facts change and the link is published.
    test::writeFile(layout.metadataURL(second.id, second.createdAt),
                    MemoMetadataCoder::encode(second));
    fs->frozenStatus.remove(layout.memoDirectory(created));
    pass(s);
    EXPECT_TRUE(read(note).contains(second.audio.file.toUtf8())) << read(note).toStdString();
}

// The state file is decoded again whenever its facts change, and only then once they settled.
TEST_F(OpenJournalNoteFilesTest, StateFileIsReadAgainOnceItsFactsChange)
{
    s.createEntry(page("Une page suivie"));
    const QString path = pass(s).state.notes.firstKey();
    const QString state = at(OpenJournalMirror::stateFilePath());
    const auto stateReads = [&] { return int(fs->readPaths.count(state)); };

    fs->frozenStatus.insert(state, movedBack(state, 10));
    fs->readPaths.clear();
    const auto first = pass(s);
    const auto second = pass(s);
    EXPECT_EQ(stateReads(), 1);
    EXPECT_EQ(second.state, first.state);

    // Saved again outside, as an editor does: other facts, so it is read again.
    save(OpenJournalMirror::stateFilePath(), read(OpenJournalMirror::stateFilePath()));
    fs->frozenStatus.remove(state);
    fs->readPaths.clear();
    const auto again = pass(s);
    EXPECT_EQ(stateReads(), 1);
    EXPECT_EQ(again.state.notes.keys(), QStringList{path});

    // Facts of moments ago that stay the same while other bytes are written: the bytes count, and
    // the pass that finds the note unrecorded writes its record back.
    fs->frozenStatus.insert(state, movedBack(state, 0));
    pass(s);
    save(OpenJournalMirror::stateFilePath(), R"({"assets":{},"notes":{}})");
    const auto rewritten = pass(s);
    EXPECT_EQ(rewritten.state.notes.keys(), QStringList{path});
    const auto onDisk = OpenJournalState::decode(read(OpenJournalMirror::stateFilePath()));
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(onDisk->notes.keys(), QStringList{path});
}

} // namespace
} // namespace brivalen
