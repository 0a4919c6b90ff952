#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "core/foundation/CancellationError.h"
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalEntryStore.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <thread>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class AppEnvironmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::resetShellState();
        m_fileSystem =
            std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
    }

    std::unique_ptr<AppEnvironment> make()
    {
        return std::make_unique<AppEnvironment>(
            AppEnvironment::Folders{data(), m_root.path() + QStringLiteral("/tmp"),
                                    m_root.path() + QStringLiteral("/disk")},
            AppSettings::shared(), m_fileSystem, std::make_shared<Sha256ChecksumProvider>(),
            std::make_shared<SystemWallClock>());
    }
    QString data() const { return m_root.path() + QStringLiteral("/Brivalen"); }

    QTemporaryDir m_root;
    std::shared_ptr<FaultInjectingFileSystem> m_fileSystem;
};

TEST_F(AppEnvironmentTest, DeviceIdentifierIsMadeOnceAndKeptAsStored)
{
    const QString first = make()->deviceID();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{8}$")).match(first).hasMatch());
    EXPECT_EQ(make()->deviceID(), first);
    AppSettings::shared().setValue(QLatin1String(AppSettings::deviceID), QStringLiteral("Mac-XY"));
    EXPECT_EQ(make()->deviceID(), QStringLiteral("Mac-XY"));
}

TEST_F(AppEnvironmentTest, RecentNotesMoveToTheFrontAndKeepThirty)
{
    auto environment = make();
    QList<QUuid> ids;
    for (int i = 0; i < 31; ++i)
        ids.append(QUuid::createUuid());
    for (const QUuid &id : ids)
        environment->recordOpenedNote(id);
    ASSERT_EQ(environment->recentlyOpenedNotes().size(), 30);
    EXPECT_EQ(environment->recentlyOpenedNotes().constFirst(), ids.constLast());
    EXPECT_FALSE(environment->recentlyOpenedNotes().contains(ids.constFirst()));
    environment->recordOpenedNote(ids.at(10));
    EXPECT_EQ(environment->recentlyOpenedNotes().constFirst(), ids.at(10));
    EXPECT_EQ(environment->recentlyOpenedNotes().count(ids.at(10)), 1);
}

TEST_F(AppEnvironmentTest, EqualAssignmentsNotifyNobody)
{
    auto environment = make();
    QSignalSpy tags(environment.get(), &AppEnvironment::knownTagsChanged);
    environment->setKnownTags({QStringLiteral("voyage")});
    environment->setKnownTags({QStringLiteral("voyage")});
    EXPECT_EQ(tags.count(), 1);
}

TEST_F(AppEnvironmentTest, TemporaryFoldersOfAnEarlierRunAreCleared)
{
    const QString capture = m_root.path() + QStringLiteral("/tmp/JournalAudioCapture/a.caf");
    const QString staged = m_root.path() + QStringLiteral("/disk/Import/B1A3.m4a");
    test::writeFile(capture, "x");
    test::writeFile(staged, "x");
    auto environment = make();
    EXPECT_FALSE(QFileInfo::exists(capture));
    EXPECT_FALSE(QFileInfo::exists(staged));
    // Erasing everything clears them again.
    test::writeFile(staged, "x");
    environment->resetAfterErase();
    EXPECT_FALSE(QFileInfo::exists(staged));
}

TEST_F(AppEnvironmentTest, WhatTheResetAnnouncesMayListTheJournalOnAnotherThread)
{
    // The window answers the reset by reading the vault again, listing the journal on the pool
    // and waiting for it: the journal lock must be free whenever the reset tells anyone.
    auto environment = make();
    QStringList blocked;
    const auto check = [&blocked](const char *signal) {
        return [&blocked, signal] {
            bool taken = false;
            std::thread other([&taken] {
                taken = JournalEntryStore::lock().tryLock(2000);
                if (taken)
                    JournalEntryStore::lock().unlock();
            });
            other.join();
            if (!taken)
                blocked.append(QLatin1String(signal));
        };
    };
    QObject receiver;
    QObject::connect(environment.get(), &AppEnvironment::voiceIndexChanged, &receiver,
                     check("voiceIndexChanged"));
    QObject::connect(environment.get(), &AppEnvironment::knowledgeSearchRevisionChanged, &receiver,
                     check("knowledgeSearchRevisionChanged"));
    QObject::connect(environment.get(), &AppEnvironment::draftAccessChanged, &receiver,
                     check("draftAccessChanged"));
    QObject::connect(&AppSettings::shared(), &AppSettings::changed, &receiver,
                     check("AppSettings::changed"));
    QObject::connect(environment.get(), &AppEnvironment::erasedGenerationChanged, &receiver,
                     check("erasedGenerationChanged"));
    AppSettings::shared().setValue(QLatin1String(AppSettings::appearance), QStringLiteral("dark"));
    environment->resetAfterErase();
    EXPECT_EQ(environment->erasedGeneration(), 1);
    EXPECT_TRUE(blocked.isEmpty()) << blocked.join(QLatin1String(", ")).toStdString();
}

TEST_F(AppEnvironmentTest, ResetStopsAtTheFirstFailingStep)
{
    // One file in each folder that the reset removes, in the reset's order.
    const QList<QPair<QString, QString>> steps = {{"drafts", "/JournalDrafts/"},
                                                  {"vault", "/Vault/"},
                                                  {"backups", "/VaultBackups/"},
                                                  {"sync", "/Sync/"},
                                                  {"preparation", ""}};
    for (qsizetype failing = 0; failing <= steps.size(); ++failing) {
        SCOPED_TRACE(failing < steps.size() ? steps.at(failing).first.toStdString() : "none");
        test::resetShellState();
        m_fileSystem->clearFaults();
        m_fileSystem->removeTree(data());
        auto environment = make();
        for (const char *file : {"/JournalDrafts/d.json", "/Vault/memos/m.json",
                                 "/VaultBackups/b.zip", "/Sync/state.json"})
            test::writeFile(data() + QLatin1String(file), "x");
        AppSettings::shared().setValue(QLatin1String(AppSettings::appearance),
                                       QStringLiteral("dark"));
        environment->recordOpenedNote(QUuid::createUuid());
        environment->setKnownTags({QStringLiteral("t")});

        if (failing < steps.size()) {
            const QString where = steps.at(failing).second;
            if (where.isEmpty())
                m_fileSystem->failOn(FileOperation::createFolder, QStringLiteral("/Vault/.trash"));
            else
                m_fileSystem->failOn(FileOperation::removeFile, where);
            EXPECT_THROW(environment->resetAfterErase(), FileSystemError);
            EXPECT_EQ(environment->erasedGeneration(), 0);
            // Earlier steps stay done, later ones are not done.
            for (qsizetype step = 0; step < 4; ++step) {
                const bool removed = step < failing;
                const QString folder = data() + steps.at(step).second;
                EXPECT_EQ(QFileInfo::exists(folder + (step == 1 ? "memos/m.json" : "")), !removed)
                    << steps.at(step).first.toStdString();
            }
        } else {
            environment->resetAfterErase();
            EXPECT_EQ(environment->erasedGeneration(), 1);
            EXPECT_TRUE(QFileInfo(data() + QStringLiteral("/Vault/memos")).isDir());
            EXPECT_TRUE(QFileInfo(data() + QStringLiteral("/Vault/.trash")).isDir());
            EXPECT_FALSE(QFileInfo::exists(data() + QStringLiteral("/Vault/memos/m.json")));
            EXPECT_FALSE(QFileInfo::exists(data() + QStringLiteral("/Sync")));
            EXPECT_FALSE(AppSettings::shared().contains(QLatin1String(AppSettings::appearance)));
            EXPECT_FALSE(AppSettings::shared().contains(QLatin1String(AppSettings::deviceID)));
        }
        EXPECT_TRUE(environment->recentlyOpenedNotes().isEmpty());
        EXPECT_EQ(environment->knownTags(), QStringList{QStringLiteral("t")});
    }
}

TEST_F(AppEnvironmentTest, ResetSwitchesTheDraftGateOffAndPutsANewOneInPlace)
{
    // Whether the reset then succeeds or fails at its first removal, the gate is replaced.
    for (const bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "failing" : "succeeding");
        test::resetShellState();
        m_fileSystem->clearFaults();
        auto environment = make();
        const std::shared_ptr<JournalDraftAccess> old = environment->draftAccess();
        ASSERT_TRUE(old);
        EXPECT_TRUE(old->isActive());
        EXPECT_EQ(old->perform([] { return 7; }), 7);
        test::writeFile(data() + QStringLiteral("/JournalDrafts/d.draft"), "x");
        QSignalSpy changed(environment.get(), &AppEnvironment::draftAccessChanged);

        if (failing) {
            m_fileSystem->failOn(FileOperation::removeFile, QStringLiteral("/JournalDrafts/"));
            EXPECT_THROW(environment->resetAfterErase(), FileSystemError);
        } else {
            environment->resetAfterErase();
        }
        EXPECT_EQ(changed.count(), 1);
        const std::shared_ptr<JournalDraftAccess> fresh = environment->draftAccess();
        EXPECT_NE(fresh, old);
        EXPECT_TRUE(fresh->isActive());
        // Draft work still holding the old gate runs no more.
        bool ran = false;
        EXPECT_THROW(old->perform([&] { ran = true; }), CancellationError);
        EXPECT_FALSE(ran);
        EXPECT_NO_THROW(fresh->perform([] {}));
    }
}

TEST_F(AppEnvironmentTest, TheSameDraftGateAssignedAgainNotifiesNobody)
{
    auto environment = make();
    QSignalSpy changed(environment.get(), &AppEnvironment::draftAccessChanged);
    environment->setDraftAccess(environment->draftAccess());
    EXPECT_EQ(changed.count(), 0);
    environment->setDraftAccess(std::make_shared<JournalDraftAccess>());
    EXPECT_EQ(changed.count(), 1);
}

} // namespace
} // namespace brivalen
