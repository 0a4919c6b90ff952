#include "core/audio/ImportRunRecord.h"

#include "core/foundation/PosixFileSystem.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// The traces a killed process left are summed and go; a run of this process still under way
// keeps its own, and what is not a trace stays.
TEST(ImportRunRecord, ALaunchTakesTheTracesOfRunsThatNoLongerRun)
{
    const QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("ImportRuns"));
    const FileSystemPointer fileSystem = PosixFileSystem::shared();
    EXPECT_EQ(ImportRunRecord::takeInterrupted(folder, *fileSystem), 0) << "no folder yet";

    const ImportRunRecord live(folder, fileSystem);
    live.save(7);
    EXPECT_EQ(QFileInfo(folder).permissions() & 0077, 0) << "the folder is the owner's only";
    test::writeFile(folder + QStringLiteral("/killed.json"), R"({"remaining" : 3})");
    test::writeFile(folder + QStringLiteral("/killed-too.json"), R"({"remaining" : 2})");
    test::writeFile(folder + QStringLiteral("/damaged.json"), "{");
    test::writeFile(folder + QStringLiteral("/notes.txt"), "autre chose");

    EXPECT_EQ(ImportRunRecord::takeInterrupted(folder, *fileSystem), 5);
    QStringList left = QDir(folder).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(left, (QStringList{QFileInfo(live.path()).fileName(), QStringLiteral("notes.txt")}));
    EXPECT_EQ(ImportRunRecord::takeInterrupted(folder, *fileSystem), 0) << "taken once";

    // Once it ended, this process's run leaves nothing to take.
    live.save(4);
    live.remove();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("notes.txt")});
    EXPECT_EQ(ImportRunRecord::takeInterrupted(folder, *fileSystem), 0);
}

} // namespace
} // namespace brivalen
