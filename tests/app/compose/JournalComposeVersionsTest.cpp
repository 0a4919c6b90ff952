/*
 * Checks which revisions of a stored entry a composer is offered, and in what order versions are
 * listed. The composer's own save must not come back to it as news, while a later one written
 * elsewhere must. Versions load in the background, so the tests wait for a signal or for
 * latestRevision() before they check; the order is tested on the sort function alone.
 */
#include "tests/app/compose/ComposeFixture.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>

namespace brivalen::test {
namespace {

class JournalComposeVersionsTest : public ComposeFixture {};

TEST_F(JournalComposeVersionsTest, ItsOwnRevisionIsNeverOfferedAsANewerOne)
{
    const JournalEntryFile file = createEntry(QStringLiteral("Avant"));
    auto model = makeModel(JournalComposeModel::Request::editing(file));
    prepare(*model);
    model->setText(QStringLiteral("Après"));
    advance(700ms, model.get());
    settle(*model);
    ASSERT_TRUE(model->savedRevision());
    EXPECT_FALSE(model->latestRevision());

    // A refresh after a sync finds the composer's own revision current: nothing newer.
    QSignalSpy refreshed(model.get(), &JournalComposeModel::versionsChanged);
    // The spy has to exist by now: it records signals from its creation on, and an earlier
    // versionsChanged would pass unseen.
    m_sync.raiseRevision();
    ASSERT_TRUE(refreshed.wait(brivalen::test::waitLimitMs));
    EXPECT_FALSE(model->latestRevision());
    EXPECT_TRUE(model->versions().isEmpty());
}

TEST_F(JournalComposeVersionsTest, ANewerRevisionWrittenElsewhereIsOffered)
{
    const JournalEntryFile file = createEntry(QStringLiteral("Avant"));
    auto model = makeModel(JournalComposeModel::Request::editing(file));
    prepare(*model);
    JournalEntryContent update;
    update.text = QStringLiteral("Ailleurs");
    update.attachments = QList<JournalAttachment>{};
    update.knowledge = JournalKnowledge{};
    update.organization = JournalOrganization{};
    // Dated five seconds ahead of the test clock, so it is later than the revision the composer
    // opened.
    const JournalEntryFile newer = store().updateEntry(file, update, m_clock->now().addSecs(5));
    model->loadVersions();
    ASSERT_TRUE(waitFor([&] { return model->latestRevision().has_value(); }));
    EXPECT_EQ(*model->latestRevision(), newer);
    model->openLatestRevision();
    EXPECT_EQ(m_host.saved, QList<JournalEntryFile>{newer});
}

// A version counts by its update date, or by its creation date if it has none. So b and d tie at 9
// h and keep their input order, a follows at 10 h and c at 11 h, although c was created first.
TEST_F(JournalComposeVersionsTest, VersionsAreOrderedByTheirDateAndKeepTheirOrderOnTies)
{
    const auto version = [](const QString &name, const QDateTime &created,
                            std::optional<QDateTime> updated) {
        JournalVersion value;
        value.file.filename = name;
        value.entry.createdAt = created;
        value.entry.updatedAt = updated;
        return value;
    };
    QList<JournalVersion> versions{
        version(QStringLiteral("a"), utc(2025, 1, 1, 9), utc(2025, 1, 2, 10)),
        version(QStringLiteral("b"), utc(2025, 1, 2, 9), std::nullopt),
        version(QStringLiteral("c"), utc(2025, 1, 1, 8), utc(2025, 1, 2, 11)),
        version(QStringLiteral("d"), utc(2025, 1, 2, 9), std::nullopt),
    };
    JournalComposeVersions::sort(versions);
    QStringList order;
    for (const JournalVersion &each : versions)
        order << each.file.filename;
    EXPECT_EQ(order, (QStringList{QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("a"),
                                  QStringLiteral("c")}));
}

} // namespace
} // namespace brivalen::test
