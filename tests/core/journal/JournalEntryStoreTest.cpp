/*
 * Checks a journal entry store against real files in a temporary vault. A revision is a file whose
 * name carries its entry's id and a checksum of its bytes, and its media sit in a separate payload
 * under .media, named by the payload's own digest. Tests create a revision, feed the reference
 * they get back into edits, listing, purging or installing, and often alter the files on disk in
 * between. They then compare what the store returns, which files remain, or which error case it
 * raises. Since names depend on contents, a forged file needs a freshly computed name to get as
 * far as the check under test.
 */
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalMedia.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/support/TestFiles.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <future>
#include <utility>

#include <unistd.h>

namespace brivalen {
namespace {

using Case = JournalEntryError::Case;
using test::errorOf;

// The base class supplies the vault, the checksum provider, entries() and tree(), and store(),
// which takes an optional file system so that a test can inject failures or record calls.
class JournalEntryStoreTest : public test::StoreFixture {};

JournalEntry::Fields withPhoto()
{
    auto fields = test::fields();
    // The photo is what brings a payload into being: an entry without media leaves no .media
    // folder at all.
    fields.photo = test::jpeg(4096);
    return fields;
}

TEST_F(JournalEntryStoreTest, CommitsPlainAndSnapshotRevisionsInTheirFolders)
{
    const auto s = store();
    EXPECT_TRUE(s.contents().files.isEmpty());

    auto plain = test::fields();
    plain.place = JournalPlace{"Lyon", 45.7, 4.8};
    const JournalEntryFile top = s.createEntry(plain);
    EXPECT_TRUE(top.directory.isEmpty());
    EXPECT_FALSE(QFile::exists(entries() + "/.media"));
    EXPECT_EQ(s.createEntry(plain), top); // the same bytes give the same revision

    // The journal document changes where the revision goes: it gets a folder named after its kind
    // and id, while the entry above sits directly in the entries folder.
    auto journal = withPhoto();
    journal.document = JournalDocument{JournalDocument::Kind::journal, {}, std::nullopt};
    const JournalEntryFile withMedia = s.createEntry(journal);
    EXPECT_EQ(withMedia.directory, "journal/" + JournalEntryFile::uuidText(journal.id));
    // The inventory has to name what the entry holds and nothing more: one photo, with no
    // attachments, handwriting or audio.
    const auto inventory = s.inventory(withMedia, false).inventory;
    EXPECT_EQ(inventory.photoCount, 1);
    EXPECT_TRUE(inventory.attachmentNames.isEmpty());
    EXPECT_FALSE(inventory.hasHandwriting || inventory.audioDuration);
    const auto digest = s.mediaDigest(withMedia);
    ASSERT_TRUE(digest);
    // The digest is both the payload's address and its checksum, so hashing the bytes found there
    // must give the digest back.
    const QByteArray payload = test::readFile(s.mediaLocation(*digest));
    EXPECT_TRUE(payload.startsWith("bplist00"));
    EXPECT_EQ(checksum->checksumOfData(payload), *digest);
    // A full load joins the revision with its payload, whereas header() returns the entry without
    // its photo.
    EXPECT_EQ(s.load(withMedia).photo, journal.photo);
    EXPECT_FALSE(s.header(withMedia).photo);

    const auto contents = s.contents();
    EXPECT_EQ(contents.files.size(), 2);
    EXPECT_TRUE(contents.unreadable.isEmpty());
    EXPECT_TRUE(
        std::is_sorted(contents.files.begin(), contents.files.end(),
                       [](const auto &a, const auto &b) { return a.filename < b.filename; }));
    // No staging file outlives a commit.
    for (const QString &item : tree())
        EXPECT_FALSE(item.endsWith(".pending")) << item.toStdString();
}

TEST_F(JournalEntryStoreTest, AnEditThatKeepsTheMediaReusesThePayload)
{
    const auto s = store();
    const JournalEntryFile first = s.createEntry(withPhoto());
    // The photo goes back in exactly as loaded, so the store must arrive at the same digest and
    // leave a single file in .media.
    auto update = JournalEntryContent{"Nouveau texte", s.load(first).photo};
    const JournalEntryFile second = s.updateEntry(first, update, test::date(2));
    EXPECT_EQ(s.mediaDigest(second), s.mediaDigest(first));
    EXPECT_EQ(QDir(entries() + "/.media").entryList(QDir::Files).size(), 1);
    // Both revisions are still on disk, but the second names the first as superseded, so only the
    // second is current.
    EXPECT_EQ(s.currentRevisions(s.contents().files), QList<JournalEntryFile>{second});

    // A damaged payload is never replaced: the next edit fails.
    const QString payload = s.mediaLocation(*s.mediaDigest(first));
    // Both revisions share this payload, so damage reached through the first also hits an edit of
    // the second.
    QByteArray bytes = test::readFile(payload);
    // Flipping the lowest bit keeps the length, so a size check cannot notice it and the checksum
    // has to.
    bytes[bytes.size() - 3] = bytes[bytes.size() - 3] ^ 1;
    QFile::remove(payload);
    test::writeFile(payload, bytes);
    update.text = "Encore";
    EXPECT_EQ(errorOf([&] { s.updateEntry(second, update, test::date(3)); }),
              Case::checksumMismatch);
}

// Every kind of medium, so that an edit can change any one of them.
JournalEntry::Fields withEveryMedium()
{
    auto fields = test::fields("tous les médias");
    fields.photo = test::jpeg(2048, 'p');
    fields.extraPhotos = QList<QByteArray>{test::jpeg(512, 'e'), test::jpeg(256, 'f')};
    // The "attachment byte" row below writes 'm' at index 2999, the last of these 3000 'n' bytes.
    // Shortening the array would put that write out of range.
    fields.attachments =
        QList<JournalAttachment>{{QUuid::createUuid(), "notes.pdf", QByteArray(3000, 'n')},
                                 {QUuid::createUuid(), "plan.txt", QByteArray(40, 't')}};
    fields.handwriting = QByteArray(700, 'h');
    fields.audio = JournalAudio{test::m4a(900), 12.5};
    return fields;
}

JournalEntryContent updateFrom(const JournalEntry &entry, const QString &text)
{
    // Starts from the media as loaded, so that a test changes the text and whatever it edits
    // afterwards, and nothing else by accident.
    JournalEntryContent update{text, entry.photo, entry.extraPhotos};
    // An absent attachment list becomes an empty one, so the update names its attachments in
    // either case.
    update.attachments = entry.attachments.value_or(QList<JournalAttachment>());
    update.place = entry.place;
    update.handwriting = entry.handwriting;
    update.audio = entry.audio;
    return update;
}

TEST_F(JournalEntryStoreTest, AnEditKeepsThePayloadOnlyWhenEveryMediumIsTheSame)
{
    using Change = std::function<void(JournalEntryContent &)>;
    // change alters one thing in an otherwise identical update, and reused tells whether the new
    // revision must still point at the old payload.
    struct Row {
        const char *name;
        Change change;
        bool reused;
    };
    // Bytes are not the only thing that counts as a change. The order of the extra photos, an
    // attachment's name or id, and the audio's duration each force a new payload too.
    const QList<Row> rows{
        {"nothing changed", [](auto &) {}, true},
        {"photo byte", [](auto &u) { (*u.photo)[100] = 'q'; }, false},
        {"extra photo byte", [](auto &u) { (*u.extraPhotos)[1][10] = 'g'; }, false},
        {"extra photos swapped",
         [](auto &u) { std::swap((*u.extraPhotos)[0], (*u.extraPhotos)[1]); }, false},
        {"extra photos removed", [](auto &u) { u.extraPhotos.reset(); }, false},
        {"attachment byte", [](auto &u) { (*u.attachments)[0].data[2999] = 'm'; }, false},
        {"attachment renamed", [](auto &u) { (*u.attachments)[1].filename = "plan.md"; }, false},
        {"attachment identity", [](auto &u) { (*u.attachments)[1].id = QUuid::createUuid(); },
         false},
        {"attachment removed", [](auto &u) { u.attachments->removeLast(); }, false},
        {"handwriting removed", [](auto &u) { u.handwriting.reset(); }, false},
        {"audio duration", [](auto &u) { u.audio->duration = 12.75; }, false},
        {"audio byte", [](auto &u) { u.audio->data[800] = 'b'; }, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const auto s = store();
        // Each row starts from a fresh first revision, so one row's change cannot carry over into
        // the next.
        const JournalEntryFile first = s.createEntry(withEveryMedium());
        const JournalEntry base = s.load(first);
        JournalEntryContent update = updateFrom(base, "Texte modifié");
        row.change(update);
        const JournalEntryFile second = s.updateEntry(first, update, test::date(2));
        // Equal digests mean both revisions refer to the same payload file. The comparison runs
        // both ways, so a needless new payload fails as surely as a wrongly kept one.
        EXPECT_EQ(s.mediaDigest(second) == s.mediaDigest(first), row.reused);
        // The loaded media are compared with the update, not with the base, so a change that was
        // lost would show up even if the digest had moved.
        const JournalEntry loaded = s.load(second);
        EXPECT_EQ(loaded.text, "Texte modifié");
        EXPECT_EQ(loaded.photo, update.photo);
        EXPECT_EQ(loaded.extraPhotos, update.extraPhotos);
        EXPECT_EQ(loaded.attachments, update.attachments);
        EXPECT_EQ(loaded.handwriting, update.handwriting);
        EXPECT_EQ(loaded.audio, update.audio);
    }
}

// SHA-256 that notes how much it hashed.
class CountingChecksum final : public ChecksumProvider {
public:
    QString checksumOfFile(const QString &path) const override
    {
        // The lock is held for the whole hash, so calls from several threads take turns and the
        // count stays exact.
        QMutexLocker locker(&m_mutex);
        // A file counts with its size on disk, which makes hashing by path cost the same as
        // hashing the same bytes from memory.
        m_bytes += QFileInfo(path).size();
        return m_inner.checksumOfFile(path);
    }
    QString checksumOfData(const QByteArray &bytes) const override
    {
        QMutexLocker locker(&m_mutex);
        m_bytes += bytes.size();
        return m_inner.checksumOfData(bytes);
    }
    qint64 takeBytes() const
    {
        QMutexLocker locker(&m_mutex);
        // Reads and clears the count under one lock, so no bytes hashed by another thread fall
        // between the two steps.
        return std::exchange(m_bytes, 0);
    }

private:
    Sha256ChecksumProvider m_inner;
    mutable QMutex m_mutex;
    // The provider's methods are const, so the count, like its mutex, must be mutable to change
    // inside them.
    mutable qint64 m_bytes = 0;
};

TEST_F(JournalEntryStoreTest, AnEditThatKeepsTheMediaHashesThePayloadOnce)
{
    const auto counting = std::make_shared<CountingChecksum>();
    // Built directly rather than with store(), because the counting provider has to replace the
    // fixture's own.
    const JournalEntryStore s(vault.path(), counting);
    const JournalEntryFile first = s.createEntry(withEveryMedium());
    const JournalEntryContent update = updateFrom(s.load(first), "Autre texte");
    const qint64 payload = QFileInfo(s.mediaLocation(*s.mediaDigest(first))).size();
    // This is 65,536 bytes of hashing allowed on top of the payload's size. For a payload of 9,000
    // bytes, a count from 9,000 up to 74,535 passes.
    const qint64 revisionLimit = 64 * 1024;

    struct Row {
        const char *name;
        std::function<JournalEntryFile(const JournalEntryFile &)> edit;
    };
    // The order matters: each edit takes the revision the previous one returned, and a restore is
    // accepted only for a trashed entry, so it must follow the trash row.
    const QList<Row> rows{
        {"update", [&](const auto &file) { return s.updateEntry(file, update, test::date(2)); }},
        {"organization",
         [&](const auto &file) {
             return s.updateOrganization(file, {"voyage"}, {}, test::date(3));
         }},
        {"trash", [&](const auto &file) { return s.trashEntry(file, test::date(4)); }},
        {"restore", [&](const auto &file) { return s.restoreEntry(file, test::date(5)); }},
    };
    JournalEntryFile file = first;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Drops what was counted before this edit, such as the hashing done while setting up or by
        // the digest lookups that end the previous round.
        counting->takeBytes();
        file = row.edit(file);
        const qint64 hashed = counting->takeBytes();
        EXPECT_GE(hashed, payload);
        EXPECT_LT(hashed, payload + revisionLimit);
        // The digests are looked up after the count was taken, so any hashing they do stays out of
        // this row's figure.
        EXPECT_EQ(s.mediaDigest(file), s.mediaDigest(first));
    }
}

TEST_F(JournalEntryStoreTest, AnEditThatNamesEveryMediumStillChecksThePayload)
{
    const auto s = store();
    const JournalEntryFile first = s.createEntry(withEveryMedium());
    // The update carries every medium in full, so the store has all it needs to write a payload
    // again. It must check the stored one all the same.
    const JournalEntryContent update = updateFrom(s.load(first), "Autre texte");
    const QString payload = s.mediaLocation(*s.mediaDigest(first));
    QByteArray bytes = test::readFile(payload);
    bytes[bytes.size() / 2] = bytes[bytes.size() / 2] ^ 1;
    QFile::remove(payload);
    test::writeFile(payload, bytes);
    EXPECT_EQ(errorOf([&] { s.updateEntry(first, update, test::date(2)); }),
              Case::checksumMismatch);
    // With the payload gone, the edit fails as a file system error instead of a checksum mismatch,
    // and the payload is not quietly written again from the update.
    QFile::remove(payload);
    EXPECT_THROW(s.updateEntry(first, update, test::date(2)), FileSystemError);
    // Neither failed edit may leave a revision behind, so the listing still shows the first one
    // alone.
    EXPECT_EQ(s.contents().files, QList<JournalEntryFile>{first});
}

TEST_F(JournalEntryStoreTest, ListingRefusesStrangeItemsAndSkipsHiddenOnes)
{
    const auto s = store();
    const JournalEntryFile file = s.createEntry(test::fields());
    test::writeFile(entries() + "/notes.txt", "x");
    test::writeFile(entries() + "/.hidden/" + file.filename, "x");
    // The folder carries a random id while the filename keeps the entry's own, so a well-formed
    // revision name turns up in a folder that is not its own.
    const QString wrongFolder = "journal/" + JournalEntryFile::uuidText(QUuid::createUuid());
    test::writeFile(entries() + "/" + wrongFolder + "/" + file.filename, "x");
    ASSERT_EQ(::symlink("/", QFile::encodeName(entries() + "/link").constData()), 0);
    const auto contents = s.contents();
    EXPECT_EQ(contents.files, QList<JournalEntryFile>{file});
    // The three are notes.txt, the revision in the wrong folder and the link. The copy under
    // .hidden appears in neither list.
    EXPECT_EQ(contents.unreadable.size(), 3);

    // A reference without folder is found through the listing.
    EXPECT_EQ(s.fileURL(JournalEntryFile::make(file.filename)), s.fileURL(file));
}

TEST_F(JournalEntryStoreTest, AFolderOfManyPagesIsListedWholeAndInOrder)
{
    // Enough pages for their folders to be listed side by side.
    auto faults = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    // The wrapper passes calls on to the real file system until failOn gives it something to
    // refuse, so the pages are created normally first.
    const auto s = store(faults);
    JournalEntry::Fields folder = test::fields("Dossier");
    folder.document = JournalDocument{JournalDocument::Kind::folder, {}, std::nullopt};
    const JournalEntryFile made = s.createEntry(folder);
    QList<JournalEntryFile> pages;
    for (int i = 0; i < 70; ++i) {
        JournalEntry::Fields page = test::fields(QStringLiteral("Page %1").arg(i));
        page.document = JournalDocument{JournalDocument::Kind::page, {made.id}, i};
        pages.append(s.createEntry(page));
    }
    // One page's folder cannot be listed, another holds a stray file.
    const JournalEntryFile unlisted = pages.takeAt(7);
    // takeAt has removed this page from the list, so index 40 below is the page created with i =
    // 41. The expected files are then the 69 pages left and the folder itself, 70 in all.
    faults->failOn(FileOperation::list, JournalEntryFile::uuidText(unlisted.id));
    const QString stray = entries() + "/" + pages.at(40).directory + "/notes.txt";
    // The stray file is reported, but the revision beside it stays in the expected list: one odd
    // item must not hide its neighbours.
    test::writeFile(stray, "x");

    QList<JournalEntryFile> expected = pages;
    expected.append(made);
    // The listing is ordered by filename, which begins with the entry's id, so the order of
    // creation is no guide and the expected list needs sorting.
    std::sort(expected.begin(), expected.end(),
              [](const auto &a, const auto &b) { return a.filename < b.filename; });
    // A folder that cannot be listed is reported by its own path, while a stray item is reported
    // by the path of the file.
    QStringList unreadable{entries() + "/" + unlisted.directory, stray};
    std::sort(unreadable.begin(), unreadable.end());
    // On the main thread the listing stays on it; elsewhere the folders are listed on the pool.
    for (const bool onMainThread : {true, false}) {
        SCOPED_TRACE(onMainThread ? "main thread" : "another thread");
        // launch::async forces a new thread, and get() waits for it to finish, so the store
        // captured by reference outlives the call.
        const auto contents =
            onMainThread ? s.contents()
                         : std::async(std::launch::async, [&] { return s.contents(); }).get();
        EXPECT_EQ(contents.files, expected);
        EXPECT_EQ(contents.unreadable, unreadable);
    }
}

TEST_F(JournalEntryStoreTest, ReadingChecksSizeChecksumAndHeader)
{
    const auto s = store();
    const JournalEntryFile file = s.createEntry(test::fields());
    const QString path = s.fileURL(file);
    QByteArray bytes = test::readFile(path);
    // Both words have seven letters, so the size is unchanged and only the checksum can tell the
    // file from the original.
    bytes.replace("Bonjour", "Bonsoir");
    QFile::remove(path);
    test::writeFile(path, bytes);
    EXPECT_EQ(errorOf([&] { s.load(file); }), Case::checksumMismatch);
    QFile::remove(path);
    // The size check refuses zero bytes as well, and it reports them with the same case as a file
    // that is too big.
    test::writeFile(path, "");
    EXPECT_EQ(errorOf([&] { s.load(file); }), Case::tooLarge);

    // A file whose JSON names another entry.
    const auto other = JournalEntry::make(test::fields()).encoded();
    // The name holds the right checksum for these bytes but a random id. The checksum therefore
    // passes, and the disagreement between the name and the JSON inside has to be found.
    const JournalEntryFile misplaced =
        JournalEntryFile::make(JournalEntryFile::uuidText(QUuid::createUuid()) + "." +
                               checksum->checksumOfData(other) + ".entry");
    test::writeFile(entries() + "/" + misplaced.filename, other);
    EXPECT_EQ(errorOf([&] { s.load(misplaced); }), Case::invalidEntry);

    // The entries folder as a link.
    QTemporaryDir elsewhere;
    // The real folder must go before a link can take its name. The link leads to an existing,
    // readable folder, so the refusal is due to the link itself.
    QDir(entries()).removeRecursively();
    ASSERT_EQ(::symlink(QFile::encodeName(elsewhere.path()).constData(),
                        QFile::encodeName(entries()).constData()),
              0);
    EXPECT_EQ(errorOf([&] { s.contents(); }), Case::invalidFilename);
}

// A revision's name that holds a link, a pipe or a folder, or a link on its way inside the store,
// is refused, never followed or waited on, whether the file system finds it from the opening or
// from statuses first.
TEST_F(JournalEntryStoreTest, ARevisionThatIsNoRegularFileIsRefused)
{
    for (const bool wrapped : {false, true}) {
        SCOPED_TRACE(wrapped ? "status first" : "from the opening");
        const FileSystemPointer system =
            wrapped ? std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared())
                    : PosixFileSystem::shared();
        const auto s = store(system);
        // A page, in a folder of its own.
        JournalEntry::Fields folderFields = test::fields("Dossier");
        folderFields.document = JournalDocument{JournalDocument::Kind::folder, {}, std::nullopt};
        JournalEntry::Fields pageFields = test::fields();
        // The page names a newly created folder as its parent and lives in a folder of its own,
        // which the last part of this round replaces with a link.
        pageFields.document =
            JournalDocument{JournalDocument::Kind::page, {s.createEntry(folderFields).id}, 0};
        const JournalEntryFile file = s.createEntry(pageFields);
        const QString path = s.fileURL(file);
        const QByteArray path8 = QFile::encodeName(path);
        // cleanPath resolves the "..", so the copy lands beside the entries folder, as copie-a
        // when wrapped and copie-b when not. The suffix keeps the two rounds apart.
        const QString copy = QDir::cleanPath(entries() + "/../copie-") + (wrapped ? "a" : "b");
        ASSERT_TRUE(QFile::rename(path, copy));
        // The link leads to the intact revision, so its bytes and checksum would pass. Only the
        // kind of item gives a reason to refuse it.
        ASSERT_EQ(::symlink(QFile::encodeName(copy).constData(), path8.constData()), 0);
        EXPECT_EQ(errorOf([&] { s.load(file); }), Case::invalidFilename);
        QFile::remove(path);
        // A plain opening of a pipe for reading waits until someone writes to it, so a store that
        // opened it that way would hang here.
        ASSERT_EQ(::mkfifo(path8.constData(), 0600), 0);
        EXPECT_EQ(errorOf([&] { s.load(file); }), Case::invalidFilename);
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkdir(path));
        EXPECT_EQ(errorOf([&] { s.load(file); }), Case::invalidFilename);
        QDir().rmdir(path);
        // Nothing is at the path now, and a missing file is a file system error, not one of the
        // journal's own cases.
        EXPECT_THROW(s.load(file), FileSystemError);
        // Once the original is back, loading must work again, which shows that the earlier
        // refusals were not remembered.
        ASSERT_TRUE(QFile::rename(copy, path));
        EXPECT_EQ(s.load(file).text, test::fields().text);
        // The entry's folder as a link to a copy of it.
        const QString folder = QFileInfo(path).path();
        const QString folderCopy = copy + "-dossier";
        ASSERT_TRUE(QDir().rename(folder, folderCopy));
        ASSERT_EQ(::symlink(QFile::encodeName(folderCopy).constData(),
                            QFile::encodeName(folder).constData()),
                  0);
        EXPECT_EQ(errorOf([&] { s.load(file); }), Case::invalidFilename);
        // unlink removes the link and leaves its target alone. The name has to be free before the
        // real folder can move back.
        ASSERT_EQ(::unlink(QFile::encodeName(folder).constData()), 0);
        ASSERT_TRUE(QDir().rename(folderCopy, folder));
        EXPECT_EQ(s.load(file).text, test::fields().text);
    }
}

TEST_F(JournalEntryStoreTest, SnapshotWhoseInventoryDisagreesFailsOnlyWhenMediaAreLoaded)
{
    const auto s = store();
    const JournalEntryFile file = s.createEntry(withPhoto());
    JournalMediaSnapshot snapshot = JournalMediaSnapshot::decode(test::readFile(s.fileURL(file)));
    // The payload holds one photo, so the snapshot now contradicts it. Encoding it again and
    // hashing the result gives a name that matches, so the checksum does not stop it first.
    snapshot.inventory.photoCount = 2;
    const QByteArray bytes = snapshot.encoded();
    const JournalEntryFile forged = JournalEntryFile::make(
        JournalEntryFile::uuidText(file.id) + "." + checksum->checksumOfData(bytes) + ".entry");
    test::writeFile(entries() + "/" + forged.filename, bytes);
    EXPECT_EQ(errorOf([&] { s.load(forged); }), Case::invalidEntry);
    // The inventory comes from the snapshot without comparing it with the payload, so the false
    // count of 2 is returned as it stands.
    EXPECT_EQ(s.inventory(forged, false).inventory.photoCount, 2);
    // The stored size is three times the revision and its payload together: for 1,000 and 5,000
    // bytes it would be 18,000.
    EXPECT_EQ(s.storedSize(file), 3 * (QFileInfo(s.fileURL(file)).size() +
                                       QFileInfo(s.mediaLocation(*s.mediaDigest(file))).size()));
}

TEST_F(JournalEntryStoreTest, TrashRestoreReviseAndConcurrentVersions)
{
    const auto s = store();
    auto fields = withPhoto();
    const JournalEntryFile first = s.createEntry(fields);
    const JournalEntryFile trashed = s.trashEntry(first, test::date(2));
    const JournalEntry entry = s.load(trashed);
    EXPECT_EQ(entry.deletedAt, test::date(2));
    EXPECT_EQ(entry.updatedAt, test::date(2));
    // A new revision names the one it replaces by filename, and currentRevisions depends on this
    // chain.
    EXPECT_EQ(entry.supersedes, QStringList{first.filename});
    EXPECT_EQ(s.mediaDigest(trashed), s.mediaDigest(first));
    // Trashed and live entries accept different steps: a trashed one can be neither trashed again
    // nor edited, and a live one cannot be restored.
    EXPECT_EQ(errorOf([&] { s.trashEntry(trashed, test::date(3)); }), Case::invalidEntry);
    EXPECT_EQ(errorOf([&] { s.updateEntry(trashed, {"x"}, test::date(3)); }), Case::invalidEntry);
    const JournalEntryFile restored = s.restoreEntry(trashed, test::date(3));
    EXPECT_FALSE(s.load(restored).isTrashed());
    EXPECT_EQ(errorOf([&] { s.restoreEntry(restored, test::date(4)); }), Case::invalidEntry);

    // Two edits of one revision give two current versions; revise keeps one.
    const auto a = s.updateEntry(restored, {"Version A", fields.photo}, test::date(5));
    const auto b = s.updateEntry(restored, {"Version B", fields.photo}, test::date(6));
    const auto current = s.currentRevisions(s.contents().files);
    EXPECT_EQ(current.size(), 2);
    // Naming only A is refused because B is current too. The caller must list the current versions
    // it means to replace, so that none is dropped unnoticed.
    EXPECT_EQ(errorOf([&] { s.revise(a, {a}, test::date(7)); }), Case::invalidEntry);
    const auto merged = s.revise(a, current, test::date(7));
    EXPECT_EQ(s.load(merged).text, "Version A");
    EXPECT_EQ(s.currentRevisions(s.contents().files), QList<JournalEntryFile>{merged});
    // The callback asks whether to stop. Answering true ends the call with an exception instead of
    // a partial list.
    EXPECT_THROW(s.currentRevisions(current, [] { return true; }), CancellationError);
}

TEST_F(JournalEntryStoreTest, EditingKeepsOrDropsTheTranscript)
{
    const auto s = store();
    auto fields = test::fields();
    fields.audio = JournalAudio{test::m4a(), 10};
    JournalKnowledge knowledge;
    knowledge.transcript = QList<JournalTranscriptSegment>{{0, "Bonjour"}};
    fields.knowledge = knowledge;
    const auto first = s.createEntry(fields);
    auto update = JournalEntryContent{"texte"};
    // The audio is the same as before, so the transcript still belongs to it and the knowledge is
    // kept.
    update.audio = fields.audio;
    EXPECT_TRUE(s.load(s.updateEntry(first, update, test::date(2))).knowledge);
    // New audio makes the old transcript meaningless, so the knowledge goes. The schema version is
    // then 2, the number an entry with a status does not keep below.
    update.audio = JournalAudio{test::m4a(80), 12};
    const JournalEntry changed = s.load(s.updateEntry(first, update, test::date(2)));
    EXPECT_FALSE(changed.knowledge);
    EXPECT_EQ(changed.schemaVersion, 2);
}

TEST_F(JournalEntryStoreTest, LabelsStatusAndNoteLinks)
{
    const auto s = store();
    auto fields = test::fields();
    fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    fields.organization = JournalOrganization::make({"Voyage"}, {});
    const auto page = s.createEntry(fields);
    // Labels are compared without outer spaces or case, so "voyage " is already there as "Voyage"
    // and the same revision comes back.
    EXPECT_EQ(s.addLabel(page, JournalOrganization::Group::tag, "voyage ", test::date(2)), page);
    const auto tagged = s.addLabel(page, JournalOrganization::Group::tag, " Lyon", test::date(2));
    EXPECT_EQ(s.load(tagged).organization->tags, (QStringList{"Lyon", "Voyage"}));
    EXPECT_EQ(
        errorOf([&] { s.addLabel(page, JournalOrganization::Group::tag, "x", test::date(3)); }),
        Case::invalidEntry); // superseded
    // A comma inside a label is refused, and this time the revision is the current one, so the
    // label itself is the reason.
    EXPECT_EQ(
        errorOf([&] { s.addLabel(tagged, JournalOrganization::Group::tag, "a,b", test::date(3)); }),
        Case::invalidEntry);

    const auto done = s.setStatus(tagged, JournalKnowledge::Status::done, test::date(3));
    EXPECT_EQ(s.load(done).schemaVersion, 3);
    // Setting the status it already has writes nothing, so the later date goes unused and the
    // reference stays the same.
    EXPECT_EQ(s.setStatus(done, JournalKnowledge::Status::done, test::date(4)), done);
    // The status was the only knowledge the entry had. Clearing it removes the whole part and
    // brings the schema version back from 3 to 2.
    const auto cleared = s.setStatus(done, std::nullopt, test::date(4));
    EXPECT_FALSE(s.load(cleared).knowledge);
    EXPECT_EQ(s.load(cleared).schemaVersion, 2);

    // The result is the number of entries changed. "VOYAGE" matches "Voyage" whatever the case,
    // which gives 1, and the absent collection below gives 0.
    EXPECT_EQ(s.replaceLabel(JournalOrganization::Group::tag, "VOYAGE", QString("Périple"),
                             test::date(5)),
              1);
    // Taking the first is enough because the vault has a single entry so far. The link target is
    // created after this line for that reason.
    const auto renamed = s.currentRevisions(s.contents().files).first();
    EXPECT_EQ(s.load(renamed).organization->tags, (QStringList{"Lyon", "Périple"}));
    EXPECT_EQ(s.replaceLabel(JournalOrganization::Group::collection, "absent", std::nullopt,
                             test::date(5)),
              0);

    const auto target = s.createEntry(test::fields("Cible"));
    // The link is added after a blank line, and the brackets in its label are escaped so that they
    // do not end the label early.
    const auto linked = s.appendNoteLink(renamed, target, "Voir [ici]", test::date(6));
    EXPECT_EQ(s.load(linked).text, "Bonjour\n\n[Voir \\[ici\\]](<brivalen://note/" +
                                       JournalEntryFile::uuidText(target.id) + ">)");
    // The text already links to this target, so nothing is added, even though the label differs.
    EXPECT_EQ(s.appendNoteLink(linked, target, "encore", test::date(7)), linked);
    // The link exists here as well, yet the line break raises an error: the label is checked
    // before the store looks for an existing link.
    EXPECT_EQ(errorOf([&] { s.appendNoteLink(linked, target, "a\nb", test::date(7)); }),
              Case::invalidEntry);
    EXPECT_EQ(errorOf([&] { s.appendNoteLink(linked, linked, "a", test::date(7)); }),
              Case::invalidEntry);
}

TEST_F(JournalEntryStoreTest, PurgeRemovesTheTrashedHistoryAndItsMedia)
{
    const auto s = store();
    const auto kept = s.createEntry(withPhoto());
    auto gone = withPhoto();
    // A different photo gives this entry a payload of its own. One file left in .media, with the
    // kept entry still loading, then shows that the right one was removed.
    gone.photo = test::jpeg(4096, 'g');
    const auto first = s.createEntry(gone);
    const auto trashed = s.trashEntry(first, test::date(2));
    const MemoID memo = *MemoID::validated(u"01HZX3K9Q8W5V2N7M4B6C1D0EF");
    // The count is per entry, not per revision: the entry has two revisions, yet the result is 1.
    // The memo passed in is recorded along with the purged names.
    EXPECT_EQ(s.purgeTrash({memo}), 1);
    EXPECT_EQ(s.contents().files, QList<JournalEntryFile>{kept});
    EXPECT_EQ(s.purgedMemoIDs(), QSet<MemoID>{memo});
    EXPECT_TRUE(s.purgedNames().contains("memo:01HZX3K9Q8W5V2N7M4B6C1D0EF"));
    EXPECT_EQ(errorOf([&] { s.purgeTrash({MemoID()}); }), JournalEntryError::Case::invalidEntry);
    EXPECT_TRUE(s.purgedNames().contains(trashed.filename));
    EXPECT_EQ(QDir(entries() + "/.media").entryList(QDir::Files).size(), 1);
    EXPECT_NO_THROW(s.load(kept));
    // With nothing in the trash and no memos given, no record is written, so there is still just
    // one.
    EXPECT_EQ(s.purgeTrash({}), 0);
    EXPECT_EQ(s.purgeRecords().size(), 1);

    // A purged revision never comes back.
    QTemporaryDir download;
    const auto again = s.createEntry(test::fields("autre"));
    QFile::copy(s.fileURL(again), download.filePath(again.filename));
    EXPECT_EQ(errorOf([&] { s.installRevision(trashed, download.filePath(again.filename)); }),
              Case::invalidEntry);
}

TEST_F(JournalEntryStoreTest, PurgeRecordsAreChecked)
{
    const auto s = store();
    const QByteArray bytes = R"({"names":["memo:01HZX3K9Q8W5V2N7M4B6C1D0EF"]})";
    const QString name = checksum->checksumOfData(bytes) + ".purge";
    s.recordPurge(name, bytes);
    // Recording the same purge twice is harmless: the name depends on the bytes, so the second
    // call finds its record in place and adds no file.
    s.recordPurge(name, bytes);
    EXPECT_EQ(QDir(entries() + "/.purged").entryList(QDir::Files).size(), 1);
    struct Row {
        QByteArray bytes;
        bool renamed;
        Case expected;
    };
    // Besides a name that does not match its bytes, the rows cover an empty list, a memo id in
    // lower case and a revision name whose digest is in upper case. The last one is reported as a
    // bad filename, not as a bad entry.
    const Row rows[] = {
        {bytes, true, Case::checksumMismatch},
        {R"({"names":[]})", false, Case::invalidEntry},
        {R"({"names":["memo:a","memo:a"]})", false, Case::invalidEntry},
        {R"({"names":["memo:01hzx3k9q8w5v2n7m4b6c1d0ef"]})", false, Case::invalidEntry},
        {R"({"names":["0ad9b8a4-3a3e-4b7c-9d2a-1f0e2c3b4a59.)" + QByteArray(64, 'A') +
             R"(.entry"]})",
         false, Case::invalidFilename},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.bytes.toStdString());
        // With renamed set, the whole name is put in upper case, extension included, while the
        // bytes stay valid.
        const QString rowName =
            row.renamed ? name.toUpper() : checksum->checksumOfData(row.bytes) + ".purge";
        EXPECT_EQ(errorOf([&] { s.recordPurge(rowName, row.bytes); }), row.expected);
    }
    QStringList many;
    // Each number is padded to 26 digits, so index 7 gives "memo:" with 25 zeros and a 7. The
    // names are all different, so repetition cannot be the reason for the refusal.
    for (int index = 0; index < 20001; ++index)
        many.append(QString("memo:%1").arg(index, 26, 10, QLatin1Char('0')));
    const QByteArray large = QJsonDocument(QJsonObject{{"names", QJsonArray::fromStringList(many)}})
                                 .toJson(QJsonDocument::Compact);
    EXPECT_EQ(errorOf([&] { s.recordPurge(checksum->checksumOfData(large) + ".purge", large); }),
              Case::invalidEntry);
    // Hidden files are counted too, so a temporary file left by a refused record would also show.
    EXPECT_EQ(QDir(entries() + "/.purged").entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(JournalEntryStoreTest, ABadPurgeRecordIsSetAsideAndListingsGoOn)
{
    const auto s = store();
    const auto file = s.createEntry(test::fields());
    // Sixty-four times 'a' is not the checksum of "{}", so this record fails its check. The folder
    // made next is not a record at all.
    test::writeFile(entries() + "/.purged/" + QString(64, 'a') + ".purge", "{}");
    QDir().mkpath(entries() + "/.purged/folder");
    const auto contents = s.contents();
    EXPECT_EQ(contents.files, QList<JournalEntryFile>{file});
    // Listing moves both items out of .purged, which leaves it empty, so they cannot hold up the
    // commit below.
    EXPECT_EQ(contents.quarantined.size(), 2);
    EXPECT_TRUE(
        QDir(entries() + "/.purged").entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_NO_THROW(s.commit(JournalEntry::make(test::fields("x"))));
}

TEST_F(JournalEntryStoreTest, ADownloadedPayloadSurvivesCollectionUntilItsRevisionIsInstalled)
{
    // Another vault produces a revision with media; this store installs it like sync does.
    QTemporaryDir otherVault;
    const JournalEntryStore other(otherVault.path(), checksum);
    const auto remote = other.createEntry(withPhoto());
    const QString digest = *other.mediaDigest(remote);

    const auto s = store();
    s.createEntry(test::fields());
    // The payload arrives before its revision, as no entry here refers to it yet. A collection
    // that went by references alone would delete it at this point.
    s.installMedia(digest, other.mediaLocation(digest));
    s.collectMedia();
    EXPECT_TRUE(QFile::exists(s.mediaLocation(digest)));
    s.installRevision(remote, other.fileURL(remote));
    s.collectMedia();
    EXPECT_EQ(s.load(remote).photo, other.load(remote).photo);

    // Both in one step, and a damaged download refused before anything is written.
    const auto second = other.createEntry(withPhoto());
    QTemporaryDir thirdVault;
    const JournalEntryStore third(thirdVault.path(), checksum);
    // The third argument brings the payload along with the revision, so this empty vault needs no
    // separate installMedia call.
    third.installRevision(second, other.fileURL(second),
                          other.mediaLocation(*other.mediaDigest(second)));
    EXPECT_NO_THROW(third.load(second));
    const auto damaged = otherVault.filePath("damaged.media");
    QByteArray payload = test::readFile(other.mediaLocation(digest));
    payload[payload.size() - 1] = payload[payload.size() - 1] ^ 1;
    test::writeFile(damaged, payload);
    // The digest is already installed here, so these bytes show whether a refused download has
    // touched the existing payload.
    const QByteArray installed = test::readFile(s.mediaLocation(digest));
    EXPECT_EQ(errorOf([&] { s.installMedia(digest, damaged); }), Case::checksumMismatch);
    // The file is damaged as well, yet the case is invalidFilename, so the digest's form is
    // checked before the file's contents.
    EXPECT_EQ(errorOf([&] { s.installMedia("../" + digest, damaged); }), Case::invalidFilename);
    // The media installed before is as it was, and the entry still reads its photo.
    EXPECT_EQ(test::readFile(s.mediaLocation(digest)), installed);
    EXPECT_EQ(s.load(remote).photo, other.load(remote).photo);
}

TEST_F(JournalEntryStoreTest, MediaReferencedOnlyByASupersededRevisionStays)
{
    const auto s = store();
    const auto first = s.createEntry(withPhoto());
    // The new revision has no photo, which leaves the superseded one as the payload's only user.
    // It must still load in full.
    s.updateEntry(first, {"sans photo"}, test::date(2));
    s.collectMedia();
    EXPECT_NO_THROW(s.load(first));
    test::writeFile(entries() + "/" + QString(64, 'b') + ".entry.txt", "x");
    // No revision refers to this payload. It stays because, with an item it cannot read, the store
    // cannot know whether something still needs it.
    test::writeFile(entries() + "/.media/" + QString(64, 'c') + ".media", "bplist00");
    s.collectMedia(); // an unreadable item: nothing is removed
    EXPECT_TRUE(QFile::exists(entries() + "/.media/" + QString(64, 'c') + ".media"));
}

TEST_F(JournalEntryStoreTest, OnlyTheTemporaryFilesOfInterruptedWritesAreRemoved)
{
    const auto s = store();
    // The journal has a folder of its own and the plain entry lies at the top, so the leftovers
    // below cover both places as well as .media.
    auto journal = withPhoto();
    journal.document = JournalDocument{JournalDocument::Kind::journal, {}, std::nullopt};
    const JournalEntryFile file = s.createEntry(journal);
    const JournalEntryFile plain = s.createEntry(test::fields());
    const QString digest = *s.mediaDigest(file);
    const QString folder = entries() + "/" + file.directory;

    // What a write killed between creating its temporary file and renaming it leaves.
    const QStringList interrupted{
        entries() + "/." + plain.filename + ".0123abcd.tmp",
        folder + "/." + file.filename + ".89abcdef.tmp",
        entries() + "/.media/." + digest + ".media.4567cdef.tmp",
    };
    // Names that only look alike, and a hidden folder the sweep does not enter.
    const QStringList kept{
        entries() + "/" + plain.filename + ".0123abcd.tmp",
        entries() + "/." + plain.filename + ".0123ABCD.tmp",
        entries() + "/." + plain.filename + ".0123abc.tmp",
        folder + "/.0123ABCD-0000-0000-0000-000000000000.pending",
        entries() + "/.quarantine/." + plain.filename + ".0123abcd.tmp",
    };
    // A leftover is a dot, the final name, a dot, eight lower-case hex digits and ".tmp". The
    // names to keep each miss this in one way: no leading dot, upper-case digits, seven digits or
    // another ending; the last has the right form but lies in .quarantine.
    for (const QString &path : interrupted + kept)
        test::writeFile(path, "partiel");

    s.removeInterruptedWrites();
    for (const QString &path : interrupted)
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
    for (const QString &path : kept)
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    // The finished files that the leftovers were named after, the payload among them, must come
    // through the sweep unharmed.
    EXPECT_EQ(s.load(file).photo, journal.photo);
    EXPECT_NO_THROW(s.load(plain));
}

TEST_F(JournalEntryStoreTest, EverythingTheStoreWritesIsOwnerOnlyFromItsCreation)
{
    // No failure is set here. The wrapper serves to record each creation together with the mode it
    // asked for.
    auto recording = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    const auto s = store(recording);
    JournalEntry::Fields folder = test::fields("Dossier");
    folder.document = JournalDocument{JournalDocument::Kind::folder, {}, std::nullopt};
    const JournalEntryFile made = s.createEntry(folder);
    JournalEntry::Fields page = withEveryMedium();
    page.document = JournalDocument{JournalDocument::Kind::page, {made.id}, std::nullopt};
    const JournalEntryFile written = s.createEntry(page);
    // Moving, trashing and purging write files of their own, so they are run to bring those writes
    // under the same check.
    s.movePages({written}, {}, test::date(2));
    s.trashEntry(made, test::date(3));
    s.purgeTrash({});

    int folders = 0;
    for (const auto &call : recording->creations()) {
        const bool isFolder = call.operation == FileOperation::createFolder;
        // This looks at the mode given at creation, not at a later correction, so there is no
        // moment when others could open the item.
        EXPECT_EQ(call.mode, isFolder ? 0700u : 0600u) << call.path.toStdString();
        folders += isFolder ? 1 : 0;
    }
    // Without a minimum, the loop above would also pass if no folder had been recorded.
    EXPECT_GE(folders, 4);
    // Hidden items must be asked for by name, or the walk would miss .media and .purged. It checks
    // the modes the items ended up with, after the recorded ones.
    QDirIterator it(entries(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        EXPECT_EQ(recording->status(path)->permissions, it.fileInfo().isDir() ? 0700u : 0600u)
            << path.toStdString();
    }
}

} // namespace
} // namespace brivalen
