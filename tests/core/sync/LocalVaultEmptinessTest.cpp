/*
 * Checks when a local vault counts as empty, by building a sync engine over a temporary folder and
 * asking it. Missing and empty folders pass, a file or link in a watched folder does not, and a
 * folder that cannot be listed raises an error.
 */
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/sync/SyncEngine.h"
#include "core/sync/SyncStateStore.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Whether a device may join another vault: only while its memo, trash, pending, journal and note
// folders hold nothing but empty folders.
class LocalVaultEmptinessTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    // Built from the temporary folder, so it must stay declared after it.
    QString root = folder.filePath("Vault");

    // Each call builds a new engine, so no answer carries over to the next. The state file and the
    // scratch folder lie outside the vault root and cannot count as content.
    bool isEmpty(FileSystemPointer fileSystem = {}) const
    {
        SyncEngine::Collaborators collaborators;
        collaborators.checksum = std::make_shared<Sha256ChecksumProvider>();
        collaborators.stateStore =
            std::make_shared<FileSyncStateStore>(folder.filePath("Sync/state.json"));
        collaborators.fileSystem = std::move(fileSystem);
        const SyncEngine engine({"/Brivalen", "test", "device", 10485760, 4, {}, {}},
                                VaultLayout(root),
                                {NextcloudEndpoints(QUrl("https://cloud.example"), "alice"), "pw"},
                                folder.filePath("Sync/scratch"), collaborators);
        return engine.localVaultIsEmpty();
    }
};

TEST_F(LocalVaultEmptinessTest, EmptyFoldersAndMissingOnesCountAsEmpty)
{
    // At this point even the vault root does not exist.
    EXPECT_TRUE(isEmpty());
    for (const char *path :
         {"memos/2026/03", ".trash", ".pending", "entries/.media", "Notes/a", "Journal"})
        QDir().mkpath(root + '/' + path);
    // What lies outside the six folders does not count.
    test::writeFile(root + "/.brivalen/vault.json", "{}");
    test::writeFile(root + "/Médias/photo.jpg", "x");
    EXPECT_TRUE(isEmpty());
}

TEST_F(LocalVaultEmptinessTest, AnyFileOrLinkCountsAsContent)
{
    // One file for each of the six folders, hidden and nested ones included.
    const QStringList files{"memos/2026/03/.hidden",
                            ".trash/2026-03-01/a.json",
                            ".pending/c.wav",
                            "entries/.purged/x.purge",
                            "Notes/n.md",
                            "Journal/2026/j.md"};
    for (const QString &file : files) {
        // Clears the file of the previous round, so that each one is judged alone.
        QDir(root).removeRecursively();
        test::writeFile(root + '/' + file, "x");
        EXPECT_FALSE(isEmpty()) << file.toStdString();
    }
    QDir(root).removeRecursively();
    QDir().mkpath(root + "/memos");
    // The link itself must count. It points to the folder that holds the vault, so following it
    // would lead back into the vault.
    ASSERT_TRUE(QFile::link(folder.path(), root + "/memos/link"));
    EXPECT_FALSE(isEmpty());
}

TEST_F(LocalVaultEmptinessTest, AFolderThatCannotBeListedIsAnError)
{
    QDir().mkpath(root + "/memos/2026");
    auto fileSystem = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    fileSystem->failOn(FileOperation::list, "/memos/2026", EACCES);
    // An unreadable folder may hold files, so answering empty would be wrong; the error has to
    // reach the caller.
    EXPECT_THROW(isEmpty(fileSystem), FileSystemError);
}

} // namespace
} // namespace brivalen
