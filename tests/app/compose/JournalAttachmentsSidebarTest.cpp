/*
 * Drives the attachments sidebar with complete JournalSidebarState values and reads the outcome
 * from its widgets, menu actions and signals. The tests start from one ready state, change the
 * fields they are about and hand the whole state to setState. Child widgets are found by object
 * name, so renaming one in the sidebar breaks these tests. User actions come back as request
 * signals, and the test's own state is left as it was after a click. The first test needs no
 * widget, because it asks the state alone whether it has media.
 */
#include "app/compose/JournalAttachmentsSidebar.h"
#include "app/compose/JournalPhotoStrip.h"
#include "tests/app/compose/ComposeFixtures.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestWait.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Differs from a default state in draftReady alone, so a test that changes one more field sees the
// effect of that field.
JournalSidebarState readyState()
{
    JournalSidebarState state;
    state.draftReady = true;
    return state;
}

JournalAttachmentsSidebar::Sheets allSheets()
{
    JournalAttachmentsSidebar::Sheets sheets;
    sheets.board = sheets.notePicker = sheets.camera = sheets.place = sheets.handwriting = true;
    // These two flags add nothing to the add menu: its eight entries are the three a bare sidebar
    // shows plus one for each of the five flags above.
    sheets.webClipper = sheets.savedViewEditor = true;
    return sheets;
}

TEST(JournalAttachmentsSidebarTest, MediaAreWhatIsBesidesTheText)
{
    JournalBoard withCard;
    // A default card is enough, since the presence of a card counts and not what is on it.
    withCard.cards.append(JournalBoard::Card());
    const struct {
        const char *name;
        // A std::function is needed because one row captures withCard by reference while the
        // others capture nothing.
        std::function<void(JournalSidebarState &)> change;
        bool hasMedia;
    } rows[] = {
        {"text only", [](JournalSidebarState &) {}, false},
        {"a place",
         [](JournalSidebarState &s) {
             // A place without a name or coordinates still counts as media: being set is what
             // matters.
             s.place = JournalPlace{QString(), {}, {}};
         },
         true},
        {"a file",
         [](JournalSidebarState &s) {
             s.attachments = {{QUuid::createUuid(), "a", "b"}};
         },
         true},
        {"a board with a card", [&](JournalSidebarState &s) { s.knowledge.board = withCard; },
         true},
        {"an empty board", [](JournalSidebarState &s) { s.knowledge.board = JournalBoard(); },
         false},
        {"a photo", [](JournalSidebarState &s) { s.photos.photo = QByteArray("p"); }, true},
        {"audio",
         [](JournalSidebarState &s) {
             s.audio = JournalAudio{"a", 1};
         },
         true},
    };
    for (const auto &row : rows) {
        // A fresh state for each row keeps the media of one row from leaking into the next.
        JournalSidebarState state = readyState();
        row.change(state);
        EXPECT_EQ(state.hasMedia(), row.hasMedia) << row.name;
    }
}

TEST(JournalAttachmentsSidebarTest, AddControlsWaitForTheComposer)
{
    JournalAttachmentsSidebar sidebar({allSheets(), nullptr, nullptr, {}, {}, {}});
    sidebar.setState(readyState());
    auto *close = sidebar.findChild<QToolButton *>(QStringLiteral("journal.attachments.close"));
    auto *prompt = sidebar.findChild<QWidget *>(QStringLiteral("journal.attachments.prompt"));
    ASSERT_TRUE(close && prompt);
    EXPECT_TRUE(sidebar.addButton()->isEnabled());
    EXPECT_TRUE(prompt->isEnabled());

    // Each of these changes must block adding on its own, whatever the other fields say.
    const std::function<void(JournalSidebarState &)> busy[] = {
        [](JournalSidebarState &s) { s.draftReady = false; },
        [](JournalSidebarState &s) { s.loadingPhoto = true; },
        [](JournalSidebarState &s) { s.loadingAttachments = true; },
        [](JournalSidebarState &s) { s.configurationReadable = false; },
    };
    for (const auto &change : busy) {
        JournalSidebarState state = readyState();
        change(state);
        // The same sidebar takes the states one after another, so setState has to replace the
        // earlier state and not add to it.
        sidebar.setState(state);
        EXPECT_FALSE(sidebar.addButton()->isEnabled());
        EXPECT_FALSE(prompt->isEnabled());
        // Closing stays possible while adding is blocked, so the user is not held in the panel.
        EXPECT_TRUE(close->isEnabled());
    }

    // The knowledge tools wait for a save to end, even when media may be added.
    JournalSidebarState saving = readyState();
    saving.saving = true;
    saving.knowledge.status = JournalKnowledgeStatus::done;
    sidebar.setState(saving);
    // A running save does not block adding media, unlike the four states above.
    EXPECT_TRUE(sidebar.addButton()->isEnabled());
    EXPECT_FALSE(sidebar.knowledgeTools()->isEnabled());
}

TEST(JournalAttachmentsSidebarTest, TheAddMenuOffersOnlyWhatTheApplicationHas)
{
    // Keeps the order of the menu, so the comparisons below check positions as well as titles.
    const auto titles = [](QMenu *menu) {
        QStringList list;
        for (QAction *action : menu->actions())
            list.append(action->text());
        return list;
    };
    JournalAttachmentsSidebar full({allSheets(), nullptr, nullptr, {}, {}, {}});
    EXPECT_EQ(
        titles(full.addMenu()),
        (QStringList{QStringLiteral("Tableau blanc"), QStringLiteral("Lier une note"),
                     QStringLiteral("Ajouter des fichiers…"), QStringLiteral("Ajouter des photos"),
                     QStringLiteral("Prendre une photo"), QStringLiteral("Ajouter un lieu"),
                     QStringLiteral("Dictaphone"), QStringLiteral("Ajouter une note manuscrite")}));
    JournalAttachmentsSidebar bare({{}, nullptr, nullptr, {}, {}, {}});
    EXPECT_EQ(titles(bare.addMenu()),
              (QStringList{QStringLiteral("Ajouter des fichiers…"),
                           QStringLiteral("Ajouter des photos"), QStringLiteral("Dictaphone")}));

    QSignalSpy files(&full, &JournalAttachmentsSidebar::filesRequested);
    QSignalSpy camera(&full, &JournalAttachmentsSidebar::cameraRequested);
    // Actions are picked by position in the full menu: index 2 is the files entry and index 4 the
    // camera entry. A new entry placed before them shifts both numbers.
    full.addMenu()->actions().at(2)->trigger();
    full.addMenu()->actions().at(4)->trigger();
    EXPECT_EQ(files.size(), 1);
    EXPECT_EQ(camera.size(), 1);
}

TEST(JournalAttachmentsSidebarTest, SectionsFollowTheEntry)
{
    // The directory and the variable are declared before the sidebar, so they are destroyed after
    // it and stay valid for its whole life.
    QTemporaryDir runtime;
    test::ScopedEnvironment runtimeVariable("XDG_RUNTIME_DIR", runtime.path());
    JournalAttachmentsSidebar sidebar({allSheets(), nullptr, nullptr, {}, {}, {}});
    sidebar.resize(320, 900);
    // A child widget reports isVisible() as false until its window is shown, so the visibility
    // checks depend on this call.
    sidebar.show();
    JournalSidebarState state = readyState();
    sidebar.setState(state);
    auto *prompt = sidebar.findChild<QWidget *>(QStringLiteral("journal.attachments.prompt"));
    auto *place = sidebar.findChild<QWidget *>(QStringLiteral("journal.place"));
    auto *progress = sidebar.findChild<QWidget *>(QStringLiteral("journal.photo.loading"));
    auto *organization =
        sidebar.findChild<QAbstractButton *>(QStringLiteral("journal.organization"));
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_FALSE(sidebar.photoStrip()->isVisible());
    EXPECT_FALSE(place->isVisible());
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(organization->accessibleDescription(), QStringLiteral("Aucun"));

    state.photos =
        JournalPhotoList::fromList({test::markedJpeg({64, 48}), test::markedJpeg({48, 64})});
    const QUuid stored = QUuid::createUuid();
    state.attachments = {{stored, QStringLiteral("plan.pdf"), "%PDF"},
                         {QUuid::createUuid(), QStringLiteral("nouveau.pdf"), "%PDF"}};
    state.place = JournalPlace{QStringLiteral("Quimper"), 47.99, -4.1};
    state.loadingPhoto = true;
    state.organization = JournalOrganization::make({QStringLiteral("mer"), QStringLiteral("été")},
                                                   {QStringLiteral("Voyages")});
    sidebar.setState(state);
    EXPECT_FALSE(prompt->isVisible());
    EXPECT_TRUE(sidebar.photoStrip()->isVisible());
    EXPECT_EQ(sidebar.photoStrip()->cells().size(), 2);
    ASSERT_EQ(sidebar.attachmentRows().size(), 2);
    EXPECT_TRUE(place->isVisible());
    EXPECT_EQ(sidebar.findChild<QAbstractButton *>(QStringLiteral("journal.place.preview"))->text(),
              QStringLiteral("Quimper"));
    EXPECT_TRUE(progress->isVisible());
    EXPECT_EQ(organization->accessibleDescription(), QStringLiteral("mer, été, Voyages"));

    QSignalSpy removed(&sidebar, &JournalAttachmentsSidebar::attachmentRemoveRequested);
    // Rows follow the order of the attachments, so row 1 is nouveau.pdf and the signal must carry
    // the id of attachments[1].
    sidebar.attachmentRows()[1]
        ->findChild<QToolButton *>(QStringLiteral("journal.attachment.remove"))
        ->click();
    // QSignalSpy::wait succeeds only for a signal that arrives after it starts, so this removal is
    // expected from the event loop and not from within click(). The place removal below is checked
    // right after its click, with no wait.
    ASSERT_TRUE(removed.wait(brivalen::test::waitLimitMs));
    EXPECT_EQ(removed.first().first().toUuid(), state.attachments[1].id);

    QSignalSpy placeRemoved(&sidebar, &JournalAttachmentsSidebar::placeRemoveRequested);
    // Searches without a name and so takes the first tool button found in the place section; a
    // second button there could change which one is clicked.
    place->findChild<QToolButton *>()->click();
    EXPECT_EQ(placeRemoved.size(), 1);

    state.draftReady = false;
    sidebar.setState(state);
    EXPECT_FALSE(organization->isEnabled());
}

} // namespace
} // namespace brivalen
