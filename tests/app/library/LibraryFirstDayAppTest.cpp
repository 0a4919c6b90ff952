#include "app/compose/JournalComposeModel.h"
#include "app/compose/JournalComposeView.h"
#include "app/editor/MacMarkdownTextView.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/support/TestWait.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace brivalen::test {
namespace {

// What a user meets on a first day in the main window: each control does what it says.
class LibraryFirstDayAppTest : public LibraryAppFixture {
protected:
    // The composer the detail column shows once its draft is ready.
    JournalComposeView *shownComposer()
    {
        JournalComposeView *composer = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            composer = qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
            return composer && composer->isVisible() && composer->model().draftReady();
        }));
        return composer;
    }
};

// "Écrire" on another day while the entry begun on one day is open starts that other day's
// entry: the composer shows the new day.
TEST_F(LibraryFirstDayAppTest, WritingOnAnotherDayStartsThatDaysEntry)
{
    clickSidebar(SidebarItem::agenda());
    const QDateTime today = m_app->environment().clock()->now();
    auto *button = view().findChild<QPushButton *>(QStringLiteral("journal.calendar.open"));
    ASSERT_TRUE(button);
    const LibraryCalendar &calendar = model().state().calendar;
    QPointer<JournalComposeView> previous;
    for (const int back : {2, 1}) {
        SCOPED_TRACE(back);
        const QDateTime day = today.addDays(-back);
        model().update([&](LibraryViewModel::State &s) { s.selectDay(day); });
        ASSERT_TRUE(brivalen::test::waitFor([&] { return button->text() == "Écrire"; }));
        QTest::mouseClick(button, Qt::LeftButton);
        if (previous)
            ASSERT_TRUE(
                brivalen::test::waitFor([&] { return !previous || !previous->isVisible(); }));
        JournalComposeView *composer = shownComposer();
        ASSERT_TRUE(composer);
        EXPECT_NE(composer, previous.data());
        EXPECT_FALSE(composer->model().originalEditing().has_value());
        EXPECT_EQ(calendar.day(composer->model().entryDate()), calendar.day(day));
        previous = composer;
    }
}

// "Écrire un souvenir" (Ctrl+N) with an entry open shows a new, empty entry in its place.
TEST_F(LibraryFirstDayAppTest, WriteWithAnEntryOpenShowsANewEntry)
{
    const JournalEntryFile entry = write(JournalDocument::Kind::journal, "Une entrée");
    reloadJournal(1);
    model().openPage(entry);
    QPointer<JournalComposeView> opened = shownComposer();
    ASSERT_TRUE(opened && opened->model().originalEditing().has_value());
    // Typed where the user writes: in the open entry.
    QTest::keyClick(opened, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !opened; }));
    JournalComposeView *composer = shownComposer();
    ASSERT_TRUE(composer);
    EXPECT_FALSE(composer->model().originalEditing().has_value());
    EXPECT_TRUE(composer->model().text().isEmpty());
}

// A "brivalen://" link opened from the desktop opens what it names, as inside a note.
TEST_F(LibraryFirstDayAppTest, ALinkFromTheDesktopOpensItsNote)
{
    const JournalEntryFile entry = write(JournalDocument::Kind::journal, "La note liée");
    reloadJournal(1);
    m_app->handleRequest(
        {QStringLiteral("brivalen"),
         QStringLiteral("brivalen://note/") + entry.id.toString(QUuid::WithoutBraces).toLower()});
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return model().state().journalPath == QList<JournalEntryFile>{entry}; }));
    JournalComposeView *composer = shownComposer();
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->model().text(), QStringLiteral("La note liée"));

    // A link to nothing the vault holds says so.
    m_app->handleRequest(
        {QStringLiteral("brivalen"),
         QStringLiteral("brivalen://note/") + QUuid::createUuid().toString(QUuid::WithoutBraces)});
    EXPECT_TRUE(brivalen::test::waitFor([&] { return model().state().missingKnowledgeNote; }));
}

// Ctrl+R on an entry that has audio asks before the recording is replaced; Return keeps it.
TEST_F(LibraryFirstDayAppTest, ReturnOnTheReplaceAudioQuestionKeepsTheAudio)
{
    const JournalEntryFile entry = write(JournalDocument::Kind::journal, "Avec un son");
    reloadJournal(1);
    model().openPage(entry);
    JournalComposeView *composer = shownComposer();
    ASSERT_TRUE(composer);
    // A recording is in the entry: its tools ask before another replaces it.
    composer->model().setAudio(JournalAudio{m4a(64), 3});
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return !composer->model().saving() && !composer->model().hasChanges(); }));
    // Pressed while writing in the entry.
    auto *text = composer->findChild<MacMarkdownTextView *>();
    ASSERT_TRUE(text);
    text->setFocus();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return text->hasFocus(); }));
    QTest::keyClick(text, Qt::Key_R, Qt::ControlModifier);
    QPointer<QMessageBox> question;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                question = box;
        return question != nullptr;
    }));
    EXPECT_EQ(question->text(), QStringLiteral("Remplacer l’audio de cette entrée ?"));
    ASSERT_TRUE(question->defaultButton());
    EXPECT_EQ(question->defaultButton()->text(), QStringLiteral("Annuler"));
    QTest::keyClick(question, Qt::Key_Return);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !question || !question->isVisible(); }));
    EXPECT_FALSE(composer->model().tools().confirmReplaceAudio());
    EXPECT_FALSE(composer->model().tools().audioContext());
    EXPECT_EQ(composer->model().audio(), (JournalAudio{m4a(64), 3}));
}

} // namespace
} // namespace brivalen::test
