/*
 * Runs a calendar feed against a test server that answers from a scripted route table, and checks
 * what the feed returns or throws and what it records in its Outcome. Each test sets the routes
 * first, because the feed's requests are answered from them, then sends writes, discovers
 * collections or refreshes a cache. Small helpers build the DAV replies and the values handed to
 * the feed. Routes with the same method and path are told apart either by being used up one after
 * another or by a text the request body must hold. Request counts matter throughout: they show
 * which fallback the feed took, and they add up when several calls share one Outcome.
 */
#include "core/caldav/CalendarFeed.h"
#include "core/net/SyncError.h"
#include "core/net/XMLParseError.h"
#include "tests/core/caldav/CalDAVServerFixture.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace brivalen;
using test::CalDAVTestServer;

namespace {

// Gives the tests a server of the scripted kind, plus short ways to write its routes and read its
// log.
class CalendarFeedScriptedTest
    : public test::CalDAVServerFixture<CalDAVTestServer::Kind::scripted> {
protected:
    static QJsonObject route(const QString &method, const QString &path, int status,
                             const QString &body = {}, const QJsonObject &headers = {})
    {
        // The defaulted body and headers let a route that is nothing but a status stay on one
        // line.
        return CalDAVTestServer::route(method, path, status, body, headers);
    }
    // Limits a route to one use, so that the next route with the same method and path answers the
    // following request. With a 409 marked this way before a plain 207, the first REPORT gets 409
    // and the second 207. The route is taken by value, so the caller's object keeps no limit.
    static QJsonObject once(QJsonObject route)
    {
        route.insert(QStringLiteral("times"), 1);
        return route;
    }
    QStringList requestLines()
    {
        QStringList lines;
        // Each entry becomes "METHOD path", for example "PUT /cal/weak.ics", which leaves headers
        // and body out of the comparison.
        for (const QJsonValue &entry : server().takeLog())
            lines << entry[QStringLiteral("method")].toString() + u' ' +
                         entry[QStringLiteral("path")].toString();
        return lines;
    }
};

// The object most tests send or serve. Its UID must stay the one save() puts in a write, and tests
// compare it byte for byte with what the feed hands back, so the line ends and the accented letter
// count.
const QByteArray todo = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nBEGIN:VTODO\r\n"
                        "UID:t1\r\nSUMMARY:Tâche\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";

// Builds a write that stores the task above. The base is the ETag the change was made from, given
// without quotes, and no base means none is known. Intent is left at its default; a test that
// wants a deletion sets it afterwards.
CalendarPendingWrite save(const QString &path, std::optional<QString> base, bool creation = false)
{
    CalendarPendingWrite write;
    write.id = QUuid::createUuid();
    write.objectPath = path;
    write.uid = QStringLiteral("t1");
    write.icalendar = todo;
    write.baseETag = std::move(base);
    write.isCreation = creation;
    return write;
}

// Wraps response fragments in one root that declares the d and c prefixes, so the fragments need
// no declarations of their own. An empty token leaves the sync-token element out altogether
// instead of sending an empty one.
QString multistatus(const QString &responses, const QString &token = {})
{
    return QStringLiteral(
               "<d:multistatus xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">") +
           responses +
           (token.isEmpty() ? QString() : "<d:sync-token>" + token + "</d:sync-token>") +
           QStringLiteral("</d:multistatus>");
}

// One member of a reply. Without data it carries just the ETag, which obliges the feed to fetch
// the content in a further request. The arguments go into the XML as they are: the ETag brings its
// own quotes, and data holding markup characters must be escaped by the caller.
QString member(const QString &href, const QString &etag, const QString &data = {})
{
    return "<d:response><d:href>" + href + "</d:href><d:propstat><d:prop><d:getetag>" + etag +
           "</d:getetag>" +
           (data.isEmpty() ? QString() : "<c:calendar-data>" + data + "</c:calendar-data>") +
           "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
}

// Supports VTODO alone, so a full reload sends a single calendar query; the request counts of the
// tests that use it rely on this.
CalDAVCollection collection(const QString &path, std::optional<QString> token = {})
{
    return {path, QStringLiteral("Tâches"), {}, {QStringLiteral("VTODO")}, true, token, {}};
}

} // namespace

TEST_F(CalendarFeedScriptedTest, WritesMapStatusesToOutcomes)
{
    // Each case has its own path, so the path picks the status and the order of the sends is free.
    server().setRoutes(
        {route("PUT", "/cal/weak.ics", 201, {}, {{"ETag", "W/\"abc\""}}),
         route("PUT", "/cal/rights.ics", 403), route("PUT", "/cal/uid.ics", 409),
         route("PUT", "/cal/vanished.ics", 404), route("PUT", "/cal/creation404.ics", 404),
         route("PUT", "/cal/auth.ics", 401), route("PUT", "/cal/conflict.ics", 412),
         route("GET", "/cal/conflict.ics", 200, QString::fromUtf8(todo), {{"ETag", "\"srv\""}}),
         route("DELETE", "/cal/gone.ics", 404), route("DELETE", "/cal/denied.ics", 403),
         route("DELETE", "/cal/odd.ics", 500)});
    // One feed and one outcome serve the whole test, so the counts below are compared with an
    // earlier value and not with a fixed number.
    const CalendarFeed feed = this->feed();
    CalendarFeed::Outcome outcome;
    // The weak mark and the quotes are both dropped: W/"abc" is reported as abc.
    EXPECT_EQ(feed.send(save("/cal/weak.ics", {}, true), outcome),
              CalendarFeed::WriteOutcome::written(QStringLiteral("abc")));
    // Rights and UID collisions are refusals to settle, not revoked passwords.
    EXPECT_EQ(feed.send(save("/cal/rights.ics", QStringLiteral("e")), outcome),
              CalendarFeed::WriteOutcome::refused(403));
    EXPECT_EQ(feed.send(save("/cal/uid.ics", {}, true), outcome),
              CalendarFeed::WriteOutcome::refused(409));
    // The same 404 means two things. For an update the object has gone from the server, which is
    // an outcome to return; for a creation there was nothing to lose, so it is thrown as an error.
    EXPECT_EQ(feed.send(save("/cal/vanished.ics", QStringLiteral("e")), outcome),
              CalendarFeed::WriteOutcome::vanished());
    EXPECT_THROW(feed.send(save("/cal/creation404.ics", {}, true), outcome), SyncError);
    // A 401 concerns the account and not this one object, so it is thrown, unlike the 403 above,
    // which comes back as a refusal.
    EXPECT_THROW(feed.send(save("/cal/auth.ics", {}), outcome), SyncError);
    const qint64 before = outcome.requestCount;
    // After the 412 the feed reads the same path again, so the conflict carries the server's
    // content and its ETag, srv.
    EXPECT_EQ(feed.send(save("/cal/conflict.ics", QStringLiteral("old")), outcome),
              CalendarFeed::WriteOutcome::conflicted(todo, QStringLiteral("srv")));
    // The two requests are the refused PUT and the GET that follows it.
    EXPECT_EQ(outcome.requestCount, before + 2);

    // The write still holds its content; the intent alone turns it into a DELETE. A 404 then
    // counts as removed, since the object is absent as wanted.
    CalendarPendingWrite removal = save("/cal/gone.ics", QStringLiteral("e"));
    removal.intent = CalendarPendingWrite::Intent::remove;
    EXPECT_EQ(feed.send(removal, outcome), CalendarFeed::WriteOutcome::removed());
    removal.objectPath = QStringLiteral("/cal/denied.ics");
    EXPECT_EQ(feed.send(removal, outcome), CalendarFeed::WriteOutcome::refused(403));
    removal.objectPath = QStringLiteral("/cal/odd.ics");
    // Caught by hand because EXPECT_THROW checks the type alone, while the status and the detail
    // text matter here too.
    try {
        feed.send(removal, outcome);
        // Reached when nothing was thrown; without it the test would pass silently in that case.
        ADD_FAILURE();
    } catch (const SyncError &error) {
        EXPECT_EQ(error, SyncError::unexpectedStatus(
                             500, QStringLiteral("suppression d'un objet de calendrier")));
    }
    const QStringList sent = requestLines();
    EXPECT_TRUE(sent.contains(QStringLiteral("PUT /cal/weak.ics")));

    // Nothing leaves the account's server, and nothing is sent without content.
    const qint64 count = outcome.requestCount;
    // An absolute address on another host is turned down before any request is counted.
    EXPECT_THROW(feed.send(save(QStringLiteral("https://evil.example/cal/x.ics"), {}), outcome),
                 SyncError);
    // Still a save, but with its content taken away. It must throw as well, and the unchanged
    // count below covers both writes.
    CalendarPendingWrite empty = save("/cal/x.ics", {});
    empty.icalendar.reset();
    EXPECT_THROW(feed.send(empty, outcome), SyncError);
    EXPECT_EQ(outcome.requestCount, count);
}

TEST_F(CalendarFeedScriptedTest, PutWithoutETagFetchesTheServersCopy)
{
    // Differs from what is sent by its summary, so a result holding this text can only come from
    // the GET.
    const QString rewritten =
        QString::fromUtf8(todo).replace(QStringLiteral("Tâche"), QStringLiteral("Tâche (serveur)"));
    server().setRoutes({route("PUT", "/cal/a.ics", 204),
                        route("GET", "/cal/a.ics", 200, rewritten, {{"ETag", "\"v2\""}}),
                        route("PUT", "/cal/none.ics", 204),
                        route("GET", "/cal/none.ics", 200, rewritten)});
    CalendarFeed::Outcome outcome;
    // The 204 brings no ETag, so the feed reads the object back. It returns v2 together with the
    // server's text, which replaces the text that was sent.
    EXPECT_EQ(feed().send(save("/cal/a.ics", QStringLiteral("v1")), outcome),
              CalendarFeed::WriteOutcome::written(QStringLiteral("v2"), rewritten.toUtf8()));
    // A server that gives no ETags at all: written without one.
    EXPECT_EQ(feed().send(save("/cal/none.ics", {}), outcome),
              CalendarFeed::WriteOutcome::written(std::nullopt));
    const QJsonArray log = server().takeLog();
    // The first logged request is the PUT of a.ics. Its base v1 goes out with the quotes put back,
    // as the header's syntax needs.
    EXPECT_EQ(log[0][QStringLiteral("headers")][QStringLiteral("If-Match")].toString(),
              QStringLiteral("\"v1\""));
}

TEST_F(CalendarFeedScriptedTest, DiscoveryFollowsOneRedirectOnTheSameOrigin)
{
    // The replies form a chain: the entry point names the principal, the principal names the
    // calendar home, and the home lists the calendars.
    const QString principal = multistatus(
        "<d:response><d:href>/dav/</d:href><d:propstat><d:prop><d:current-user-principal>"
        "<d:href>/dav/principals/alice/</d:href></d:current-user-principal></d:prop>"
        "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>");
    // The home is given as a full address with the server's own port, which must be accepted as
    // the same origin and cut down to its path. The port is known only at run time, hence the
    // assembled string.
    const QString home = multistatus("<d:response><d:href>/dav/principals/alice/</"
                                     "d:href><d:propstat><d:prop><c:calendar-home-set>"
                                     "<d:href>https://127.0.0.1:" +
                                     QString::number(server().port()) +
                                     "/dav/cal%20home/</d:href></c:calendar-home-set></"
                                     "d:prop><d:status>HTTP/1.1 200 OK</d:status>"
                                     "</d:propstat></d:response>");
    // Two calendars, one for VTODO and one for VJOURNAL. Just the first may be returned, as the
    // feed has no use for journals.
    const QString listing = multistatus(
        "<d:response><d:href>/dav/cal%20home/t%23%C3%A2ches/</"
        "d:href><d:propstat><d:prop><d:resourcetype>"
        "<d:collection/><c:calendar/></d:resourcetype><c:supported-calendar-component-set><c:comp "
        "name=\"VTODO\"/>"
        "</c:supported-calendar-component-set></d:prop><d:status>HTTP/1.1 200 "
        "OK</d:status></d:propstat></d:response>"
        "<d:response><d:href>/dav/cal%20home/journal/</d:href><d:propstat><d:prop><d:resourcetype>"
        "<d:collection/><c:calendar/></d:resourcetype><c:supported-calendar-component-set><c:comp "
        "name=\"VJOURNAL\"/>"
        "</c:supported-calendar-component-set></d:prop><d:status>HTTP/1.1 200 "
        "OK</d:status></d:propstat></d:response>");
    server().setRoutes({route("PROPFIND", "/.well-known/caldav", 301, {}, {{"Location", "/dav/"}}),
                        route("PROPFIND", "/dav/", 207, principal),
                        route("PROPFIND", "/dav/principals/alice/", 207, home),
                        route("PROPFIND", "/dav/cal%20home/", 207, listing)});
    CalendarFeed::Outcome outcome;
    const QList<CalDAVCollection> found = feed().discoverCollections(outcome);
    ASSERT_EQ(found.size(), 1);
    // Paths are kept decoded: %20 becomes a space, %23 a # and %C3%A2 an â. The requests, as the
    // routes above show, use the encoded form.
    EXPECT_EQ(found[0].path, QStringLiteral("/dav/cal home/t#âches/"));
    // The redirected request counts too: the well-known path, /dav/, the principal and the home
    // make four.
    EXPECT_EQ(outcome.requestCount, 4);

    // A redirect to another port of the same host, or a second redirect, is not followed.
    const QString other = "https://127.0.0.1:" + QString::number(server().otherPort()) + "/dav/";
    // The third list holds a 303 to the very target that a 301 may lead to, so the status decides
    // as well as the address.
    for (const QJsonArray &routes :
         {QJsonArray{route("PROPFIND", "/.well-known/caldav", 302, {}, {{"Location", other}})},
          QJsonArray{route("PROPFIND", "/.well-known/caldav", 301, {}, {{"Location", "/dav/"}}),
                     route("PROPFIND", "/dav/", 301, {}, {{"Location", "/dav2/"}})},
          QJsonArray{route("PROPFIND", "/.well-known/caldav", 303, {}, {{"Location", "/dav/"}})}}) {
        server().setRoutes(routes);
        CalendarFeed::Outcome failed;
        try {
            feed().discoverCollections(failed);
            ADD_FAILURE();
        } catch (const SyncError &error) {
            // A redirect that is not followed ends as an unexpected status, with the detail text
            // of discovery.
            EXPECT_EQ(error.errorCase(), SyncError::Case::unexpectedStatus);
            EXPECT_EQ(error.text(), QStringLiteral("découverte CalDAV"));
        }
        // Matters for the second list, where following the second redirect would request /dav2/.
        for (const QString &line : requestLines())
            EXPECT_FALSE(line.contains(u"dav2")) << line.toStdString();
    }
}

TEST_F(CalendarFeedScriptedTest, InvalidSyncTokenReloadsTheCollectionInFull)
{
    const QString data = QString::fromUtf8(todo);
    // The query reply names its member by a full address with %23 in it, and the cache must end up
    // with the plain decoded path.
    const QString query = multistatus(
        member("https://127.0.0.1:" + QString::number(server().port()) + "/cal/a%23b.ics", "\"q1\"",
               data));
    // Holds an old token and one object the server no longer reports, to show whether the reload
    // replaces the cache or adds to it.
    CalendarCollectionCache cached{collection("/cal/", QStringLiteral("old")),
                                   {{QStringLiteral("/cal/stale.ics"), QStringLiteral("s"), todo}},
                                   {}};
    const CalendarCache previous{1, QUuid::createUuid(), {cached}, {}, {}};
    const CalendarInterval window{QDateTime::currentDateTimeUtc(),
                                  QDateTime::currentDateTimeUtc().addDays(7)};
    // Any of these three statuses in reply to a sync request must lead to a full reload.
    for (int status : {409, 410, 403}) {
        // The refusal is used up by the sync request, so the query that follows reaches the second
        // route.
        server().setRoutes({once(route("REPORT", "/cal/", status, "<error/>")),
                            route("REPORT", "/cal/", 207, query)});
        CalendarFeed::Outcome outcome;
        // The false argument lets the refresh start from the cached token, old, instead of
        // reloading at once.
        const QList<CalendarCollectionCache> result = feed().refresh(
            {collection("/cal/", QStringLiteral("server"))}, previous, window, false, outcome);
        // A token the server has dropped is recovered from, so it must not be reported to the user
        // as an anomaly.
        EXPECT_TRUE(outcome.anomalies.isEmpty()) << status;
        ASSERT_EQ(result.size(), 1);
        // One object and not two: stale.ics is gone because the reload does not merge with the old
        // content.
        ASSERT_EQ(result[0].objects.size(), 1) << status;
        EXPECT_EQ(result[0].objects[0].path, QStringLiteral("/cal/a#b.ics"));
        // The refused sync and the query. The query already brings the data, so no fetch follows.
        EXPECT_EQ(outcome.requestCount, 2);
    }
}

TEST_F(CalendarFeedScriptedTest, TruncatedSyncIsContinuedAndNeverSkipsAMember)
{
    const QString data = QString::fromUtf8(todo);
    // A 507 on the collection's own path inside the reply marks the list as cut short; it is not a
    // failed member. The token t2 says where to continue.
    const QString truncatedReply = multistatus(
        member("/cal/a.ics", "\"a1\"") + "<d:response><d:href>/cal/</d:href><d:status>HTTP/1.1 507 "
                                         "Insufficient Storage</d:status></d:response>",
        QStringLiteral("t2"));
    const QString rest = multistatus(member("/cal/b.ics", "\"b1\""), QStringLiteral("t3"));
    const QString multigetA = multistatus(member("/cal/a.ics", "\"a1\"", data));
    const QString multigetB = multistatus(member("/cal/b.ics", "\"b1\"", data));
    const CalendarCollectionCache cached{collection("/cal/", QStringLiteral("t1")), {}, {}};
    const CalendarCache previous{1, QUuid::createUuid(), {cached}, {}, {}};
    const CalendarInterval window{QDateTime::currentDateTimeUtc(),
                                  QDateTime::currentDateTimeUtc().addDays(7)};
    // All four share method and path, so their order is the script: sync from t1, data of a.ics,
    // sync from t2, data of b.ics. The data of one page is fetched before the next page is asked
    // for.
    server().setRoutes({once(route("REPORT", "/cal/", 207, truncatedReply)),
                        once(route("REPORT", "/cal/", 207, multigetA)),
                        once(route("REPORT", "/cal/", 207, rest)),
                        once(route("REPORT", "/cal/", 207, multigetB))});
    CalendarFeed::Outcome outcome;
    QList<CalendarCollectionCache> result = feed().refresh(
        {collection("/cal/", QStringLiteral("t9"))}, previous, window, false, outcome);
    ASSERT_EQ(result.size(), 1);
    EXPECT_EQ(result[0].objects.size(), 2);
    // The stored token is that of the last page read, not the t9 the collection was listed with.
    EXPECT_EQ(result[0].collection.syncToken, QStringLiteral("t3"));
    const QJsonArray log = server().takeLog();
    ASSERT_EQ(log.size(), 4);
    // The third request is the second sync, and it must start from the token of the cut reply.
    EXPECT_TRUE(
        log[2][QStringLiteral("body")].toString().contains(u"<d:sync-token>t2</d:sync-token>"));

    // A changed member whose data cannot be had keeps the token where it was.
    server().setRoutes({once(route("REPORT", "/cal/", 207, rest)),
                        once(route("REPORT", "/cal/", 405)), route("GET", "/cal/b.ics", 500)});
    // Here the sync names b.ics, the multiget is refused with 405, and the single GET tried in its
    // place fails with 500.
    CalendarFeed::Outcome second;
    result = feed().refresh({collection("/cal/", QStringLiteral("t9"))}, previous, window, false,
                            second);
    // Storing t3 would tell the server that b.ics is already known, and it would not be named
    // again until its next change. With t1 kept, the next sync reports it again.
    EXPECT_EQ(result[0].collection.syncToken, QStringLiteral("t1"));
    EXPECT_TRUE(second.anomalies.isEmpty());
}

TEST_F(CalendarFeedScriptedTest, RefreshChecksEveryResource)
{
    const QByteArray unknownZone =
        "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:z\r\nDTSTART;TZID=Mars/Olympus:20240301T100000\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n";
    const QByteArray journalOnly =
        "BEGIN:VCALENDAR\r\nBEGIN:VJOURNAL\r\nUID:j\r\nEND:VJOURNAL\r\nEND:VCALENDAR\r\n";
    // "é" folded between its two octets.
    const QByteArray foldedInside = "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nUID:f\r\nSUMMARY:"
                                    "caf\xc3\r\n \xa9\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    // Listed without data by the REPORT below, so its content comes through this GET.
    QJsonObject folded = route("GET", "/cal/f.ics", 200);
    // Sent as base64 because a QString cannot carry the split character: decoding each lone octet
    // as UTF-8 would replace it.
    folded.insert(QStringLiteral("bodyBase64"), QString::fromLatin1(foldedInside.toBase64()));
    folded.insert(QStringLiteral("headers"), QJsonObject{{"ETag", "\"f\""}});
    // The query gives the data of z.ics and j.ics but just the ETag of f.ics. The multiget for it
    // gets 405, and the feed falls back to a GET.
    server().setRoutes(
        {once(route("REPORT", "/cal/", 207,
                    multistatus(member("/cal/z.ics", "\"z\"", QString::fromUtf8(unknownZone)) +
                                member("/cal/j.ics", "\"j\"", QString::fromUtf8(journalOnly)) +
                                member("/cal/f.ics", "\"f\"")))),
         once(route("REPORT", "/cal/", 405)), folded});
    CalendarFeed::Outcome outcome;
    const CalendarInterval window{QDateTime::currentDateTimeUtc(),
                                  QDateTime::currentDateTimeUtc().addDays(7)};
    const QList<CalendarCollectionCache> result =
        feed().refresh({collection("/cal/")}, {}, window, true, outcome);
    ASSERT_EQ(result.size(), 1);
    // A resource that cannot be used is filed under its path with the reason, and does not make
    // the refresh fail.
    EXPECT_EQ(result[0].unreadable.value(QStringLiteral("/cal/z.ics")),
              QStringLiteral("fuseau inconnu : Mars/Olympus"));
    EXPECT_EQ(result[0].unreadable.value(QStringLiteral("/cal/j.ics")),
              QStringLiteral("ni événement ni tâche"));
    // The query, the refused multiget and the GET of f.ics.
    EXPECT_EQ(outcome.requestCount, 3);
}

TEST_F(CalendarFeedScriptedTest, FailuresOfOneCollectionBecomeAnomalies)
{
    // An empty multistatus is a valid reply: /a/ succeeds with no objects, while the other two
    // fail.
    server().setRoutes({route("REPORT", "/a/", 207, multistatus({})), route("REPORT", "/b/", 401),
                        route("REPORT", "/c/", 404)});
    CalendarFeed::Outcome outcome;
    const CalendarInterval window{QDateTime::currentDateTimeUtc(),
                                  QDateTime::currentDateTimeUtc().addDays(7)};
    CalDAVCollection unnamed = collection("/c/");
    // Without a display name the anomaly must fall back to the path as its label.
    unnamed.displayName.reset();
    const QList<CalendarCollectionCache> result =
        feed().refresh({collection("/a/"), collection("/b/"), unnamed}, {}, window, true, outcome);
    // Only /a/ is left. No previous cache is given, so there is no earlier copy to keep for the
    // two that failed.
    EXPECT_EQ(result.size(), 1);
    EXPECT_EQ(outcome.anomalies,
              (QStringList{QStringLiteral("Tâches : credentialsRevoked"),
                           QStringLiteral(
                               "/c/ : unexpectedStatus(404, detail: \"lecture du calendrier\")")}));
}

TEST_F(CalendarFeedScriptedTest, ATrickleIsCancelledBetweenFetches)
{
    // The reply is slowed down by the trickle setting, and the members below come without data so
    // that they have to be fetched.
    QJsonObject slow = route("GET", "/cal/1.ics", 200, QString::fromUtf8(todo));
    slow.insert(QStringLiteral("trickle"), 0.001);
    QString members;
    for (int i = 1; i <= 3; ++i)
        members += member(QStringLiteral("/cal/%1.ics").arg(i), "\"e\"");
    server().setRoutes({once(route("REPORT", "/cal/", 207, multistatus(members))),
                        route("REPORT", "/cal/", 405), slow});
    int gets = 0;
    // Counts calls of the cancellation check, not requests: the first two return false and the
    // third returns true. The counter is captured by reference, so it has to be declared before
    // the feed and outlive it.
    const CalendarFeed feed = this->feed(server().baseURL(), [&gets]() { return ++gets > 2; });
    CalendarFeed::Outcome outcome;
    const CalendarInterval window{QDateTime::currentDateTimeUtc(),
                                  QDateTime::currentDateTimeUtc().addDays(7)};
    // Cancelling leaves refresh as an exception and is not turned into an anomaly of the
    // collection.
    EXPECT_THROW(feed.refresh({collection("/cal/")}, {}, window, true, outcome), CancellationError);
    // Run to its end, the refresh would need five: the query, the refused multiget and a GET for
    // each of the three members.
    EXPECT_LE(outcome.requestCount, 3);
}

namespace {

const QByteArray plainEvent =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//x//y//EN\r\nBEGIN:VEVENT\r\nUID:e\r\n"
    "DTSTART:20240301T100000Z\r\nSUMMARY:Réunion\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
// Its zone is one that does not exist, so the start has no definite time and the object must be
// filed as unreadable.
const QByteArray zonedEvent =
    "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:z\r\nDTSTART;TZID=Mars/Olympus:20240301T100000\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";

// A collection of events and tasks: one calendar query for each kind.
CalDAVCollection mixedCollection()
{
    // The empty component list is what brings both queries, in contrast to collection(), which
    // names VTODO.
    return {QStringLiteral("/cal/"), QStringLiteral("Travail"), {}, {}, true, {}, {}};
}

// The route of a REPORT whose body holds the text.
QJsonObject reportWith(const QString &text, int status, const QString &body)
{
    // Every query and multiget of a collection is a REPORT on the same path. Matching on the body
    // lets such routes stand side by side without being used up in order.
    QJsonObject report = test::CalDAVTestServer::route(QStringLiteral("REPORT"),
                                                       QStringLiteral("/cal/"), status, body);
    report.insert(QStringLiteral("bodyContains"), text);
    return report;
}

// The calendar query of one kind.
QJsonObject kindQuery(const char *kind, int status, const QString &body)
{
    // Matches the component filter in the request, for example name="VTODO".
    return reportWith(QStringLiteral("name=\"%1\"").arg(kind), status, body);
}

// Path, ETag and UID of each object, in order.
std::vector<std::string> objectLines(const CalendarCollectionCache &cache)
{
    // A line reads "/cal/e.ics e1 e". A missing ETag or UID leaves an empty place instead of
    // failing, and plain strings keep a failed comparison readable.
    std::vector<std::string> lines;
    for (const CalendarCachedObject &object : cache.objects) {
        const QList<CalendarObject> objects = object.calendarObjects();
        lines.push_back((object.path + u' ' + object.etag.value_or(QString()) + u' ' +
                         (objects.isEmpty() ? QString() : objects[0].uid().value_or(QString())))
                            .toStdString());
    }
    return lines;
}

} // namespace

// The task query goes out while the events are read: the collection still holds the events, then
// the tasks, then the members fetched afterwards, each checked, and the server is asked one
// thing at a time, in that order.
TEST_F(CalendarFeedScriptedTest, AFullReloadKeepsItsOrderAndItsChecks)
{
    // One good event, one with the unknown zone and one without data, so a single reply exercises
    // keeping, rejecting and fetching later.
    const QString events =
        multistatus(member("/cal/e.ics", "\"e1\"", QString::fromUtf8(plainEvent)) +
                    member("/cal/z.ics", "\"z1\"", QString::fromUtf8(zonedEvent)) +
                    member("/cal/late-e.ics", "\"le\""));
    const QString tasks = multistatus(member("/cal/t.ics", "\"t1\"", QString::fromUtf8(todo)) +
                                      member("/cal/late-t.ics", "\"lt\""));
    const QString fetched =
        multistatus(member("/cal/late-e.ics", "\"le\"", QString::fromUtf8(plainEvent)) +
                    member("/cal/late-t.ics", "\"lt\"", QString::fromUtf8(todo)));
    server().setRoutes({reportWith(QStringLiteral("calendar-multiget"), 207, fetched),
                        kindQuery("VEVENT", 207, events), kindQuery("VTODO", 207, tasks)});
    const CalendarInterval window{QDateTime::currentDateTimeUtc(),
                                  QDateTime::currentDateTimeUtc().addDays(7)};
    CalendarFeed::Outcome outcome;
    const QList<CalendarCollectionCache> result =
        feed().refresh({mixedCollection()}, {}, window, true, outcome);
    ASSERT_EQ(result.size(), 1);
    // z.ics is missing here because it is listed as unreadable below. The UID t1 occurs twice, as
    // both tasks serve the same content; objects are kept apart by path.
    EXPECT_EQ(objectLines(result[0]),
              (std::vector<std::string>{"/cal/e.ics e1 e", "/cal/t.ics t1 t1",
                                        "/cal/late-e.ics le e", "/cal/late-t.ics lt t1"}));
    EXPECT_EQ(result[0].unreadable,
              (QMap<QString, QString>{{"/cal/z.ics", "fuseau inconnu : Mars/Olympus"}}));
    EXPECT_EQ(result[0].collection, mixedCollection());
    EXPECT_TRUE(outcome.anomalies.isEmpty()) << outcome.anomalies.join(u'\n').toStdString();
    // Two queries and one multiget for both late members; a multiget for each kind would make
    // four.
    EXPECT_EQ(outcome.requestCount, 3);
    const QJsonArray log = server().takeLog();
    ASSERT_EQ(log.size(), 3);
    EXPECT_TRUE(log[0][QStringLiteral("body")].toString().contains(u"name=\"VEVENT\""));
    EXPECT_TRUE(log[1][QStringLiteral("body")].toString().contains(u"name=\"VTODO\""));
    // One multiget asks both kinds' missing members, events first.
    const QString multigetBody = log[2][QStringLiteral("body")].toString();
    EXPECT_LT(multigetBody.indexOf(u"late-e.ics"), multigetBody.indexOf(u"late-t.ics"));
}

// A failing query fails the collection with its own error, and a failed event query sends no
// task query; the collection keeps what it held.
TEST_F(CalendarFeedScriptedTest, AFailingQueryOfAFullReloadFailsItAsAlone)
{
    const QString tasks = multistatus(member("/cal/t.ics", "\"t1\"", QString::fromUtf8(todo)));
    const QString events =
        multistatus(member("/cal/e.ics", "\"e1\"", QString::fromUtf8(plainEvent)));
    // Whatever the failure, this must come back exactly as it is, even when the event query had
    // already brought new objects.
    const CalendarCollectionCache before{
        mixedCollection(), {{QStringLiteral("/cal/old.ics"), QStringLiteral("o"), todo}}, {}};
    const CalendarCache previous{1, QUuid::createUuid(), {before}, {}, {}};
    const CalendarInterval window{QDateTime::currentDateTimeUtc(),
                                  QDateTime::currentDateTimeUtc().addDays(7)};
    // One failure: the status of each query, the anomaly text after the collection's name, and the
    // number of requests sent.
    struct Case {
        int eventStatus;
        int taskStatus;
        QString anomaly;
        qint64 requests;
    };
    // In the second row the 401 is never met, because the 500 on the events stops the reload after
    // one request. In the last three the events succeed, so two requests are counted and the task
    // query's error is the one reported.
    const QList<Case> cases{
        {404, 207, "unexpectedStatus(404, detail: \"lecture du calendrier\")", 1},
        {500, 401, "unexpectedStatus(500, detail: \"lecture du calendrier\")", 1},
        {207, 401, "credentialsRevoked", 2},
        {207, 507, "quotaExceeded", 2},
        {207, 404, "unexpectedStatus(404, detail: \"lecture du calendrier\")", 2},
    };
    for (const Case &failure : cases) {
        server().setRoutes({kindQuery("VEVENT", failure.eventStatus, events),
                            kindQuery("VTODO", failure.taskStatus, tasks)});
        CalendarFeed::Outcome outcome;
        const QList<CalendarCollectionCache> result =
            feed().refresh({mixedCollection()}, previous, window, true, outcome);
        EXPECT_EQ(outcome.anomalies, QStringList{"Travail : " + failure.anomaly});
        ASSERT_EQ(result.size(), 1);
        EXPECT_EQ(result[0], before);
        EXPECT_EQ(outcome.requestCount, failure.requests) << failure.eventStatus;
    }

    // A refused task query lists the whole collection instead of what the event query brought.
    const QJsonObject listing =
        route("PROPFIND", "/cal/", 207, multistatus(member("/cal/listed.ics", "\"l1\"")));
    // A 501 on the task query is not a failure like the 404 above: it makes the feed list the
    // members with PROPFIND and fetch their data by multiget.
    server().setRoutes(
        {listing,
         reportWith(QStringLiteral("calendar-multiget"), 207,
                    multistatus(member("/cal/listed.ics", "\"l1\"", QString::fromUtf8(todo)))),
         kindQuery("VEVENT", 207, events), kindQuery("VTODO", 501, {})});
    CalendarFeed::Outcome outcome;
    const QList<CalendarCollectionCache> result =
        feed().refresh({mixedCollection()}, previous, window, true, outcome);
    ASSERT_EQ(result.size(), 1);
    // Neither e.ics from the event query nor old.ics from the cache remains; the listing alone
    // decides what the collection holds.
    EXPECT_EQ(objectLines(result[0]), std::vector<std::string>{"/cal/listed.ics l1 t1"});
    EXPECT_TRUE(outcome.anomalies.isEmpty());
    // The event query, the refused task query, the listing and the multiget.
    EXPECT_EQ(outcome.requestCount, 4);

    // An event reply that does not parse ends the whole refresh, as an error of its reader, even
    // with the task query under way.
    server().setRoutes({kindQuery("VEVENT", 207, "<d:multistatus xmlns:d=\"DAV:\">"),
                        kindQuery("VTODO", 207, tasks)});
    // The root element is never closed. Unlike the failing statuses above, this leaves refresh as
    // an exception instead of becoming an anomaly.
    EXPECT_THROW(feed().refresh({mixedCollection()}, previous, window, true, outcome),
                 XMLParseError);
}

// Titles, places and notes as other clients write them: a comma left unescaped, escaped ones,
// lines folded anywhere, even inside an escape. Each is one text, read whole.
TEST_F(CalendarFeedScriptedTest, SingleTextValuesAreReadWholeAsOtherClientsWriteThem)
{
    // The raw content lines of one event, followed by the three texts that must be read from them.
    struct Case {
        const char *href;
        QString lines;
        QString summary, location, details;
    };
    const QList<Case> cases{
        {"/cal/u.ics",
         "SUMMARY:Vacances (curl, plusieurs jours)\r\nLOCATION:Annecy, Haute-Savoie\r\n"
         "DESCRIPTION:Skis, bâtons, gants\r\n",
         "Vacances (curl, plusieurs jours)", "Annecy, Haute-Savoie", "Skis, bâtons, gants"},
        {"/cal/e.ics",
         "SUMMARY:Vacances (curl\\, plusieurs jours)\r\nLOCATION:Annecy\\; Savoie\r\n"
         "DESCRIPTION:Ligne 1\\nLigne 2\\, fin\\\\\r\n",
         "Vacances (curl, plusieurs jours)", "Annecy; Savoie", "Ligne 1\nLigne 2, fin\\"},
        {"/cal/f.ics",
         "SUMMARY:Vacances (curl\\\r\n , plusieurs\r\n  jours)\r\nLOCATION:Annecy,\r\n Savoie\r\n"
         "DESCRIPTION:a,\r\n\tb\r\n",
         "Vacances (curl, plusieurs jours)", "Annecy,Savoie", "a,b"},
    };
    QString members;
    for (const Case &row : cases) {
        // Both values go in through one arg() call, so a percent sign in the content would not be
        // taken for a place marker. The path serves as the UID, which keeps the three events
        // distinct.
        const QString object =
            QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Autre//FR\r\n"
                           "BEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:20261201T000000Z\r\n"
                           "DTSTART;VALUE=DATE:20261228\r\n%2END:VEVENT\r\nEND:VCALENDAR\r\n")
                .arg(QString::fromLatin1(row.href), row.lines);
        // Escaped because the text is placed inside XML; the parser gives the original characters
        // back.
        members += member(QString::fromLatin1(row.href), "\"1\"", object.toHtmlEscaped());
    }
    server().setRoutes({route("REPORT", "/cal/", 207, multistatus(members))});
    CalendarFeed::Outcome outcome;
    // Fixed dates instead of the current time, so that the window holds the events' day, 28
    // December 2026, whenever the test is run.
    const CalendarInterval window{QDateTime(QDate(2026, 12, 1), QTime(0, 0), QTimeZone::utc()),
                                  QDateTime(QDate(2027, 2, 1), QTime(0, 0), QTimeZone::utc())};
    // VEVENT alone is supported, so one query, answered by the single route above, loads
    // everything.
    const QList<CalendarCollectionCache> result =
        feed().refresh({{QStringLiteral("/cal/"), QStringLiteral("Agenda"), {},
                         {QStringLiteral("VEVENT")}, true, {}, {}}},
                       {}, window, true, outcome);
    ASSERT_EQ(result.size(), 1);
    EXPECT_TRUE(result[0].unreadable.isEmpty());
    for (const Case &row : cases) {
        // Names the row in any failure below, since the same checks run for each.
        SCOPED_TRACE(row.href);
        // Looked up by path, so the checks do not depend on the order of the cached objects.
        const auto cached = std::find_if(
            result[0].objects.cbegin(), result[0].objects.cend(),
            [&](const CalendarCachedObject &o) { return o.path == QLatin1String(row.href); });
        // Must stop the test here, as the iterator is dereferenced on the next line.
        ASSERT_NE(cached, result[0].objects.cend());
        const QList<CalendarObject> objects = cached->calendarObjects();
        ASSERT_EQ(objects.size(), 1);
        EXPECT_EQ(objects[0].summary(), row.summary);
        EXPECT_EQ(objects[0].location(), row.location);
        EXPECT_EQ(objects[0].details(), row.details);
    }
}
