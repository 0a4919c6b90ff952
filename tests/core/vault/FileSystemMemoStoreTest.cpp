/*
 * Drives a memo store against a real temporary folder and checks both what it returns and what
 * lies on disk afterwards. A memo is an audio file and a JSON metadata file side by side in a
 * month folder, and the tests follow that pair, with its conflict copies, through insertion,
 * edits, trash, restore, purge and removal. The store works through a FaultInjectingFileSystem, so
 * a test can make a chosen step fail or read back the modes used. Where an operation has to refuse
 * or undo itself, tree() is taken before and after and the two lists must be equal.
 */
#include "core/vault/FileSystemMemoStore.h"
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/VaultJSONReader.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using test::utc;

// Gives each test an empty vault of its own in a temporary folder, which QTemporaryDir deletes
// when the fixture is destroyed.
class FileSystemMemoStoreTest : public ::testing::Test {
protected:
    FileSystemMemoStoreTest()
        : m_layout(m_dir.filePath("Vault"))
        , m_fs(std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared()))
        , m_store(m_layout, m_fs)
    {
        // Makes the vault's root and nothing below it. The memo, month and trash folders are left
        // for the store to create.
        QDir().mkpath(m_layout.root());
    }

    // A finished audio file outside the vault's memo folders.
    QString audioSource(const QString &name = "capture.m4a", const QByteArray &bytes = "AUDIO")
    {
        // The folder "incoming" lies beside the vault in the same temporary folder, so tree() does
        // not show the source files.
        const QString path = m_dir.filePath("incoming/" + name);
        test::writeFile(path, bytes);
        return path;
    }

    // Inserts a ready-made memo. The number goes into both the source name and the sample
    // metadata, so two memos with the same creation time stay distinct.
    Memo inserted(const QDateTime &createdAt, int number = 1)
    {
        return m_store.insert(audioSource(QString("a%1.m4a").arg(number)),
                              test::sampleMetadata(createdAt, number));
    }

    // Every file under the vault, relative to its root, sorted.
    QStringList tree() const
    {
        QStringList files;
        // Hidden files are included so that a leftover temporary file shows up in a comparison.
        // Folders are not listed, so an empty one makes no difference, and linked folders are not
        // entered.
        QDirIterator it(m_layout.root(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(QDir(m_layout.root()).relativeFilePath(it.next()));
        // QDirIterator promises no order, and the lists are compared element by element.
        files.sort();
        return files;
    }

    // The order of these members matters: C++ initialises them as declared, and the layout needs
    // the folder, and the store needs both the layout and the file system.
    QTemporaryDir m_dir;
    VaultLayout m_layout;
    std::shared_ptr<FaultInjectingFileSystem> m_fs;
    FileSystemMemoStore m_store;
    // 5 March 2024, 14:07:09 UTC, which places a memo in memos/2024/03.
    const QDateTime m_created = utc(2024, 3, 5, 14, 7, 9);
};

TEST_F(FileSystemMemoStoreTest, AVaultWithoutFoldersListsEmpty)
{
    EXPECT_EQ(m_store.contents(), VaultContents());
    EXPECT_EQ(m_store.trashContents(), VaultContents());
    EXPECT_EQ(m_store.purgeTrash(utc(2100, 1, 1)), 0);
    // Listing and purging only look: they must not create the folders they did not find.
    EXPECT_FALSE(QFileInfo::exists(m_layout.memosRootDirectory()));
}

TEST_F(FileSystemMemoStoreTest, AFolderThatCannotBeListedIsAFailureNotAnEmptyVault)
{
    // Both folders have to exist here, because an absent one counts as an empty vault. Telling the
    // two apart matters: a caller shown an empty list on a read error would believe the memos are
    // gone.
    QDir().mkpath(m_layout.memosRootDirectory());
    QDir().mkpath(m_layout.trashRootDirectory());
    m_fs->failOn(FileOperation::list, m_layout.memosRootDirectory(), EACCES);
    EXPECT_THROW(m_store.contents(), FileSystemError);
    m_fs->failOn(FileOperation::list, m_layout.trashRootDirectory(), EIO);
    EXPECT_THROW(m_store.trashContents(), FileSystemError);
}

TEST_F(FileSystemMemoStoreTest, InsertMovesTheAudioAndWritesTheMetadata)
{
    const QString source = audioSource();
    const MemoMetadata metadata = test::sampleMetadata(m_created);
    const Memo memo = m_store.insert(source, metadata);
    EXPECT_EQ(memo.metadataURL, m_layout.metadataURL(metadata.id, m_created));
    EXPECT_EQ(memo.audioURL, m_layout.memoDirectory(m_created) + "/" + metadata.audio.file);
    // The source is moved, not copied, so after a successful insert the vault holds the recording.
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_EQ(test::readFile(memo.audioURL), "AUDIO");
    // Compared as bytes, so the stored file is exactly what the encoder produces and not merely an
    // equivalent JSON.
    EXPECT_EQ(test::readFile(memo.metadataURL), MemoMetadataCoder::encode(metadata));
    EXPECT_EQ(m_store.contents().memos, QList<Memo>{memo});
    EXPECT_TRUE(m_store.hasAudio(memo));
}

TEST_F(FileSystemMemoStoreTest, FoldersAndMetadataAreCreatedOwnerOnly)
{
    const Memo memo = inserted(m_created);
    m_store.trash(memo, utc(2024, 3, 6));
    // The year, month and trash day folders 0700 and the metadata (through a hidden file renamed
    // over it) 0600, from their creation.
    int folders = 0;
    int files = 0;
    for (const auto &call : m_fs->creations()) {
        const bool folder = call.operation == FileOperation::createFolder;
        EXPECT_EQ(call.mode, folder ? 0700u : 0600u) << call.path.toStdString();
        ++(folder ? folders : files);
    }
    // The memos root, 2024, 03, the trash root and the day folder make five. The lower bounds also
    // keep the loop above from passing on an empty list.
    EXPECT_GE(folders, 5);
    EXPECT_GE(files, 1);
    // The loop above checks the modes that were asked for at creation, this one the permissions
    // the folders really have on disk.
    for (const QString &folder :
         {m_layout.memosRootDirectory(), m_layout.memosRootDirectory() + "/2024",
          m_layout.memoDirectory(m_created), m_layout.trashRootDirectory()})
        EXPECT_EQ(m_fs->status(folder)->permissions, 0700u) << folder.toStdString();
}

TEST_F(FileSystemMemoStoreTest, InsertOverAnExistingAudioFileIsADuplicate)
{
    const Memo memo = inserted(m_created);
    // The second source has other bytes, so the checks below can tell that the stored audio was
    // not overwritten and that the refused source is still in its place.
    const QString source = audioSource("again.m4a", "OTHER");
    try {
        m_store.insert(source, memo.metadata);
        FAIL();
    } catch (const MemoStoreError &error) {
        EXPECT_EQ(error, MemoStoreError::duplicate(memo.metadata.id));
    }
    EXPECT_EQ(test::readFile(source), "OTHER");
    EXPECT_EQ(test::readFile(memo.audioURL), "AUDIO");
}

TEST_F(FileSystemMemoStoreTest, AFailedMetadataWriteGivesTheAudioBack)
{
    const QString source = audioSource();
    // The fragment matches any created file with .json in its path, which includes the hidden
    // temporary name of a metadata write. The audio is already in the vault at that point, so the
    // insert has to move it back.
    m_fs->failOn(FileOperation::createFile, ".json", ENOSPC);
    EXPECT_THROW(m_store.insert(source, test::sampleMetadata(m_created)), FileSystemError);
    EXPECT_EQ(test::readFile(source), "AUDIO");
    EXPECT_EQ(tree(), QStringList());
    // So a second attempt is not refused as a duplicate.
    m_fs->clearFaults();
    EXPECT_NO_THROW(m_store.insert(source, test::sampleMetadata(m_created)));
}

TEST_F(FileSystemMemoStoreTest, AudioNamesThatAreNotBareAreRefusedBeforeAnything)
{
    // A valid memo in the vault gives replaceAudio something to work on, and tree() would show if
    // a refused call touched its files.
    const Memo neighbour = inserted(m_created, 2);
    const QStringList before = tree();
    // Each of these would name a folder, leave the month folder or be no usable file name: empty,
    // dot entries, paths with a slash, a NUL character and a lone tab.
    for (const QString &name : {QString(), QString("."), QString(".."), QString("../x.m4a"),
                                QString("a/b.m4a"), QString("x") + QChar(0), QString("\t")}) {
        SCOPED_TRACE(name.toStdString());
        // 40 days after 5 March is 14 April, so the refused record belongs to another month than
        // the neighbour.
        MemoMetadata metadata = test::sampleMetadata(m_created.addDays(40));
        metadata.audio.file = name;
        const QString source = audioSource();
        EXPECT_THROW(m_store.insert(source, metadata), JSONDecodingError);
        EXPECT_THROW(m_store.save(metadata), JSONDecodingError);
        EXPECT_THROW(m_store.update(metadata), JSONDecodingError);
        EXPECT_THROW(m_store.replaceAudio(neighbour, source, metadata), JSONDecodingError);
        // A memo handed in with such a name: its audio location would be its month folder.
        Memo memo{metadata, m_layout.memoDirectory(m_created) + "/" + name, neighbour.metadataURL};
        EXPECT_THROW(m_store.installAudio(memo, source), JSONDecodingError);
        EXPECT_THROW(m_store.trash(memo, m_created), JSONDecodingError);
        EXPECT_THROW(m_store.remove(memo), JSONDecodingError);
        EXPECT_THROW(m_store.restore(memo), JSONDecodingError);
        // A question rather than an action, so a bad name gives false here instead of an
        // exception.
        EXPECT_FALSE(m_store.hasAudio(memo));
        EXPECT_TRUE(QFileInfo::exists(source));
        EXPECT_EQ(tree(), before);
    }
}

TEST_F(FileSystemMemoStoreTest, ListingTakesOnlyWellNamedMetadataAndReportsTheRest)
{
    const Memo older = inserted(utc(2024, 3, 5, 10));
    const Memo newer = inserted(utc(2024, 4, 5, 11), 2);
    const QString memos = m_layout.memosRootDirectory();
    // The same valid record is planted under several names. Whatever is wrongly accepted adds a
    // memo to the list, which must hold exactly three.
    const MemoMetadata loose = test::sampleMetadata(utc(2023, 1, 1), 3);
    test::writeFile(memos + "/loose.json", MemoMetadataCoder::encode(loose));
    // This name and the next three are passed over without a report: a capital extension, a hidden
    // file, a hidden folder and a conflict copy. The broken, oversized and badly named ones
    // further down are reported as unreadable.
    test::writeFile(memos + "/2024/03/UPPER.JSON", MemoMetadataCoder::encode(loose));
    test::writeFile(memos + "/2024/03/.hidden.json", MemoMetadataCoder::encode(loose));
    test::writeFile(memos + "/.hidden/x.json", MemoMetadataCoder::encode(loose));
    test::writeFile(memos + "/2024/03/x.conflict-A-1.json", MemoMetadataCoder::encode(loose));
    test::writeFile(memos + "/2024/03/broken.json", "{ not json");
    // One byte over the accepted size.
    test::writeFile(memos + "/2024/03/huge.json",
                    QByteArray(FileSystemMemoStore::maximumMetadataBytes + 1, ' '));
    QDir().mkpath(memos + "/2024/folder.json");
    MemoMetadata escaping = test::sampleMetadata(utc(2022, 1, 1), 4);
    // The JSON is valid, but its audio name leads out of the folder. Such a record is reported as
    // unreadable and never becomes a memo with a path outside the vault.
    escaping.audio.file = "../../secret.m4a";
    test::writeFile(memos + "/2024/03/escaping.json", MemoMetadataCoder::encode(escaping));
    escaping.audio.file = "";
    test::writeFile(memos + "/2024/03/empty.json", MemoMetadataCoder::encode(escaping));
    QTemporaryDir outside;
    test::writeFile(outside.filePath("elsewhere.json"), MemoMetadataCoder::encode(loose));
    // A linked folder is not entered: elsewhere.json holds a valid record and would otherwise be a
    // fourth memo.
    QFile::link(outside.path(), memos + "/linked-folder");
    const QStringList before = tree();

    const VaultContents contents = m_store.contents();
    ASSERT_EQ(contents.memos.size(), 3);
    // Newest first: April 2024, March 2024, January 2023.
    EXPECT_EQ(contents.memos[0], newer);
    EXPECT_EQ(contents.memos[1], older);
    EXPECT_EQ(contents.memos[2].metadataURL, memos + "/loose.json");
    // The audio is looked for beside the metadata file that was found, not in the month folder of
    // its creation date, which would be 2023/01.
    EXPECT_EQ(contents.memos[2].audioURL, memos + "/" + loose.audio.file);
    QStringList unreadable = contents.unreadable;
    unreadable.sort();
    EXPECT_EQ(unreadable,
              (QStringList{memos + "/2024/03/broken.json", memos + "/2024/03/empty.json",
                           memos + "/2024/03/escaping.json", memos + "/2024/03/huge.json",
                           memos + "/2024/folder.json"}));
    EXPECT_EQ(tree(), before); // the listing never removes anything
}

TEST_F(FileSystemMemoStoreTest, ALargeListingKeepsItsOrderAndItsUnreadableFiles)
{
    QStringList broken;
    // The memos lie 7 seconds apart, so the last comes 299 × 7 = 2093 seconds after the first and
    // all share one month folder. Every tenth, from 3 to 293, is damaged: 30 files, which leaves
    // 270 memos.
    for (int i = 0; i < 300; ++i) {
        const MemoMetadata metadata = test::sampleMetadata(m_created.addSecs(i * 7), i);
        const QString path = m_layout.metadataURL(metadata.id, metadata.createdAt);
        if (i % 10 == 3) {
            test::writeFile(path, "{");
            broken.append(path);
        } else {
            test::writeFile(path, MemoMetadataCoder::encode(metadata));
        }
    }
    const VaultContents contents = m_store.contents();
    ASSERT_EQ(contents.memos.size(), 270);
    for (qsizetype i = 1; i < contents.memos.size(); ++i)
        EXPECT_GT(contents.memos[i - 1].metadata.createdAt, contents.memos[i].metadata.createdAt);
    // The damaged files come back oldest first, as they were written here, while the memos are
    // listed newest first.
    EXPECT_EQ(contents.unreadable, broken);
}

TEST_F(FileSystemMemoStoreTest, ALinkNamedJsonIsReadThroughTheLink)
{
    QTemporaryDir outside;
    const MemoMetadata metadata = test::sampleMetadata(m_created);
    test::writeFile(outside.filePath("m.json"), MemoMetadataCoder::encode(metadata));
    QDir().mkpath(m_layout.memosRootDirectory());
    // A link to a single file is followed, unlike the link to a folder in the listing test.
    QFile::link(outside.filePath("m.json"), m_layout.memosRootDirectory() + "/m.json");
    EXPECT_EQ(m_store.contents().memos.size(), 1);
}

TEST_F(FileSystemMemoStoreTest, UpdateRewritesOnlyAnExistingMemo)
{
    const Memo memo = inserted(m_created);
    MemoMetadata edited = memo.metadata;
    edited.title = "Nouveau titre";
    const Memo updated = m_store.update(edited);
    // The path comes from the id and the creation date, so a new title does not move the file.
    EXPECT_EQ(updated.metadataURL, memo.metadataURL);
    EXPECT_EQ(MemoMetadataCoder::decode(test::readFile(memo.metadataURL)).title, "Nouveau titre");
    // Without its metadata file the memo no longer exists for update, which reports it as not
    // found and does not create it again.
    QFile::remove(memo.metadataURL);
    try {
        m_store.update(edited);
        FAIL();
    } catch (const MemoStoreError &error) {
        EXPECT_EQ(error, MemoStoreError::notFound(memo.metadata.id));
    }
}

TEST_F(FileSystemMemoStoreTest, ReplaceAudioLeavesOnlyTheNewFile)
{
    const Memo memo = inserted(m_created);
    MemoMetadata archive = memo.metadata;
    // The new audio gets another extension and so another path. The old .m4a is not overwritten by
    // this and has to be removed as a step of its own.
    archive.audio.file = VaultLayout::audioFileName(archive.id, m_created, true);
    archive.audio.codec = "pcm-s24le";
    archive.audio.bitrateBps.reset();
    const Memo replaced = m_store.replaceAudio(memo, audioSource("new.wav", "WAVE"), archive);
    EXPECT_TRUE(replaced.audioURL.endsWith(".wav"));
    // Cutting the five characters of ".json" leaves the stem that metadata and audio share.
    const QString folder = QFileInfo(memo.metadataURL).fileName().chopped(5);
    EXPECT_EQ(tree(), (QStringList{"memos/2024/03/" + folder + ".json",
                                   "memos/2024/03/" + folder + ".wav"}));
    EXPECT_EQ(test::readFile(replaced.audioURL), "WAVE");

    // The same file as target: nothing moves, the metadata is still rewritten.
    archive.title = "Encore";
    // Old audio, source and target are one path here. Removing the old file after the swap, as in
    // the case above, would delete the recording itself.
    m_store.replaceAudio(replaced, replaced.audioURL, archive);
    EXPECT_EQ(test::readFile(replaced.audioURL), "WAVE");
    EXPECT_EQ(MemoMetadataCoder::decode(test::readFile(replaced.metadataURL)).title, "Encore");
}

TEST_F(FileSystemMemoStoreTest, SaveAndInstallAudioPutDownloadedFilesInPlace)
{
    const MemoMetadata metadata = test::sampleMetadata(m_created);
    // Metadata may arrive before its audio: the memo is then stored and listed, and hasAudio tells
    // that the recording is still to come.
    const Memo memo = m_store.save(metadata);
    EXPECT_FALSE(m_store.hasAudio(memo));
    EXPECT_EQ(m_store.save(metadata), memo); // replacing is fine
    m_store.installAudio(memo, audioSource("d1", "FIRST"));
    // Unlike insert, which refuses an occupied audio path, installAudio replaces the file that is
    // there.
    m_store.installAudio(memo, audioSource("d2", "SECOND"));
    EXPECT_EQ(test::readFile(memo.audioURL), "SECOND");
    EXPECT_TRUE(m_store.hasAudio(memo));
    // A folder in the audio's place is never replaced.
    QFile::remove(memo.audioURL);
    // The inner folder makes the obstacle non-empty, and the check below shows that its content is
    // still in place.
    QDir().mkpath(memo.audioURL + "/inside");
    EXPECT_THROW(m_store.installAudio(memo, audioSource("d3")), FileSystemError);
    EXPECT_TRUE(QFileInfo(memo.audioURL + "/inside").isDir());
    EXPECT_FALSE(m_store.hasAudio(memo));
}

// A write guarded by what the writer last saw: an edit, a removal or a damaged file since then
// makes it refuse and leave the file as it is.
TEST_F(FileSystemMemoStoreTest, SaveIfUnchangedWritesOnlyOverTheExpectedRecord)
{
    const Memo memo = inserted(m_created);
    MemoMetadata downloaded = memo.metadata;
    downloaded.title = "Depuis le serveur";
    // The first argument is the record the caller believes is stored, the second the one to write.
    // They still agree here, so the write goes through.
    EXPECT_TRUE(m_store.saveIfUnchanged(memo, downloaded));
    EXPECT_EQ(m_store.storedMetadata(memo.metadataURL), downloaded);

    // Edited since: refused.
    MemoMetadata again = memo.metadata;
    again.title = "Encore";
    const QByteArray before = test::readFile(memo.metadataURL);
    // The stored title is now "Depuis le serveur", so the memo in hand is out of date.
    EXPECT_FALSE(m_store.saveIfUnchanged(memo, again));
    // nullopt means that the caller expects no file yet, and one is there.
    EXPECT_FALSE(m_store.saveIfUnchanged(std::nullopt, again));
    EXPECT_EQ(test::readFile(memo.metadataURL), before);

    // A memo new to the device: only where nothing is yet.
    const MemoMetadata fresh = test::sampleMetadata(m_created.addSecs(60), 2);
    const QString freshURL = m_layout.metadataURL(fresh.id, fresh.createdAt);
    EXPECT_EQ(m_store.storedMetadata(freshURL), std::nullopt);
    EXPECT_TRUE(m_store.saveIfUnchanged(std::nullopt, fresh));
    EXPECT_EQ(m_store.storedMetadata(freshURL), fresh);
    // Refused even though the stored record equals the new one: with nullopt, any file at that
    // path is a change.
    EXPECT_FALSE(m_store.saveIfUnchanged(std::nullopt, fresh));

    // Trashed since: nothing comes back to life in the memo folders.
    Memo listed;
    // The memo from the insert is out of date after the first save, so the current one is fetched
    // from a new listing. The vault also holds the fresh memo, hence the search by id.
    for (const Memo &candidate : m_store.contents().memos) {
        if (candidate.metadata.id == memo.metadata.id)
            listed = candidate;
    }
    m_store.trash(listed, utc(2024, 3, 6));
    // The expected record matches the last one stored, but its file has moved to the trash. An
    // absent file counts as a change too.
    EXPECT_FALSE(m_store.saveIfUnchanged(listed, again));
    EXPECT_FALSE(QFileInfo::exists(memo.metadataURL));

    // A damaged file counts as changed.
    test::writeFile(memo.metadataURL, "{");
    EXPECT_FALSE(m_store.saveIfUnchanged(listed, again));
    EXPECT_EQ(test::readFile(memo.metadataURL), "{");
}

// An edit of a memo's fields goes onto what is stored now, not onto the copy the editor listed:
// a field that sync adopted meanwhile keeps its value and its time.
TEST_F(FileSystemMemoStoreTest, FieldEditsGoOntoTheNewestStoredRecord)
{
    const Memo memo = inserted(m_created);
    // Plays the part of sync: new tags with their own time are stored while the editor still holds
    // the older copy in memo.
    MemoMetadata adopted = memo.metadata;
    adopted.tags = {"d'un autre appareil"};
    adopted.updatedAt.tags = utc(2024, 4, 1, 8);
    ASSERT_TRUE(m_store.saveIfUnchanged(memo, adopted));

    MemoFieldEdits edits;
    edits.title = "Titre local";
    const QDateTime now = utc(2024, 4, 2, 9, 30);
    // The call takes an id and a creation date, not a listed memo, so no outdated copy can slip
    // in. The store reads the current record and puts the edits on it.
    const auto result = m_store.updateFields(memo.metadata.id, m_created, edits, now);
    EXPECT_TRUE(result.written);
    MemoMetadata expected = adopted;
    expected.title = "Titre local";
    // Only the time of the edited field moves to now. The tags keep the time that sync gave them,
    // which a later comparison by field depends on.
    expected.updatedAt.title = now;
    EXPECT_EQ(m_store.storedMetadata(memo.metadataURL), expected);
    EXPECT_EQ(result.memo, (Memo{expected, memo.audioURL, memo.metadataURL}));

    // What is already stored is not written again.
    const QByteArray before = test::readFile(memo.metadataURL);
    // Now the title is the stored one and the tag is already present, so nothing changes. The
    // later time passed below must not be written on its own, or an empty edit would look newer
    // than a real one.
    edits.addedTags = adopted.tags;
    EXPECT_FALSE(m_store.updateFields(memo.metadata.id, m_created, edits, now.addSecs(60)).written);
    EXPECT_EQ(test::readFile(memo.metadataURL), before);

    // A damaged record is not replaced, and a memo gone is not written back.
    test::writeFile(memo.metadataURL, "{");
    // A title that differs from the stored one, so the calls below do have something to write.
    edits.title = "Jamais";
    EXPECT_THROW(m_store.updateFields(memo.metadata.id, m_created, edits, now), JSONDecodingError);
    EXPECT_EQ(test::readFile(memo.metadataURL), "{");
    QFile::remove(memo.metadataURL);
    try {
        m_store.updateFields(memo.metadata.id, m_created, edits, now);
        ADD_FAILURE() << "a memo without metadata was written";
    } catch (const MemoStoreError &error) {
        EXPECT_EQ(error, MemoStoreError::notFound(memo.metadata.id));
    }
    EXPECT_FALSE(QFileInfo::exists(memo.metadataURL));
}

// Interrupted metadata writes leave hidden temporary files in the memo folders: they go, and
// nothing else does.
TEST_F(FileSystemMemoStoreTest, LeftoverTemporaryFilesOfMemoWritesAreRemoved)
{
    const Memo memo = inserted(m_created);
    const QString month = QFileInfo(memo.metadataURL).absolutePath();
    const QString name = QFileInfo(memo.metadataURL).fileName();
    const QString audio = QFileInfo(memo.audioURL).fileName();
    // A leftover is hidden, carries the full name of a memo file and ends in eight lower-case hex
    // digits and ".tmp". It may lie in a month folder or directly in the memos root.
    const QStringList leftovers{month + "/." + name + ".0a1b2c3d.tmp",
                                month + "/." + audio + ".9f8e7d6c.tmp",
                                m_layout.memosRootDirectory() + "/." + name + ".00000000.tmp"};
    // Each of these misses one part of the rule: no hex digits, capital digits, a name that is not
    // a memo file's, no leading dot, a place in the trash, a place in the vault's root.
    const QStringList kept{month + "/." + name + ".tmp",
                           month + "/." + name + ".0A1B2C3D.tmp",
                           month + "/.notes.txt.0a1b2c3d.tmp",
                           month + "/" + name + ".0a1b2c3d.tmp",
                           m_layout.trashRootDirectory() + "/2024-03-06/." + name + ".0a1b2c3d.tmp",
                           m_layout.root() + "/." + name + ".0a1b2c3d.tmp"};
    for (const QString &path : leftovers + kept)
        test::writeFile(path, "x");
    // A folder whose name fits the pattern. It must not be counted, so the result stays at the
    // three files.
    QDir().mkpath(month + "/." + name + ".12345678.tmp");
    const QStringList before = tree();

    EXPECT_EQ(m_store.removeLeftoverTemporaryFiles(), leftovers.size());
    QStringList expected = before;
    for (const QString &path : leftovers)
        expected.removeAll(QDir(m_layout.root()).relativeFilePath(path));
    EXPECT_EQ(tree(), expected);
    EXPECT_EQ(test::readFile(memo.metadataURL), MemoMetadataCoder::encode(memo.metadata));
    EXPECT_EQ(m_store.removeLeftoverTemporaryFiles(), 0);
}

TEST_F(FileSystemMemoStoreTest, TrashAndRestoreMoveTheMemoWithItsConflictCopies)
{
    const Memo memo = inserted(m_created);
    const Memo other = inserted(m_created.addSecs(60), 2);
    // Conflict copies are tied to a memo by the shared start of the file name, which is why the
    // name is built from the metadata file's own.
    const QString copy = m_store.writeConflictCopy(
        "{}", VaultLayout::conflictCopyName(QFileInfo(memo.metadataURL).fileName(), "A", m_created),
        memo);
    // 22:00 and 01:00 of the same day go into one folder, named after the day.
    m_store.trash(memo, utc(2024, 5, 1, 22));
    m_store.trash(other, utc(2024, 5, 1, 1));
    const QString day = m_layout.trashRootDirectory() + "/2024-05-01";
    // Two memos of two files each, and the one conflict copy.
    EXPECT_EQ(QDir(day).entryList(QDir::Files).size(), 5);
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_TRUE(m_store.contents().memos.isEmpty());

    const VaultContents trashed = m_store.trashContents();
    ASSERT_EQ(trashed.memos.size(), 2);
    // The trash is listed newest first as well. The other memo was created 60 seconds later and
    // stands at 0, so this one is at 1.
    const Memo inTrash = trashed.memos[1];
    EXPECT_EQ(inTrash.metadata, memo.metadata);
    EXPECT_EQ(m_store.conflictCopies(inTrash).size(), 1);
    const Memo restored = m_store.restore(inTrash);
    // Equal in its paths too: the memo returns to the month folder it came from.
    EXPECT_EQ(restored, memo);
    EXPECT_TRUE(QFileInfo::exists(copy));
    EXPECT_EQ(test::readFile(restored.audioURL), "AUDIO");
}

TEST_F(FileSystemMemoStoreTest, TrashWithoutAudioSucceedsAndWithoutMetadataMovesNothing)
{
    const Memo memo = inserted(m_created);
    // Absent audio does not keep a memo out of the trash, while absent metadata does, as the
    // second half shows. A memo is known by its metadata, and audio moved alone could not be
    // listed or restored.
    QFile::remove(memo.audioURL);
    m_store.trash(memo, m_created);
    EXPECT_EQ(m_store.trashContents().memos.size(), 1);

    const Memo second = inserted(m_created, 2);
    QFile::remove(second.metadataURL);
    EXPECT_THROW(m_store.trash(second, m_created), FileSystemError);
    EXPECT_TRUE(QFileInfo::exists(second.audioURL));
}

TEST_F(FileSystemMemoStoreTest, AnOccupiedTrashTargetMovesNothing)
{
    const Memo memo = inserted(m_created);
    const QString day = m_layout.trashDirectory(m_created);
    // Occupies the metadata's place in the day folder. The audio's place is free, so a trash that
    // gave up halfway would leave the pair split between two folders.
    test::writeFile(day + "/" + QFileInfo(memo.metadataURL).fileName(), "older");
    EXPECT_THROW(m_store.trash(memo, m_created), FileSystemError);
    EXPECT_TRUE(QFileInfo::exists(memo.audioURL));
    EXPECT_TRUE(QFileInfo::exists(memo.metadataURL));
    EXPECT_EQ(test::readFile(day + "/" + QFileInfo(memo.metadataURL).fileName()), "older");
}

TEST_F(FileSystemMemoStoreTest, AHalfFailedTrashPutsBackWhatItMoved)
{
    const Memo memo = inserted(m_created);
    // This name does not start with the memo's stem, so the file must stay where it is when the
    // memo goes to the trash.
    m_store.writeConflictCopy("{}", "x", memo); // not a copy of this memo
    const QString copy = m_store.writeConflictCopy(
        "{}", QFileInfo(memo.metadataURL).fileName().chopped(5) + ".conflict-B-1.json", memo);
    const QStringList before = tree();
    // The first move (the audio) passes, the second (the metadata) fails.
    m_fs->inject({FileOperation::moveNoReplace, {}, EIO, 1, 1});
    EXPECT_THROW(m_store.trash(memo, m_created), FileSystemError);
    EXPECT_EQ(tree(), before);
    // The same when the last move (the conflict copy) fails.
    m_fs->inject({FileOperation::moveNoReplace, ".conflict-", EIO, 0, 1});
    EXPECT_THROW(m_store.trash(memo, m_created), FileSystemError);
    EXPECT_EQ(tree(), before);
    EXPECT_EQ(m_store.contents().memos.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(copy));
    // A half-failed restore is put back the same way.
    m_store.trash(memo, m_created);
    const QStringList trashed = tree();
    m_fs->inject({FileOperation::moveNoReplace, {}, EIO, 1, 1});
    // Listing the trash moves nothing, so the one move let through is the first of the restore
    // itself.
    EXPECT_THROW(m_store.restore(m_store.trashContents().memos.first()), FileSystemError);
    EXPECT_EQ(tree(), trashed);
}

TEST_F(FileSystemMemoStoreTest, DeleteRemovesEverythingOfTheMemoOnly)
{
    const Memo memo = inserted(m_created);
    const Memo other = inserted(m_created, 2);
    m_store.writeConflictCopy(
        "{}", QFileInfo(memo.metadataURL).fileName().chopped(5) + ".conflict-A", memo);
    // QMap keeps its keys sorted, so they can be compared directly with the sorted result of
    // tree().
    QMap<QString, QByteArray> kept;
    for (const QString &file : {other.audioURL, other.metadataURL})
        kept.insert(QDir(m_layout.root()).relativeFilePath(file), test::readFile(file));
    m_store.remove(memo);
    EXPECT_EQ(m_store.contents().memos, QList<Memo>{other});
    // What remains is the other memo's files, byte for byte, and nothing else.
    EXPECT_EQ(tree(), kept.keys());
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        EXPECT_EQ(test::readFile(m_layout.root() + "/" + it.key()), it.value())
            << it.key().toStdString();
    // Already-gone audio is passed over.
    QFile::remove(other.audioURL);
    m_store.remove(other);
    EXPECT_EQ(tree(), QStringList());
}

TEST_F(FileSystemMemoStoreTest, DeleteRefusesFilesOutsideTheVault)
{
    QTemporaryDir outside;
    test::writeFile(outside.filePath("m.json"), "keep");
    test::writeFile(outside.filePath("a.m4a"), "keep");
    const MemoMetadata metadata = test::sampleMetadata(m_created);
    // Directly outside.
    const Memo direct{metadata, outside.filePath("a.m4a"), outside.filePath("m.json")};
    // Inside by name, outside through a symbolic link.
    QDir().mkpath(m_layout.memosRootDirectory());
    QFile::link(outside.path(), m_layout.memosRootDirectory() + "/link");
    const Memo linked{metadata, m_layout.memosRootDirectory() + "/link/a.m4a",
                      m_layout.memosRootDirectory() + "/link/m.json"};
    // Both refusals read as "not found": for the store, a memo outside its folders does not exist.
    // The files outside keep their content.
    for (const Memo &memo : {direct, linked}) {
        try {
            m_store.remove(memo);
            FAIL();
        } catch (const MemoStoreError &error) {
            EXPECT_EQ(error, MemoStoreError::notFound(metadata.id));
        }
        EXPECT_EQ(test::readFile(outside.filePath("m.json")), "keep");
        EXPECT_EQ(test::readFile(outside.filePath("a.m4a")), "keep");
    }
}

TEST_F(FileSystemMemoStoreTest, PurgeRemovesWholeDaysBeforeTheCutOff)
{
    const Memo first = inserted(m_created);
    const Memo second = inserted(m_created, 2);
    m_store.writeConflictCopy(
        "{}", QFileInfo(first.metadataURL).fileName().chopped(5) + ".conflict-A-1.json", first);
    // 08:00 and 20:00 of one day share the folder 2024-06-01, which is purged as a whole or not at
    // all.
    m_store.trash(first, utc(2024, 6, 1, 8));
    m_store.trash(second, utc(2024, 6, 1, 20));
    const QString trash = m_layout.trashRootDirectory();
    // None of these four is a day folder: a plain word, a date without a day, a file with a day's
    // name and a hidden folder. All must outlive a purge with a later date.
    QDir().mkpath(trash + "/word");
    QDir().mkpath(trash + "/2024-05");
    test::writeFile(trash + "/2020-01-01", "a file, not a day folder");
    QDir().mkpath(trash + "/.2020-01-01");

    // A day goes when its start lies before the cut-off. Midnight of 1 June is not before itself,
    // so nothing is removed; one second later the whole day goes, the memo trashed at 20:00
    // included.
    EXPECT_EQ(m_store.purgeTrash(utc(2024, 6, 1)), 0);
    EXPECT_TRUE(QFileInfo::exists(trash + "/2024-06-01"));
    // The result counts memos, not files: the folder held two pairs and a conflict copy.
    EXPECT_EQ(m_store.purgeTrash(utc(2024, 6, 1, 0, 0, 1)), 2);
    EXPECT_FALSE(QFileInfo::exists(trash + "/2024-06-01"));
    for (const char *kept : {"word", "2024-05", "2020-01-01", ".2020-01-01"})
        EXPECT_TRUE(QFileInfo::exists(trash + "/" + kept)) << kept;
    EXPECT_EQ(test::readFile(trash + "/2020-01-01"), "a file, not a day folder");
}

TEST_F(FileSystemMemoStoreTest, ConflictCopiesGetFreeNumberedNames)
{
    const Memo memo = inserted(m_created);
    const QString stem = QFileInfo(memo.metadataURL).fileName().chopped(5);
    const QString wanted = stem + ".conflict-A-20240306T080910Z.json";
    const QString folder = QFileInfo(memo.metadataURL).path() + "/";
    EXPECT_EQ(m_store.writeConflictCopy("1", wanted, memo), folder + wanted);
    // The number goes before the extension and starts at 2, so an earlier copy is not overwritten
    // and the name still ends in .json.
    EXPECT_EQ(m_store.writeConflictCopy("2", wanted, memo),
              folder + stem + ".conflict-A-20240306T080910Z-2.json");
    EXPECT_EQ(m_store.writeConflictCopy("3", wanted, memo),
              folder + stem + ".conflict-A-20240306T080910Z-3.json");
    // A wanted name without .json gets it added.
    EXPECT_EQ(m_store.writeConflictCopy("4", stem + ".conflict-B", memo),
              folder + stem + ".conflict-B.json");
    // Sorted by name. A hyphen comes before a dot in character order, so the numbered copies stand
    // before the plain one.
    EXPECT_EQ(m_store.conflictCopies(memo),
              (QList<QString>{folder + stem + ".conflict-A-20240306T080910Z-2.json",
                              folder + stem + ".conflict-A-20240306T080910Z-3.json",
                              folder + wanted, folder + stem + ".conflict-B.json"}));
    for (const QString &bad : {QString("../x.json"), QString(""), QString("a/b")})
        EXPECT_THROW(m_store.writeConflictCopy("x", bad, memo), FileSystemError);
    // From the month folder 2024/03, "../x.json" would have landed here.
    EXPECT_FALSE(QFileInfo::exists(m_layout.memosRootDirectory() + "/2024/x.json"));
}

TEST_F(FileSystemMemoStoreTest, ErrorsDescribeThemselvesInFrench)
{
    const MemoID id = test::memoID(m_created, 1);
    EXPECT_EQ(MemoStoreError::duplicate(id).description(),
              QString::fromUtf8("ce mémo existe déjà (%1)").arg(id.rawValue()));
    EXPECT_EQ(MemoStoreError::notFound(id).description(),
              QString::fromUtf8("mémo introuvable (%1)").arg(id.rawValue()));
    // The message shows the file's name alone and leaves out the folder it was expected in.
    EXPECT_EQ(MemoStoreError::audioFileMissing("/v/x.m4a").description(),
              "fichier audio introuvable (x.m4a)");
}

} // namespace
} // namespace brivalen
