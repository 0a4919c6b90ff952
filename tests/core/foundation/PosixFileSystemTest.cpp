/*
 * Exercises the POSIX file system on real files, in a temporary folder made anew for each test.
 * The fixture names entries in that folder with path() and turns a thrown FileSystemError into its
 * errno with errorOf(), so a refusal can be compared with EEXIST or EISDIR directly. Tests prepare
 * entries with Qt, system calls or the test helpers, act through m_fs, then check the error as
 * well as what is left on disk. Where creation modes matter, m_fs is wrapped in a
 * FaultInjectingFileSystem that records them.
 */
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/FaultInjectingFileSystem.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace brivalen {
namespace {

class PosixFileSystemTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    // Returns the errno carried by the FileSystemError that the action throws, or 0 when it throws
    // nothing. Comparing with EXPECT_NE(..., 0) therefore asks for a refusal without fixing which
    // one.
    int errorOf(const std::function<void()> &action)
    {
        try {
            action();
        } catch (const FileSystemError &error) {
            return error.errorNumber();
        }
        return 0;
    }

    // Deletes itself and its contents with the fixture, so no test sees the entries of another.
    QTemporaryDir m_dir;
    FileSystemPointer m_fs = PosixFileSystem::shared();
};

TEST_F(PosixFileSystemTest, StatusTellsKindsWithoutFollowingLinks)
{
    test::writeFile(path("file"), "12345");
    QDir().mkpath(path("folder"));
    QFile::link(path("folder"), path("link"));
    // A fifo stands for the entries that are neither file, folder nor link.
    mkfifo(QFile::encodeName(path("pipe")).constData(), 0600);

    const auto file = m_fs->status(path("file"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->kind, FileKind::regularFile);
    EXPECT_EQ(file->size, 5);
    EXPECT_TRUE(file->modifiedAt.isValid());
    EXPECT_EQ(m_fs->status(path("folder"))->kind, FileKind::folder);
    // The link points to a folder, so a status that followed it would answer folder here.
    EXPECT_EQ(m_fs->status(path("link"))->kind, FileKind::link);
    EXPECT_EQ(m_fs->status(path("pipe"))->kind, FileKind::other);
    EXPECT_FALSE(m_fs->status(path("absent")));
    // Looking below a regular file makes the system answer ENOTDIR instead of ENOENT; both must
    // come back as an empty status, not as an exception.
    EXPECT_FALSE(m_fs->status(path("file/below")));
    EXPECT_TRUE(m_fs->exists(path("link")));
    EXPECT_FALSE(m_fs->exists(path("absent")));
}

TEST_F(PosixFileSystemTest, MoveNoReplaceNeverReplacesAnExistingFile)
{
    test::writeFile(path("a"), "new");
    test::writeFile(path("b"), "old");
    // A refused move must leave both sides as they were: the source still there, the target with
    // its old bytes.
    EXPECT_EQ(errorOf([&] { m_fs->moveNoReplace(path("a"), path("b")); }), EEXIST);
    EXPECT_EQ(test::readFile(path("a")), "new");
    EXPECT_EQ(test::readFile(path("b")), "old");

    m_fs->moveNoReplace(path("a"), path("c"));
    EXPECT_FALSE(QFile::exists(path("a")));
    EXPECT_EQ(test::readFile(path("c")), "new");
    // A folder moves too, and an existing folder is not replaced either.
    QDir().mkpath(path("d1/x"));
    // d2 is empty on purpose: plain rename() lets a folder replace an empty one, so EEXIST shows
    // that the no-replace rule covers folders too.
    QDir().mkpath(path("d2"));
    EXPECT_EQ(errorOf([&] { m_fs->moveNoReplace(path("d1"), path("d2")); }), EEXIST);
    m_fs->moveNoReplace(path("d1"), path("d3"));
    EXPECT_TRUE(QFileInfo(path("d3/x")).isDir());
}

TEST_F(PosixFileSystemTest, MovesAcrossVolumesCopyThenRemoveTheSource)
{
    // Another volume than the temporary folder: /dev/shm, a memory file system, or where the
    // temporary folder is in memory itself, a folder on disk.
    struct stat here {
    };
    ASSERT_EQ(::stat(QFile::encodeName(m_dir.path()).constData(), &here), 0);
    std::unique_ptr<QTemporaryDir> found;
    for (const QString &volume : {QStringLiteral("/dev/shm"), QStringLiteral("/var/tmp")}) {
        // Held by pointer so that the chosen folder outlives the loop; a candidate on the same
        // volume is deleted at the end of its turn.
        auto candidate = std::make_unique<QTemporaryDir>(volume + "/brivalen-test-XXXXXX");
        struct stat there {
        };
        // Two paths lie on different volumes when their device numbers differ. Without this check
        // the moves below could be plain renames and would not test the copy.
        if (candidate->isValid() &&
            ::stat(QFile::encodeName(candidate->path()).constData(), &there) == 0 &&
            here.st_dev != there.st_dev) {
            found = std::move(candidate);
            break;
        }
    }
    if (!found)
        GTEST_SKIP() << "no second volume here";
    QTemporaryDir &other = *found;
    test::writeFile(other.filePath("a"), "moved");
    test::writeFile(path("taken"), "kept");
    // rename() cannot cross volumes, so the bytes have to be copied. The refusal of an existing
    // target must hold on this route as well.
    EXPECT_EQ(errorOf([&] { m_fs->moveNoReplace(other.filePath("a"), path("taken")); }), EEXIST);
    EXPECT_EQ(test::readFile(path("taken")), "kept");
    m_fs->moveNoReplace(other.filePath("a"), path("b"));
    EXPECT_EQ(test::readFile(path("b")), "moved");
    EXPECT_FALSE(QFile::exists(other.filePath("a")));
    test::writeFile(other.filePath("c"), "replacing");
    m_fs->moveReplacing(other.filePath("c"), path("taken"));
    EXPECT_EQ(test::readFile(path("taken")), "replacing");
    // Just b and taken may remain. Hidden files are counted too, so a partial copy left behind
    // under a dotted name would raise the number.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(PosixFileSystemTest, CopyFileMakesANewOwnerOnlyFileUnlessToldOtherwise)
{
    // 3 * 1048576 + 17 = 3145745 bytes, an odd size, so a copy made in blocks of a power of two
    // ends with a short one.
    const QByteArray bytes(3 * 1048576 + 17, 'b');
    test::writeFile(path("source"), bytes);
    ::chmod(QFile::encodeName(path("source")).constData(), 0640);
    m_fs->copyFile(path("source"), path("copy"));
    EXPECT_EQ(test::readFile(path("copy")), bytes);
    // The source has mode 0640 and the copy 0600: the mode comes from the default of the call and
    // is not taken over from the source.
    EXPECT_EQ(m_fs->status(path("copy"))->permissions & 0777, 0600u);
    EXPECT_EQ(test::readFile(path("source")), bytes);
    m_fs->copyFile(path("source"), path("shared copy"), 0640);
    EXPECT_EQ(m_fs->status(path("shared copy"))->permissions & 0777, 0640u);

    // Never over an existing file, never through a link, never a folder.
    test::writeFile(path("taken"), "old");
    EXPECT_EQ(errorOf([&] { m_fs->copyFile(path("source"), path("taken")); }), EEXIST);
    EXPECT_EQ(test::readFile(path("taken")), "old");
    QFile::link(path("source"), path("link"));
    EXPECT_NE(errorOf([&] { m_fs->copyFile(path("link"), path("from-link")); }), 0);
    QDir().mkpath(path("folder"));
    EXPECT_NE(errorOf([&] { m_fs->copyFile(path("folder"), path("from-folder")); }), 0);
    // The refusals must also come without an empty target being left behind.
    EXPECT_FALSE(QFile::exists(path("from-link")));
    EXPECT_FALSE(QFile::exists(path("from-folder")));
}

TEST_F(PosixFileSystemTest, MoveReplacingReplacesFilesButNeverFolders)
{
    test::writeFile(path("a"), "new");
    test::writeFile(path("b"), "old");
    m_fs->moveReplacing(path("a"), path("b"));
    EXPECT_EQ(test::readFile(path("b")), "new");
    QDir().mkpath(path("folder"));
    QDir().mkpath(path("empty"));
    test::writeFile(path("c"), "c");
    // The exact errno is left open here, unlike in the next check.
    EXPECT_NE(errorOf([&] { m_fs->moveReplacing(path("c"), path("folder")); }), 0);
    // Both are folders and the target is empty, which plain rename() would accept. EISDIR shows
    // that folders are turned down explicitly.
    EXPECT_EQ(errorOf([&] { m_fs->moveReplacing(path("folder"), path("empty")); }), EISDIR);
    EXPECT_TRUE(QFileInfo(path("empty")).isDir());
}

TEST_F(PosixFileSystemTest, CreateFileIsExclusive)
{
    m_fs->createFile(path("f"), "one");
    EXPECT_EQ(test::readFile(path("f")), "one");
    // The second call must fail before it touches the content, which the next line confirms.
    EXPECT_EQ(errorOf([&] { m_fs->createFile(path("f"), "two"); }), EEXIST);
    EXPECT_EQ(test::readFile(path("f")), "one");
    // A missing parent is an error: createFile does not make folders on the way.
    EXPECT_EQ(errorOf([&] { m_fs->createFile(path("missing/f"), "x"); }), ENOENT);
}

TEST_F(PosixFileSystemTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile)
{
    m_fs->writeFileAtomically(path("f.json"), "first");
    m_fs->writeFileAtomically(path("f.json"), "second, longer");
    EXPECT_EQ(test::readFile(path("f.json")), "second, longer");
    // Hidden entries are listed as well, so a temporary file with a leading dot would be caught.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"f.json"});
}

TEST_F(PosixFileSystemTest, AtomicWriteRefusesAFolderOrALinkAsTarget)
{
    QDir().mkpath(path("folder/inside"));
    // The folder has something inside, and the next check makes sure the refused write did not
    // clear it away.
    EXPECT_EQ(errorOf([&] { m_fs->writeFileAtomically(path("folder"), "x"); }), EISDIR);
    EXPECT_TRUE(QFileInfo(path("folder/inside")).isDir());
    test::writeFile(path("target"), "kept");
    QFile::link(path("target"), path("link"));
    // Neither outcome of writing to a link is wanted, replacing the link or changing the file
    // behind it, hence EINVAL and a target that keeps its bytes.
    EXPECT_EQ(errorOf([&] { m_fs->writeFileAtomically(path("link"), "x"); }), EINVAL);
    EXPECT_EQ(test::readFile(path("target")), "kept");
}

TEST_F(PosixFileSystemTest, CreateFoldersMakesParentsWithTheGivenMode)
{
    // The wrapper passes the calls on, so the folders really appear on disk, and creations() gives
    // the path and mode of each creation in order.
    FaultInjectingFileSystem recording(m_fs);
    recording.createFolders(path("a/b/c"), 0750);
    EXPECT_TRUE(QFileInfo(path("a/b/c")).isDir());
    // Every folder made on the way is created with the mode, the parents as the last one.
    QStringList created;
    for (const auto &call : recording.creations()) {
        EXPECT_EQ(call.operation, FileOperation::createFolder);
        EXPECT_EQ(call.mode, 0750u) << call.path.toStdString();
        created.append(call.path);
    }
    // Parents come first: each folder needs the one above it to exist.
    EXPECT_EQ(created, (QStringList{path("a"), path("a/b"), path("a/b/c")}));
    // The recorded mode is what was asked for; this checks what the disk holds.
    for (const char *folder : {"a", "a/b", "a/b/c"})
        EXPECT_EQ(m_fs->status(path(folder))->permissions, 0750u) << folder;
    m_fs->createFolders(path("a/b/c")); // existing is fine
    QFile::link(path("a"), path("linkToA"));
    m_fs->createFolders(path("linkToA")); // a link to a folder is fine
    test::writeFile(path("file"), "x");
    // Only a folder, or a link to one, counts as already made. A regular file in its place is an
    // error.
    EXPECT_EQ(errorOf([&] { m_fs->createFolders(path("file")); }), EEXIST);
    // createFolder makes a single folder and has no such tolerance: an existing one is refused.
    EXPECT_EQ(errorOf([&] { m_fs->createFolder(path("a")); }), EEXIST);
    m_fs->setPermissions(path("a"), 0700);
    EXPECT_EQ(m_fs->status(path("a"))->permissions, 0700u);
}

// Files and folders are their owner's alone unless asked otherwise, and have exactly the mode
// asked for from their creation, whatever the creation mask.
TEST_F(PosixFileSystemTest, CreationsAreOwnerOnlyByDefaultWhateverTheCreationMask)
{
    // Mask 0 takes no bits away, 022 takes write from group and others, and 0277 even takes write
    // from the owner: 0700 & ~0277 = 0500, a folder in which an ordinary user could create nothing
    // more.
    for (const mode_t mask : {mode_t(0), mode_t(022), mode_t(0277)}) {
        SCOPED_TRACE(mask);
        // The mask is written in octal, so 022 gives umask-22 and each round has a folder of its
        // own.
        const QString folder = path(QStringLiteral("umask-%1").arg(mask, 0, 8));
        // The mask belongs to the whole process, so it is put back right after the creations,
        // before the checks and the next round.
        const mode_t previous = ::umask(mask);
        FaultInjectingFileSystem recording(m_fs);
        recording.createFolders(folder + "/inside");
        recording.createFile(folder + "/inside/new", "x");
        recording.writeFileAtomically(folder + "/inside/replaced", "y");
        recording.createFile(folder + "/asked", "z", 0640);
        ::umask(previous);
        for (const auto &call : recording.creations()) {
            const uint expected = call.operation == FileOperation::createFolder ? 0700u
                                  : call.path.endsWith("/asked")                ? 0640u
                                                                                : 0600u;
            EXPECT_EQ(call.mode, expected) << call.path.toStdString();
        }
        // Two folders (the umask one and inside) and three files (new, replaced, asked). The loop
        // above would pass on an empty list, so the count is needed.
        EXPECT_EQ(recording.creations().size(), 5);
        // These are the modes on disk, after the mask has had its chance to act.
        EXPECT_EQ(m_fs->status(folder)->permissions, 0700u);
        EXPECT_EQ(m_fs->status(folder + "/inside")->permissions, 0700u);
        EXPECT_EQ(m_fs->status(folder + "/inside/new")->permissions, 0600u);
        EXPECT_EQ(m_fs->status(folder + "/inside/replaced")->permissions, 0600u);
        EXPECT_EQ(m_fs->status(folder + "/asked")->permissions, 0640u);
    }
}

TEST_F(PosixFileSystemTest, RemoveFileRefusesFoldersAndRemovesLinksOnly)
{
    QDir().mkpath(path("folder/x"));
    // The folder is not empty, and its content must survive the refusal.
    EXPECT_EQ(errorOf([&] { m_fs->removeFile(path("folder")); }), EISDIR);
    EXPECT_TRUE(QFileInfo(path("folder/x")).isDir());
    test::writeFile(path("target"), "kept");
    QFile::link(path("target"), path("link"));
    // Removes the link itself; the file it points to stays, as checked next.
    m_fs->removeFile(path("link"));
    EXPECT_TRUE(QFile::exists(path("target")));
    EXPECT_EQ(errorOf([&] { m_fs->removeFile(path("absent")); }), ENOENT);
}

TEST_F(PosixFileSystemTest, ListingIsSortedAndSkipsHiddenEntriesOnRequest)
{
    test::writeFile(path("b.json"), "");
    test::writeFile(path(".hidden"), "");
    QDir().mkpath(path("a"));
    QFile::link(path("a"), path("c"));
    const QList<FolderEntry> all = m_fs->list(m_dir.path());
    ASSERT_EQ(all.size(), 4);
    // The order goes by name alone, without grouping by kind: the dot (0x2e) comes before the
    // letters, and the folder a stands between two files.
    EXPECT_EQ(all[0], (FolderEntry{".hidden", FileKind::regularFile}));
    EXPECT_EQ(all[1], (FolderEntry{"a", FileKind::folder}));
    EXPECT_EQ(all[2], (FolderEntry{"b.json", FileKind::regularFile}));
    // The link to a folder keeps its own kind, so a caller can tell it from a folder it may walk
    // into.
    EXPECT_EQ(all[3], (FolderEntry{"c", FileKind::link}));
    // Without .hidden, the three others remain: a, b.json and c.
    EXPECT_EQ(m_fs->list(m_dir.path(), FileSystem::Hidden::skip).size(), 3);
    EXPECT_EQ(errorOf([&] { m_fs->list(path("absent")); }), ENOENT);
    EXPECT_EQ(errorOf([&] { m_fs->list(path("b.json")); }), ENOTDIR);
}

TEST_F(PosixFileSystemTest, ReadFileHonoursItsLimitAndRefusesFolders)
{
    test::writeFile(path("f"), QByteArray(1000, 'x'));
    EXPECT_EQ(m_fs->readFile(path("f")).size(), 1000);
    // The limit is inclusive: 1000 bytes pass with a limit of 1000, and with 999 the read fails
    // instead of returning a shortened content.
    EXPECT_EQ(m_fs->readFile(path("f"), 1000).size(), 1000);
    EXPECT_EQ(errorOf([&] { m_fs->readFile(path("f"), 999); }), EFBIG);
    QDir().mkpath(path("folder"));
    EXPECT_EQ(errorOf([&] { m_fs->readFile(path("folder")); }), EISDIR);
    mkfifo(QFile::encodeName(path("pipe")).constData(), 0600);
    // Opening a fifo for reading normally waits for a writer, and none comes here. It has to be
    // refused without waiting, or the test would hang.
    EXPECT_EQ(errorOf([&] { m_fs->readFile(path("pipe")); }), EINVAL);
    test::writeFile(path("empty"), "");
    EXPECT_TRUE(m_fs->readFile(path("empty")).isEmpty());
}

// Files read whole are kept by their callers (the notes of a mirror pass): their bytes take no
// more room than the file, also when the file turned out longer than its size said.
TEST_F(PosixFileSystemTest, ReadFileKeepsNoSpareRoom)
{
    test::writeFile(path("f"), QByteArray(1000, 'x'));
    const QByteArray whole = m_fs->readFile(path("f"));
    EXPECT_EQ(whole, QByteArray(1000, 'x'));
    // A bound and not an equality, since an allocation may be rounded up a little.
    EXPECT_LT(whole.capacity(), 2048);
    // A file of the kernel's says it is empty and yet has bytes.
    const QByteArray grown = m_fs->readFile(QStringLiteral("/proc/self/status"));
    EXPECT_TRUE(grown.contains("Name:"));
    // With a stated size of 0 the buffer must grow while reading; fewer than 64 spare bytes means
    // that growth was given back.
    EXPECT_LT(grown.capacity(), grown.size() + 64);
    // The stated size of 0 would pass a limit of 10, so the limit must also count the bytes
    // actually read.
    EXPECT_EQ(errorOf([&] { m_fs->readFile(QStringLiteral("/proc/self/status"), 10); }), EFBIG);
}

TEST_F(PosixFileSystemTest, RemoveTreeNeverFollowsLinks)
{
    QTemporaryDir outside;
    test::writeFile(outside.filePath("keep"), "keep");
    test::writeFile(path("tree/a/b/file"), "x");
    test::writeFile(path("tree/.hidden"), "x");
    // A removal that went through this link would delete keep, which lies outside the tree.
    QFile::link(outside.path(), path("tree/a/outside"));
    m_fs->removeTree(path("tree"));
    EXPECT_FALSE(QFile::exists(path("tree")));
    EXPECT_EQ(test::readFile(outside.filePath("keep")), "keep");
    m_fs->removeTree(path("tree")); // missing is fine
}

TEST_F(PosixFileSystemTest, ResolvedPathFollowsLinksOfTheExistingPart)
{
    QDir().mkpath(path("real"));
    QFile::link(path("real"), path("alias"));
    // Compared with the resolved form and not with path("real"), because the temporary folder may
    // itself lie behind a link.
    const QString real = m_fs->resolvedPath(path("real"));
    EXPECT_EQ(m_fs->resolvedPath(path("alias")), real);
    // Only alias exists. The link is followed that far and the missing rest, /missing/x.json, is
    // appended as it stands.
    EXPECT_EQ(m_fs->resolvedPath(path("alias/missing/x.json")), real + "/missing/x.json");
    EXPECT_EQ(m_fs->resolvedPath(path("real/../alias")), real);
    // With value_or(-1), an unknown amount fails the check just as a full volume does.
    EXPECT_TRUE(m_fs->availableSpace(m_dir.path()).value_or(-1) > 0);
}

TEST_F(PosixFileSystemTest, ErrorsDescribeThemselvesInFrench)
{
    try {
        m_fs->readFile(path("vault.json"));
        // Reached only when nothing was thrown; without it, the test would pass with no check
        // made.
        FAIL() << "no error";
    } catch (const FileSystemError &error) {
        EXPECT_EQ(error.operation(), FileOperation::readFile);
        EXPECT_EQ(error.path(), path("vault.json"));
        // The sentence names the last part of the path alone, while path() above keeps it whole,
        // and ENOENT is put into words.
        EXPECT_EQ(error.description(),
                  QString::fromUtf8("Impossible de lire « vault.json » : fichier ou dossier "
                                    "introuvable"));
    }
}

} // namespace
} // namespace brivalen

namespace brivalen {
namespace {

TEST(PosixFileSystem, ReadsOnlyThePrefixOfAFile)
{
    // This suite does not use the fixture, so it brings its own folder.
    QTemporaryDir dir;
    const QString path = dir.filePath("file");
    test::writeFile(path, "bplist00 and more");
    const auto fs = PosixFileSystem::shared();
    EXPECT_EQ(fs->readPrefix(path, 8), QByteArray("bplist00"));
    // A length beyond the end is no error: the 17 bytes there are come back, without padding.
    EXPECT_EQ(fs->readPrefix(path, 100), QByteArray("bplist00 and more"));
    // A folder and a missing file both throw, where an empty result could be taken for an empty
    // file.
    EXPECT_THROW(fs->readPrefix(dir.path(), 8), FileSystemError);
    EXPECT_THROW(fs->readPrefix(dir.filePath("missing"), 8), FileSystemError);
}

} // namespace
} // namespace brivalen
