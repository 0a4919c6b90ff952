/*
 * Checks the file system wrapper that other tests use to make chosen operations fail. It stands in
 * front of the real POSIX file system, so calls without a matching fault really act on a temporary
 * folder. The tests look at the error thrown, at the recorded calls and at what is left on disk.
 */
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

QStringList everything(const QString &folder)
{
    // Hidden entries are listed too, so that a temporary file left behind by a failed write is
    // seen under a dotted name as well.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(FaultInjectingFileSystem, EveryStepOfAnAtomicWriteCanFailWithoutDamage)
{
    struct Row {
        FileOperation step;
        QByteArray contentAfter;
    };
    // A failed flush of the folder comes after the rename: the new content is in place, and the
    // caller still learns that it may not be durable.
    const Row rows[] = {{FileOperation::createFile, "old"},
                        {FileOperation::moveReplacing, "old"},
                        {FileOperation::syncFolder, "new"}};
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.step));
        QTemporaryDir dir;
        const QString target = dir.filePath("file.json");
        test::writeFile(target, "old");
        FaultInjectingFileSystem fs(PosixFileSystem::shared());
        fs.inject({row.step, {}, ENOSPC});
        try {
            fs.writeFileAtomically(target, "new");
            FAIL() << "no error";
        } catch (const FileSystemError &error) {
            // The error names the inner step that failed, not the atomic write as a whole.
            EXPECT_EQ(error.operation(), row.step);
            EXPECT_EQ(error.errorNumber(), ENOSPC);
        }
        EXPECT_EQ(test::readFile(target), row.contentAfter);
        EXPECT_EQ(everything(dir.path()), QStringList{"file.json"});
    }
}

TEST(FaultInjectingFileSystem, FaultsMatchPathsCountAndRecordCalls)
{
    QTemporaryDir dir;
    FaultInjectingFileSystem fs(PosixFileSystem::shared());
    // The last two numbers are the matching calls to let pass and then the calls to fail. "first"
    // does not match and uses up neither; "second-b" matches because it contains "second".
    fs.inject({FileOperation::createFolder, "second", EACCES, 1, 1});
    fs.createFolder(dir.filePath("first"));
    fs.createFolder(dir.filePath("second"));                                  // passes once
    EXPECT_THROW(fs.createFolder(dir.filePath("second-b")), FileSystemError); // then fails once
    fs.createFolder(dir.filePath("second-c"));                                // then passes again
    test::writeFile(dir.filePath("a"), "a");
    fs.moveNoReplace(dir.filePath("a"), dir.filePath("b"));
    const auto calls = fs.calls();
    // Four folder creations, the failed one included, and one move. test::writeFile() does not go
    // through fs and is not counted.
    ASSERT_EQ(calls.size(), 5);
    EXPECT_EQ(calls.last(), (FaultInjectingFileSystem::Call{FileOperation::moveNoReplace,
                                                            dir.filePath("a"), dir.filePath("b")}));
    fs.failOn(FileOperation::moveNoReplace, "c");
    test::writeFile(dir.filePath("x"), "x");
    EXPECT_THROW(fs.moveNoReplace(dir.filePath("x"), dir.filePath("c")), FileSystemError);
    EXPECT_THROW(fs.moveNoReplace(dir.filePath("x"), dir.filePath("c2")), FileSystemError);
    fs.clearFaults();
    // This succeeds only if the refused moves did nothing: "x" must still exist and "c" must still
    // be free.
    fs.moveNoReplace(dir.filePath("x"), dir.filePath("c"));
}

} // namespace
} // namespace brivalen
