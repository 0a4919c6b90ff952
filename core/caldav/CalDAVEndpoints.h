#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace brivalen {

// Where a CalDAV server lives: its https origin, the first address discovery asks and the login
// name. The only judge of whether an address the server sends back belongs to that server.
class CalDAVEndpoints {
public:
    // Throws SyncError::invalidServerURL or insecureServerURL with the given address.
    CalDAVEndpoints(const QUrl &serverURL, const QString &loginName);

    const QUrl &origin() const { return m_origin; }
    const QUrl &discoveryURL() const { return m_discoveryURL; }
    const QString &loginName() const { return m_loginName; }

    // The origin with "/.well-known/caldav".
    QUrl wellKnownURL() const;

    // The URL of an absolute href on this origin, or of a server path ("/..." taken as decoded
    // text); nothing for anything else, for a text holding control characters included.
    std::optional<QUrl> resolve(const QString &href) const;
    // A server href (still percent-encoded, absolute or a "/" path) as a URL on this origin.
    std::optional<QUrl> resolveServerHref(const QString &href) const;

    // The percent-decoded server path of an href, decoded exactly once; nothing for a relative
    // reference, an empty text or a path holding control characters.
    static std::optional<QString> path(const QString &href);
    // The text with every "%XX" decoded as UTF-8; nothing when it is not validly encoded.
    static std::optional<QString> percentDecoded(const QString &text);
    // True when the text holds a C0 control character or DEL.
    static bool containsControlCharacter(const QString &text);

    bool operator==(const CalDAVEndpoints &) const = default;

private:
    QUrl m_origin;
    QUrl m_discoveryURL;
    QString m_loginName;
};

// The Basic credentials of one account; the password is held in memory only.
struct CalDAVCredentials {
    CalDAVEndpoints endpoints;
    QString appPassword;

    // "Basic " and the Base64 of the UTF-8 bytes of login name, ":" and password.
    QString authorization() const;

    bool operator==(const CalDAVCredentials &) const = default;
};

} // namespace brivalen
