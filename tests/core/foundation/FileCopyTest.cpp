/*
 * Checks copyFile() and writeNewFile() on real files: the bytes arrive complete, an existing file
 * is never replaced, and a failure leaves no target. Error cases go through errorOf(), which turns
 * a FileSystemError into its errno value for comparison. The last parts wrap the same file system
 * in fault injection, to see which operation and paths a call is reported under.
 */
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7919) % 251);
    return bytes;
}

int errorOf(const std::function<void()> &work)
{
    try {
        work();
    } catch (const FileSystemError &error) {
        return error.errorNumber();
    }
    // 0 means that the work ended without an error. Exceptions of other types are not caught and
    // fail the test.
    return 0;
}

TEST(FileCopyTest, CopiesIntoANewFileOnTheSameVolumeAndAcrossVolumes)
{
    QTemporaryDir here;
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/brivalen-copy-XXXXXX"));
    // The 17 extra bytes leave a partial block at the end, which a copy working in whole blocks
    // would lose or pad.
    const QByteArray bytes = pattern(3 * 1024 * 1024 + 17);
    const QString source = here.filePath(QStringLiteral("source.m4a"));
    test::writeFile(source, bytes);
    FileSystemPointer fileSystem = PosixFileSystem::shared();

    const QString sameVolume = here.filePath(QStringLiteral("copie.m4a"));
    fileSystem->copyFile(source, sameVolume, 0640);
    EXPECT_EQ(test::readFile(sameVolume), bytes);
    // The mode asked for, narrowed by the umask: never more.
    EXPECT_EQ(fileSystem->status(sameVolume)->permissions & ~0640u, 0u);

    // Without a usable /dev/shm the folder is not valid and only the copies within one volume are
    // checked.
    if (elsewhere.isValid()) {
        // Another file system: the kernel may refuse to copy across, the bytes then go through
        // a bounded buffer.
        const QString across = elsewhere.filePath(QStringLiteral("copie.m4a"));
        fileSystem->copyFile(source, across);
        EXPECT_EQ(test::readFile(across), bytes);
        const QString back = here.filePath(QStringLiteral("retour.m4a"));
        fileSystem->copyFile(across, back);
        EXPECT_EQ(test::readFile(back), bytes);
    }

    // With no bytes to transfer, the target must still be created.
    const QString empty = here.filePath(QStringLiteral("vide"));
    test::writeFile(empty, {});
    fileSystem->copyFile(empty, here.filePath(QStringLiteral("vide-copie")));
    EXPECT_EQ(QFileInfo(here.filePath(QStringLiteral("vide-copie"))).size(), 0);
}

TEST(FileCopyTest, NeverReplacesNorFollowsALinkAndLeavesNothingOnFailure)
{
    QTemporaryDir here;
    FileSystemPointer fileSystem = PosixFileSystem::shared();
    const QString source = here.filePath(QStringLiteral("source"));
    test::writeFile(source, "nouveau");
    const QString existing = here.filePath(QStringLiteral("existant"));
    test::writeFile(existing, "ancien");

    EXPECT_EQ(errorOf([&] { fileSystem->copyFile(source, existing); }), EEXIST);
    EXPECT_EQ(test::readFile(existing), QByteArray("ancien"));

    const QString link = here.filePath(QStringLiteral("lien"));
    ASSERT_TRUE(QFile::link(source, link));
    const QString target = here.filePath(QStringLiteral("cible"));
    // The link leads to a readable file, so ELOOP shows that the link itself is refused rather
    // than its content copied. A folder as source gives EINVAL.
    EXPECT_EQ(errorOf([&] { fileSystem->copyFile(link, target); }), ELOOP);
    EXPECT_EQ(errorOf([&] { fileSystem->copyFile(here.path(), target); }), EINVAL);
    EXPECT_EQ(
        errorOf([&] { fileSystem->copyFile(here.filePath(QStringLiteral("absent")), target); }),
        ENOENT);
    // One check covers the three refusals above, as they share the same target.
    EXPECT_FALSE(QFileInfo::exists(target));

    FaultInjectingFileSystem faults(fileSystem);
    // The text is found in the target's path, as the source is named otherwise. The call is
    // recorded although it fails, as a single copyFile with both paths.
    faults.failOn(FileOperation::copyFile, QStringLiteral("cible"), ENOSPC);
    EXPECT_EQ(errorOf([&] { faults.copyFile(source, target); }), ENOSPC);
    EXPECT_FALSE(QFileInfo::exists(target));
    ASSERT_EQ(faults.calls().size(), 1);
    EXPECT_EQ(faults.calls()[0],
              (FaultInjectingFileSystem::Call{FileOperation::copyFile, source, target}));
}

TEST(FileCopyTest, FilesLeftToTheSystemToFlushAreStillNewFilesOnly)
{
    QTemporaryDir here;
    FileSystemPointer fileSystem = PosixFileSystem::shared();
    const QString source = here.filePath(QStringLiteral("source"));
    test::writeFile(source, "son");
    const QString copy = here.filePath(QStringLiteral("copie"));
    fileSystem->copyFile(source, copy, 0644, FileSystem::Flush::bySystem);
    EXPECT_EQ(test::readFile(copy), QByteArray("son"));
    // Leaving the flush to the system changes when the bytes become durable, not the rule that the
    // target must be new.
    EXPECT_EQ(
        errorOf([&] { fileSystem->copyFile(source, copy, 0644, FileSystem::Flush::bySystem); }),
        EEXIST);

    const QString index = here.filePath(QStringLiteral("index.csv"));
    fileSystem->writeNewFile(index, "a,b\r\n", 0644, FileSystem::Flush::bySystem);
    EXPECT_EQ(errorOf([&] {
                  fileSystem->writeNewFile(index, "autre", 0644, FileSystem::Flush::bySystem);
              }),
              EEXIST);
    // The refused second write has neither truncated the file nor changed its line ending.
    EXPECT_EQ(test::readFile(index), QByteArray("a,b\r\n"));

    // Seen by fault injection as the creation it is.
    FaultInjectingFileSystem faults(fileSystem);
    faults.failOn(FileOperation::createFile, QStringLiteral("lisez"), EIO);
    const QString readme = here.filePath(QStringLiteral("lisezmoi.txt"));
    EXPECT_EQ(
        errorOf([&] { faults.writeNewFile(readme, "texte", 0644, FileSystem::Flush::bySystem); }),
        EIO);
    EXPECT_FALSE(QFileInfo::exists(readme));
}

} // namespace
} // namespace brivalen
