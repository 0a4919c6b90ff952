/*
 * Reads the XML bodies of CalDAV replies into hrefs, collections, object records and sync changes.
 * Each reader parses the body into a tree, walks its "response" elements and takes the path from
 * the href and the values from the propstats. The two discovery readers throw DiscoveryError when
 * the href they look for is not there, while the list readers skip an unusable response and carry
 * on. Lists stop growing at maximumMembers entries.
 */
#include "core/caldav/CalDAVResponses.h"

#include "core/caldav/CalDAVEndpoints.h"
#include "core/net/WebDAVMultistatus.h"
#include "core/net/XMLScanner.h"

namespace brivalen::CalDAVResponses {

namespace {

XMLNode parseBody(const QByteArray &body)
{
    return XMLScanner::parse(XMLScanner::decodeUTF8(body));
}

// The "response" elements of a multistatus, where they are.
std::vector<const XMLNode *> responses(const XMLNode &root)
{
    // The pointers lead into root.children, so root must outlive them and stay unchanged. The
    // callers keep it in a local variable for that reason.
    std::vector<const XMLNode *> found;
    for (const XMLNode &child : root.children) {
        if (child.name == u"response")
            found.push_back(&child);
    }
    return found;
}

// Yields nothing without an href or with one that CalDAVEndpoints::path() refuses; the list
// readers then skip the response.
std::optional<QString> responsePath(const XMLNode &response)
{
    const XMLNode *href = response.firstChild(QStringLiteral("href"));
    if (!href)
        return std::nullopt;
    return CalDAVEndpoints::path(href->text);
}

// Looks at direct children only, so for a response it finds the response's own status and not that
// of a propstat inside it.
std::optional<qint64> statusOf(const XMLNode &node)
{
    const XMLNode *status = node.firstChild(QStringLiteral("status"));
    if (!status)
        return std::nullopt;
    return WebDAVMultistatusParser::statusCode(status->text);
}

// The "prop" of every propstat with a 2xx status, in order.
std::vector<const XMLNode *> countingProps(const XMLNode &response)
{
    std::vector<const XMLNode *> props;
    for (const XMLNode &propstat : response.children) {
        if (propstat.name != u"propstat")
            continue;
        // A server names properties it lacks in a propstat of their own, usually with 404. Those
        // must not count as values, and neither does a propstat without a readable status.
        const std::optional<qint64> code = statusOf(propstat);
        if (!code || *code < 200 || *code > 299)
            continue;
        if (const XMLNode *prop = propstat.firstChild(QStringLiteral("prop")))
            props.push_back(prop);
    }
    return props;
}

// Returns the first non-empty href inside the property, across all responses; further ones are
// ignored. The propstat status is not consulted: a property without an href inside is passed over
// anyway.
QString firstHrefIn(const QByteArray &body, const QString &property, DiscoveryError::Case missing)
{
    const XMLNode root = parseBody(body);
    for (const XMLNode *const node : responses(root)) {
        const XMLNode &response = *node;
        for (const XMLNode &propstat : response.children) {
            if (propstat.name != u"propstat")
                continue;
            const XMLNode *prop = propstat.firstChild(QStringLiteral("prop"));
            const XMLNode *holder = prop ? prop->firstChild(property) : nullptr;
            const XMLNode *href = holder ? holder->firstChild(QStringLiteral("href")) : nullptr;
            if (href && !href->text.isEmpty())
                return href->text;
        }
    }
    throw DiscoveryError(missing);
}

// ETag and data of a member from its counting propstats; the collection mark when asked.
struct MemberProperties {
    std::optional<QString> etag;
    std::optional<QByteArray> data;
    // Stays false when the reply carries no resource type, as with the reports, which do not ask
    // for it.
    bool isCollection = false;
};

// Merges all counting propstats of one response. If a value occurs twice, the later one wins, and
// an empty element leaves the earlier value in place.
MemberProperties memberProperties(const XMLNode &response)
{
    MemberProperties result;
    for (const XMLNode *prop : countingProps(response)) {
        if (const XMLNode *type = prop->firstChild(QStringLiteral("resourcetype"))) {
            if (type->firstChild(QStringLiteral("collection")))
                result.isCollection = true;
        }
        if (const XMLNode *etag = prop->firstChild(QStringLiteral("getetag"));
            etag && !etag->text.isEmpty())
            result.etag = normalizeETag(etag->text);
        if (const XMLNode *data = prop->firstChild(QStringLiteral("calendar-data"));
            data && !data->text.isEmpty())
            result.data = data->text.toUtf8();
    }
    return result;
}

// One of the four rights is enough: a set with "read" and "write-content" grants writing, one with
// only "read" does not. "bind" is the right to add members to a collection.
bool grantsWrite(const XMLNode &privilegeSet)
{
    for (const XMLNode &privilege : privilegeSet.childElements(QStringLiteral("privilege"))) {
        for (const XMLNode &right : privilege.children) {
            const QString name = right.name.toLower();
            if (name == u"write" || name == u"write-content" || name == u"all" || name == u"bind")
                return true;
        }
    }
    return false;
}

// Called once for each counting prop of a response and adds to the same collection, so the
// properties may be spread over several propstats. isCalendar is only ever set here; the caller
// must start it at false.
void readCollectionProp(const XMLNode &prop, CalDAVCollection &collection, bool &isCalendar)
{
    if (const XMLNode *type = prop.firstChild(QStringLiteral("resourcetype"))) {
        if (type->firstChild(QStringLiteral("calendar")))
            isCalendar = true;
    }
    // Treats an empty element like a missing one, so the optional fields stay unset instead of
    // holding empty text.
    const auto text = [&prop](const char *name) -> std::optional<QString> {
        const XMLNode *node = prop.firstChild(QString::fromLatin1(name));
        if (node && !node->text.isEmpty())
            return node->text;
        return std::nullopt;
    };
    if (auto value = text("displayname"))
        collection.displayName = value;
    if (auto value = text("calendar-color"))
        collection.color = value;
    if (auto value = text("sync-token"))
        collection.syncToken = value;
    if (auto value = text("getctag"))
        collection.tag = value;
    // Upper-cased because CalDAVCollection::supports() looks for upper-case names. Without a
    // usable name the set stays empty, which supports() takes as every component.
    if (const XMLNode *set = prop.firstChild(QStringLiteral("supported-calendar-component-set"))) {
        for (const XMLNode &comp : set->childElements(QStringLiteral("comp"))) {
            const QString name = comp.attributes.value(QStringLiteral("name"));
            if (!name.isEmpty())
                collection.components.insert(name.toUpper());
        }
    }
    // Without this property isWritable keeps its default, and the collection counts as read-only.
    if (const XMLNode *privileges = prop.firstChild(QStringLiteral("current-user-privilege-set")))
        collection.isWritable = grantsWrite(*privileges);
}

} // namespace

const char *DiscoveryError::what() const noexcept
{
    switch (m_case) {
    case Case::noPrincipal:
        return "CalDAVResponses.DiscoveryError.noPrincipal";
    case Case::noCalendarHome:
        return "CalDAVResponses.DiscoveryError.noCalendarHome";
    case Case::noCollection:
        return "CalDAVResponses.DiscoveryError.noCollection";
    }
    // Reached only for a value outside the enumerators. All results are string literals, so the
    // pointer stays valid after the error object is gone.
    return "CalDAVResponses.DiscoveryError";
}

// The href comes back as the server wrote it, still encoded, in the form
// CalDAVRequests::calendarHome() expects.
QString principal(const QByteArray &body)
{
    return firstHrefIn(body, QStringLiteral("current-user-principal"),
                       DiscoveryError::Case::noPrincipal);
}

// If the server names several homes, the first is returned. The href fits
// CalDAVRequests::collections().
QString calendarHome(const QByteArray &body)
{
    return firstHrefIn(body, QStringLiteral("calendar-home-set"),
                       DiscoveryError::Case::noCalendarHome);
}

QList<CalDAVCollection> collections(const QByteArray &body)
{
    const XMLNode root = parseBody(body);
    QList<CalDAVCollection> result;
    for (const XMLNode *const node : responses(root)) {
        const XMLNode &response = *node;
        // Counts the collections kept, not the responses read; skipped ones do not use up the
        // limit.
        if (result.size() >= maximumMembers)
            break;
        const std::optional<QString> path = responsePath(response);
        if (!path)
            continue;
        CalDAVCollection collection;
        collection.path = *path;
        bool isCalendar = false;
        for (const XMLNode *prop : countingProps(response))
            readCollectionProp(*prop, collection, isCalendar);
        // Drops the calendar home itself and plain folders. With no calendar at all the result is
        // an empty list, not an error.
        if (isCalendar)
            result.append(collection);
    }
    return result;
}

QList<CalDAVObjectRecord> objects(const QByteArray &body)
{
    const XMLNode root = parseBody(body);
    QList<CalDAVObjectRecord> result;
    for (const XMLNode *const node : responses(root)) {
        const XMLNode &response = *node;
        if (result.size() >= maximumMembers)
            break;
        const std::optional<QString> path = responsePath(response);
        // A trailing "/" marks a collection, such as the listed one itself, which a Depth 1 reply
        // includes.
        if (!path || path->endsWith(u'/'))
            continue;
        const MemberProperties properties = memberProperties(response);
        // Catches collections whose path has no trailing "/", and responses with neither ETag nor
        // data, such as one that only reports 404 for a requested object.
        if (properties.isCollection || (!properties.etag && !properties.data))
            continue;
        result.append({*path, properties.etag, properties.data});
    }
    return result;
}

Changes changes(const QByteArray &body)
{
    const XMLNode root = parseBody(body);
    Changes result;
    if (const XMLNode *token = root.firstChild(QStringLiteral("sync-token"));
        token && !token->text.isEmpty())
        result.syncToken = token->text;
    for (const XMLNode *const node : responses(root)) {
        const XMLNode &response = *node;
        if (result.changed.size() + result.removed.size() >= maximumMembers)
            break;
        const std::optional<QString> path = responsePath(response);
        if (!path)
            continue;
        // This is the status of the response itself. A changed member normally has its status
        // inside a propstat, so the optional is empty and matches neither 404 nor 507.
        const std::optional<qint64> status = statusOf(response);
        // Tested before the trailing "/" check, so a removed member is reported even if its path
        // ends in "/".
        if (status == 404) {
            result.removed.append(*path);
            continue;
        }
        // Must also come before that check: the collection's own path usually ends in "/", and the
        // response would be skipped before the flag is set.
        if (status == 507) {
            // RFC 6578: the collection itself answered "insufficient storage", the reply was
            // cut short.
            result.isTruncated = true;
            continue;
        }
        if (path->endsWith(u'/'))
            continue;
        const MemberProperties properties = memberProperties(response);
        if (properties.etag || properties.data)
            result.changed.append({*path, properties.etag, properties.data});
    }
    return result;
}

} // namespace brivalen::CalDAVResponses
