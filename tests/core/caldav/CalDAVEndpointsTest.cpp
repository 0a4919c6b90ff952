#include "core/caldav/CalDAVEndpoints.h"
#include "core/caldav/CalDAVCollection.h"
#include "core/caldav/CalDAVRequests.h"
#include "core/foundation/VaultJSONReader.h"
#include "core/net/SyncError.h"

#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace brivalen;

namespace {

CalDAVEndpoints endpoints(const QString &server = QStringLiteral("https://dav.example:8443/"))
{
    return CalDAVEndpoints(QUrl(server), QStringLiteral("alice"));
}

SyncError::Case refusal(const QString &server)
{
    try {
        endpoints(server);
    } catch (const SyncError &error) {
        return error.errorCase();
    }
    ADD_FAILURE() << "accepted " << server.toStdString();
    return SyncError::Case::cancelled;
}

} // namespace

TEST(CalDAVEndpointsTest, ConstructionKeepsOnlyTheOriginAndThePath)
{
    struct Row {
        const char *server;
        const char *origin;
        const char *discovery;
    } rows[] = {
        {"https://dav.example", "https://dav.example", "https://dav.example/.well-known/caldav"},
        {"HTTPS://dav.example:8443/", "https://dav.example:8443",
         "https://dav.example:8443/.well-known/caldav"},
        {"https://bob:secret@dav.example/cal%20dav/?a=b#frag", "https://dav.example",
         "https://dav.example/cal%20dav/?a=b"},
    };
    for (const Row &row : rows) {
        const CalDAVEndpoints value = endpoints(QString::fromUtf8(row.server));
        EXPECT_EQ(value.origin().toString(QUrl::FullyEncoded), row.origin) << row.server;
        EXPECT_EQ(value.discoveryURL().toString(QUrl::FullyEncoded), row.discovery) << row.server;
    }
    EXPECT_EQ(refusal(QStringLiteral("http://dav.example")), SyncError::Case::insecureServerURL);
    EXPECT_EQ(refusal(QStringLiteral("dav.example")), SyncError::Case::invalidServerURL);
    EXPECT_EQ(refusal(QStringLiteral("https:///path")), SyncError::Case::invalidServerURL);
}

TEST(CalDAVEndpointsTest, ResolveAcceptsOnlyTheAccountsOrigin)
{
    const CalDAVEndpoints value = endpoints();
    struct Row {
        QString href;
        std::optional<QString> url;
    } rows[] = {
        {QStringLiteral("  /cal/\n"), QStringLiteral("https://dav.example:8443/cal/")},
        {QStringLiteral("HTTPS://DAV.example:8443/x/"),
         QStringLiteral("https://dav.example:8443/x/")},
        {QStringLiteral("http://dav.example:8443/x/"), std::nullopt},
        {QStringLiteral("https://other.example:8443/x/"), std::nullopt},
        {QStringLiteral("https://dav.example/x/"), std::nullopt},
        {QStringLiteral("https://dav.example:443/x/"), std::nullopt},
        {QStringLiteral("cal/"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("/cal/a\u0000b.ics"), std::nullopt},
        {QStringLiteral("/cal/a\u0001b.ics"), std::nullopt},
        // Stored paths are decoded text: "#", "?" and "%" are part of the name.
        {QStringLiteral("/cal/a#b?c%25 é.ics"),
         QStringLiteral("https://dav.example:8443/cal/a%23b%3Fc%2525%20%C3%A9.ics")},
    };
    for (const Row &row : rows) {
        const std::optional<QUrl> url = value.resolve(row.href);
        ASSERT_EQ(url.has_value(), row.url.has_value()) << row.href.toStdString();
        if (url)
            EXPECT_EQ(url->toString(QUrl::FullyEncoded), *row.url) << row.href.toStdString();
    }
}

TEST(CalDAVEndpointsTest, PathOfHrefDecodesExactlyOnce)
{
    struct Row {
        QString href;
        std::optional<QString> path;
    } rows[] = {
        {QStringLiteral("/cal/a%20b.ics"), QStringLiteral("/cal/a b.ics")},
        {QStringLiteral("/cal/100%.ics"), QStringLiteral("/cal/100%.ics")},
        {QStringLiteral("https://dav.example/cal/"), QStringLiteral("/cal")},
        {QStringLiteral("https://dav.example/cal/a%2523b.ics"), QStringLiteral("/cal/a%23b.ics")},
        {QStringLiteral("https://dav.example/cal/a%23b.ics"), QStringLiteral("/cal/a#b.ics")},
        {QStringLiteral("/cal/%2525"), QStringLiteral("/cal/%25")},
        {QStringLiteral("/cal/%C3%A9t%C3%A9.ics"), QStringLiteral("/cal/été.ics")},
        {QStringLiteral("/cal/%00.ics"), std::nullopt},
        {QStringLiteral("cal/a.ics"), std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(CalDAVEndpoints::path(row.href), row.path) << row.href.toStdString();
    // A decoded path resolves back to the URL the server named.
    const std::optional<QUrl> url =
        endpoints().resolve(*CalDAVEndpoints::path(QStringLiteral("/cal/a%23b%3F%25.ics")));
    EXPECT_EQ(url->path(QUrl::FullyEncoded), QStringLiteral("/cal/a%23b%3F%25.ics"));
}

TEST(CalDAVEndpointsTest, AuthorizationEncodesUTF8Credentials)
{
    EXPECT_EQ((CalDAVCredentials{endpoints(), QStringLiteral("pw")}.authorization()),
              QStringLiteral("Basic YWxpY2U6cHc="));
    EXPECT_EQ((CalDAVCredentials{endpoints(), QString()}.authorization()),
              QStringLiteral("Basic YWxpY2U6"));
    const CalDAVEndpoints accented(QUrl(QStringLiteral("https://h")), QStringLiteral("zoé"));
    EXPECT_EQ((CalDAVCredentials{accented, QStringLiteral("é")}.authorization()),
              QStringLiteral("Basic em/DqTrDqQ=="));
}

TEST(CalDAVEndpointsTest, CollectionsAcceptComponentsAndRoundTrip)
{
    CalDAVCollection any{QStringLiteral("/c/"), {}, {}, {}, true, {}, {}};
    EXPECT_TRUE(any.acceptsEvents());
    EXPECT_TRUE(any.acceptsTasks());
    CalDAVCollection tasks = any;
    tasks.components = {QStringLiteral("VTODO")};
    EXPECT_FALSE(tasks.acceptsEvents());
    EXPECT_TRUE(tasks.supports(QStringLiteral("vtodo")));
    const CalDAVCollection lower = CalDAVCollection::fromJSON(VaultJSONReader::parse(
        R"({"path":"/c/","components":["vtodo"],"isWritable":false,"color":"#FF0000FF"})"));
    EXPECT_FALSE(lower.acceptsTasks());
    EXPECT_FALSE(lower.acceptsEvents());
    EXPECT_FALSE(lower.tag.has_value());
    EXPECT_FALSE(lower.toJSON().contains(QStringLiteral("tag")));
    EXPECT_EQ(CalDAVCollection::fromJSON(VaultJSONReader(lower.toJSON())), lower);
    EXPECT_THROW(CalDAVCollection::fromJSON(VaultJSONReader::parse(R"({"path":"/c/"})")),
                 JSONDecodingError);
}

TEST(CalDAVRequestsTest, BuildersFillMethodHeadersAndBodies)
{
    const CalDAVRequests requests{{endpoints(), QStringLiteral("pw")},
                                  QStringLiteral("Brivalen/1")};
    const auto query =
        requests.calendarQuery(QStringLiteral("/cal/"), QStringLiteral("vevent"),
                               QDateTime(QDate(2024, 3, 1), QTime(0, 0), QTimeZone::utc()),
                               QDateTime(QDate(2024, 4, 1), QTime(0, 0), QTimeZone::utc()), true);
    ASSERT_TRUE(query);
    EXPECT_EQ(query->method, HTTPRequest::Method::report);
    EXPECT_EQ(query->headers.value(QStringLiteral("Depth")), QStringLiteral("1"));
    EXPECT_EQ(query->headers.value(QStringLiteral("Accept")),
              QStringLiteral("application/xml, text/xml"));
    EXPECT_TRUE(query->body.data.contains(
        "          <c:time-range start=\"20240301T000000Z\" end=\"20240401T000000Z\"/>"));
    EXPECT_TRUE(query->body.data.contains("<c:comp-filter name=\"VEVENT\">"));
    const auto tasks = requests.calendarQuery(QStringLiteral("/cal/"), QStringLiteral("VTODO"),
                                              QDateTime::currentDateTimeUtc(),
                                              QDateTime::currentDateTimeUtc(), false);
    EXPECT_FALSE(tasks->body.data.contains("time-range"));
    EXPECT_FALSE(tasks->body.data.contains("calendar-data"));

    const auto multiget = requests.multiget(
        QStringLiteral("/cal/"), {QStringLiteral("/cal/a#b.ics"), QStringLiteral("/cal/x&y.ics")});
    ASSERT_TRUE(multiget);
    EXPECT_TRUE(multiget->body.data.contains("    <d:href>/cal/a%23b.ics</d:href>\n"
                                             "    <d:href>/cal/x&amp;y.ics</d:href>\n"
                                             "</c:calendar-multiget>"));
    EXPECT_FALSE(requests.multiget(QStringLiteral("/cal/"), {}));

    EXPECT_TRUE(requests.syncCollection(QStringLiteral("/cal/"), std::nullopt)
                    ->body.data.contains("  <d:sync-token/>\n"));
    EXPECT_TRUE(
        requests.syncCollection(QStringLiteral("/cal/"), QStringLiteral("a<'\">&"))
            ->body.data.contains("<d:sync-token>a&lt;&apos;&quot;&gt;&amp;</d:sync-token>"));

    const auto put = requests.put(QStringLiteral("/cal/a.ics"), "X", QStringLiteral("e1"), false);
    EXPECT_EQ(put->headers.value(QStringLiteral("If-Match")), QStringLiteral("\"e1\""));
    EXPECT_FALSE(put->headers.contains(QStringLiteral("If-None-Match")));
    const auto create = requests.put(QStringLiteral("/cal/a.ics"), "X", std::nullopt, true);
    EXPECT_EQ(create->headers.value(QStringLiteral("If-None-Match")), QStringLiteral("*"));
    EXPECT_FALSE(create->headers.contains(QStringLiteral("If-Match")));
    const auto get = requests.get(QStringLiteral("/cal/a.ics"));
    EXPECT_EQ(get->body.kind, HTTPRequest::Body::Kind::none);
    EXPECT_FALSE(get->headers.contains(QStringLiteral("Content-Type")));
    EXPECT_FALSE(requests.get(QStringLiteral("https://evil.example/cal/a.ics")));
    EXPECT_FALSE(requests.deleteObject(QStringLiteral("cal/a.ics"), std::nullopt));
}

TEST(CalDAVRequestsTest, ObjectPathsAndReportRefusals)
{
    EXPECT_EQ(
        CalDAVRequests::objectPath(QStringLiteral("/cal"), QStringLiteral("abc@note.brivalen")),
        QStringLiteral("/cal/abc-note.brivalen.ics"));
    EXPECT_EQ(CalDAVRequests::objectPath(QStringLiteral("/cal/"), QStringLiteral("été 2/x")),
              QStringLiteral("/cal/été-2-x.ics"));
    EXPECT_EQ(CalDAVRequests::objectPath(QStringLiteral("/c/"), QString(300, u'a')),
              QStringLiteral("/c/") + QString(200, u'a') + QStringLiteral(".ics"));
    const QString random = CalDAVRequests::objectPath(QStringLiteral("/c/"), QString());
    EXPECT_EQ(random.size(), QStringLiteral("/c/").size() + 36 + 4);
    EXPECT_EQ(random, random.toLower());
    for (int status : {400, 403, 405, 415, 501})
        EXPECT_TRUE(CalDAVRequests::isReportRefusal(status));
    for (int status : {401, 404, 207})
        EXPECT_FALSE(CalDAVRequests::isReportRefusal(status));
}
