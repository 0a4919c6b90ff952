#include "app/library/LibraryColumns.h"
#include "app/library/LibrarySidebarModel.h"
#include "app/library/LibrarySidebarView.h"
#include "app/library/LibraryTimelineView.h"
#include "app/library/LibraryWindowModel.h"
#include "core/journal/JournalEntryStore.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace brivalen {
namespace {

// What the whole application's window shows when the journal's summaries and indexes arrive.
class LibraryWindowSummariesTest : public test::LibraryAppFixture {
protected:
    LibraryTimelineModel &timeline() { return view().columns()->timeline()->listModel(); }

    bool timelineLists(const QString &filename)
    {
        for (const LibraryTimelineModel::Row &row : timeline().rows()) {
            if (row.item && row.item->isWritten() && row.item->summary().file.filename == filename)
                return true;
        }
        return false;
    }
};

// The tags and the collections of the pages read are both in the sidebar the moment either is
// announced: the sidebar is made once for the two.
TEST_F(LibraryWindowSummariesTest, TheSidebarListsTagsAndCollectionsTogether)
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = m_app->environment().clock()->now().addDays(-1);
    fields.text = QStringLiteral("Semis de tomates");
    fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    fields.organization =
        JournalOrganization::make({QStringLiteral("jardin")}, {QStringLiteral("Printemps")});
    store().createEntry(fields);
    LibrarySidebarModel &sidebar = view().columns()->sidebar()->sidebarModel();
    const SidebarItem tag = SidebarItem::tag(QStringLiteral("jardin"));
    const SidebarItem collection = SidebarItem::collection(QStringLiteral("Printemps"));

    // Looked at from connections made after the sidebar's, as any other list of the window.
    std::optional<std::pair<bool, bool>> listedWithTags;
    std::optional<std::pair<bool, bool>> listedWithCollections;
    AppEnvironment &environment = m_app->environment();
    QObject::connect(&environment, &AppEnvironment::knownTagsChanged, view().columns(), [&] {
        if (!environment.knownTags().isEmpty())
            listedWithTags = {sidebar.indexOf(tag).isValid(),
                              sidebar.indexOf(collection).isValid()};
    });
    QObject::connect(&environment, &AppEnvironment::knownCollectionsChanged, view().columns(), [&] {
        if (!environment.knownCollections().isEmpty())
            listedWithCollections = {sidebar.indexOf(tag).isValid(),
                                     sidebar.indexOf(collection).isValid()};
    });
    reloadJournal(1);
    ASSERT_TRUE(listedWithTags && listedWithCollections);
    EXPECT_EQ(*listedWithTags, std::pair(true, true));
    EXPECT_EQ(*listedWithCollections, std::pair(true, true));
    EXPECT_EQ(environment.knownTags(), QStringList{QStringLiteral("jardin")});
    EXPECT_EQ(environment.knownCollections(), QStringList{QStringLiteral("Printemps")});
}

// A new knowledge index redraws the window only for the timeline's search: without a query the
// views keep what they show; with one, the notes the new index finds are listed.
TEST_F(LibraryWindowSummariesTest, ANewIndexRedrawsOnlyASearchingTimeline)
{
    const JournalEntryFile page = write(JournalDocument::Kind::page, QStringLiteral("Semis"));
    reloadJournal(1);
    ASSERT_TRUE(timelineLists(page.filename));
    const JournalSummary summary = model().state().journalSummaries.constFirst();
    JournalSummary note = summary;
    note.text = QStringLiteral("Semis et arrosage du potager");
    AppEnvironment &environment = m_app->environment();

    QSignalSpy redrawn(&model().windowModel(), &LibraryWindowModel::stateChanged);
    environment.setKnowledgeIndex(JournalKnowledgeIndex({}, {note}, {}));
    EXPECT_EQ(redrawn.count(), 0);
    EXPECT_TRUE(timelineLists(page.filename));

    model().model()->setSearchText(QStringLiteral("arrosage"));
    environment.setKnowledgeIndex(JournalKnowledgeIndex());
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !timelineLists(page.filename); }));
    redrawn.clear();
    environment.setKnowledgeIndex(JournalKnowledgeIndex({}, {note}, {}));
    EXPECT_GE(redrawn.count(), 1);
    EXPECT_TRUE(timelineLists(page.filename));
}

} // namespace
} // namespace brivalen
