#include "core/knowledge/LibraryRefreshTasks.h"
#include "tests/core/journal/JournalFixtures.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using namespace LibraryRefreshTasks;

Memo numberedMemo(int number, const QString &title, const QStringList &tags = {})
{
    Memo value;
    value.metadata.id =
        MemoID::validated(
            QStringLiteral("01HV00000000000000000000%1").arg(number, 2, 10, QLatin1Char('0')))
            .value();
    value.metadata.title = title;
    value.metadata.tags = tags;
    return value;
}

JournalSummary organised(const QStringList &tags, const QStringList &collections,
                         bool unreadable = false)
{
    JournalSummary summary;
    summary.organization = JournalOrganization{tags, collections};
    summary.unreadable = unreadable;
    return summary;
}

TEST(LibraryRefreshTasksTest, VoiceIndexIsWholeOrEmpty)
{
    const QList<Memo> memos{numberedMemo(1, QStringLiteral("Marché")),
                            numberedMemo(2, QStringLiteral("Piano")),
                            numberedMemo(3, QStringLiteral("Jardin"))};
    EXPECT_EQ(voiceIndexTask(memos).memos().size(), 3);
    EXPECT_EQ(voiceIndexTask(memos).search(QStringLiteral("piano")).size(), 1);
    for (int after = 0; after < 3; ++after) {
        int checks = 0;
        const JournalVoiceIndex index = voiceIndexTask(memos, [&] { return ++checks > after; });
        EXPECT_TRUE(index.isEmpty()) << after;
        EXPECT_TRUE(index.search(QString()).isEmpty()) << after;
    }
    EXPECT_TRUE(voiceIndexTask({}).isEmpty());
}

TEST(LibraryRefreshTasksTest, KnownOrganizationMergesPagesAndMemos)
{
    const JournalOrganization known = knownOrganization(
        {organised({QStringLiteral("Voyage"), QStringLiteral("Projet 10")},
                   {QStringLiteral("Maison")}),
         organised({QStringLiteral("Secret")}, {QStringLiteral("Cachée")}, true),
         organised({QStringLiteral(" Projet 9 ")},
                   {QStringLiteral("atelier"), QStringLiteral("MAISON")})},
        QStringList{QStringLiteral("voyage"), QStringLiteral("balade"), QString()});
    EXPECT_EQ(known.tags, (QStringList{"balade", "Projet 9", "Projet 10", "Voyage"}));
    EXPECT_EQ(known.collections, (QStringList{"atelier", "Maison"}));
    EXPECT_EQ(knownOrganization({}, std::nullopt), JournalOrganization{});
}

class LibraryRefreshStoreTasksTest : public test::StoreFixture {};

TEST_F(LibraryRefreshStoreTasksTest, CaptureLinkAndStatusWriteThroughTheStore)
{
    const JournalEntryStore journal = store();
    JournalKnowledge knowledge;
    knowledge.status = JournalKnowledgeStatus::inbox;
    const QList<JournalAttachment> files{
        {QUuid::createUuid(), QStringLiteral("notes.txt"), QByteArray("du texte")}};
    const JournalEntryFile page =
        captureTask(journal, QStringLiteral("Idée"), test::date(2), files, knowledge);
    const JournalEntry written = journal.load(page);
    EXPECT_EQ(written.text, QStringLiteral("Idée"));
    ASSERT_TRUE(written.document.has_value());
    EXPECT_EQ(written.document->kind, JournalDocument::Kind::page);
    EXPECT_TRUE(written.document->folders.isEmpty());
    EXPECT_EQ(written.knowledge, knowledge);
    ASSERT_TRUE(written.attachments.has_value());
    EXPECT_EQ(written.attachments->size(), 1);

    const JournalEntryFile other =
        captureTask(journal, QStringLiteral("Autre"), test::date(3), {}, knowledge);
    const JournalEntryFile linked =
        linkTask(journal, page, other, QStringLiteral("Autre"), test::date(4));
    EXPECT_TRUE(journal.load(linked).text.contains(JournalNoteLink::url(other.id)));

    const JournalEntryFile done =
        entryStoreTask(journal, linked, JournalKnowledgeStatus::done, test::date(5));
    EXPECT_EQ(journal.load(done).knowledge->status, JournalKnowledgeStatus::done);
    // The status it already has: the same revision, nothing written.
    const QStringList before = tree();
    EXPECT_EQ(entryStoreTask(journal, done, JournalKnowledgeStatus::done, test::date(6)), done);
    EXPECT_EQ(tree(), before);

    // A store refusal reaches the caller unchanged.
    EXPECT_EQ(test::errorOf([&] {
                  linkTask(journal, done, other, QStringLiteral("Bad\ntitle"), test::date(7));
              }),
              JournalEntryError::Case::invalidEntry);
}

} // namespace
} // namespace brivalen
