/*
 * Builds the requests of the login flow and checks the replies before their contents are used. A
 * start reply yields the page to open and the token and address to poll; poll replies then say
 * pending, expired or granted. Granted values become usable credentials through
 * makeNextcloudCredentials(). Malformed or refused replies end in a SyncError, so callers receive
 * only complete results.
 */
#include "core/net/NextcloudLoginFlow.h"

#include "core/net/SyncError.h"

#include <QJsonDocument>

namespace brivalen {

namespace {

std::optional<QUrl> urlMember(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    // Strict mode rejects malformed text instead of repairing it, and a relative address is
    // refused for lack of a scheme.
    const QUrl url(value.toString(), QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty())
        return std::nullopt;
    return url;
}

// Returns an empty string for a missing member or one of another type, so callers need a single
// isEmpty() test for every bad case.
QString nonEmptyString(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

bool isHttps(const QUrl &url)
{
    return url.scheme().toLower() == QLatin1String("https");
}

// Scheme and host are compared without regard to case. The insecure scheme is reported first;
// otherHost is the error text used when the hosts differ.
void requireServerAddress(const QUrl &url, const QUrl &server, const QString &otherHost)
{
    if (!isHttps(url))
        throw SyncError::insecureServerURL(urlText(url));
    if (url.host().toLower() != server.host().toLower())
        throw SyncError::malformedResponse(otherHost);
}

} // namespace

// Works from a bare URL because no login name is known yet, so a NextcloudEndpoints cannot be
// built. Trailing slashes are removed first to keep the joined path from starting with "//".
HTTPRequest NextcloudLoginFlow::startRequest(const QUrl &server) const
{
    if (server.scheme().isEmpty() || !isHttps(server))
        throw SyncError::insecureServerURL(urlText(server));
    const QUrl url(urlText(NextcloudEndpoints::normalizedServer(server)) +
                       QStringLiteral("/index.php/login/v2"),
                   QUrl::StrictMode);
    if (!url.isValid())
        throw SyncError::invalidServerURL(urlText(server));
    return {HTTPRequest::Method::post,
            url,
            {{QStringLiteral("User-Agent"), userAgent},
             {QStringLiteral("Accept"), QStringLiteral("application/json")}},
            HTTPRequest::Body::none()};
}

// Accepts an object only; a valid document with an array at its root fails like broken JSON. The
// context opens the error text and names the reply at fault.
QJsonObject NextcloudLoginFlow::parseJSONObject(const QByteArray &body, const QString &context)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw SyncError::malformedResponse(context + QStringLiteral(" : JSON illisible"));
    return document.object();
}

// The status is checked before the body, so an HTML error page is reported by its status and not
// as unreadable JSON. Every field is required.
NextcloudLoginFlow::Start NextcloudLoginFlow::parseStart(const HTTPResponse &reply,
                                                         const QUrl &server)
{
    if (!reply.isSuccess())
        throw SyncError::forStatus(reply.status, QStringLiteral("démarrage de l'appairage"));
    const QJsonObject object = parseJSONObject(reply.body, QStringLiteral("réponse d'appairage"));
    const std::optional<QUrl> login = urlMember(object, QStringLiteral("login"));
    if (!login)
        throw SyncError::malformedResponse(QStringLiteral("champ « login » absent ou illisible"));
    const QJsonValue poll = object.value(QStringLiteral("poll"));
    if (!poll.isObject())
        throw SyncError::malformedResponse(QStringLiteral("bloc « poll » absent"));
    const QString token = nonEmptyString(poll.toObject(), QStringLiteral("token"));
    if (token.isEmpty())
        throw SyncError::malformedResponse(QStringLiteral("jeton de scrutation absent"));
    const std::optional<QUrl> endpoint = urlMember(poll.toObject(), QStringLiteral("endpoint"));
    if (!endpoint)
        throw SyncError::malformedResponse(
            QStringLiteral("point de terminaison de scrutation illisible"));
    // Both addresses are checked because they are used separately: the user signs in at one, and
    // the poll token is sent to the other.
    requireServerAddress(*login, server, QStringLiteral("page de connexion sur un autre serveur"));
    requireServerAddress(*endpoint, server,
                         QStringLiteral("point de terminaison de scrutation sur un autre serveur"));
    return {*login, *endpoint, token};
}

// Goes through code points rather than UTF-16 units, so a character made of a surrogate pair is
// encoded as one UTF-8 sequence. Letters, digits, marks and "-._~" stay; "+" becomes "%2B", since
// form decoding would read a bare "+" as a space.
QString NextcloudLoginFlow::encodePollToken(const QString &token)
{
    QString encoded;
    const QList<uint> scalars = token.toUcs4();
    for (uint scalar : scalars) {
        const char32_t c = scalar;
        const bool kept = QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U'-' ||
                          c == U'.' || c == U'_' || c == U'~';
        const QString text = QString::fromUcs4(&c, 1);
        if (kept) {
            encoded += text;
            continue;
        }
        for (char byte : text.toUtf8())
            encoded += QString::asprintf("%%%02X", uchar(byte));
    }
    return encoded;
}

// The token travels in the form body, not in the URL, and goes to the endpoint that parseStart()
// accepted.
HTTPRequest NextcloudLoginFlow::pollRequest(const Start &start) const
{
    const QByteArray body = "token=" + encodePollToken(start.pollToken).toUtf8();
    return {HTTPRequest::Method::post,
            start.pollEndpoint,
            {{QStringLiteral("User-Agent"), userAgent},
             {QStringLiteral("Content-Type"), QStringLiteral("application/x-www-form-urlencoded")},
             {QStringLiteral("Accept"), QStringLiteral("application/json")}},
            HTTPRequest::Body::fromData(body)};
}

NextcloudLoginFlow::PollOutcome NextcloudLoginFlow::parsePoll(const HTTPResponse &reply)
{
    // 404 is the normal answer until the user has approved the login, so it must be handled before
    // the general status check, which would turn it into an error. 410 likewise ends the attempt
    // as an outcome, without throwing.
    if (reply.status == 404)
        return {PollOutcome::Kind::pending, {}};
    if (reply.status == 410)
        return {PollOutcome::Kind::expired, {}};
    if (!reply.isSuccess())
        throw SyncError::forStatus(reply.status, QStringLiteral("scrutation d'appairage"));
    const QJsonObject object = parseJSONObject(reply.body, QStringLiteral("réponse de scrutation"));
    // From here on the server has granted access, so a missing field is an error and not a reason
    // to keep polling.
    const std::optional<QUrl> server = urlMember(object, QStringLiteral("server"));
    if (!server)
        throw SyncError::malformedResponse(QStringLiteral("champ « server » absent ou illisible"));
    const QString loginName = nonEmptyString(object, QStringLiteral("loginName"));
    if (loginName.isEmpty())
        throw SyncError::malformedResponse(QStringLiteral("champ « loginName » absent"));
    const QString appPassword = nonEmptyString(object, QStringLiteral("appPassword"));
    if (appPassword.isEmpty())
        throw SyncError::malformedResponse(QStringLiteral("champ « appPassword » absent"));
    if (!isHttps(*server))
        throw SyncError::insecureServerURL(urlText(*server));
    return {PollOutcome::Kind::granted, {*server, loginName, appPassword}};
}

// The NextcloudEndpoints constructor checks the granted server again and strips its trailing
// slashes, so this can throw a SyncError even after a successful parsePoll().
NextcloudCredentials makeNextcloudCredentials(const NextcloudLoginFlow::Credentials &granted)
{
    return {NextcloudEndpoints(granted.server, granted.loginName), granted.appPassword};
}

} // namespace brivalen
