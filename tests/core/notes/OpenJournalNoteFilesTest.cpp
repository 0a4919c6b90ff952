// A pass reads again only the notes whose size, times or inode changed since the last pass, and
// never trusts the facts of a note that may still change within the tick it was read in.
#include "tests/core/notes/OpenJournalMirrorFixture.h"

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
}

} // namespace
} // namespace brivalen
