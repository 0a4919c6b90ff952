#include "core/journal/JournalEntryStore.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

namespace brivalen {
namespace {

// Every write, rename, flush and removal of the store's multi-file operations is made to fail in
// turn, once as a failure the operation sees and once as a crash (nothing more reaches the disk
// from that step on). The store is then re-opened on the real file system: it must list, read and
// verify cleanly, keep every revision committed before, and show a batch whole or not at all.
class JournalCrashSafetyTest : public test::StoreFixture {};

bool isMutating(FileOperation operation)
{
    switch (operation) {
    case FileOperation::createFile:
    case FileOperation::syncFolder:
    case FileOperation::createFolder:
    case FileOperation::moveNoReplace:
    case FileOperation::moveReplacing:
    case FileOperation::removeFile:
    case FileOperation::removeEmptyFolder:
        return true;
    default:
        return false;
    }
}

struct Scenario {
    const char *name;
    // Prepares the store (on the real file system) and returns what the step will need.
    std::function<void(const JournalEntryStore &)> prepare;
    std::function<void(const JournalEntryStore &)> step;
    // How many items the step places below folder B when it completes.
    int moved = 0;
    // Whether the step purges the trash: the revisions of entries trashed before may go.
    bool purges = false;
};

TEST_F(JournalCrashSafetyTest, EveryStepOfEveryWriteCanFail)
{
    QUuid folderA;
    QUuid folderB;
    JournalEntryFile folderFileA;
    QList<JournalEntryFile> pages;
    const MemoID memo = *MemoID::validated(u"01HZX3K9Q8W5V2N7M4B6C1D0EF");

    const auto basePrepare = [&](const JournalEntryStore &s) {
        auto withPhoto = test::fields("avec photo");
        withPhoto.photo = test::jpeg(2048);
        s.createEntry(withPhoto);
        auto folderFields = test::fields("Dossier A");
        folderFields.document = JournalDocument{JournalDocument::Kind::folder, {}, std::nullopt};
        folderA = folderFields.id;
        folderFileA = s.createEntry(folderFields);
        folderFields = test::fields("Dossier B");
        folderFields.document = JournalDocument{JournalDocument::Kind::folder, {}, std::nullopt};
        folderB = folderFields.id;
        s.createEntry(folderFields);
        pages.clear();
        for (int index = 0; index < 2; ++index) {
            auto page = test::fields(QString("page %1").arg(index));
            page.document = JournalDocument{JournalDocument::Kind::page, {folderA}, std::nullopt};
            page.photo = test::jpeg(1024, char('p' + index));
            pages.append(s.createEntry(page));
        }
        const auto trashed = s.createEntry(test::fields("à jeter"));
        s.trashEntry(trashed, test::date(2));
    };

    const std::vector<Scenario> scenarios = {
        {"commit with media", basePrepare,
         [](const JournalEntryStore &s) {
             auto fields = test::fields("nouvelle");
             fields.photo = test::jpeg(3000, 'n');
             s.createEntry(fields);
         }},
        {"commitBatch", basePrepare,
         [&](const JournalEntryStore &s) { s.movePages(pages, {folderB}, test::date(5)); }, 2},
        {"moveFolder", basePrepare,
         [&](const JournalEntryStore &s) { s.moveFolder(folderFileA, {folderB}, test::date(5)); },
         3},
        {"movePages of one page", basePrepare,
         [&](const JournalEntryStore &s) {
             s.movePages({pages.first()}, {folderB}, test::date(5));
         },
         1},
        {"renameFolder", basePrepare,
         [&](const JournalEntryStore &s) {
             s.renameFolder(folderFileA, "Dossier A renommé", test::date(5));
         }},
        {"recordPurge", basePrepare,
         [&](const JournalEntryStore &s) {
             const QByteArray bytes = "{\"names\":[\"memo:" + memo.rawValue().toLatin1() + "\"]}";
             s.recordPurge(s.checksum().checksumOfData(bytes) + ".purge", bytes);
         }},
        {"purgeTrash", basePrepare, [&](const JournalEntryStore &s) { s.purgeTrash({memo}); }, 0,
         true},
    };

    for (const Scenario &scenario : scenarios) {
        // The store is prepared once; every run starts from a copy of it.
        QTemporaryDir prepared;
        scenario.prepare(JournalEntryStore(prepared.path(), checksum));
        // A dry run records the steps.
        QList<FaultInjectingFileSystem::Call> steps;
        {
            QTemporaryDir dry;
            test::copyTree(prepared.path(), dry.path());
            auto fs = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
            const JournalEntryStore seam(dry.path(), checksum, fs);
            fs->clearCalls();
            scenario.step(seam);
            for (const auto &call : fs->calls()) {
                if (isMutating(call.operation))
                    steps.append(call);
            }
        }
        ASSERT_GE(steps.size(), 3) << scenario.name;
        std::cout << scenario.name << ": " << steps.size() << " steps" << std::endl;
        for (qsizetype index = 0; index < steps.size(); ++index) {
            for (const bool crash : {false, true}) {
                SCOPED_TRACE(QString("%1, step %2 (%3 of %4), %5")
                                 .arg(scenario.name)
                                 .arg(int(steps[index].operation))
                                 .arg(index + 1)
                                 .arg(steps.size())
                                 .arg(crash ? "crash" : "failure")
                                 .toStdString());
                QTemporaryDir run;
                test::copyTree(prepared.path(), run.path());
                const JournalEntryStore real(run.path(), checksum);
                const auto before = real.contents();
                QSet<QUuid> trashedBefore;
                if (scenario.purges) {
                    for (const JournalEntryFile &file : real.currentRevisions(before.files)) {
                        if (real.header(file).isTrashed())
                            trashedBefore.insert(file.id);
                    }
                    ASSERT_FALSE(trashedBefore.isEmpty());
                }
                auto fs = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
                // Count the earlier calls of each operation, so the fault hits exactly this step.
                QHash<int, int> earlier;
                for (qsizetype previous = 0; previous < index; ++previous)
                    ++earlier[int(steps[previous].operation)];
                if (crash) {
                    for (const FileOperation operation :
                         {FileOperation::createFile, FileOperation::syncFolder,
                          FileOperation::createFolder, FileOperation::moveNoReplace,
                          FileOperation::moveReplacing, FileOperation::removeFile,
                          FileOperation::removeEmptyFolder}) {
                        fs->inject({operation, {}, EIO, earlier.value(int(operation)), -1});
                    }
                } else {
                    fs->inject({steps[index].operation,
                                {},
                                EIO,
                                earlier.value(int(steps[index].operation)),
                                1});
                }
                const JournalEntryStore seam(run.path(), checksum, fs);
                bool failed = false;
                try {
                    scenario.step(seam);
                } catch (const std::exception &) {
                    failed = true;
                }
                // The fault fired: the call it aims at was made (the steps of a scenario may come
                // in another order from one run to the next, its entries having other ids, but
                // never fewer of them). The operation reported the failure.
                QHash<int, int> made;
                for (const auto &call : fs->calls())
                    ++made[int(call.operation)];
                bool fired = false;
                for (auto it = made.cbegin(); it != made.cend(); ++it) {
                    if ((crash || it.key() == int(steps[index].operation)) &&
                        isMutating(FileOperation(it.key())))
                        fired = fired || it.value() > earlier.value(it.key());
                }
                EXPECT_TRUE(fired);
                EXPECT_TRUE(failed);

                // Re-open on the real file system.
                const JournalEntryStore reopened(run.path(), checksum);
                JournalEntryStore::Contents after;
                ASSERT_NO_THROW(after = reopened.contents());
                EXPECT_TRUE(after.unreadable.isEmpty())
                    << after.unreadable.join(", ").toStdString();
                EXPECT_TRUE(after.quarantined.isEmpty());
                for (const JournalEntryFile &file : after.files)
                    EXPECT_NO_THROW(reopened.load(file)) << file.filename.toStdString();
                // Every revision committed before is intact, unless the step purges the trash and
                // the revision is of an entry that was in the trash before it ran.
                for (const JournalEntryFile &file : before.files) {
                    if (!trashedBefore.contains(file.id))
                        EXPECT_TRUE(after.files.contains(file)) << file.filename.toStdString();
                }
                // A batch is visible whole or not at all.
                int moved = 0;
                for (const JournalEntryFile &file : reopened.currentRevisions(after.files)) {
                    const JournalEntry entry = reopened.header(file);
                    if (entry.document && entry.document->folders.value(0) == folderB)
                        ++moved;
                }
                EXPECT_TRUE(moved == 0 || moved == scenario.moved) << moved;
                // An entry has one current revision: no step leaves a fork behind.
                QSet<QUuid> ids;
                for (const JournalEntryFile &file : reopened.currentRevisions(after.files)) {
                    EXPECT_FALSE(ids.contains(file.id)) << file.filename.toStdString();
                    ids.insert(file.id);
                }
                // A purge record is all or nothing too.
                const auto current = reopened.currentRevisions(after.files);
                int trashed = 0;
                for (const JournalEntryFile &file : current)
                    trashed += reopened.header(file).isTrashed() ? 1 : 0;
                EXPECT_TRUE(trashed == 0 || trashed == 1);
                EXPECT_NO_THROW(reopened.collectMedia());
                for (const JournalEntryFile &file : reopened.contents().files)
                    EXPECT_NO_THROW(reopened.load(file)) << file.filename.toStdString();
            }
        }
    }
}

} // namespace
} // namespace brivalen
