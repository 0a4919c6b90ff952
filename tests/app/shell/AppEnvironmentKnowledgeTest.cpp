/*
 * Checks how notes handed to AppEnvironment as a JournalKnowledgeIndex come back from
 * searchNotes(). Each test builds the index by hand from note(), installs it with
 * setKnowledgeIndex(), then queries it and reads knowledgeSearchRevision(), which moves when an
 * index is replaced. GoogleTest makes a new fixture for each test, so the revision counts start
 * over each time.
 */
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "core/foundation/PosixFileSystem.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// The day places the note in February 2026 at 9:00, so a greater day means a newer note. The fresh
// id also gives the file name, which keeps two notes with the same text apart.
JournalSummary note(const QString &text, int day)
{
    JournalSummary summary;
    summary.file.id = QUuid::createUuid();
    summary.file.filename = summary.file.id.toString(QUuid::WithoutBraces) + ".entry";
    summary.text = text;
    summary.displayTitle = text;
    summary.createdAt = QDateTime(QDate(2026, 2, day), QTime(9, 0));
    return summary;
}

class AppEnvironmentKnowledgeTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }

    // Declared before m_environment, whose initializer reads m_root.path(): members are built in
    // the order of their declaration.
    QTemporaryDir m_root;
    AppEnvironment m_environment{
        AppEnvironment::Folders{m_root.path() + QStringLiteral("/Brivalen"),
                                m_root.path() + QStringLiteral("/tmp")},
        AppSettings::shared(), std::make_shared<PosixFileSystem>(),
        std::make_shared<Sha256ChecksumProvider>(), std::make_shared<SystemWallClock>()};
};

TEST_F(AppEnvironmentKnowledgeTest, NoteSearchesKeepDatedReadableNotesThatAreNotFolders)
{
    EXPECT_TRUE(m_environment.searchNotes(QString()).isEmpty());
    EXPECT_FALSE(m_environment.knowledgeIndex().isReady());

    JournalSummary folder = note(QStringLiteral("Classeur de voyage"), 3);
    folder.document = JournalDocument{JournalDocument::Kind::folder, {}, std::nullopt};
    JournalSummary unreadable = note(QStringLiteral("voyage"), 2);
    // Its text would match the query "voyage" exactly, so its absence below comes from its state
    // and missing date, not from its words.
    unreadable.unreadable = true;
    unreadable.createdAt.reset();
    QSignalSpy revisions(&m_environment, &AppEnvironment::knowledgeSearchRevisionChanged);
    m_environment.setKnowledgeIndex(
        JournalKnowledgeIndex({},
                              {note(QStringLiteral("Carnet de voyage"), 4), folder, unreadable,
                               note(QStringLiteral("Courses"), 1)},
                              {}));
    EXPECT_EQ(revisions.size(), 1);
    EXPECT_EQ(m_environment.knowledgeSearchRevision(), 1);

    // A query of spaces filters nothing by text: of the four notes, the folder and the unreadable
    // one drop out, leaving those of 4 and 1 February, the newer first.
    const auto all = m_environment.searchNotes(QStringLiteral("  "));
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].text, QStringLiteral("Carnet de voyage"));
    const auto travel = m_environment.searchNotes(QStringLiteral("voyage"));
    ASSERT_EQ(travel.size(), 1);
    EXPECT_EQ(travel[0].text, QStringLiteral("Carnet de voyage"));
}

TEST_F(AppEnvironmentKnowledgeTest, ErasingEverythingEmptiesTheIndex)
{
    m_environment.prepareVault();
    m_environment.setKnowledgeIndex(
        JournalKnowledgeIndex({}, {note(QStringLiteral("Carnet"), 4)}, {}));
    ASSERT_EQ(m_environment.searchNotes(QString()).size(), 1);
    m_environment.resetAfterErase();
    EXPECT_TRUE(m_environment.searchNotes(QString()).isEmpty());
    EXPECT_TRUE(m_environment.knowledgeIndex().notes().isEmpty());
    // Both the voice and the knowledge index were replaced.
    EXPECT_EQ(m_environment.knowledgeSearchRevision(), 3);
}

} // namespace
} // namespace brivalen
