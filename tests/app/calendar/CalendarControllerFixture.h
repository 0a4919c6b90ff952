/*
 * Builds a calendar controller over a temporary vault, a fake keyring and an in-memory CalDAV
 * server, so that a test can follow its reads, writes and refreshes without a network. A request
 * goes from the controller to a ScriptedHTTPClient, which logs it, may block it, then hands it to
 * the script's answer, by default MemoryCalendarServer::answer(). The script, server, clock and
 * keychain are shared pointers: a test steers them while requests run, and they carry over when
 * the controller is made again. SetUp() must have run before an account is added or a refresh
 * awaited, since it creates the environment and the controller.
 */
#pragma once

#include "app/calendar/CalendarController.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppSettings.h"
#include "core/caldav/CalDAVResponses.h"
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/KeyringQueue.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/WallClock.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/FakeKeychain.h"
#include "tests/support/TestWait.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sched.h>

namespace brivalen::test {

// Time stands still until a test assigns current, so a timestamp taken from it can be compared for
// equality.
class SettableClock final : public WallClock {
public:
    QDateTime now() const override { return current; }
    QDateTime current = QDateTime(QDate(2026, 3, 10), QTime(10, 0), Qt::UTC);
};

// An HTTP client whose answers a test scripts, and which can hold the first request of a method
// until the test releases it, and every request a choice of the test accepts until it opens the
// gate of those.
class ScriptedHTTPClient final : public HTTPClient {
public:
    // State shared by the test and the clients the controller's factory makes: the log and the
    // holds belong to the script, not to one client.
    struct Script {
        // send() keeps this lock while it logs and chooses, and drops it before it blocks, so
        // requests() still works while a request is held.
        QMutex lock;
        QList<HTTPRequest> log;
        // When empty, requests get a 404.
        std::function<HTTPResponse(const HTTPRequest &)> answer;
        // Works once: the first request of this method clears it, and the next one passes unless
        // the test sets it again.
        std::optional<HTTPRequest::Method> hold;
        // Gains one permit when the held request is blocked. Polling available() does not consume
        // it, so a second hold in the same test would seem to have arrived at once unless the
        // permit is acquired.
        QSemaphore arrived;
        // A permit given before the request arrives is kept, and that request then passes without
        // blocking.
        QSemaphore released;
        // The requests held at the gate, which stays open once opened.
        std::function<bool(const HTTPRequest &)> holdEvery;
        // Gains one permit for each request that reaches the gate, so a test can wait for a given
        // number of them.
        QSemaphore arrivedAtGate;
        QSemaphore gate;
        // One permit is enough for any number of requests, because each one puts it back: with
        // three waiting, the count goes 1, 0, 1 for each in turn and ends at 1, which lets later
        // ones through.
        void openGate() { gate.release(); }

        // Returns a copy in order of arrival. Requests still held are in it, since send() logs
        // before it blocks.
        QList<HTTPRequest> requests(HTTPRequest::Method method)
        {
            QMutexLocker locker(&lock);
            QList<HTTPRequest> result;
            for (const HTTPRequest &request : std::as_const(log))
                if (request.method == method)
                    result.append(request);
            return result;
        }
    };

    explicit ScriptedHTTPClient(std::shared_ptr<Script> script)
        : m_script(std::move(script))
    {
    }

    // The cancellation check is ignored: a held request ends only when the test releases it.
    HTTPResponse send(const HTTPRequest &request, const CancellationCheck &) override
    {
        bool holdThis = false;
        bool atGate = false;
        std::function<HTTPResponse(const HTTPRequest &)> answer;
        {
            QMutexLocker locker(&m_script->lock);
            m_script->log.append(request);
            // An empty hold equals no method, so nothing is held by default.
            if (m_script->hold == request.method) {
                m_script->hold.reset();
                holdThis = true;
            }
            // The predicate runs under the lock, which is not recursive: calling requests() from
            // it would deadlock.
            atGate = m_script->holdEvery && m_script->holdEvery(request);
            // Copied on arrival: a held request is answered by the function in place when it was
            // sent, even if the test replaces it in the meantime.
            answer = m_script->answer;
        }
        if (atGate) {
            m_script->arrivedAtGate.release();
            m_script->gate.acquire();
            m_script->gate.release();
        }
        // A request caught by both mechanisms passes the gate first, then waits here.
        if (holdThis) {
            m_script->arrived.release();
            m_script->released.acquire();
        }
        // Called without the lock, so an answer may itself block on a semaphore while other
        // requests are logged and answered.
        return answer ? answer(request) : HTTPResponse{404, {}, {}};
    }
    // Downloads are neither logged nor held.
    HTTPResponse download(const HTTPRequest &, const QString &, const CancellationCheck &) override
    {
        return {404, {}, {}};
    }

private:
    std::shared_ptr<Script> m_script;
};

// A small CalDAV server in memory: PUT and DELETE change it, calendar queries list what it holds
// under the queried collection, of the queried kind.
class MemoryCalendarServer {
public:
    // Only the path of the URL counts, so accounts on different hosts would share the same
    // objects. If-Match is not looked at: a test that wants a 412 scripts it in front of this
    // function.
    HTTPResponse answer(const HTTPRequest &request)
    {
        QMutexLocker locker(&m_lock);
        const QString path = request.url.path();
        switch (request.method) {
        case HTTPRequest::Method::put: {
            // A captured reply would go on listing the old object, so it goes before the change.
            forgetReplies(path);
            // The quotes are part of the ETag. The counter never goes back, so an object removed
            // and written again gets a new value: "e1", then "e2".
            const QString etag = QStringLiteral("\"e%1\"").arg(++m_counter);
            m_objects.insert(path, {etag, request.body.data});
            return {201, {{QStringLiteral("ETag"), etag}}, {}};
        }
        case HTTPRequest::Method::delete_:
            forgetReplies(path);
            return {m_objects.remove(path) > 0 ? 204 : 404, {}, {}};
        case HTTPRequest::Method::get: {
            const auto found = m_objects.constFind(path);
            if (found == m_objects.cend())
                return {404, {}, {}};
            return {200, {{QStringLiteral("ETag"), found->first}}, found->second};
        }
        case HTTPRequest::Method::report:
        case HTTPRequest::Method::propfind: {
            // The quotes are those of an attribute value: name="VTODO" in the query asks for
            // tasks, and a query without it lists events.
            const bool tasks = request.body.data.contains("\"VTODO\"");
            // The path must equal the captured collection's exactly; otherwise the reply is built
            // from the objects.
            if (request.method == HTTPRequest::Method::report && m_replies.contains({path, tasks}))
                return {207,
                        {{QStringLiteral("Content-Type"), QStringLiteral("text/xml")}},
                        m_replies.value({path, tasks})};
            QString xml = QStringLiteral("<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
                                         "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">");
            // A PROPFIND gets a valid but empty multistatus. A REPORT lists the collection
            // whatever time range the query asks for.
            if (request.method == HTTPRequest::Method::report)
                for (auto it = m_objects.cbegin(); it != m_objects.cend(); ++it) {
                    // The prefix test relies on the collection's final slash: "/cal/a/" leaves out
                    // "/cal/ab/x.ics". An object with both an event and a task counts as a task.
                    if (!it.key().startsWith(path) || it->second.contains("BEGIN:VTODO") != tasks)
                        continue;
                    // The three values go in with a single arg() call, so a "%1" inside calendar
                    // text is not taken for a placeholder. Escaping keeps the ETag's quotes and
                    // any "<" or "&" of the text from breaking the XML.
                    xml += QStringLiteral("<d:response><d:href>%1</d:href><d:propstat><d:prop>"
                                          "<d:getetag>%2</d:getetag><c:calendar-data>%3"
                                          "</c:calendar-data></d:prop><d:status>HTTP/1.1 200 OK"
                                          "</d:status></d:propstat></d:response>")
                               .arg(it.key(), it->first.toHtmlEscaped(),
                                    QString::fromUtf8(it->second).toHtmlEscaped());
                }
            xml += QStringLiteral("</d:multistatus>");
            return {207,
                    {{QStringLiteral("Content-Type"), QStringLiteral("application/xml")}},
                    xml.toUtf8()};
        }
        default:
            return {404, {}, {}};
        }
    }

    // A calendar query reply captured from Radicale: it is served byte for byte until the
    // calendar changes, and its objects with their etags are what the server holds.
    void loadReply(const QString &collection, bool tasks, const QByteArray &reply)
    {
        QMutexLocker locker(&m_lock);
        for (const CalDAVObjectRecord &record : CalDAVResponses::objects(reply))
            m_objects.insert(record.path,
                             {record.etag.value_or(QString()), record.data.value_or(QByteArray())});
        m_replies.insert({collection, tasks}, reply);
    }

    // Another client changes or removes an object.
    void change(const QString &path, const std::optional<QByteArray> &data)
    {
        QMutexLocker locker(&m_lock);
        forgetReplies(path);
        if (data)
            m_objects.insert(path, {QStringLiteral("\"e%1\"").arg(++m_counter), *data});
        else
            m_objects.remove(path);
    }

    // An unknown path gives an empty array, as an object with empty data would.
    QByteArray object(const QString &path)
    {
        QMutexLocker locker(&m_lock);
        return m_objects.value(path).second;
    }

    // Not recursive, and taken by each public method. A test that reads the maps directly must do
    // so while no request is under way.
    QMutex m_lock;
    // Path to ETag and calendar text; built replies list objects in path order.
    QMap<QString, std::pair<QString, QByteArray>> m_objects;
    // Keyed by collection path and whether the reply lists tasks.
    QMap<std::pair<QString, bool>, QByteArray> m_replies;
    int m_counter = 0;

private:
    // The caller holds m_lock. Both kinds go: a change to "/alice/travail/x.ics" drops the event
    // and task replies of "/alice/travail/" and keeps those of "/alice/rappels/".
    void forgetReplies(const QString &path)
    {
        for (auto it = m_replies.begin(); it != m_replies.end();) {
            if (path.startsWith(it.key().first))
                it = m_replies.erase(it);
            else
                ++it;
        }
    }
};

class CalendarControllerFixture : public ::testing::Test {
protected:
    // Releases a keyring call a test held, so that none stays waiting after it.
    ~CalendarControllerFixture() override
    {
        // This body runs before the members are destroyed, so a call still held can end while the
        // objects it uses exist.
        if (m_keychain)
            m_keychain->release();
    }

    void SetUp() override
    {
        resetShellState();
        // Files are really written, under m_root; the wrapper lets a test observe or disturb the
        // calls.
        m_fileSystem =
            std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
        m_environment = std::make_unique<AppEnvironment>(
            AppEnvironment::Folders{m_root.path() + QStringLiteral("/Brivalen"),
                                    m_root.path() + QStringLiteral("/tmp"),
                                    m_root.path() + QStringLiteral("/disk")},
            AppSettings::shared(), m_fileSystem, std::make_shared<Sha256ChecksumProvider>(),
            m_clock);
        // Captures the server, not the fixture: the script keeps it alive for as long as a client
        // may ask.
        auto server = m_server;
        m_script->answer = [server](const HTTPRequest &request) { return server->answer(request); };
        makeController();
    }

    // Called again, it acts as a relaunch over the same vault, keyring and server. The new
    // controller is built before the assignment destroys the old one, so both exist for a moment.
    void makeController()
    {
        auto script = m_script;
        m_controller = std::make_unique<CalendarController>(*m_environment, m_keychain, [script] {
            return std::make_shared<ScriptedHTTPClient>(script);
        });
    }

    // The controller as a machine of one processor makes it: its thread pools are sized when it
    // is made, from the processors this thread may run on.
    void makeControllerOnOneProcessor()
    {
        cpu_set_t all;
        ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
        cpu_set_t one;
        CPU_ZERO(&one);
        // Takes the first processor the thread is allowed, which need not be 0: with 2 to 5
        // allowed, it picks 2.
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &all)) {
                CPU_SET(cpu, &one);
                break;
            }
        }
        ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
        // Read while the thread is pinned, but checked only after the mask is restored, so that a
        // failed check does not leave the following tests on one processor.
        const int processors = QThread::idealThreadCount();
        makeController();
        ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
        ASSERT_EQ(processors, 1);
    }

    // The path must end with a slash for the name to be right: "/cal/work/" gives "work", while
    // "/cal/work" would give "cal".
    static CalDAVCollection collection(const QString &path, bool writable = true,
                                       QSet<QString> components = {})
    {
        CalDAVCollection result;
        result.path = path;
        result.displayName = path.section(QLatin1Char('/'), -2, -2);
        result.isWritable = writable;
        result.components = components;
        return result;
    }

    // One account on "https://cal.example" showing its collections and writing events to the
    // first one; its password is in the keyring.
    CalendarAccount addAccount(const QList<CalDAVCollection> &collections)
    {
        // The list must not be empty, since its first collection receives the events. No calendar
        // is set for writing tasks.
        CalendarAccount account;
        account.id = QUuid::createUuid();
        account.label = QStringLiteral("Travail");
        account.server = QStringLiteral("https://cal.example/");
        account.loginName = QStringLiteral("anne");
        account.discovered = collections;
        for (const CalDAVCollection &c : collections)
            account.readPaths << c.path;
        account.eventWritePath = collections.first().path;
        account.taskWritePath = std::nullopt;
        EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->addAccount(account, QStringLiteral("mot-de-passe"))));
        return account;
    }

    // The account of the replies captured from Radicale (tests/data/caldav/radicale): the
    // calendars "Travail" and "Maison" for events, "Rappels" for tasks, a week around Wednesday
    // 11 March 2026 in Paris. The server starts from those replies.
    CalendarAccount addCapturedAccount()
    {
        const QString folder = QStringLiteral(BRIVALEN_TEST_DATA "/caldav/radicale/");
        // A file that cannot be opened is reported and read as empty; EXPECT is used because
        // ASSERT cannot return from a function with a value.
        auto read = [&](const QString &name) {
            QFile file(folder + name);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            return file.readAll();
        };
        CalendarAccount account;
        account.id = QUuid(QStringLiteral("{3d0f6a52-6c1e-4f0e-9b7a-5a2c8e1d4f60}"));
        account.label = QStringLiteral("Radicale");
        account.server = QStringLiteral("https://cal.example/");
        account.loginName = QStringLiteral("alice");
        for (CalDAVCollection collection :
             CalDAVResponses::collections(read(QStringLiteral("collections.xml")))) {
            // The server in memory speaks no collection sync: every refresh asks again.
            collection.syncToken.reset();
            collection.tag.reset();
            const QString name = collection.path.section(QLatin1Char('/'), -2, -2);
            // The read-only calendar is empty: it has no reply of its own.
            for (const QString kind : {QStringLiteral("vevent"), QStringLiteral("vtodo")}) {
                // "/alice/travail/" and events give "travail-vevent.xml".
                const QString file = name + QLatin1Char('-') + kind + QStringLiteral(".xml");
                if (QFile::exists(folder + file))
                    m_server->loadReply(collection.path, kind == u"vtodo", read(file));
            }
            account.discovered.append(collection);
            account.readPaths.append(collection.path);
        }
        account.eventWritePath = QStringLiteral("/alice/travail/");
        account.taskWritePath = QStringLiteral("/alice/rappels/");
        // The server already holds the captured objects here, so whatever the controller asks once
        // it knows the account finds them.
        EXPECT_TRUE(brivalen::test::waitForFuture(m_controller->addAccount(account, QStringLiteral("alice-password"))));
        return account;
    }

    // A failed ASSERT leaves only this helper, as in the waits below: the test itself goes on
    // unless it checks for the failure.
    static void wait(const QFuture<void> &future)
    {
        ASSERT_TRUE(brivalen::test::waitFor([&] { return future.isFinished(); }));
    }
    // Covers the refresh task alone; keyring calls and cache files have their own waits.
    void waitForIdle()
    {
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_controller->refreshTask(); }));
    }
    // Keyring calls nobody waits for (a removed account's password) end on the keyring queue.
    static void waitForKeyringCalls()
    {
        ASSERT_TRUE(keyringQueue().waitForDone(brivalen::test::waitLimitMs));
    }
    // The cache files are written and removed on the pool, among the vault's writers.
    void waitForCacheWrites()
    {
        ASSERT_TRUE(
            brivalen::test::waitFor([&] { return m_environment->journalWriters().isIdle(); }));
    }

    static CalendarObject::Draft eventDraft(const QString &summary, const QDateTime &start,
                                            const QDateTime &end)
    {
        CalendarObject::Draft draft;
        draft.summary = summary;
        draft.start = ICalendarDate::makeUTC(start);
        draft.end = ICalendarDate::makeUTC(end);
        return draft;
    }

    // Members are destroyed from last to first: the controller goes before the environment it
    // refers to, and the folder goes last, once nothing here uses its files.
    QTemporaryDir m_root;
    std::shared_ptr<FaultInjectingFileSystem> m_fileSystem;
    std::shared_ptr<SettableClock> m_clock = std::make_shared<SettableClock>();
    std::shared_ptr<FakeKeychain> m_keychain = std::make_shared<FakeKeychain>();
    std::shared_ptr<ScriptedHTTPClient::Script> m_script =
        std::make_shared<ScriptedHTTPClient::Script>();
    std::shared_ptr<MemoryCalendarServer> m_server = std::make_shared<MemoryCalendarServer>();
    // Null until SetUp(), like the controller, whereas the shared helpers above exist from
    // construction.
    std::unique_ptr<AppEnvironment> m_environment;
    std::unique_ptr<CalendarController> m_controller;
};

} // namespace brivalen::test
