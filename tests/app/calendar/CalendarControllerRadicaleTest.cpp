/*
 * Drives a CalendarController against a Radicale server and checks its writes from both ends: what
 * the controller shows and holds, and what a separate curl request finds on the server. Each test
 * gives the controller an account, sets the calendar and month where occurrences are looked at,
 * and refreshes before acting. An edit goes into the controller's outbox, so settle() has to come
 * between an action and a look at the server. Refused writes come back through conflicts() and are
 * ended by keepServer or keepMine. ConcurrentChangeClient sits between controller and network to
 * place another client's change at the one moment a precondition has to catch it.
 */
#include "tests/app/calendar/CalendarRadicaleFixture.h"

#include "app/services/AppLanguageState.h"
#include "core/caldav/CalDAVRequests.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestWait.h"

#include <QFile>
#include <QMutex>
#include <QScopeGuard>

namespace brivalen {
namespace {

using test::CalDAVTestServer;

// The desktop HTTP client with a second party on the server's side: just before the first write
// (PUT or DELETE) goes out, another client changes the server's copy.
class ConcurrentChangeClient final : public HTTPClient {
public:
    using Change = std::function<void(const HTTPRequest &)>;
    // Shared by the test, which fills in the change, and the clients, which take it out. It lives
    // outside the client because the controller builds its clients through a factory, out of the
    // test's reach. The lock guards the change on both sides.
    struct Party {
        QMutex lock;
        Change change;
    };

    ConcurrentChangeClient(std::shared_ptr<HTTPClient> inner, std::shared_ptr<Party> party)
        : m_inner(std::move(inner))
        , m_party(std::move(party))
    {
    }

    // An armed change serves one write: the first PUT or DELETE empties the slot, and later writes
    // pass through untouched until the test arms it again. Other methods neither run the change
    // nor use it up, so a refresh in between does no harm.
    HTTPResponse send(const HTTPRequest &request, const CancellationCheck &cancelled) override
    {
        if (request.method == HTTPRequest::Method::put ||
            request.method == HTTPRequest::Method::delete_) {
            Change change;
            {
                // The change is taken out under the lock but called after it is released, so the
                // mutex is not held during the network exchange the change makes.
                QMutexLocker locker(&m_party->lock);
                change = std::exchange(m_party->change, Change());
            }
            // Runs to its end before the request is forwarded. The request was already built,
            // preconditions included, so it reaches the server describing a state that has just
            // ceased to be true.
            if (change)
                change(request);
        }
        return m_inner->send(request, cancelled);
    }
    HTTPResponse download(const HTTPRequest &request, const QString &destination,
                          const CancellationCheck &cancelled) override
    {
        return m_inner->download(request, destination, cancelled);
    }

private:
    std::shared_ptr<HTTPClient> m_inner;
    std::shared_ptr<Party> m_party;
};

// The controller against a real CalDAV server: Radicale on loopback over TLS.
class CalendarControllerRadicaleTest : public test::CalendarRadicaleFixture {
protected:
    // The wait is bounded and reports a timeout as a failure. result() then rethrows what the
    // check threw, which is how a refused password reaches the caller's catch block.
    QList<CalDAVCollection> check(const QString &password)
    {
        auto future = m_controller->checkAccount(s_server->baseURL(), s_server->user(), password);
        EXPECT_TRUE(brivalen::test::waitFor([&] { return future.isFinished(); }));
        return future.result();
    }

    // Looks through events first, then tasks, and returns the first match, so a title has to be
    // unique among what is shown. When nothing matches, the test is marked failed and an empty
    // occurrence is returned, which lets the caller run on.
    CalendarOccurrence occurrenceTitled(const QString &summary)
    {
        for (const CalendarOccurrence &occurrence :
             m_controller->occurrences() + m_controller->tasks())
            if (occurrence.object.summary() == summary)
                return occurrence;
        ADD_FAILURE() << "no occurrence " << summary.toStdString();
        return {};
    }
};

TEST_F(CalendarControllerRadicaleTest, WritesReachTheServerAndConflictsAreSettledEitherWay)
{
    // Eight hex digits of a fresh UUID keep the name apart from calendars already on the server,
    // so that the creation can be expected to answer 201.
    const QString name = "e2e-" + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    ASSERT_EQ(s_server->makeCalendar(name, {"VEVENT", "VTODO"}), 201);
    try {
        check("wrong password");
        ADD_FAILURE() << "accepted";
    } catch (...) {
        // The exception is caught whatever its type, because the thing under test is the sentence
        // failureMessage makes of it. The expected text is the French one.
        EXPECT_EQ(CalendarController::failureMessage(std::current_exception()),
                  "Mot de passe refusé. Créez un mot de passe d'application et saisissez-le à "
                  "nouveau.");
    }
    const QList<CalDAVCollection> found = check(s_server->password());
    const QString mine = "/" + s_server->user() + "/" + name + "/";
    const QString readonly = "/" + s_server->user() + "/readonly/";
    CalendarAccount account;
    account.id = QUuid::createUuid();
    account.label = "Radicale";
    account.server = s_server->baseURL();
    account.loginName = s_server->user();
    account.discovered = found;
    // Both calendars are read, but events and tasks are written to the test's own. The read-only
    // one stays among the discovered collections just as the server described it, which the
    // refusal below depends on.
    account.readPaths = {mine, readonly};
    account.eventWritePath = mine;
    account.taskWritePath = mine;
    EXPECT_TRUE(
        brivalen::test::waitForFuture(m_controller->addAccount(account, s_server->password())));
    m_controller->setCalendar(GregorianCalendar(QTimeZone::utc()));
    m_controller->setVisibleMonth(m_clock->current);
    wait(m_controller->refresh());
    EXPECT_FALSE(m_controller->errorMessage().has_value())
        << m_controller->errorMessage()->toStdString();

    // Nothing new may go to the read-only collection.
    for (const auto &target : m_controller->creationTargets(CalendarObject::Kind::event))
        EXPECT_NE(target.collection.path, readonly);
    // Naming the read-only path outright makes create throw in the call itself, before any write
    // is sent.
    EXPECT_THROW(
        m_controller->create(eventDraft("Non", m_clock->current, m_clock->current.addSecs(60)),
                             CalendarObject::Kind::event, account.id, readonly),
        CalendarWriteRefusal);

    // Create, edit, move.
    const QDateTime start = m_clock->current.addDays(1);
    // No collection is named here, so the account's eventWritePath decides. The returned path
    // stays the object's address through the edits, the move and both conflicts below.
    const QString path = m_controller->create(eventDraft("Réunion", start, start.addSecs(3600)),
                                              CalendarObject::Kind::event, account.id);
    settle();
    EXPECT_EQ(curl("GET", path).first, 200);
    CalendarObject::Draft edited =
        CalendarObject::Draft::fromObject(occurrenceTitled("Réunion").object);
    edited.summary = "Bilan";
    m_controller->update(occurrenceTitled("Réunion"), edited);
    settle();
    EXPECT_TRUE(curl("GET", path).second.contains("SUMMARY:Bilan"));
    // Both ends are given, so a move may change the length too: the event lasted 3600 seconds and
    // now lasts 9000 - 7200 = 1800.
    m_controller->reschedule(occurrenceTitled("Bilan"), {start.addSecs(7200), start.addSecs(9000)});
    settle();
    EXPECT_EQ(m_controller->pendingCount(), 0);
    EXPECT_EQ(occurrenceTitled("Bilan").start, start.addSecs(7200));

    // Another client changes it: my edit meets a 412, and the server's version is kept.
    QByteArray theirs = curl("GET", path).second;
    // Only the title changes. The UID and the path stay, so the server sees a new version of the
    // same object, not a second event.
    theirs.replace("SUMMARY:Bilan", "SUMMARY:Leur version");
    // This goes round the controller, which is not refreshed afterwards: it still shows "Bilan"
    // and still holds the version from before. The next update therefore starts from a stale copy.
    EXPECT_LT(curl("PUT", path, theirs).first, 300);
    CalendarObject::Draft mineDraft =
        CalendarObject::Draft::fromObject(occurrenceTitled("Bilan").object);
    mineDraft.summary = "Ma version";
    m_controller->update(occurrenceTitled("Bilan"), mineDraft);
    settle();
    // Fatal on purpose: first() on an empty list is not allowed.
    ASSERT_EQ(m_controller->conflicts().size(), 1);
    EXPECT_TRUE(m_controller->conflicts().first().serverCopy->contains("Leur version"));
    m_controller->keepServer(m_controller->conflicts().first());
    settle();
    EXPECT_TRUE(m_controller->conflicts().isEmpty());
    EXPECT_TRUE(curl("GET", path).second.contains("SUMMARY:Leur version"));
    // The view has taken up the server's title without a refresh() from the test, and under the
    // same path, so the object was replaced in place.
    EXPECT_EQ(occurrenceTitled("Leur version").path, path);

    // Again, and this time mine wins.
    theirs = curl("GET", path).second;
    theirs.replace("SUMMARY:Leur version", "SUMMARY:Encore eux");
    EXPECT_LT(curl("PUT", path, theirs).first, 300);
    mineDraft = CalendarObject::Draft::fromObject(occurrenceTitled("Leur version").object);
    mineDraft.summary = "Ma version";
    m_controller->update(occurrenceTitled("Leur version"), mineDraft);
    settle();
    ASSERT_EQ(m_controller->conflicts().size(), 1);
    // Keeping mine has to send the edit again, this time over "Encore eux", hence the settle()
    // before looking. The refresh then shows that reading the server back does not revive the
    // conflict.
    m_controller->keepMine(m_controller->conflicts().first());
    settle();
    wait(m_controller->refresh());
    EXPECT_TRUE(m_controller->conflicts().isEmpty());
    EXPECT_TRUE(curl("GET", path).second.contains("SUMMARY:Ma version"));

    // A task is ticked done on the server.
    CalendarObject::Draft task;
    task.summary = "Appeler";
    task.due = ICalendarDate::makeUTC(start);
    const QString taskPath = m_controller->create(task, CalendarObject::Kind::task, account.id);
    settle();
    // The application's own status is translated on writing: done becomes STATUS:COMPLETED, the
    // value iCalendar defines for a finished task.
    m_controller->setStatus(occurrenceTitled("Appeler"), JournalKnowledgeStatus::done);
    settle();
    EXPECT_TRUE(curl("GET", taskPath).second.contains("STATUS:COMPLETED"));

    // Delete.
    m_controller->deleteOccurrence(occurrenceTitled("Ma version"));
    settle();
    EXPECT_EQ(curl("GET", path).first, 404);
    // No write may linger, neither from the plain edits nor from the two conflicts settled in
    // opposite ways.
    EXPECT_TRUE(m_controller->outbox().writes.isEmpty());
}

// Another client's event in a zone the resource defines under a name holding ":", "," and ";":
// moved, it is written with its zone quoted, which the server takes and both read back.
TEST_F(CalendarControllerRadicaleTest, AnEventOfAPunctuatedZoneMovesAndStaysWhole)
{
    const QString calendar = makeCalendar("zone", {"VEVENT"});
    // The quotes belong to the value. In a parameter such as DTSTART;TZID=, a bare ":" would end
    // the parameters, ";" would start another and "," would separate values. In the TZID property
    // of the VTIMEZONE the same name is plain text, where "," and ";" take a backslash instead.
    const QByteArray tzid = "\"Heure d'Europe : Paris, Berlin; Rome\"";
    // The zone is at +0100 in winter and +0200 from the last Sunday of March, which is 29 March in
    // 2026. The event of 11 March therefore falls under the winter offset.
    const QByteArray body =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Autre client//FR\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Heure d'Europe : Paris\\, Berlin\\; Rome\r\n"
        "BEGIN:STANDARD\r\nDTSTART:16010101T030000\r\nTZOFFSETFROM:+0200\r\n"
        "TZOFFSETTO:+0100\r\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\nEND:STANDARD\r\n"
        "BEGIN:DAYLIGHT\r\nDTSTART:16010101T020000\r\nTZOFFSETFROM:+0100\r\n"
        "TZOFFSETTO:+0200\r\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\r\nEND:DAYLIGHT\r\n"
        "END:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:atelier-zone\r\nDTSTAMP:20260301T000000Z\r\n"
        "SUMMARY:Atelier\r\nDTSTART;TZID=" +
        tzid + ":20260311T100000\r\nDTEND;TZID=" + tzid +
        ":20260311T110000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const QString path = calendar + "atelier.ics";
    ASSERT_EQ(curl("PUT", path, body).first, 201);
    addRadicaleAccount({calendar});
    m_controller->setCalendar(GregorianCalendar(QTimeZone::utc()));
    m_controller->setVisibleMonth(test::utc(2026, 3, 11));
    wait(m_controller->refresh());
    const CalendarOccurrence before = occurrenceTitled("Atelier");
    // 10:00 local at +0100 is 09:00 UTC. This has to hold before the move, since it shows that the
    // punctuated name was matched to its VTIMEZONE.
    ASSERT_EQ(before.start, test::utc(2026, 3, 11, 9));

    m_controller->reschedule(before, {test::utc(2026, 3, 11, 10), test::utc(2026, 3, 11, 11)});
    // Checked before settle(): the controller shows the move at once, without waiting for the
    // server's answer.
    EXPECT_EQ(occurrenceTitled("Atelier").start, test::utc(2026, 3, 11, 10));
    settle();
    EXPECT_TRUE(m_controller->outbox().writes.isEmpty());
    const QByteArray stored = curl("GET", path).second;
    // The new start, 10:00 UTC, is written as 11:00 in the event's own zone. Turning it into a UTC
    // time would keep the instant but lose the zone.
    EXPECT_TRUE(stored.contains("DTSTART;TZID=" + tzid + ":20260311T110000"))
        << stored.toStdString();

    // After the refresh the same instants must still be shown, so the text the controller wrote is
    // one it can also read.
    wait(m_controller->refresh());
    EXPECT_FALSE(m_controller->errorMessage().has_value());
    EXPECT_EQ(occurrenceTitled("Atelier").start, test::utc(2026, 3, 11, 10));
    EXPECT_EQ(occurrenceTitled("Atelier").end, test::utc(2026, 3, 11, 11));
}

// Each precondition a write sends is met by another client's change made just before it: the
// server refuses the write, which becomes a conflict holding the other client's version, and the
// server keeps that version. A write sent without its precondition would overwrite it.
TEST_F(CalendarControllerRadicaleTest, EveryPreconditionTurnsAnotherClientsChangeIntoAConflict)
{
    // Held by the test and by each client the factory makes, so a change armed here is found by
    // whichever client sends the next write.
    auto party = std::make_shared<ConcurrentChangeClient::Party>();
    const QString ca = s_server->rootCertificate();
    // The old controller is destroyed first. Assignment alone would build the new one while the
    // old still lived, leaving two at work on the same environment and keychain.
    m_controller.reset();
    m_controller = std::make_unique<CalendarController>(*m_environment, m_keychain, [ca, party] {
        CurlHTTPClient::Policy policy;
        // The server's certificate comes from its own root, which the client has to be given for
        // the TLS connection to be accepted.
        policy.caBundle = ca;
        policy.timeout = 20;
        return std::make_shared<ConcurrentChangeClient>(std::make_shared<CurlHTTPClient>(policy),
                                                        party);
    });
    const QString calendar = makeCalendar("preconditions", {"VEVENT"});
    const CalendarAccount account = addRadicaleAccount({calendar});
    m_controller->setCalendar(GregorianCalendar(QTimeZone::utc()));
    m_controller->setVisibleMonth(m_clock->current);
    wait(m_controller->refresh());

    // Their version of the object the write goes to: my text with another summary.
    auto theirs = [this](const HTTPRequest &request) {
        // A PUT carries its text, and for a creation that is the sole source, as the server has no
        // object yet. A DELETE has no text to alter, so the current one is fetched.
        QByteArray text = request.method == HTTPRequest::Method::put
                              ? request.body.data
                              : curl("GET", request.url.path()).second;
        // Replaces from "SUMMARY:" up to the line end, whatever the title was: "SUMMARY:Avant" and
        // "SUMMARY:Ma création" both become "SUMMARY:Leur version". The text must hold such a
        // line.
        const qsizetype start = text.indexOf("SUMMARY:");
        text.replace(start, text.indexOf("\r\n", start) - start, "SUMMARY:Leur version");
        // For a creation this makes the object appear at the very path the controller is about to
        // create, so If-None-Match: * fails. For the other two it replaces the version If-Match
        // names.
        EXPECT_LT(curl("PUT", request.url.path(), text).first, 300);
    };
    struct Case {
        const char *precondition;
        std::function<QString()> write; // the object's path
    };
    const QDateTime start = m_clock->current.addDays(1);
    // Declared ahead of the cases, which capture it by reference: each write reads the path of the
    // "Avant" made for its own row, not the empty value it has here.
    QString path;
    const QList<Case> cases = {
        {"PUT If-None-Match: *",
         [&] {
             return m_controller->create(eventDraft("Ma création", start, start.addSecs(3600)),
                                         CalendarObject::Kind::event, account.id);
         }},
        {"PUT If-Match",
         [&] {
             CalendarObject::Draft draft =
                 CalendarObject::Draft::fromObject(occurrenceTitled("Avant").object);
             draft.summary = "Ma version";
             m_controller->update(occurrenceTitled("Avant"), draft);
             return path;
         }},
        {"DELETE If-Match",
         [&] {
             m_controller->deleteOccurrence(occurrenceTitled("Avant"));
             return path;
         }},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.precondition);
        // The object as both clients last read it.
        path = m_controller->create(eventDraft("Avant", start, start.addSecs(3600)),
                                    CalendarObject::Kind::event, account.id);
        settle();
        ASSERT_TRUE(m_controller->outbox().writes.isEmpty());
        {
            // Armed only once the outbox is empty. Were the creation of "Avant" still on its way,
            // it would be the first write and would use up the change meant for the row.
            QMutexLocker locker(&party->lock);
            party->change = theirs;
        }
        const QString written = row.write();
        settle();

        // The server kept their version, and mine waits for the user.
        const auto [status, body] = curl("GET", written);
        // For the deletion row, the 200 itself shows that the DELETE was refused.
        EXPECT_EQ(status, 200);
        EXPECT_TRUE(body.contains("SUMMARY:Leur version"));
        EXPECT_EQ(m_controller->conflicts().size(), 1);
        // A plain if, not an assertion that leaves the test, so that the calendar is still emptied
        // and the remaining rows still run.
        if (m_controller->conflicts().size() == 1) {
            const CalendarPendingWrite conflict = m_controller->conflicts().first();
            EXPECT_EQ(conflict.objectPath, written);
            EXPECT_EQ(conflict.conflict, CalendarPendingWrite::Conflict::serverChanged);
            EXPECT_TRUE(
                conflict.serverCopy.value_or(QByteArray()).contains("SUMMARY:Leur version"));
            // Theirs is kept.
            m_controller->keepServer(conflict);
            settle();
            EXPECT_TRUE(m_controller->outbox().writes.isEmpty());
            // This holds for the deletion row too: an event the user had deleted comes back into
            // view once the server's version is kept.
            EXPECT_EQ(occurrenceTitled("Leur version").path, written);
        }
        // The calendar is emptied for the next row.
        for (const QString &object : {path, written})
            curl("DELETE", object);
        // The edit and deletion rows have path equal to written, so their second DELETE finds the
        // object gone; its answer is not looked at. The controller learns of these direct
        // deletions through the refresh, without which "Leur version" would still be shown in the
        // next row.
        wait(m_controller->refresh());
        EXPECT_TRUE(m_controller->occurrences().isEmpty());
    }
}

// The server refuses a move, a creation and a deletion (403: the calendar may only be read, which
// the account does not know). Keeping the server's version leaves the application holding what
// the server holds, across the refresh that follows, and a later edit sends only that edit.
TEST_F(CalendarControllerRadicaleTest, KeepingTheServersVersionAfterARefusalHoldsWhatTheServerHolds)
{
    // Laid down in the server's storage: the user may not write there.
    const QString readonly = "/" + s_server->user() + "/readonly/";
    // Serves as both file name and UID, so the event laid down here cannot be confused with
    // another in the same calendar.
    const QString name = "refus-" + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    const QString path = readonly + name + ".ics";
    const QString file = s_server->storage() + "/collection-root" + path;
    const QByteArray theirs = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Autre client//FR\r\n"
                              "BEGIN:VEVENT\r\nUID:" +
                              name.toUtf8() +
                              "\r\nDTSTAMP:20260301T000000Z\r\nSUMMARY:Atelier\r\n"
                              "DTSTART:20260311T100000Z\r\nDTEND:20260311T110000Z\r\n"
                              "END:VEVENT\r\nEND:VCALENDAR\r\n";
    {
        // The inner block closes the file, and so flushes it, before the server is asked for it.
        QFile stored(file);
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        stored.write(theirs);
    }
    // Runs on early exits too, so a failed assertion does not leave the event in the read-only
    // calendar that other tests also use.
    const auto removeStored = qScopeGuard([&] { QFile::remove(file); });

    // The calendar as the server describes it, sync token included, but taken for writable.
    CalendarAccount account;
    account.id = QUuid::createUuid();
    account.label = "Radicale";
    account.server = s_server->baseURL();
    account.loginName = s_server->user();
    for (CalDAVCollection collection : check(s_server->password()))
        if (collection.path == readonly) {
            ASSERT_TRUE(collection.syncToken);
            // Set on the loop's own copy. With the flag as the server gives it, the controller
            // would refuse the creation by itself and the 403 would never be met.
            collection.isWritable = true;
            account.discovered.append(collection);
        }
    ASSERT_EQ(account.discovered.size(), 1);
    account.readPaths = {readonly};
    account.eventWritePath = readonly;
    account.taskWritePath = readonly;
    ASSERT_TRUE(test::waitForFuture(m_controller->addAccount(account, s_server->password())));
    m_controller->setCalendar(GregorianCalendar(QTimeZone::utc()));
    m_controller->setVisibleMonth(test::utc(2026, 3, 11));
    wait(m_controller->refresh());
    ASSERT_FALSE(m_controller->errorMessage());
    // Later comparisons use the text as the server delivers it, not the bytes written to the file,
    // since the server need not return them unchanged.
    const QByteArray onServer = curl("GET", path).second;
    ASSERT_TRUE(onServer.contains("SUMMARY:Atelier")) << onServer.toStdString();

    // What the application holds at a path: the cached bytes, shown as occurrences.
    auto cached = [&](const QString &at) { return m_controller->cachedObject(at, account.id); };
    // Unlike occurrenceTitled, absence is an answer here and not a failure, because some steps
    // expect the event to be gone.
    auto titled = [&](const QString &summary) {
        std::optional<CalendarOccurrence> found;
        for (const CalendarOccurrence &occurrence : m_controller->occurrences())
            if (occurrence.object.summary() == summary)
                found = occurrence;
        return found;
    };
    // The refused write waits for the user; the server's version is kept.
    auto refusedThenKeepServer = [&](const QString &at) -> std::optional<CalendarPendingWrite> {
        settle();
        // EXPECT with an early return, since a fatal assertion cannot be used in a lambda that
        // returns a value.
        EXPECT_EQ(m_controller->conflicts().size(), 1);
        if (m_controller->conflicts().size() != 1)
            return std::nullopt;
        // Copied before keepServer takes the write out of the outbox, so the caller can still
        // examine the text that was to be sent and the server copy.
        const CalendarPendingWrite refused = m_controller->conflicts().first();
        EXPECT_EQ(refused.objectPath, at);
        EXPECT_TRUE(refused.failure.value_or("").contains("403"));
        m_controller->keepServer(refused);
        EXPECT_TRUE(m_controller->outbox().writes.isEmpty());
        return refused;
    };
    // What the application shows and holds is the server's event, after a refresh too; a title
    // edit then sends the server's event with that title, and nothing else changed.
    auto holdsTheServersEvent = [&] {
        // The server's copy may come back into the cache after keepServer has returned, so it is
        // waited for before anything is compared.
        ASSERT_TRUE(test::waitFor([&] { return cached(path).has_value(); }));
        settle();
        // Round 0 looks at what keepServer left behind, round 1 at the same things after a
        // refresh. A cache put right only by the refresh would fail in round 0, one spoiled by it
        // in round 1.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(cached(path));
            EXPECT_EQ(cached(path)->icalendar, onServer);
            // The text alone is not enough: a later edit needs the etag to name the version it
            // starts from.
            EXPECT_TRUE(cached(path)->etag);
            ASSERT_TRUE(titled("Atelier"));
            EXPECT_EQ(titled("Atelier")->start, test::utc(2026, 3, 11, 10));
            wait(m_controller->refresh());
        }
        CalendarObject::Draft draft = CalendarObject::Draft::fromObject(titled("Atelier")->object);
        draft.summary = "Atelier revu";
        m_controller->update(*titled("Atelier"), draft);
        // This edit meets the same 403, so what it would have sent is read from the refused write.
        const std::optional<CalendarPendingWrite> edit = refusedThenKeepServer(path);
        ASSERT_TRUE(edit && edit->icalendar);
        QByteArray sent = *edit->icalendar;
        // After the refused move to 14:00, a start of 10:00 shows that the edit was built on the
        // server's event and carries nothing over from the move.
        EXPECT_TRUE(sent.contains("DTSTART:20260311T100000Z\r\n")) << sent.toStdString();
        EXPECT_TRUE(sent.contains("SUMMARY:Atelier revu\r\n")) << sent.toStdString();
        settle();
        EXPECT_EQ(cached(path)->icalendar, onServer);
    };

    {
        SCOPED_TRACE("move");
        const CalendarOccurrence before = *titled("Atelier");
        m_controller->reschedule(before, {test::utc(2026, 3, 11, 14), test::utc(2026, 3, 11, 15)});
        const auto refused = refusedThenKeepServer(path);
        ASSERT_TRUE(refused);
        EXPECT_TRUE(refused->serverCopy.value_or("").contains("SUMMARY:Atelier"));
        holdsTheServersEvent();
    }
    {
        SCOPED_TRACE("creation");
        const QString created = m_controller->create(
            eventDraft("Nouveau", test::utc(2026, 3, 12, 9), test::utc(2026, 3, 12, 10)),
            CalendarObject::Kind::event, account.id);
        ASSERT_TRUE(refusedThenKeepServer(created));
        // The server has no version of a refused creation, so keeping the server's means that the
        // object disappears from the cache, which may take a moment.
        ASSERT_TRUE(test::waitFor([&] { return !cached(created).has_value(); }));
        settle();
        wait(m_controller->refresh());
        EXPECT_FALSE(cached(created));
        EXPECT_FALSE(titled("Nouveau"));
        EXPECT_EQ(curl("GET", created).first, 404);
    }
    {
        SCOPED_TRACE("deletion");
        m_controller->deleteOccurrence(*titled("Atelier"));
        // The event is hidden as soon as it is deleted, before the server answers; after the
        // refusal it has to return.
        EXPECT_FALSE(titled("Atelier"));
        ASSERT_TRUE(refusedThenKeepServer(path));
        holdsTheServersEvent();
    }
    // Byte for byte the text read at the start: neither the refused writes nor the title edits
    // left a trace on the server.
    EXPECT_EQ(curl("GET", path).second, onServer);
}

// A password the server refuses on every calendar is said once, in words of the application's
// language, in the banner and on the account.
TEST_F(CalendarControllerRadicaleTest, ARefusedPasswordIsSaidOnceInWords)
{
    CalendarAccount account;
    account.id = QUuid::createUuid();
    account.label = "Radicale";
    account.server = s_server->baseURL();
    account.loginName = s_server->user();
    for (const QString &path :
         {makeCalendar("perso", {"VEVENT"}), makeCalendar("travail", {"VEVENT"})}) {
        // The collections are built from their paths, as asking the server for them with this
        // password would fail.
        account.discovered.append(CalendarControllerFixture::collection(path));
        account.readPaths.append(path);
    }
    ASSERT_TRUE(test::waitForFuture(m_controller->addAccount(account, "pas le bon")));
    // The language is shared by the whole process and the loop ends on English. Without the guard,
    // a later test expecting French sentences would depend on the order in which tests run.
    const auto restoreLanguage =
        qScopeGuard([] { AppLanguageState::shared().setLanguage(QString()); });
    const QString refused[] = {
        "Mot de passe refusé. Créez un mot de passe d'application et saisissez-le à nouveau.",
        "Password refused. Create an app password and enter it again."};
    for (const QString language : {"fr", "en"}) {
        SCOPED_TRACE(language.toStdString());
        AppLanguageState::shared().setLanguage(language);
        const QString &text = refused[language == u"fr" ? 0 : 1];
        // Refreshed once per language, after the switch, so that the message is made anew in the
        // language just set.
        wait(m_controller->refresh());
        // Exact equality is what proves "once": two calendars are refused, yet the text appears a
        // single time after the account's label. French sets a space before the colon, English
        // does not. The account's own lastFailure, checked next, carries the sentence without the
        // label.
        EXPECT_EQ(m_controller->errorMessage(),
                  (language == u"fr" ? "Radicale : " : "Radicale: ") + text);
        EXPECT_EQ(m_controller->accounts().first().lastFailure, text);
    }
}

} // namespace
} // namespace brivalen
