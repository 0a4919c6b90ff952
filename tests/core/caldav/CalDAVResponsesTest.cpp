#include "core/caldav/CalDAVResponses.h"
#include "core/net/XMLParseError.h"

#include <gtest/gtest.h>

using namespace brivalen;

namespace {

QByteArray responsesMultistatus(const QByteArray &prefix, const QByteArray &responses)
{
    const QByteArray declaration = prefix.isEmpty() ? QByteArray("xmlns=\"DAV:\"")
                                                    : "xmlns:" + prefix.chopped(1) + "=\"DAV:\"";
    QByteArray body = responses;
    body.replace("<", "<" + prefix).replace("<" + prefix + "/", "</" + prefix);
    return "<?xml version=\"1.0\"?><" + prefix + "multistatus " + declaration +
           " xmlns:C=\"urn:ietf:params:xml:ns:caldav\">" + body + "</" + prefix +
           "multistatus>";
}

} // namespace

TEST(CalDAVResponsesTest, PrincipalIsReadWhateverThePrefix)
{
    const QByteArray responses =
        "<response><href>/</href><propstat><prop><current-user-principal><href>\n /alice/ "
        "</href></current-user-principal></prop><status>HTTP/1.1 404 Not Found</status>"
        "</propstat></response>";
    for (const QByteArray &prefix : {QByteArray("D:"), QByteArray("d:"), QByteArray()})
        EXPECT_EQ(CalDAVResponses::principal(responsesMultistatus(prefix, responses)),
                  QStringLiteral("/alice/"));
    try {
        CalDAVResponses::calendarHome(responsesMultistatus("d:", responses));
        ADD_FAILURE();
    } catch (const CalDAVResponses::DiscoveryError &error) {
        EXPECT_EQ(error.errorCase(), CalDAVResponses::DiscoveryError::Case::noCalendarHome);
    }
    EXPECT_THROW(CalDAVResponses::principal("<a>\xff</a>"), XMLParseError);
}

TEST(CalDAVResponsesTest, CollectionsKeepCalendarsWithTheirProperties)
{
    const QByteArray body = R"(<?xml version="1.0"?>
<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav" xmlns:x="http://apple.com/ns/ical/">
 <d:response><d:href>/alice/</d:href><d:propstat><d:prop><d:resourcetype><d:collection/></d:resourcetype></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
 <d:response><d:href>/alice/t%C3%A2ches/</d:href>
  <d:propstat><d:prop><d:resourcetype><d:collection/><c:calendar/></d:resourcetype>
   <c:supported-calendar-component-set><c:comp name="vtodo"/><c:comp/></c:supported-calendar-component-set>
   <d:current-user-privilege-set><d:privilege><d:read/></d:privilege><d:privilege><d:ALL/></d:privilege></d:current-user-privilege-set>
   <d:sync-token>tok-1</d:sync-token><x:calendar-color>#00FF00</x:calendar-color></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>
  <d:propstat><d:prop><d:displayname>Hidden</d:displayname></d:prop><d:status>HTTP/1.1 404 Not Found</d:status></d:propstat>
 </d:response>
</d:multistatus>)";
    const QList<CalDAVCollection> collections = CalDAVResponses::collections(body);
    ASSERT_EQ(collections.size(), 1);
    const CalDAVCollection &tasks = collections.first();
    EXPECT_EQ(tasks.path, QStringLiteral("/alice/tâches/"));
    EXPECT_EQ(tasks.components, QSet<QString>{QStringLiteral("VTODO")});
    EXPECT_TRUE(tasks.isWritable);
    EXPECT_FALSE(tasks.displayName.has_value());
    EXPECT_EQ(tasks.syncToken, QStringLiteral("tok-1"));
    EXPECT_EQ(tasks.color, QStringLiteral("#00FF00"));
}

TEST(CalDAVResponsesTest, ObjectsAndChanges)
{
    const QByteArray objects =
        R"(<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
 <d:response><d:href>https://h/cal/</d:href><d:propstat><d:prop><d:resourcetype><d:collection/></d:resourcetype><d:getetag>"c"</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
 <d:response><d:href>https://h/cal/a%20b.ics</d:href><d:propstat><d:prop><d:getetag>W/"e1"</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
 <d:response><d:href>/cal/gone.ics</d:href><d:propstat><d:prop><d:getetag>"x"</d:getetag></d:prop><d:status>HTTP/1.1 404 Not Found</d:status></d:propstat></d:response>
 <d:response><d:href>/cal/c.ics</d:href><d:propstat><d:prop><c:calendar-data>BEGIN:VCALENDAR</c:calendar-data></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
</d:multistatus>)";
    const QList<CalDAVObjectRecord> records = CalDAVResponses::objects(objects);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0], (CalDAVObjectRecord{QStringLiteral("/cal/a b.ics"), QStringLiteral("e1"),
                                              std::nullopt}));
    EXPECT_EQ(records[1].data, QByteArray("BEGIN:VCALENDAR"));

    const QByteArray sync = R"(<d:multistatus xmlns:d="DAV:">
 <d:response><d:href>/cal/old/</d:href><d:status>HTTP/1.1 404 Not Found</d:status></d:response>
 <d:response><d:href>/cal/new.ics</d:href><d:propstat><d:prop><d:getetag>"n"</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
 <d:response><d:href>/cal/</d:href><d:status>HTTP/1.1 507 Insufficient Storage</d:status></d:response>
 <d:sync-token>  </d:sync-token></d:multistatus>)";
    const CalDAVResponses::Changes changes = CalDAVResponses::changes(sync);
    EXPECT_EQ(changes.removed, QStringList{QStringLiteral("/cal/old/")});
    ASSERT_EQ(changes.changed.size(), 1);
    EXPECT_EQ(changes.changed[0].etag, QStringLiteral("n"));
    EXPECT_FALSE(changes.syncToken.has_value());
    EXPECT_TRUE(changes.isTruncated);
    EXPECT_EQ(CalDAVResponses::changes("<d:multistatus xmlns:d=\"DAV:\"/>"),
              CalDAVResponses::Changes{});
}
