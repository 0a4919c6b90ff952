/*
 * Finds an account's calendars in three steps: the user's principal, the calendar home it names,
 * and the collections in that home. Each step needs the address read from the reply before it, so
 * the order is fixed and the first failure ends discovery with an exception. Only the principal
 * search has fallbacks, through the well-known address, one redirect and the server root.
 */
#include "core/caldav/CalendarFeed.h"

#include "core/net/SyncError.h"

namespace brivalen {

namespace {

const QString principalLabel = QStringLiteral("découverte CalDAV");

bool isRedirect(qint64 status)
{
    return status == 301 || status == 302 || status == 307 || status == 308;
}

// 405 counts as missing too: something answers at the address but does not take this method, so
// another address is worth trying.
bool isMissing(qint64 status)
{
    return status == 404 || status == 405;
}

void requireSuccess(const HTTPResponse &response, const QString &label)
{
    if (!response.isSuccess())
        throw SyncError::forStatus(response.status, label);
}

} // namespace

HTTPResponse CalendarFeed::principalResponse(const std::optional<QUrl> &at, Outcome &outcome) const
{
    return sendCounted(m_requests.principal(at), outcome);
}

// The longest path takes four requests: the first address answers 404, the well-known one 301, its
// target 404, and the root is asked last. Each is counted in the outcome.
QString CalendarFeed::findPrincipal(Outcome &outcome) const
{
    const CalDAVEndpoints &endpoints = credentials().endpoints;
    const auto redirectTarget = [&endpoints](const HTTPResponse &response) -> std::optional<QUrl> {
        if (!isRedirect(response.status))
            return std::nullopt;
        // A redirect without a Location header yields no target; the reply then reaches
        // requireSuccess with its 3xx status.
        const std::optional<QString> location = response.headerValue(QStringLiteral("Location"));
        if (!location)
            return std::nullopt;
        return endpoints.resolveServerHref(*location);
    };
    const auto atRoot = [&]() {
        const QUrl root = endpoints.resolve(QStringLiteral("/")).value_or(endpoints.origin());
        const HTTPResponse response = principalResponse(root, outcome);
        requireSuccess(response, principalLabel);
        return CalDAVResponses::principal(response.body);
    };
    // Follows a single hop. A further redirect from the target goes to requireSuccess and is not
    // followed, so redirects cannot loop.
    const auto atRedirect = [&](const QUrl &target) {
        const HTTPResponse response = principalResponse(target, outcome);
        if (isMissing(response.status))
            return atRoot();
        requireSuccess(response, principalLabel);
        return CalDAVResponses::principal(response.body);
    };

    const HTTPResponse first = principalResponse(std::nullopt, outcome);
    // When both URLs are equal, the well-known step is skipped and a missing answer leads straight
    // to the root.
    if (isMissing(first.status) && endpoints.wellKnownURL() != endpoints.discoveryURL()) {
        const HTTPResponse wellKnown = principalResponse(endpoints.wellKnownURL(), outcome);
        if (const std::optional<QUrl> target = redirectTarget(wellKnown))
            return atRedirect(*target);
        if (isMissing(wellKnown.status))
            return atRoot();
        requireSuccess(wellKnown, principalLabel);
        return CalDAVResponses::principal(wellKnown.body);
    }
    if (const std::optional<QUrl> target = redirectTarget(first))
        return atRedirect(*target);
    if (isMissing(first.status))
        return atRoot();
    requireSuccess(first, principalLabel);
    return CalDAVResponses::principal(first.body);
}

QList<CalDAVCollection> CalendarFeed::discoverCollections(Outcome &outcome) const
{
    const QString principal = findPrincipal(outcome);

    const std::optional<HTTPRequest> homeRequest = m_requests.calendarHome(principal);
    // The principal comes from a server reply, so it may not give a usable request; the home is
    // checked the same way below.
    if (!homeRequest)
        throw SyncError::malformedResponse(QStringLiteral("principal hors du serveur : ") +
                                           principal);
    const HTTPResponse homeResponse = sendCounted(*homeRequest, outcome);
    requireSuccess(homeResponse, QStringLiteral("recherche du dossier de calendriers"));
    const QString home = CalDAVResponses::calendarHome(homeResponse.body);

    const std::optional<HTTPRequest> listRequest = m_requests.collections(home);
    if (!listRequest)
        throw SyncError::malformedResponse(
            QStringLiteral("dossier de calendriers hors du serveur : ") + home);
    const HTTPResponse listResponse = sendCounted(*listRequest, outcome);
    requireSuccess(listResponse, QStringLiteral("liste des calendriers"));
    QList<CalDAVCollection> result;
    for (const CalDAVCollection &collection : CalDAVResponses::collections(listResponse.body)) {
        // An empty component list is kept, because in CalDAV a collection that declares none
        // accepts them all. One that lists only VJOURNAL is left out.
        if (collection.components.isEmpty() || collection.supports(QStringLiteral("VEVENT")) ||
            collection.supports(QStringLiteral("VTODO")))
            result.append(collection);
    }
    return result;
}

} // namespace brivalen
