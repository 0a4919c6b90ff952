/*
 * Drives a calendar controller through refreshes, edits and account changes, with a scripted HTTP
 * client in front of an in-memory server, and checks what it shows, queues, sends and writes to
 * disk. A typical case adds an account, makes a change, lets the refresh run until idle, then
 * compares the recorded requests with the queue and the occurrences. Timing is set by hand: a case
 * names a method or a host to hold, waits for the request to arrive, acts while it is stuck, then
 * releases it. The last cases follow a journal entry as it becomes a to-do on the server and as
 * changes to that to-do come back into the journal.
 */
#include "tests/app/calendar/CalendarControllerFixture.h"

#include "core/caldav/CalendarCache.h"
#include "core/caldav/CalendarOutbox.h"
#include "core/caldav/CalendarSettings.h"
#include "core/journal/JournalEntryStore.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QThread>

#include <algorithm>
#include <atomic>

namespace brivalen {
namespace {

using test::CalendarControllerFixture;
using Method = HTTPRequest::Method;

// Adds to the shared fixture the helpers these cases need: fixed dates in March 2026, the folder
// of the controller's files, and a look at the journal's revisions. Both test blocks below use it.
class CalendarControllerTest : public CalendarControllerFixture {
protected:
    // Some cases write a file here before the controller reads it, so they create the folder
    // first: nothing may have been saved yet.
    QString brivalenFolder() const { return m_environment->layout().root() + "/.brivalen"; }

    CalendarOccurrence onlyOccurrence()
    {
        // An EXPECT rather than an ASSERT, since an ASSERT returns nothing and cannot stand in a
        // function that returns a value. On an empty list value(0) gives a default occurrence
        // instead of reading out of range, so the case fails without crashing.
        EXPECT_EQ(m_controller->occurrences().size(), 1);
        return m_controller->occurrences().value(0);
    }

    // Gives a whole hour in March 2026, in UTC: at(11, 9) is 2026-03-11 09:00Z. The hour must lie
    // between 0 and 23, or the QTime is invalid.
    QDateTime at(int day, int hour) const
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, 0), Qt::UTC);
    }

    // A journal entry with a status and a due date, and an account whose task list receives it.
    JournalEntry::Fields addTaskEntryAndTaskList()
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = at(5, 10);
        // The heading matters: its text without the "# " is the summary expected on the to-do
        // later.
        fields.text = QStringLiteral("# Appeler Léa\n\nau sujet du devis");
        JournalKnowledge knowledge;
        knowledge.status = JournalKnowledgeStatus::inbox;
        knowledge.dueAt = at(20, 9);
        fields.knowledge = knowledge;
        m_environment->journalStore().createEntry(fields);

        CalendarAccount account;
        account.id = QUuid::createUuid();
        account.label = "Travail";
        account.server = "https://cal.example/";
        account.discovered = {collection("/cal/tasks/", true, {"VTODO"})};
        // The list is both read and written, so a to-do sent by one refresh is read back by the
        // next. The cases about links and branches depend on that round trip.
        account.readPaths = {"/cal/tasks/"};
        account.taskWritePath = "/cal/tasks/";
        EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->addAccount(account, "pw")));
        // Callers use the id to find the entry's revisions and to work out the UID of its to-do.
        return fields;
    }

    // Keeps the files of one entry, then lets the store pick those that are current. One file is
    // the normal result; two mean that the entry has branched into versions standing side by side.
    QList<JournalEntryFile> currentRevisions(const QUuid &id) const
    {
        const JournalEntryStore store = m_environment->journalStore();
        QList<JournalEntryFile> files;
        for (const JournalEntryFile &file : store.contents().files)
            if (file.id == id)
                files.append(file);
        return store.currentRevisions(files);
    }
};

TEST_F(CalendarControllerTest, FreshControllerIsEmptyAndItsWindowsFollowTheMonth)
{
    // The visible month is held as the start of the current day, not as the first day of the
    // month.
    EXPECT_EQ(m_controller->visibleMonth(), m_controller->calendar().startOfDay(m_clock->current));
    EXPECT_TRUE(m_controller->accounts().isEmpty());
    EXPECT_EQ(m_controller->outbox().schemaVersion, 1);
    EXPECT_FALSE(m_controller->hasReadableCalendars());

    // The expected bounds below are midnights in UTC, so the controller must count its days in UTC
    // too.
    m_controller->setCalendar(GregorianCalendar(QTimeZone::utc()));
    // The window covers the month of the date, two months before it and four after. For 31 January
    // 2026 that runs from 1 November 2025 to 1 June 2026: the bounds are the first days of months,
    // even though November has no 31st.
    const CalendarInterval window =
        m_controller->fetchWindow(QDateTime(QDate(2026, 1, 31), QTime(9, 0), Qt::UTC));
    EXPECT_EQ(window.start, QDateTime(QDate(2025, 11, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(window.end, QDateTime(QDate(2026, 6, 1), QTime(0, 0), Qt::UTC));

    // A display interval replaces the month rule with one month on each side of the interval: 10
    // to 17 March gives 10 February to 17 April.
    m_controller->setDisplayInterval(CalendarInterval{at(10, 0), at(17, 0)});
    const CalendarInterval week = m_controller->fetchWindow(m_controller->visibleMonth());
    EXPECT_EQ(week.start, QDateTime(QDate(2026, 2, 10), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(week.end, QDateTime(QDate(2026, 4, 17), QTime(0, 0), Qt::UTC));
}

TEST_F(CalendarControllerTest, DamagedSettingsAreReportedAndMovedAsideBeforeTheFirstSave)
{
    QDir().mkpath(brivalenFolder());
    QFile file(brivalenFolder() + "/calendars.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The JSON is cut off in the middle of an account, so it cannot be parsed. The same bytes are
    // looked for again in the file moved aside.
    file.write("{\"schemaVersion\": 1, \"accounts\": [ {\"id\": 12 ");
    file.close();

    // The controller already exists when the file is written, so it must be told to read again.
    wait(m_controller->reload());
    ASSERT_TRUE(m_controller->errorMessage().has_value());
    // Only the start is compared, as the text after the colon gives the cause.
    EXPECT_TRUE(m_controller->errorMessage()->startsWith(
        "Les comptes de calendrier n'ont pas pu être relus : "));
    EXPECT_TRUE(m_controller->accounts().isEmpty());

    // Adding an account causes the first save since the failed reading. That save must not
    // overwrite the damaged file, which may be the only copy of the user's accounts.
    addAccount({collection("/cal/work/")});
    const QStringList aside =
        QDir(brivalenFolder()).entryList({"calendars illisible *.json"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(brivalenFolder() + "/" + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "{\"schemaVersion\": 1, \"accounts\": [ {\"id\": 12 ");
    // A new store reads the settings from disk, so this checks the saved file and not the
    // controller's memory.
    const CalendarSettings saved = CalendarSettingsStore(m_environment->layout()).load();
    EXPECT_EQ(saved.accounts.size(), 1);
}

// A reading of the files that ends after a change made meanwhile must not put the older state
// back: the change would be gone from memory, and with the next save from the disk. Slow servers
// hold every request the controller may have under way at once meanwhile: on one processor too,
// neither the reading nor the one made again is queued behind them.
TEST_F(CalendarControllerTest, ChangesMadeWhileTheFilesAreReadAreKept)
{
    makeControllerOnOneProcessor();
    const CalendarAccount work = addAccount({collection("/cal/work/")});
    // The reading stops at the queue's file, the last it reads, until the changes are made.
    QSemaphore atQueue;
    // Released by the test once its changes are made; the thread that reads the files waits on it.
    QSemaphore goOn;
    // Only the first reading is stopped. The exchange lets a single thread through, and the
    // reading made again finds the flag already down and runs on.
    std::atomic<bool> armed = true;
    QThread *const testThread = QThread::currentThread();
    // Calls made on the test's own thread pass freely: that thread is the one that releases goOn,
    // so stopping it here would block it for good. The flag is tested last, so that a call for
    // another file does not use it up.
    m_fileSystem->setObserver([&](const FaultInjectingFileSystem::Call &call) {
        if (QThread::currentThread() != testThread &&
            call.path.endsWith(QStringLiteral("calendar-outbox.json")) && armed.exchange(false)) {
            atQueue.release();
            goOn.acquire();
        }
    });
    // Slow servers hold as many requests as there may be under way at once (account checks
    // here), and the write the change sends waits behind them.
    const int requests = m_controller->networkThreadCount();
    // With no request allowed, the wait for held checks would succeed at once and the case would
    // prove nothing.
    ASSERT_GE(requests, 1);
    const QString slowServer = QStringLiteral("calendrier.example");
    // Two separate holds are in use. This one stops requests to the slow host at the gate, counted
    // by arrivedAtGate and let go by openGate, while the account's own server still answers.
    m_script->holdEvery = [slowServer](const HTTPRequest &request) {
        return request.url.host() == slowServer;
    };
    // The other hold stops by method: a PUT is counted by arrived and waits for a permit from
    // released.
    m_script->hold = Method::put;
    // However the case ends, the held requests and the reading are let go before the controller
    // waits for them as it is destroyed.
    struct LetGo {
        FaultInjectingFileSystem &fileSystem;
        test::ScriptedHTTPClient::Script &script;
        QSemaphore &goOn;
        // Runs on a failed ASSERT too, which returns early from the case. The guard is declared
        // after the semaphores, so it is destroyed before them, and the observer that refers to
        // them is removed first. The 1000 permits are simply more than the requests that can be
        // held.
        ~LetGo()
        {
            fileSystem.setObserver({});
            script.openGate();
            script.released.release(1000);
            goOn.release();
        }
    } letGo{*m_fileSystem, *m_script, goOn};
    // The futures are kept so that the case can wait for every check to end.
    QList<QFuture<QList<CalDAVCollection>>> checks;
    for (int request = 0; request < requests; ++request)
        checks.append(m_controller->checkAccount(QStringLiteral("https://") + slowServer,
                                                 QStringLiteral("moi"), QStringLiteral("secret")));
    // The reading starts only when every place for a request is taken; earlier, it could have
    // found a free one and the case would pass for the wrong reason.
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return m_script->arrivedAtGate.available() == requests; }));
    // The test thread then blocks on a semaphore, which runs no event loop, so the reading must
    // reach the queue's file without any help from this thread.
    const QFuture<void> reloaded = m_controller->reload();
    // A few small files: the reading has no reason to take long.
    ASSERT_TRUE(atQueue.tryAcquire(1, brivalen::test::shortWaitLimitMs))
        << "the files are read behind the requests to the servers";
    // The settings file has already been read, with the first account alone. Once the reading
    // ends, its result lacks the second account added here and would erase it if it were simply
    // installed.
    const QString path = m_controller->create(eventDraft("Réunion", at(11, 9), at(11, 10)),
                                              CalendarObject::Kind::event, work.id);
    const CalendarAccount home = addAccount({collection("/cal/home/")});
    // This has to come before the wait below, which could not end while the reading is stopped.
    goOn.release();
    // The reading made again, as the changes came meanwhile, is not queued behind them either.
    ASSERT_NO_FATAL_FAILURE(wait(reloaded));

    QList<QUuid> accounts;
    for (const CalendarAccount &account : m_controller->accounts())
        accounts.append(account.id);
    EXPECT_EQ(accounts, (QList<QUuid>{work.id, home.id}));
    EXPECT_EQ(m_controller->pendingCount(), 1);
    // The queue is checked on disk as well as in memory, since a write missing from the file would
    // be lost at the next start.
    EXPECT_EQ(CalendarOutboxStore(m_environment->layout()).load().writes.size(), 1);
    EXPECT_TRUE(m_controller->cachedObject(path, work.id).has_value());
    EXPECT_EQ(onlyOccurrence().object.summary(), QStringLiteral("Réunion"));

    // The checks end, then the write is sent, and held in its turn.
    m_script->openGate();
    // The checks must leave their threads before the queued PUT can have one.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return std::all_of(checks.cbegin(), checks.cend(),
                           [](const auto &check) { return check.isFinished(); });
    }));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_script->arrived.available() == 1; }));
    EXPECT_EQ(m_script->requests(Method::put).size(), 1);
    m_script->arrived.acquire();
    m_script->released.release();
    waitForIdle();
    m_fileSystem->setObserver({});
}

TEST_F(CalendarControllerTest, OutboxOfANewerSchemaRefusesEveryWrite)
{
    QDir().mkpath(brivalenFolder());
    QFile file(brivalenFolder() + "/calendar-outbox.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Schema 2 is one above the version a fresh controller uses. The list of writes is empty and
    // well formed, so the version alone makes the file unusable.
    file.write("{\"schemaVersion\":2,\"writes\":[]}");
    file.close();
    const CalendarAccount account = addAccount({collection("/cal/work/")});

    wait(m_controller->reload());
    EXPECT_TRUE(m_controller->outboxIsUnusable());
    EXPECT_TRUE(m_controller->errorMessage()->startsWith(
        "Les modifications de calendrier en attente n'ont pas pu être relues : "));
    // Accounts are kept in a file of their own, so an unusable queue does not take them away.
    EXPECT_EQ(m_controller->accounts().size(), 1);
    try {
        m_controller->create(eventDraft("Réunion", at(11, 9), at(11, 10)),
                             CalendarObject::Kind::event, account.id);
        // Reached only if the change was accepted. A try block is used instead of EXPECT_THROW
        // because the reason for the refusal is checked too.
        FAIL() << "accepted";
    } catch (const CalendarWriteRefusal &refusal) {
        EXPECT_EQ(refusal.refusalCase(), CalendarWriteRefusal::Case::queueUnusable);
    }
}

TEST_F(CalendarControllerTest, CreatedEventShowsAtOnceAndKeepsTheSentBytesWithTheirETag)
{
    const CalendarAccount account = addAccount({collection("/cal/work/")});
    const QString path = m_controller->create(eventDraft("Réunion", at(11, 9), at(11, 10)),
                                              CalendarObject::Kind::event, account.id);
    EXPECT_TRUE(path.startsWith("/cal/work/"));
    EXPECT_TRUE(path.endsWith("-brivalen.ics"));
    // Nothing has been waited for yet: the event must show from the local change alone, while its
    // write is still pending.
    EXPECT_EQ(onlyOccurrence().object.summary(), QStringLiteral("Réunion"));
    EXPECT_EQ(m_controller->pendingCount(), 1);

    waitForIdle();
    const auto puts = m_script->requests(Method::put);
    ASSERT_EQ(puts.size(), 1);
    // With "*" the server must refuse the request if an object already exists at that path, so a
    // creation cannot overwrite someone else's object.
    EXPECT_EQ(puts.first().headers.value("If-None-Match"), "*");
    EXPECT_EQ(m_controller->pendingCount(), 0);
    const auto cached = m_controller->cachedObject(path, account.id);
    ASSERT_TRUE(cached.has_value());
    EXPECT_TRUE(cached->etag.has_value());
    // The body that was sent is parsed in the same way as the cached copy, and the events are
    // compared. The missing ETag on this side plays no part.
    EXPECT_EQ(cached->calendarObjects(),
              CalendarCachedObject(path, std::nullopt, puts.first().body.data).calendarObjects());
    // The cache file is written apart from the requests, so an idle controller does not mean that
    // the file is up to date.
    waitForCacheWrites();
    EXPECT_EQ(CalendarCacheStore(m_environment->layout()).load(account.id),
              m_controller->caches().value(account.id));
}

TEST_F(CalendarControllerTest, ChangeMergedWhileItsWriteIsInFlightIsKeptAndSentNext)
{
    const CalendarAccount account = addAccount({collection("/cal/work/")});
    m_script->hold = Method::put;
    const QString path = m_controller->create(eventDraft("Réunion", at(11, 9), at(11, 10)),
                                              CalendarObject::Kind::event, account.id);
    // The first body must have left before the edit is made; otherwise both changes could go out
    // in a single PUT.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_script->arrived.available() > 0; }));

    CalendarObject::Draft edited = CalendarObject::Draft::fromObject(onlyOccurrence().object);
    edited.summary = QStringLiteral("Réunion déplacée");
    m_controller->update(onlyOccurrence(), edited);
    ASSERT_EQ(m_controller->outbox().writes.size(), 1);
    // The edit joins the queued write instead of adding a second one. It is still a creation,
    // since the server has not confirmed the object yet.
    EXPECT_TRUE(m_controller->outbox().writes.first().isCreation);
    m_script->released.release();
    waitForIdle();

    // The change was kept after the creation settled, then sent by the refresh's second push
    // as an update of what the creation wrote.
    const auto puts = m_script->requests(Method::put);
    ASSERT_EQ(puts.size(), 2);
    EXPECT_EQ(puts.first().headers.value("If-None-Match"), "*");
    // The server gave the creation the ETag "e1". Sending it back makes the update valid only if
    // nobody has changed the object since.
    EXPECT_EQ(puts.last().headers.value("If-Match"), "\"e1\"");
    EXPECT_TRUE(puts.last().body.data.contains("Réunion déplacée"));
    EXPECT_TRUE(m_controller->outbox().writes.isEmpty());
    EXPECT_TRUE(m_server->m_objects.value(path).second.contains("Réunion déplacée"));
    EXPECT_EQ(onlyOccurrence().object.summary(), QStringLiteral("Réunion déplacée"));
}

TEST_F(CalendarControllerTest, QueuedWritesSurviveTheCacheThatARefreshInstalls)
{
    const CalendarAccount account = addAccount({collection("/cal/work/")});
    // The capture copies the former answer before the new one is assigned, so inner is the
    // fixture's server and not this lambda calling itself. Only PUTs fail; readings go on as
    // usual.
    m_script->answer = [inner = m_script->answer](const HTTPRequest &request) {
        if (request.method == Method::put)
            return HTTPResponse{503, {}, {}};
        return inner(request);
    };
    m_controller->create(eventDraft("Réunion", at(11, 9), at(11, 10)), CalendarObject::Kind::event,
                         account.id);
    waitForIdle();

    // A 503 leaves the write in the queue to be tried again, unlike the 403 of the next case,
    // which turns it into a conflict.
    EXPECT_EQ(m_controller->pendingCount(), 1);
    // Both pushes of the refresh tried it.
    EXPECT_EQ(m_controller->outbox().writes.first().attempts, 2);
    ASSERT_TRUE(m_controller->errorMessage().has_value());
    // The message begins with the account's label, so the user can tell which account failed.
    EXPECT_TRUE(m_controller->errorMessage()->startsWith("Travail : "));
    EXPECT_TRUE(m_controller->errorMessage()->contains("statut 503"));
    // The server's empty calendar did not hide the event that waits to be sent.
    EXPECT_EQ(onlyOccurrence().object.summary(), QStringLiteral("Réunion"));
}

TEST_F(CalendarControllerTest, RefusedWriteBecomesAConflictWithTheServersStatus)
{
    const CalendarAccount account = addAccount({collection("/cal/work/")});
    m_script->answer = [inner = m_script->answer](const HTTPRequest &request) {
        if (request.method == Method::put)
            return HTTPResponse{403, {}, {}};
        return inner(request);
    };
    m_controller->create(eventDraft("Réunion", at(11, 9), at(11, 10)), CalendarObject::Kind::event,
                         account.id);
    waitForIdle();

    ASSERT_EQ(m_controller->conflicts().size(), 1);
    // A write in conflict is no longer counted as pending, and the refusal is carried by the
    // conflict instead of the general error message.
    EXPECT_EQ(m_controller->pendingCount(), 0);
    EXPECT_TRUE(m_controller->conflicts().first().failure->contains("403"));
    EXPECT_FALSE(m_controller->errorMessage().has_value());
    // The event stays visible while it waits for a decision, but it cannot be moved.
    EXPECT_FALSE(m_controller->canReschedule(onlyOccurrence()));

    // Nothing is sent again until the user decides.
    wait(m_controller->refresh());
    EXPECT_EQ(m_script->requests(Method::put).size(), 1);

    // The server never accepted the creation, so keeping its version means having no event at all:
    // both the queue and the list end up empty.
    m_controller->keepServer(m_controller->conflicts().first());
    waitForIdle();
    EXPECT_TRUE(m_controller->outbox().writes.isEmpty());
    EXPECT_TRUE(m_controller->occurrences().isEmpty());
}

TEST_F(CalendarControllerTest, KeepingMyVersionOfAVanishedObjectCreatesItAgain)
{
    const CalendarAccount account = addAccount({collection("/cal/work/")});
    m_controller->create(eventDraft("Réunion", at(11, 9), at(11, 10)), CalendarObject::Kind::event,
                         account.id);
    waitForIdle();
    // Installed only after the creation has settled, so the object has an ETag and it is the
    // update that meets the 404.
    m_script->answer = [inner = m_script->answer](const HTTPRequest &request) {
        if (request.method == Method::put)
            return HTTPResponse{404, {}, {}};
        return inner(request);
    };
    CalendarObject::Draft edited = CalendarObject::Draft::fromObject(onlyOccurrence().object);
    edited.summary = QStringLiteral("Bilan");
    m_controller->update(onlyOccurrence(), edited);
    waitForIdle();
    ASSERT_EQ(m_controller->conflicts().size(), 1);
    EXPECT_EQ(m_controller->conflicts().first().conflict,
              CalendarPendingWrite::Conflict::serverGone);

    // The 404 is still in force. Holding the PUT keeps that answer from changing the new write
    // before it has been examined.
    m_script->hold = Method::put;
    m_controller->keepMine(m_controller->conflicts().first());
    EXPECT_TRUE(m_controller->conflicts().isEmpty());
    ASSERT_EQ(m_controller->outbox().writes.size(), 1);
    EXPECT_TRUE(m_controller->outbox().writes.first().isCreation);
    // The object is gone, so its old ETag can no longer match anything. The write starts over
    // without one, as for a new event.
    EXPECT_FALSE(m_controller->outbox().writes.first().baseETag.has_value());
    m_script->released.release();
    waitForIdle();
}

TEST_F(CalendarControllerTest, ObjectsAreJudgedByTheCollectionTheyWereReadFrom)
{
    const CalendarAccount account =
        addAccount({collection("/cal/work", true), collection("/cal/work2/", false)});
    // Both paths start with the text "/cal/work", so a plain prefix test would give x.ics to the
    // wrong collection. The match has to end at a slash, whether or not the collection's own path
    // has one, which also leaves "/cal/workshop.ics" without a collection.
    EXPECT_EQ(m_controller->collection("/cal/work2/x.ics", account)->path, "/cal/work2/");
    EXPECT_EQ(m_controller->collection("/cal/work/x.ics", account)->path, "/cal/work");
    EXPECT_FALSE(m_controller->collection("/cal/workshop.ics", account).has_value());

    // An event of the read-only "/cal/work2/" collection cannot be changed.
    const QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//FR\r\n"
                            "BEGIN:VEVENT\r\nUID:a\r\nDTSTAMP:20260301T000000Z\r\n"
                            "DTSTART:20260311T090000Z\r\nDTEND:20260311T100000Z\r\n"
                            "SUMMARY:Lecture seule\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    m_controller->applyToCache(CalendarCachedObject("/cal/work2/x.ics", "\"1\"", text),
                               "/cal/work2/x.ics", account.id, "/cal/work2/");
    // The object was put straight into the cache with no refresh, so the occurrences have to be
    // worked out again before it shows.
    m_controller->recompute();
    const CalendarOccurrence occurrence = onlyOccurrence();
    EXPECT_EQ(occurrence.collectionPath, QStringLiteral("/cal/work2/"));
    EXPECT_FALSE(m_controller->canReschedule(occurrence));
    try {
        m_controller->deleteOccurrence(occurrence);
        FAIL() << "accepted";
    } catch (const CalendarWriteRefusal &refusal) {
        EXPECT_EQ(refusal.refusalCase(), CalendarWriteRefusal::Case::readOnlyCollection);
    }
}

TEST_F(CalendarControllerTest, CallersDuringARefreshJoinItAndAMovedWindowIsFetchedAfter)
{
    addAccount({collection("/cal/work/")});
    // Holding the calendar query keeps the first refresh under way while the second caller arrives
    // and the month moves.
    m_script->hold = Method::report;
    const QFuture<void> first = m_controller->refresh();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_script->arrived.available() > 0; }));
    EXPECT_TRUE(m_controller->isRefreshing());
    const QFuture<void> second = m_controller->refresh();
    EXPECT_FALSE(second.isFinished());
    // One refresh body runs: its single calendar query is the one held.
    EXPECT_EQ(m_script->requests(Method::report).size(), 1);

    // The query being held was made for the earlier window. By the month rule, December 2026 needs
    // 1 October 2026 to 1 May 2027, and that window must have been fetched by the time the first
    // future ends.
    m_controller->setVisibleMonth(QDateTime(QDate(2026, 12, 15), QTime(0, 0), Qt::UTC));
    m_script->released.release();
    wait(first);
    EXPECT_TRUE(second.isFinished());
    EXPECT_FALSE(m_controller->isRefreshing());
    ASSERT_TRUE(m_controller->fetchedWindow().has_value());
    EXPECT_TRUE(m_controller->fetchedWindowCovers(m_controller->visibleMonth()));
}

TEST_F(CalendarControllerTest, ResetForgetsEverythingAndTheKeyringItems)
{
    const CalendarAccount account = addAccount({collection("/cal/work/")});
    m_script->hold = Method::put;
    m_controller->create(eventDraft("Réunion", at(11, 9), at(11, 10)), CalendarObject::Kind::event,
                         account.id);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_script->arrived.available() > 0; }));
    // The future is copied before the reset, so that the old refresh can still be waited for
    // afterwards. A refresh must be under way for the dereference to be valid, which the wait
    // above ensures.
    const QFuture<void> running = *m_controller->refreshTask();

    // The PUT is still held here, so the reset has to finish without waiting for the server's
    // answer.
    EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->reset()));
    EXPECT_FALSE(m_controller->isRefreshing());
    EXPECT_TRUE(m_controller->accounts().isEmpty());
    EXPECT_TRUE(m_controller->caches().isEmpty());
    EXPECT_TRUE(m_controller->outbox().writes.isEmpty());
    EXPECT_TRUE(m_controller->occurrences().isEmpty());
    EXPECT_EQ(m_keychain->count(CalendarCredentialStore::defaultService()), 0);
    // The answer now reaches a refresh that began before the reset. It must not bring back the
    // write that was forgotten.
    m_script->released.release();
    wait(running);
    EXPECT_TRUE(m_controller->outbox().writes.isEmpty());
}

TEST_F(CalendarControllerTest, RecurringEventsAndUnknownAccountsAreRefused)
{
    const CalendarAccount account = addAccount({collection("/cal/work/")});
    try {
        // A new random id matches no account, so there is no collection to write to.
        m_controller->create(eventDraft("Réunion", at(11, 9), at(11, 10)),
                             CalendarObject::Kind::event, QUuid::createUuid());
        FAIL() << "accepted";
    } catch (const CalendarWriteRefusal &refusal) {
        EXPECT_EQ(refusal.refusalCase(), CalendarWriteRefusal::Case::noWritableCollection);
        EXPECT_EQ(refusal.localizedDescription(),
                  "Aucun calendrier n'est désigné pour les nouveaux objets.");
    }
    // The rule has neither COUNT nor UNTIL, so the series has no end of its own and yields several
    // occurrences from one object.
    const QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//FR\r\n"
                            "BEGIN:VEVENT\r\nUID:r\r\nDTSTAMP:20260301T000000Z\r\n"
                            "DTSTART:20260302T090000Z\r\nDTEND:20260302T100000Z\r\n"
                            "RRULE:FREQ=WEEKLY\r\nSUMMARY:Hebdo\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    m_controller->applyToCache(CalendarCachedObject("/cal/work/r.ics", "\"1\"", text),
                               "/cal/work/r.ics", account.id, "/cal/work/");
    m_controller->recompute();
    ASSERT_FALSE(m_controller->occurrences().isEmpty());
    const CalendarOccurrence weekly = m_controller->occurrences().first();
    EXPECT_FALSE(m_controller->canReschedule(weekly));
    // Asking canReschedule first is not required of callers: the change itself is refused as well.
    EXPECT_THROW(m_controller->reschedule(weekly, {at(3, 9), at(3, 10)}), CalendarWriteRefusal);
    // Each weekly occurrence lasts one hour on a day of its own (2, 9, 16 March and so on), so
    // there are as many days as occurrences.
    EXPECT_EQ(m_controller->daysWithEvents().size(), m_controller->occurrences().size());
}

} // namespace
} // namespace brivalen

namespace brivalen {
namespace {

TEST_F(CalendarControllerTest, JournalTasksBecomeServerToDosOnceAndTheirLinksAreKept)
{
    const JournalEntry::Fields fields = addTaskEntryAndTaskList();
    wait(m_controller->refresh());
    const auto puts = m_script->requests(Method::put);
    ASSERT_EQ(puts.size(), 1) << m_controller->outbox().writes.size() << " "
                              << m_controller->errorMessage().value_or("-").toStdString() << " "
                              << m_controller->branchedTasks().size();
    // The UID comes from the entry's id, so the same entry always leads to the same to-do. The
    // path is the UID with "@" turned into "-", then ".ics". The replacement works on a copy,
    // because QString::replace changes the string it is called on.
    const QString uid = fields.id.toString(QUuid::WithoutBraces).toLower() + "@note.brivalen";
    EXPECT_TRUE(puts.first().body.data.contains(("UID:" + uid).toUtf8()));
    EXPECT_EQ(puts.first().url.path(), "/cal/tasks/" + QString(uid).replace('@', '-') + ".ics");
    EXPECT_TRUE(QFile::exists(brivalenFolder() + "/calendar-projections.json"));
    EXPECT_TRUE(m_controller->outbox().writes.isEmpty());

    // The next refresh reads the to-do back and finds nothing to send.
    wait(m_controller->refresh());
    EXPECT_EQ(m_script->requests(Method::put).size(), 1);
    ASSERT_EQ(m_controller->tasks().size(), 1);
    EXPECT_EQ(m_controller->tasks().first().object.summary(), QStringLiteral("Appeler Léa"));

    // Another client ticks it done: the next refresh writes that into the journal and says so.
    const QString path = puts.first().url.path();
    QByteArray theirs = m_server->object(path);
    // Checked first because replace does nothing when the text is absent, and the case would then
    // go on with an unchanged to-do.
    ASSERT_TRUE(theirs.contains("STATUS:NEEDS-ACTION"));
    theirs.replace("STATUS:NEEDS-ACTION", "STATUS:COMPLETED");
    m_server->change(path, theirs);
    const qint64 revision = m_controller->journalRevision();
    // Created after the earlier refreshes, so it counts only what the next one announces.
    QSignalSpy revisions(m_controller.get(), &CalendarController::journalRevisionChanged);
    wait(m_controller->refresh());
    EXPECT_EQ(m_controller->journalRevision(), revision + 1);
    EXPECT_EQ(revisions.count(), 1);
    EXPECT_TRUE(m_controller->branchedTasks().isEmpty());
    const QList<JournalEntryFile> current = currentRevisions(fields.id);
    // The journal had not changed on its side, so the server's status gives a single current
    // revision and no branch.
    ASSERT_EQ(current.size(), 1);
    const JournalEntry pulled = m_environment->journalStore().load(current.first());
    ASSERT_TRUE(pulled.knowledge.has_value());
    EXPECT_EQ(pulled.knowledge->status, JournalKnowledgeStatus::done);
    // The status that was just read must not be sent back to the server as if it were a local
    // change.
    EXPECT_EQ(m_script->requests(Method::put).size(), 1);
}

// The journal's tasks are read and planned from the disk: slow servers that hold every request
// the controller may have under way at once, and one more waiting for its turn, keep only the
// sending of what was planned waiting.
TEST_F(CalendarControllerTest, JournalTasksArePlannedWhileSlowServersHoldEveryRequest)
{
    addTaskEntryAndTaskList();
    const int requests = m_controller->networkThreadCount();
    ASSERT_GE(requests, 1);
    const QString slowServer = QStringLiteral("calendrier.example");
    m_script->holdEvery = [slowServer](const HTTPRequest &request) {
        return request.url.host() == slowServer;
    };
    // The task list's reading is held until every other request is under way.
    m_script->hold = Method::report;
    struct LetGo {
        test::ScriptedHTTPClient::Script &script;
        // Frees the held requests even when a failed ASSERT leaves the case early.
        ~LetGo()
        {
            script.openGate();
            script.released.release(1000);
        }
    } letGo{*m_script};
    const QFuture<void> refreshed = m_controller->refresh();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_script->arrived.available() == 1; }));
    QList<QFuture<QList<CalDAVCollection>>> checks;
    for (int request = 0; request < requests; ++request)
        checks.append(m_controller->checkAccount(QStringLiteral("https://") + slowServer,
                                                 QStringLiteral("moi"), QStringLiteral("secret")));
    // The held reading takes one thread. With four threads, for instance, three checks reach the
    // gate and the fourth waits for its turn.
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return m_script->arrivedAtGate.available() == requests - 1; }));
    m_script->arrived.acquire();
    m_script->released.release();
    // The reading's thread goes to the check waiting for one.
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return m_script->arrivedAtGate.available() == requests; }));

    // A few small files: the planning has no reason to take long.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_controller->outbox().writes.size() == 1; },
                                brivalen::test::shortWaitLimitMs))
        << "the journal's tasks are planned behind the requests to the servers";
    // The write is planned but not sent, as every thread is held at the gate.
    EXPECT_TRUE(m_script->requests(Method::put).isEmpty());

    m_script->openGate();
    ASSERT_NO_FATAL_FAILURE(wait(refreshed));
    EXPECT_EQ(m_script->requests(Method::put).size(), 1);
    EXPECT_TRUE(m_controller->outbox().writes.isEmpty());
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return std::all_of(checks.cbegin(), checks.cend(),
                           [](const auto &check) { return check.isFinished(); });
    }));
}

TEST_F(CalendarControllerTest, ATaskEditedInTheJournalAndOnTheServerAtOnceBranches)
{
    const JournalEntry::Fields fields = addTaskEntryAndTaskList();
    // The first refresh sends the to-do and records the state that both sides share, against which
    // the later edits are compared.
    wait(m_controller->refresh());
    const auto puts = m_script->requests(Method::put);
    ASSERT_EQ(puts.size(), 1);
    const QString path = puts.first().url.path();

    // The entry is edited here while another client ticks its to-do done.
    const QList<JournalEntryFile> before = currentRevisions(fields.id);
    ASSERT_EQ(before.size(), 1);
    JournalEntryContent edited;
    edited.text = QStringLiteral("# Appeler Léa\n\nau sujet du devis signé");
    // This makes a newer revision on top of the one last exchanged, which the controller has not
    // seen yet.
    m_environment->journalStore().updateEntry(before.first(), edited, at(6, 8));
    QByteArray theirs = m_server->object(path);
    ASSERT_TRUE(theirs.contains("STATUS:NEEDS-ACTION"));
    theirs.replace("STATUS:NEEDS-ACTION", "STATUS:COMPLETED");
    m_server->change(path, theirs);

    // The server's change lands on the revision last exchanged: two versions now stand side by
    // side.
    const qint64 revision = m_controller->journalRevision();
    wait(m_controller->refresh());
    EXPECT_EQ(m_controller->journalRevision(), revision + 1);
    // Neither edit is lost: the local text and the server's status each stay as a current
    // revision.
    EXPECT_EQ(currentRevisions(fields.id).size(), 2);

    // The next refresh names the entry as branched and sends nothing for it.
    QSignalSpy branched(m_controller.get(), &CalendarController::branchedTasksChanged);
    wait(m_controller->refresh());
    EXPECT_EQ(m_controller->branchedTasks(), QList<QUuid>{fields.id});
    EXPECT_EQ(branched.count(), 1);
    EXPECT_EQ(m_script->requests(Method::put).size(), 1);
    EXPECT_TRUE(m_controller->outbox().writes.isEmpty());
    // A branch is for the user to settle, and is not reported as an error.
    EXPECT_EQ(m_controller->errorMessage(), std::nullopt);

    // A further refresh changes nothing: the list is the same, so no change is announced.
    wait(m_controller->refresh());
    EXPECT_EQ(branched.count(), 1);
}

} // namespace
} // namespace brivalen
