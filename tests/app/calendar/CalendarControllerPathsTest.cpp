#include "tests/app/calendar/CalendarControllerFixture.h"

#include "core/caldav/CalendarCache.h"
#include "core/caldav/CalendarOutbox.h"
#include "core/caldav/CalendarSettings.h"
#include "tests/support/TestWait.h"

#include <QFile>

namespace brivalen {
namespace {

using test::CalendarControllerFixture;
using Method = HTTPRequest::Method;

QByteArray event(const QString &uid, const QString &summary, const QString &start,
                 const QString &end)
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//FR\r\n"
                          "BEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:20260301T000000Z\r\n"
                          "DTSTART:%3\r\nDTEND:%4\r\nSUMMARY:%2\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
        .arg(uid, summary, start, end)
        .toUtf8();
}

// The controller's queue and refresh against the server in memory: what it keeps on disk, what a
// removed account leaves behind, and how the server's answers to a deletion are settled.
class CalendarControllerPathsTest : public CalendarControllerFixture {
protected:
    QDateTime at(int day, int hour) const
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, 0), Qt::UTC);
    }

    CalendarOccurrence occurrenceTitled(const QString &summary)
    {
        for (const CalendarOccurrence &occurrence : m_controller->occurrences())
            if (occurrence.object.summary() == summary)
                return occurrence;
        ADD_FAILURE() << "no occurrence " << summary.toStdString();
        return {};
    }

    // The queue as a controller started afterwards over the same vault reads it.
    CalendarOutbox outboxOnDisk() const
    {
        return CalendarOutboxStore(m_environment->layout(), m_environment->fileSystem()).load();
    }

    // Answers some requests itself; the server in memory answers the others.
    void answerSome(std::function<std::optional<HTTPResponse>(const HTTPRequest &)> special)
    {
        m_script->answer = [inner = m_script->answer, special](const HTTPRequest &request) {
            if (auto answer = special(request))
                return *answer;
            return inner(request);
        };
    }
};

// An account removed while a refresh reads its server: nothing of it comes back, neither its
// cache in memory and on disk, its unreadable objects, its queued write and its conflict, nor a
// message; the other account is read as usual.
TEST_F(CalendarControllerPathsTest, AnAccountRemovedDuringItsRefreshStaysRemoved)
{
    m_server->change("/cal/work/a.ics",
                     event("a", "Atelier", "20260311T090000Z", "20260311T100000Z"));
    m_server->change("/cal/work/b.ics",
                     event("b", "Bilan", "20260312T090000Z", "20260312T100000Z"));
    m_server->change("/cal/work/bad.ics", "BEGIN:VCALENDAR\r\nnot a calendar");
    m_server->change("/cal/home/c.ics",
                     event("c", "Courses", "20260313T090000Z", "20260313T100000Z"));
    const CalendarAccount work = addAccount({collection("/cal/work/")});
    CalendarAccount home;
    home.id = QUuid::createUuid();
    home.label = QStringLiteral("Maison");
    home.server = QStringLiteral("https://cal.example/");
    home.loginName = QStringLiteral("anne");
    home.discovered = {collection("/cal/home/")};
    home.readPaths = {QStringLiteral("/cal/home/")};
    EXPECT_TRUE(brivalen::test::waitForFuture(
        m_controller->addAccount(home, QStringLiteral("mot-de-passe"))));
    m_controller->setCalendar(GregorianCalendar(QTimeZone::utc()));
    m_controller->setVisibleMonth(m_clock->current);
    wait(m_controller->refresh());
    ASSERT_EQ(m_controller->occurrences().size(), 3);
    ASSERT_EQ(m_controller->unreadableCount(), 1);

    // One write that the server cannot take now, one that another client's change refuses.
    answerSome([](const HTTPRequest &request) -> std::optional<HTTPResponse> {
        if (request.method != Method::put)
            return std::nullopt;
        if (request.url.path().endsWith("a.ics"))
            return HTTPResponse{503, {}, {}};
        return HTTPResponse{412, {}, {}};
    });
    for (const QString summary : {QStringLiteral("Atelier"), QStringLiteral("Bilan")}) {
        CalendarObject::Draft draft =
            CalendarObject::Draft::fromObject(occurrenceTitled(summary).object);
        draft.summary = summary + QStringLiteral(" changé");
        m_controller->update(occurrenceTitled(summary), draft);
        waitForIdle();
    }
    ASSERT_EQ(m_controller->pendingCount(), 1);
    ASSERT_EQ(m_controller->conflicts().size(), 1);

    m_script->hold = Method::report;
    const QFuture<void> refresh = m_controller->refresh();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_script->arrived.available() > 0; }));
    m_controller->removeAccount(work);
    m_script->released.release();
    wait(refresh);
    waitForCacheWrites();

    EXPECT_FALSE(m_controller->caches().contains(work.id));
    EXPECT_FALSE(QFile::exists(
        CalendarCacheStore(m_environment->layout(), m_environment->fileSystem()).fileURL(work.id)));
    EXPECT_EQ(m_controller->unreadableCount(), 0);
    EXPECT_TRUE(m_controller->outbox().writes.isEmpty());
    EXPECT_TRUE(outboxOnDisk().writes.isEmpty());
    EXPECT_TRUE(m_controller->conflicts().isEmpty());
    EXPECT_EQ(m_controller->pendingCount(), 0);
    EXPECT_FALSE(m_controller->errorMessage().has_value())
        << m_controller->errorMessage()->toStdString();
    EXPECT_FALSE(m_controller->cachedObject("/cal/work/b.ics", std::nullopt).has_value());
    ASSERT_EQ(m_controller->occurrences().size(), 1);
    EXPECT_EQ(m_controller->occurrences().first().object.summary(), QStringLiteral("Courses"));
    EXPECT_TRUE(m_controller->caches().contains(home.id));
}

// A queued write is on disk before it is sent, and each answer of the server is kept as soon as
// it is settled: a controller started over the same vault while the push is under way finds the
// edit that waits, and not the one the server already took.
TEST_F(CalendarControllerPathsTest, TheQueueOnDiskFollowsEveryWriteAndEveryAnswer)
{
    m_server->change("/cal/work/a.ics",
                     event("a", "Atelier", "20260311T090000Z", "20260311T100000Z"));
    m_server->change("/cal/work/b.ics",
                     event("b", "Bilan", "20260312T090000Z", "20260312T100000Z"));
    addAccount({collection("/cal/work/")});
    m_controller->setCalendar(GregorianCalendar(QTimeZone::utc()));
    m_controller->setVisibleMonth(m_clock->current);
    wait(m_controller->refresh());

    m_script->hold = Method::put;
    CalendarObject::Draft draft =
        CalendarObject::Draft::fromObject(occurrenceTitled("Atelier").object);
    draft.summary = QStringLiteral("Atelier déplacé");
    m_controller->update(occurrenceTitled("Atelier"), draft);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_script->arrived.available() > 0; }));
    CalendarOutbox saved = outboxOnDisk();
    QList<CalendarPendingWrite> reread;
    {
        // The application stopped here and started again.
        CalendarController again(*m_environment, m_keychain,
                                 [] { return std::shared_ptr<HTTPClient>(); });
        wait(again.reload());
        reread = again.outbox().pending();
    }
    m_script->released.release();
    waitForIdle();
    ASSERT_EQ(saved.writes.size(), 1);
    EXPECT_TRUE(saved.writes.first().icalendar->contains("SUMMARY:Atelier déplacé"));
    ASSERT_EQ(reread.size(), 1);
    EXPECT_EQ(reread.first().objectPath, "/cal/work/a.ics");

    // Two writes in one push: the first is taken, the second waits in the server's hands.
    draft = CalendarObject::Draft::fromObject(occurrenceTitled("Bilan").object);
    draft.summary = QStringLiteral("Bilan avancé");
    auto secondPut = std::make_shared<QSemaphore>();
    auto mayAnswer = std::make_shared<QSemaphore>();
    answerSome([secondPut, mayAnswer](const HTTPRequest &request) -> std::optional<HTTPResponse> {
        if (request.method == Method::put && request.url.path().endsWith("b.ics")) {
            secondPut->release();
            mayAnswer->acquire();
        }
        return std::nullopt;
    });
    // Queued while no password can be read, both wait for the next push.
    m_keychain->setFailure(-1);
    CalendarObject::Draft first =
        CalendarObject::Draft::fromObject(occurrenceTitled("Atelier déplacé").object);
    first.summary = QStringLiteral("Atelier encore");
    m_controller->update(occurrenceTitled("Atelier déplacé"), first);
    m_controller->update(occurrenceTitled("Bilan"), draft);
    waitForIdle();
    ASSERT_EQ(m_controller->pendingCount(), 2);
    m_keychain->setFailure(std::nullopt);
    const QFuture<void> push = m_controller->refresh();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return secondPut->available() > 0; }));
    saved = outboxOnDisk();
    mayAnswer->release();
    wait(push);
    ASSERT_EQ(saved.writes.size(), 1);
    EXPECT_EQ(saved.writes.first().objectPath, "/cal/work/b.ics");
    EXPECT_TRUE(outboxOnDisk().writes.isEmpty());
}

// A deletion carries the ETag it was based on; the server's answer decides: gone already is
// gone, a change by another client is a conflict with the server's copy, a refusal waits for
// the user with the server's reason and copy.
TEST_F(CalendarControllerPathsTest, ADeletionIsSettledByTheServersAnswer)
{
    struct Case {
        int status;
        bool leavesTheQueue;
        std::optional<CalendarPendingWrite::Conflict> conflict;
        bool keepsAServerCopy;
        QString failure;
    };
    const QList<Case> cases = {
        {204, true, std::nullopt, false, {}},
        {404, true, std::nullopt, false, {}},
        {412, false, CalendarPendingWrite::Conflict::serverChanged, true, {}},
        {403, false, CalendarPendingWrite::Conflict::serverChanged, true, "statut 403"},
    };
    const CalendarAccount account = addAccount({collection("/cal/work/")});
    m_controller->setCalendar(GregorianCalendar(QTimeZone::utc()));
    m_controller->setVisibleMonth(m_clock->current);
    auto answer = m_script->answer;
    for (const Case &row : cases) {
        SCOPED_TRACE(row.status);
        m_script->answer = answer;
        const QString path = QStringLiteral("/cal/work/%1.ics").arg(row.status);
        m_server->change(path, event(QString::number(row.status), "Réunion", "20260311T090000Z",
                                     "20260311T100000Z"));
        wait(m_controller->refresh());
        const QString etag = m_server->m_objects.value(path).first;
        const int status = row.status;
        answerSome([status](const HTTPRequest &request) -> std::optional<HTTPResponse> {
            if (request.method == Method::delete_)
                return HTTPResponse{status, {}, {}};
            return std::nullopt;
        });
        m_controller->deleteOccurrence(occurrenceTitled("Réunion"));
        EXPECT_TRUE(m_controller->occurrences().isEmpty());
        waitForIdle();

        const QList<HTTPRequest> deletes = m_script->requests(Method::delete_);
        ASSERT_FALSE(deletes.isEmpty());
        EXPECT_EQ(deletes.last().url.path(), path);
        EXPECT_EQ(deletes.last().headers.value("If-Match"), etag);
        EXPECT_EQ(m_controller->outbox().writes.isEmpty(), row.leavesTheQueue);
        EXPECT_EQ(outboxOnDisk().writes.isEmpty(), row.leavesTheQueue);
        if (!row.leavesTheQueue) {
            ASSERT_EQ(m_controller->conflicts().size(), 1);
            const CalendarPendingWrite conflict = m_controller->conflicts().first();
            EXPECT_EQ(conflict.conflict, row.conflict);
            EXPECT_EQ(conflict.serverCopy.has_value(), row.keepsAServerCopy);
            if (row.keepsAServerCopy)
                EXPECT_TRUE(conflict.serverCopy->contains("SUMMARY:Réunion"));
            EXPECT_EQ(conflict.failure.value_or(QString()).contains(row.failure), true);
            // The user keeps the server's version: the event is back, the queue empty.
            m_script->answer = answer;
            m_controller->keepServer(conflict);
            waitForIdle();
            EXPECT_TRUE(m_controller->outbox().writes.isEmpty());
        }
        m_server->change(path, std::nullopt);
        wait(m_controller->refresh());
        EXPECT_TRUE(m_controller->occurrences().isEmpty());
    }
    EXPECT_FALSE(m_controller->errorMessage().has_value());
    Q_UNUSED(account);
}

// A new object names its dates' zone with a VTIMEZONE that defines it; a UTC date names none.
TEST_F(CalendarControllerPathsTest, ANewObjectCarriesTheZoneItsDatesName)
{
    const CalendarAccount account = addAccount({collection("/cal/work/")});
    m_script->hold = Method::put;
    struct Case {
        const char *zone;
        QStringList written;
        QStringList absent;
    };
    const QList<Case> cases = {
        {"Europe/Paris",
         {"DTSTART;TZID=Europe/Paris:20261217T110000", "BEGIN:VTIMEZONE\r\nTZID:Europe/Paris"},
         {}},
        {"Etc/UTC", {"DTSTART:20261217T100000Z"}, {"TZID", "VTIMEZONE"}},
    };
    const QDateTime start(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC);
    for (const Case &row : cases) {
        SCOPED_TRACE(row.zone);
        const GregorianCalendar zone{QTimeZone(row.zone)};
        CalendarObject::Draft draft;
        draft.summary = QStringLiteral("Réunion");
        draft.start = ICalendarDate::makeInZone(start, zone);
        draft.end = ICalendarDate::makeInZone(start.addSecs(3600), zone);
        const QString path = m_controller->create(draft, CalendarObject::Kind::event, account.id);
        QByteArray text;
        for (const CalendarPendingWrite &write : m_controller->outbox().writes)
            if (write.objectPath == path)
                text = write.icalendar.value_or(QByteArray());
        for (const QString &line : row.written)
            EXPECT_TRUE(text.contains(line.toUtf8())) << line.toStdString() << "\n"
                                                      << text.toStdString();
        for (const QString &part : row.absent)
            EXPECT_FALSE(text.contains(part.toUtf8())) << part.toStdString();
    }
    m_script->released.release();
    waitForIdle();
}

// An account whose password is gone fails its reading and each change waiting to be sent the
// same way: the refresh says so once.
TEST_F(CalendarControllerPathsTest, TheSameFailureOfAnAccountIsSaidOnce)
{
    const CalendarAccount account = addAccount({collection("/cal/work/")});
    m_keychain->removeItem(CalendarCredentialStore::defaultService(),
                           account.id.toString(QUuid::WithoutBraces).toLower());
    for (const char *title : {"Réunion", "Dîner"})
        m_controller->create(eventDraft(QString::fromUtf8(title), at(11, 9), at(11, 10)),
                             CalendarObject::Kind::event, account.id);
    waitForIdle();
    wait(m_controller->refresh());

    EXPECT_EQ(m_controller->pendingCount(), 2);
    ASSERT_TRUE(m_controller->errorMessage().has_value());
    EXPECT_EQ(m_controller->errorMessage()->toStdString(),
              "Travail : Mot de passe refusé. Créez un mot de passe d'application et "
              "saisissez-le à nouveau.");
}

// One refresh over three accounts: one whose two calendars cannot be read, one whose password
// is gone, one that works. Each failure is reported once under its account's name, the failing
// account keeps what it had, and the working one is read.
TEST_F(CalendarControllerPathsTest, FailuresOfOneAccountLeaveTheOthersRead)
{
    m_server->change("/cal/ok/e.ics", event("e", "Lu", "20260311T090000Z", "20260311T100000Z"));
    auto makeAccount = [&](const QString &label, const QStringList &paths, bool withPassword) {
        CalendarAccount account;
        account.id = QUuid::createUuid();
        account.label = label;
        account.server = QStringLiteral("https://cal.example/");
        account.loginName = QStringLiteral("anne");
        for (const QString &path : paths)
            account.discovered.append(collection(path));
        account.readPaths = paths;
        EXPECT_TRUE(brivalen::test::waitForFuture(
            m_controller->addAccount(account, QStringLiteral("mot-de-passe"))));
        if (!withPassword)
            m_keychain->removeItem(CalendarCredentialStore::defaultService(),
                                   account.id.toString(QUuid::WithoutBraces).toLower());
        return account;
    };
    const CalendarAccount broken = makeAccount("Panne", {"/cal/a/", "/cal/b/"}, true);
    const CalendarAccount locked = makeAccount("Sans clé", {"/cal/c/"}, false);
    const CalendarAccount working = makeAccount("Marche", {"/cal/ok/"}, true);
    ASSERT_FALSE(m_controller->credentials().password(locked.id).has_value());
    answerSome([](const HTTPRequest &request) -> std::optional<HTTPResponse> {
        if (request.method == Method::report && !request.url.path().startsWith("/cal/ok/"))
            return HTTPResponse{500, {}, {}};
        return std::nullopt;
    });
    m_controller->setCalendar(GregorianCalendar(QTimeZone::utc()));
    m_controller->setVisibleMonth(m_clock->current);
    wait(m_controller->refresh());

    ASSERT_TRUE(m_controller->errorMessage().has_value());
    const QStringList lines = m_controller->errorMessage()->split(u'\n');
    ASSERT_EQ(lines.size(), 3) << m_controller->errorMessage()->toStdString();
    EXPECT_TRUE(lines[0].startsWith("Panne : a : ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Panne : b : ")) << lines[1].toStdString();
    EXPECT_EQ(lines[2], "Sans clé : Mot de passe refusé. Créez un mot de passe d'application et "
                        "saisissez-le à nouveau.");
    const QList<CalendarAccount> &accounts = m_controller->accounts();
    ASSERT_EQ(accounts.size(), 3);
    EXPECT_EQ(accounts[0].lastFailure, lines[0].mid(8) + u'\n' + lines[1].mid(8));
    EXPECT_FALSE(accounts[0].lastSuccessAt.has_value());
    // The calendars that could not be read stay as they were, without a window read.
    EXPECT_FALSE(m_controller->caches().value(broken.id).eventWindow.has_value());
    EXPECT_EQ(accounts[1].lastFailure, lines[2].mid(11));
    EXPECT_FALSE(accounts[2].lastFailure.has_value());
    EXPECT_EQ(accounts[2].lastSuccessAt, m_clock->current);
    ASSERT_EQ(m_controller->occurrences().size(), 1);
    EXPECT_EQ(m_controller->occurrences().first().accountID, working.id);
}

// What the views are given, from caches read back from the vault: each object where it belongs,
// in order of start, the first account first on equal starts, undated last; unreadable objects
// counted even in a calendar no longer shown.
TEST_F(CalendarControllerPathsTest, OccurrencesTasksAndCountsComeFromEveryShownCalendar)
{
    const auto calendar = [](const QString &body) {
        return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//FR\r\n" + body +
                "END:VCALENDAR\r\n")
            .toUtf8();
    };
    const auto todo = [](const QString &uid, const QString &summary, const QString &due) {
        return "BEGIN:VTODO\r\nUID:" + uid + "\r\nDTSTAMP:20260301T000000Z\r\n" +
               (due.isEmpty() ? QString() : "DUE:" + due + "\r\n") + "SUMMARY:" + summary +
               "\r\nEND:VTODO\r\n";
    };
    const auto vevent = [](const QString &uid, const QString &summary, const QString &start) {
        return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20260301T000000Z\r\nDTSTART:" + start +
               "\r\nDURATION:PT1H\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\n";
    };
    // The second account is listed first: its events come first on equal starts.
    const CalendarAccount second = addAccount({collection("/cal/b/")});
    const CalendarAccount first = addAccount({collection("/cal/a/"), collection("/cal/hidden/")});
    CalendarAccount narrowed = first;
    narrowed.readPaths = {"/cal/a/"};
    EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->updateAccount(narrowed, std::nullopt)));
    CalendarCache a = CalendarCache::empty(first.id);
    a.collections = {
        {collection("/cal/a/"),
         {CalendarCachedObject("/cal/a/mixed.ics", "\"1\"",
                               calendar(vevent("m", "Mixte", "20260311T090000Z") +
                                        todo("t", "Mixte tâche", "20260312T090000Z"))),
          CalendarCachedObject("/cal/a/far.ics", "\"1\"",
                               calendar(todo("f", "Lointaine", "20280101T090000Z"))),
          CalendarCachedObject("/cal/a/undated.ics", "\"1\"", calendar(todo("u", "Sans date", {}))),
          CalendarCachedObject("/cal/a/same.ics", "\"1\"",
                               calendar(vevent("s", "A à 10 h", "20260312T100000Z")))},
         {}},
        {collection("/cal/hidden/"),
         {CalendarCachedObject("/cal/hidden/h.ics", "\"1\"",
                               calendar(vevent("h", "Caché", "20260313T100000Z")))},
         {{"/cal/hidden/x.ics", "illisible"}}}};
    CalendarCache b = CalendarCache::empty(second.id);
    b.collections = {{collection("/cal/b/"),
                      {CalendarCachedObject("/cal/b/same.ics", "\"1\"",
                                            calendar(vevent("s", "B à 10 h", "20260312T100000Z")))},
                      {{"/cal/b/y.ics", "illisible"}}}};
    const CalendarCacheStore store(m_environment->layout(), m_environment->fileSystem());
    store.save(a);
    store.save(b);
    makeController();
    m_controller->setCalendar(GregorianCalendar(QTimeZone::utc()));
    m_controller->setVisibleMonth(m_clock->current);
    wait(m_controller->reload());

    const auto summaries = [](const QList<CalendarOccurrence> &list) {
        QStringList result;
        for (const CalendarOccurrence &occurrence : list)
            result.append(occurrence.object.summary().value_or(QString()));
        return result;
    };
    struct Expected {
        const char *what;
        QStringList shown;
        QStringList listed;
    };
    for (const Expected &row : {
             Expected{"events",
                      summaries(m_controller->occurrences()),
                      {"Mixte", "B à 10 h", "A à 10 h"}},
             Expected{"tasks",
                      summaries(m_controller->tasks()),
                      {"Mixte tâche", "Lointaine", "Sans date"}},
         }) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.shown, row.listed);
    }
    EXPECT_EQ(m_controller->unreadableCount(), 2);
    QSet<QDateTime> days;
    for (int day : {11, 12})
        days.insert(QDateTime(QDate(2026, 3, day), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(m_controller->daysWithEvents(), days);
    EXPECT_EQ(m_controller->occurrences().at(1).accountID, second.id);
}

// Two readings of the vault's calendars, the older ending last: the newer one stays installed.
// The newer one does not wait for the older one, on one processor too.
TEST_F(CalendarControllerPathsTest, AnOlderReadingThatEndsLastIsNotInstalled)
{
    addAccount({collection("/cal/work/")});
    auto arrived = std::make_shared<QSemaphore>();
    auto release = std::make_shared<QSemaphore>();
    auto first = std::make_shared<std::atomic<bool>>(true);
    // The first reading stops after the accounts, before the queue.
    m_fileSystem->setObserver(
        [arrived, release, first](const FaultInjectingFileSystem::Call &call) {
            if (call.path.contains("calendar-outbox") && first->exchange(false)) {
                arrived->release();
                release->acquire();
            }
        });
    makeControllerOnOneProcessor();
    const QFuture<void> older = m_controller->reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return arrived->available() > 0; }));
    // Meanwhile another account is written into the vault, which is read again.
    const CalendarSettingsStore settings(m_environment->layout(), m_environment->fileSystem());
    CalendarSettings both = settings.load();
    CalendarAccount home = both.accounts.first();
    home.id = QUuid::createUuid();
    home.label = QStringLiteral("Maison");
    both.accounts.append(home);
    settings.save(both);
    wait(m_controller->reload());
    ASSERT_EQ(m_controller->accounts().size(), 2);
    release->release();
    wait(older);
    EXPECT_EQ(m_controller->accounts().size(), 2);
    m_fileSystem->setObserver({});
}

} // namespace
} // namespace brivalen
