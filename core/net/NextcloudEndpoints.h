#pragma once

#include "core/net/HTTPRequest.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace brivalen {

// Which Nextcloud server and which account; every Nextcloud URL derives from it.
struct NextcloudEndpoints {
    QUrl server; // https, no trailing "/"
    QString loginName;

    // Throws SyncError: invalidServerURL (no scheme or no host), insecureServerURL (not https).
    NextcloudEndpoints(const QUrl &server, const QString &loginName);

    // Percent-encodes everything but ASCII letters, digits and !$&'()*+,-.=@_~.
    static QString encodeComponent(const QString &text);
    // Percent-decodes; the text unchanged when it holds an invalid escape.
    static QString decodeComponent(const QString &text);
    static QString encodedPath(const QString &remotePath);
    static QUrl normalizedServer(const QUrl &server);

    QUrl fileURL(const QString &remotePath) const;
    QString fileURLString(const QString &remotePath) const;
    QUrl filesRootURL() const;
    QUrl uploadsRootURL() const;
    QUrl uploadSessionURL(const QString &transfer) const;
    QUrl uploadItemURL(const QString &transfer, const QString &name) const;
    QUrl assemblyURL(const QString &transfer) const;
    QUrl loginFlowURL() const;
    QUrl capabilitiesURL() const;

    bool operator==(const NextcloudEndpoints &) const = default;

private:
    QUrl derived(const QString &suffix) const;
};

// The endpoints plus the app password.
struct NextcloudCredentials {
    NextcloudEndpoints endpoints;
    QString appPassword;

    QString authorizationHeader() const;
    // "Authorization", "User-Agent" and "OCS-APIRequest".
    HTTPHeaders standardHeaders(const QString &userAgent) const;

    bool operator==(const NextcloudCredentials &) const = default;
};

// What the user typed in the pairing form, turned into a clean https server URL.
namespace NextcloudServerAddress {
QUrl parse(const QString &typed); // throws SyncError
bool containsCredentials(const QString &typed);
} // namespace NextcloudServerAddress

namespace RemoteFolder {
inline QString defaultPath()
{
    return QStringLiteral("/Brivalen");
}
std::optional<QString> normalized(const QString &typed);
} // namespace RemoteFolder

// "Brivalen/" + version + " (Linux)", the User-Agent of every server request.
QString brivalenUserAgent(const QString &version = QStringLiteral(BRIVALEN_VERSION));

// The absolute text of a URL exactly as sent.
inline QString urlText(const QUrl &url)
{
    return url.toString(QUrl::FullyEncoded);
}

} // namespace brivalen
