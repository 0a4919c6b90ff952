/*
 * Builds the HTTP requests for the CalDAV steps: finding the principal, the calendar home and its
 * collections, then listing, querying, syncing, reading and writing objects. Each builder turns
 * its path or href into a URL through the account's endpoints, and request() adds the headers they
 * share; xmlRequest() adds the XML body and the Depth header on top. The discovery builders take
 * hrefs as the server wrote them, the later ones decoded paths. Nothing is sent here, and an
 * address that does not resolve gives nullopt instead of a request.
 */
#include "core/caldav/CalDAVRequests.h"

#include "core/calendar/ICalendarDate.h"
#include "core/foundation/UnreservedCharacters.h"

#include <QTextBoundaryFinder>
#include <QUuid>

namespace brivalen {

namespace {

// An XML declaration may stand only at the very start of a document, so this is the first line of
// each body.
const QString xmlDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>");

// If-Match needs the entity tag in double quotes. The argument must come without them, or they
// would be doubled.
QString quotedETag(const QString &etag)
{
    return u'"' + etag + u'"';
}

} // namespace

// Every builder ends up here, so a header added here goes out with all requests, GET, PUT and
// DELETE included.
HTTPRequest CalDAVRequests::request(HTTPRequest::Method method, const QUrl &url) const
{
    HTTPRequest result;
    result.method = method;
    result.url = url;
    result.headers.insert(QStringLiteral("Authorization"), credentials.authorization());
    result.headers.insert(QStringLiteral("User-Agent"), userAgent);
    result.headers.insert(QStringLiteral("Accept"), QStringLiteral("application/xml, text/xml"));
    return result;
}

// Joins the lines as they are, without escaping. Callers must pass variable text through
// escapeXML() before it gets into a line.
HTTPRequest CalDAVRequests::xmlRequest(HTTPRequest::Method method, const QUrl &url,
                                       const QString &depth, const QStringList &lines) const
{
    HTTPRequest result = request(method, url);
    result.headers.insert(QStringLiteral("Content-Type"),
                          QStringLiteral("application/xml; charset=utf-8"));
    result.headers.insert(QStringLiteral("Depth"), depth);
    result.body = HTTPRequest::Body::fromData(lines.join(u'\n').toUtf8());
    return result;
}

QString CalDAVRequests::escapeXML(const QString &text)
{
    QString result = text;
    // "&" has to be replaced first. Done later, it would also hit the "&" of the entities just
    // written and turn "&lt;" into "&amp;lt;".
    result.replace(u'&', QStringLiteral("&amp;"));
    result.replace(u'<', QStringLiteral("&lt;"));
    result.replace(u'>', QStringLiteral("&gt;"));
    result.replace(u'"', QStringLiteral("&quot;"));
    result.replace(u'\'', QStringLiteral("&apos;"));
    return result;
}

// Takes a finished URL instead of an href, so it has nothing to resolve and always yields a
// request. Without a URL it asks the discovery address. Depth 0 limits the answer to that one
// resource.
HTTPRequest CalDAVRequests::principal(const std::optional<QUrl> &at) const
{
    return xmlRequest(HTTPRequest::Method::propfind,
                      at.value_or(credentials.endpoints.discoveryURL()), QStringLiteral("0"),
                      {xmlDeclaration, QStringLiteral("<d:propfind xmlns:d=\"DAV:\">"),
                       QStringLiteral("  <d:prop><d:current-user-principal/></d:prop>"),
                       QStringLiteral("</d:propfind>")});
}

std::optional<HTTPRequest> CalDAVRequests::calendarHome(const QString &principalHref) const
{
    // The href is still percent-encoded, as CalDAVResponses::principal() returns it, hence
    // resolveServerHref() and not resolve().
    const std::optional<QUrl> url = credentials.endpoints.resolveServerHref(principalHref);
    if (!url)
        return std::nullopt;
    return xmlRequest(HTTPRequest::Method::propfind, *url, QStringLiteral("0"),
                      {xmlDeclaration,
                       QStringLiteral("<d:propfind xmlns:d=\"DAV:\" "
                                      "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"),
                       QStringLiteral("  <d:prop><c:calendar-home-set/></d:prop>"),
                       QStringLiteral("</d:propfind>")});
}

std::optional<HTTPRequest> CalDAVRequests::collections(const QString &homeHref) const
{
    const std::optional<QUrl> url = credentials.endpoints.resolveServerHref(homeHref);
    if (!url)
        return std::nullopt;
    // Depth 1 covers the home and its direct members. The home is therefore part of the reply, and
    // CalDAVResponses::collections() drops what is not marked as a calendar.
    return xmlRequest(
        HTTPRequest::Method::propfind, *url, QStringLiteral("1"),
        {xmlDeclaration,
         QStringLiteral("<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\" "
                        "xmlns:cs=\"http://calendarserver.org/ns/\" "
                        "xmlns:i=\"http://apple.com/ns/ical/\">"),
         QStringLiteral("  <d:prop>"), QStringLiteral("    <d:resourcetype/>"),
         QStringLiteral("    <d:displayname/>"),
         QStringLiteral("    <d:current-user-privilege-set/>"),
         QStringLiteral("    <d:sync-token/>"),
         QStringLiteral("    <c:supported-calendar-component-set/>"),
         QStringLiteral("    <cs:getctag/>"), QStringLiteral("    <i:calendar-color/>"),
         QStringLiteral("  </d:prop>"), QStringLiteral("</d:propfind>")});
}

// Asks for ETags without calendar data. From here on collection and object arguments are decoded
// paths, as CalDAVEndpoints::path() returns them, so resolve() is the right call. The resource
// type lets CalDAVResponses::objects() leave out collections.
std::optional<HTTPRequest> CalDAVRequests::listing(const QString &collection) const
{
    const std::optional<QUrl> url = credentials.endpoints.resolve(collection);
    if (!url)
        return std::nullopt;
    return xmlRequest(
        HTTPRequest::Method::propfind, *url, QStringLiteral("1"),
        {xmlDeclaration, QStringLiteral("<d:propfind xmlns:d=\"DAV:\">"),
         QStringLiteral("  <d:prop><d:getetag/><d:getcontenttype/><d:resourcetype/></d:prop>"),
         QStringLiteral("</d:propfind>")});
}

// Asks for the objects of one component type, with their calendar data only when includeData is
// set; the ETag is always requested.
std::optional<HTTPRequest> CalDAVRequests::calendarQuery(const QString &collection,
                                                         const QString &component,
                                                         const std::optional<QDateTime> &start,
                                                         const std::optional<QDateTime> &end,
                                                         bool includeData) const
{
    const std::optional<QUrl> url = credentials.endpoints.resolve(collection);
    if (!url)
        return std::nullopt;
    // Upper-cased before the comparison below, so "vevent" gets a time range as well.
    const QString name = component.toUpper();
    QStringList lines{xmlDeclaration,
                      QStringLiteral("<c:calendar-query xmlns:d=\"DAV:\" "
                                     "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"),
                      QStringLiteral("  <d:prop>"), QStringLiteral("    <d:getetag/>")};
    if (includeData)
        lines << QStringLiteral("    <c:calendar-data/>");
    lines << QStringLiteral("  </d:prop>") << QStringLiteral("  <c:filter>")
          << QStringLiteral("    <c:comp-filter name=\"VCALENDAR\">")
          << QStringLiteral("      <c:comp-filter name=\"") + escapeXML(name) +
                 QStringLiteral("\">");
    // The range needs both ends; with just one, or for another component such as VTODO, the query
    // goes out unbounded. The element must be written before the inner comp-filter is closed, as
    // it limits that filter.
    if (name == u"VEVENT" && start && end) {
        lines << QStringLiteral("          <c:time-range start=\"") +
                     ICalendarDate::utcText(*start) + QStringLiteral("\" end=\"") +
                     ICalendarDate::utcText(*end) + QStringLiteral("\"/>");
    }
    lines << QStringLiteral("      </c:comp-filter>") << QStringLiteral("    </c:comp-filter>")
          << QStringLiteral("  </c:filter>") << QStringLiteral("</c:calendar-query>");
    return xmlRequest(HTTPRequest::Method::report, *url, QStringLiteral("1"), lines);
}

std::optional<HTTPRequest> CalDAVRequests::multiget(const QString &collection,
                                                    const QStringList &hrefs) const
{
    const std::optional<QUrl> url = credentials.endpoints.resolve(collection);
    if (!url)
        return std::nullopt;
    QStringList hrefLines;
    for (const QString &href : hrefs) {
        // Paths are stored decoded: the body carries them encoded as the server serves them.
        const std::optional<QUrl> member = credentials.endpoints.resolve(href);
        // A path that does not resolve is left out, and the others are still asked for. The
        // encoded path can contain "&", so it needs escaping too: "/cal/a b&c.ics" is written as
        // "/cal/a%20b&amp;c.ics".
        if (member)
            hrefLines << QStringLiteral("    <d:href>") +
                             escapeXML(member->path(QUrl::FullyEncoded)) +
                             QStringLiteral("</d:href>");
    }
    // Also reached when hrefs had entries but none of them resolved.
    if (hrefLines.isEmpty())
        return std::nullopt;
    QStringList lines{xmlDeclaration,
                      QStringLiteral("<c:calendar-multiget xmlns:d=\"DAV:\" "
                                     "xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"),
                      QStringLiteral("  <d:prop>"),
                      QStringLiteral("    <d:getetag/>"),
                      QStringLiteral("    <c:calendar-data/>"),
                      QStringLiteral("  </d:prop>")};
    lines << hrefLines << QStringLiteral("</c:calendar-multiget>");
    return xmlRequest(HTTPRequest::Method::report, *url, QStringLiteral("1"), lines);
}

std::optional<HTTPRequest> CalDAVRequests::syncCollection(const QString &collection,
                                                          const std::optional<QString> &token) const
{
    const std::optional<QUrl> url = credentials.endpoints.resolve(collection);
    if (!url)
        return std::nullopt;
    // An empty sync-token element asks for the initial sync, in which the server reports all
    // members. With a token it reports what changed since that token was issued.
    const QString tokenLine = token ? QStringLiteral("  <d:sync-token>") + escapeXML(*token) +
                                          QStringLiteral("</d:sync-token>")
                                    : QStringLiteral("  <d:sync-token/>");
    // Depth is 0 here, unlike in the other reports: RFC 6578 puts the scope into sync-level, where
    // 1 means the direct members.
    return xmlRequest(HTTPRequest::Method::report, *url, QStringLiteral("0"),
                      {xmlDeclaration, QStringLiteral("<d:sync-collection xmlns:d=\"DAV:\">"),
                       tokenLine, QStringLiteral("  <d:sync-level>1</d:sync-level>"),
                       QStringLiteral("  <d:prop><d:getetag/></d:prop>"),
                       QStringLiteral("</d:sync-collection>")});
}

std::optional<HTTPRequest> CalDAVRequests::get(const QString &object) const
{
    const std::optional<QUrl> url = credentials.endpoints.resolve(object);
    if (!url)
        return std::nullopt;
    return request(HTTPRequest::Method::get, *url);
}

// The two conditions are independent. ifMatch replaces the object only while its ETag is still the
// given one; ifNoneMatch creates it only while nothing exists at that path. With neither, the PUT
// overwrites whatever is there.
std::optional<HTTPRequest> CalDAVRequests::put(const QString &object, const QByteArray &data,
                                               const std::optional<QString> &ifMatch,
                                               bool ifNoneMatch) const
{
    const std::optional<QUrl> url = credentials.endpoints.resolve(object);
    if (!url)
        return std::nullopt;
    HTTPRequest result = request(HTTPRequest::Method::put, *url);
    result.headers.insert(QStringLiteral("Content-Type"),
                          QStringLiteral("text/calendar; charset=utf-8"));
    if (ifMatch)
        result.headers.insert(QStringLiteral("If-Match"), quotedETag(*ifMatch));
    if (ifNoneMatch)
        result.headers.insert(QStringLiteral("If-None-Match"), QStringLiteral("*"));
    result.body = HTTPRequest::Body::fromData(data);
    return result;
}

// Without ifMatch the object is deleted whatever its current version.
std::optional<HTTPRequest> CalDAVRequests::deleteObject(const QString &object,
                                                        const std::optional<QString> &ifMatch) const
{
    const std::optional<QUrl> url = credentials.endpoints.resolve(object);
    if (!url)
        return std::nullopt;
    HTTPRequest result = request(HTTPRequest::Method::delete_, *url);
    if (ifMatch)
        result.headers.insert(QStringLiteral("If-Match"), quotedETag(*ifMatch));
    return result;
}

QString CalDAVRequests::objectPath(const QString &collection, const QString &uid)
{
    QString name;
    // Walks code points, not UTF-16 units, so a character outside the BMP becomes one "-" and not
    // two. Different characters map to the same "-", so the UID cannot be read back from the path.
    for (const char32_t scalar : uid.toUcs4()) {
        if (isUnreservedCharacter(scalar))
            name += QString::fromUcs4(&scalar, 1);
        else
            name += u'-';
    }
    // At most 200 user-perceived characters.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    qsizetype characters = 0;
    // The count is tested first on purpose: after the 200th character toNextBoundary() is not
    // called again, and position() still marks the end of that character. A name of 5 characters
    // stops at 5 with -1 and is not cut.
    while (characters < 200 && graphemes.toNextBoundary() != -1)
        ++characters;
    if (characters == 200)
        name.truncate(graphemes.position());
    // An empty UID gets a random name, so two calls with it return different paths.
    if (name.isEmpty())
        name = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    // Added after the cut, so the suffix survives for long names, which end up with 204
    // characters.
    name += QStringLiteral(".ics");
    // "/cal" and "/cal/" both give "/cal/x.ics" for the name "x". The result is a decoded path,
    // ready for put().
    return collection.endsWith(u'/') ? collection + name : collection + u'/' + name;
}

// 501 is the one server error in the list; 401, 404 and 500 return false.
bool CalDAVRequests::isReportRefusal(qint64 status)
{
    return status == 400 || status == 403 || status == 405 || status == 415 || status == 501;
}

} // namespace brivalen
