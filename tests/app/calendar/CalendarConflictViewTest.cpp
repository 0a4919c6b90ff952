/*
 * Checks what the user is told about a calendar change in conflict with the server, and what
 * choosing a side does. The texts are first tested on pending writes built by hand, without a
 * controller. The widget cases then provoke a real conflict by answering 409 to each PUT, open the
 * view on the controller and click a button. The result comes after the click, so they wait for a
 * label to appear before checking anything.
 */
#include "app/calendar/CalendarConflictView.h"

#include "tests/app/calendar/CalendarControllerFixture.h"
#include "tests/support/TestWait.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cerrno>

namespace brivalen {
namespace {

using test::CalendarControllerFixture;

const QByteArray serverText = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//FR\r\n"
                              "BEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20260301T000000Z\r\n"
                              "DTSTART;VALUE=DATE:20260311\r\nSUMMARY:Congrès\r\n"
                              "END:VEVENT\r\nEND:VCALENDAR\r\n";

// Sets no local object or title, so the texts tested have only the intent, the kind of conflict
// and the server's copy to draw on.
CalendarPendingWrite conflict(CalendarPendingWrite::Intent intent,
                              CalendarPendingWrite::Conflict kind, std::optional<QByteArray> copy)
{
    CalendarPendingWrite write;
    write.id = QUuid::createUuid();
    write.intent = intent;
    write.conflict = kind;
    write.serverCopy = std::move(copy);
    return write;
}

TEST(CalendarConflictViewSidesTest, SidesNameBothVersionsAndTheirFallbacks)
{
    using Intent = CalendarPendingWrite::Intent;
    using Conflict = CalendarPendingWrite::Conflict;
    const auto removal = conflict(Intent::remove, Conflict::serverChanged, serverText);
    const auto sides = CalendarConflictView::sides(removal);
    ASSERT_EQ(sides.size(), 2);
    // The local side comes first and the server's second; the checks below rely on that order.
    EXPECT_EQ(sides[0].title, "Ici : supprimé");
    EXPECT_EQ(sides[0].summary, "Suppression");
    EXPECT_FALSE(sides[0].detail.has_value());
    EXPECT_EQ(sides[1].title, "Sur le serveur");
    EXPECT_EQ(sides[1].summary, "Congrès");
    EXPECT_TRUE(sides[1].detail.has_value());
    // The server's copy does have a summary, Congrès, but the row is not named after it: without a
    // local title it takes the generic one.
    EXPECT_EQ(CalendarConflictView::rowTitle(removal), "Objet du calendrier");

    // No copy at all here, as the object is gone from the server. The next case has a copy that
    // cannot be parsed, and must get a different text.
    EXPECT_EQ(
        CalendarConflictView::sides(conflict(Intent::save, Conflict::serverGone, {}))[1].summary,
        "L'objet n'y est plus.");
    EXPECT_EQ(
        CalendarConflictView::sides(conflict(Intent::save, Conflict::serverChanged, "garbage"))[1]
            .summary,
        "Version inconnue : elle n'a pas pu être relue.");
}

class CalendarConflictViewTest : public CalendarControllerFixture {};

TEST_F(CalendarConflictViewTest, ChoosingTheServersVersionEmptiesTheList)
{
    CalendarAccount account;
    account.id = QUuid::createUuid();
    account.label = "Travail";
    account.server = "https://cal.example/";
    account.discovered = {collection("/cal/work/")};
    account.readPaths = {"/cal/work/"};
    account.eventWritePath = "/cal/work/";
    EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->addAccount(account, "pw")));
    // Set once the account is added, so that only what follows meets the refusal. Requests other
    // than PUT go to a server built anew each time, which therefore remembers nothing from one
    // request to the next.
    m_script->answer = [](const HTTPRequest &request) {
        if (request.method == HTTPRequest::Method::put)
            return HTTPResponse{409, {}, {}};
        return test::MemoryCalendarServer().answer(request);
    };
    CalendarObject::Draft draft;
    draft.summary = "Réunion";
    draft.start = ICalendarDate::makeUTC(QDateTime(QDate(2026, 3, 11), QTime(9, 0), Qt::UTC));
    m_controller->create(draft, CalendarObject::Kind::event, account.id);
    waitForIdle();
    // The view is of use only with a conflict to show: without one, the label lookups below would
    // return null.
    ASSERT_EQ(m_controller->conflicts().size(), 1);

    CalendarConflictView view(*m_controller);
    view.show();
    auto *title = view.findChild<QLabel *>("calendar.conflict.title");
    ASSERT_NE(title, nullptr);
    // The title is that of the draft, which never reached the server.
    EXPECT_EQ(title->text(), "Réunion");
    EXPECT_EQ(view.findChild<QLabel *>("calendar.conflict.footer")->text(),
              "Le serveur a refusé cette modification (statut 409) : un objet porte déjà cet "
              "identifiant.");
    // The widgets are found by object name, so renaming one in the view breaks these lookups and
    // not the build.
    view.findChild<QPushButton *>("calendar.conflict.server")->click();
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return view.findChild<QLabel *>("calendar.conflicts.empty") != nullptr; }));
    EXPECT_TRUE(m_controller->conflicts().isEmpty());
    // An empty list alone would not prove success: the choice must also have left no error behind.
    EXPECT_FALSE(view.failure().has_value());
}

TEST_F(CalendarConflictViewTest, AFailedSaveIsShownUnderTheRows)
{
    CalendarAccount account;
    account.id = QUuid::createUuid();
    account.label = "Travail";
    account.server = "https://cal.example/";
    account.discovered = {collection("/cal/work/")};
    account.readPaths = {"/cal/work/"};
    account.eventWritePath = "/cal/work/";
    EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->addAccount(account, "pw")));
    m_script->answer = [](const HTTPRequest &request) {
        if (request.method == HTTPRequest::Method::put)
            return HTTPResponse{409, {}, {}};
        return test::MemoryCalendarServer().answer(request);
    };
    CalendarObject::Draft draft;
    draft.summary = "Réunion";
    draft.start = ICalendarDate::makeUTC(QDateTime(QDate(2026, 3, 11), QTime(9, 0), Qt::UTC));
    m_controller->create(draft, CalendarObject::Kind::event, account.id);
    waitForIdle();

    CalendarConflictView view(*m_controller);
    view.show();
    // The failures start only now, because the conflict itself had to be saved in the outbox
    // first. Both the creation of the file and its move into place are refused, for paths
    // containing this text.
    m_fileSystem->failOn(FileOperation::createFile, "calendar-outbox", EACCES);
    m_fileSystem->failOn(FileOperation::moveReplacing, "calendar-outbox", EACCES);
    // Keeping the local version changes the pending write, so the outbox has to be saved again,
    // and that save is refused.
    view.findChild<QPushButton *>("calendar.conflict.local")->click();
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return view.findChild<QLabel *>("calendar.conflicts.failure") != nullptr; }));
    // The outbox's file could not be written, and the row says so, of that very file.
    const QList<FaultInjectingFileSystem::Call> calls = m_fileSystem->calls();
    // Searched from the end, since the outbox was already written when the event was created: the
    // last creation is the refused one. Its path is taken from the recorded call, so the test need
    // not know the exact file name.
    const auto refused = std::find_if(calls.crbegin(), calls.crend(), [](const auto &call) {
        return call.operation == FileOperation::createFile && call.path.contains("calendar-outbox");
    });
    ASSERT_NE(refused, calls.crend());
    // The expected text names the creation and not the move: the save stops at its first refused
    // step, and that error is the one displayed.
    const QString expected =
        FileSystemError(FileOperation::createFile, refused->path, EACCES).description();
    EXPECT_EQ(view.failure(), expected);
    EXPECT_EQ(view.findChild<QLabel *>("calendar.conflicts.failure")->text(), expected);
}

} // namespace
} // namespace brivalen
