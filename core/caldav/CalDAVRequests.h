#pragma once

#include "core/caldav/CalDAVEndpoints.h"
#include "core/net/HTTPRequest.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

namespace brivalen {

// Builds every CalDAV request of the program. Every builder but principal() takes a server
// path or href and yields nothing when it does not lie on the account's server.
struct CalDAVRequests {
    CalDAVCredentials credentials;
    QString userAgent;

    HTTPRequest principal(const std::optional<QUrl> &at = std::nullopt) const;
    std::optional<HTTPRequest> calendarHome(const QString &principalHref) const;
    std::optional<HTTPRequest> collections(const QString &homeHref) const;
    std::optional<HTTPRequest> listing(const QString &collection) const;
    std::optional<HTTPRequest> calendarQuery(const QString &collection, const QString &component,
                                             const std::optional<QDateTime> &start,
                                             const std::optional<QDateTime> &end,
                                             bool includeData) const;
    // The hrefs are server paths; each is sent percent-encoded. Nothing for an empty list.
    std::optional<HTTPRequest> multiget(const QString &collection, const QStringList &hrefs) const;
    std::optional<HTTPRequest> syncCollection(const QString &collection,
                                              const std::optional<QString> &token) const;
    std::optional<HTTPRequest> get(const QString &object) const;
    std::optional<HTTPRequest> put(const QString &object, const QByteArray &data,
                                   const std::optional<QString> &ifMatch, bool ifNoneMatch) const;
    std::optional<HTTPRequest> deleteObject(const QString &object,
                                            const std::optional<QString> &ifMatch) const;

    // The server path of a new object of that UID in the collection.
    static QString objectPath(const QString &collection, const QString &uid);
    // 400, 403, 405, 415 and 501: the server will not answer this REPORT.
    static bool isReportRefusal(qint64 status);
    static QString escapeXML(const QString &text);

private:
    HTTPRequest request(HTTPRequest::Method method, const QUrl &url) const;
    HTTPRequest xmlRequest(HTTPRequest::Method method, const QUrl &url, const QString &depth,
                           const QStringList &lines) const;
};

} // namespace brivalen
