/*
 * Validates server addresses, builds the Nextcloud URLs and the request headers of an account, and
 * cleans up what a user types as a server or a folder. The server URL is stored without trailing
 * slashes, and derived() appends an already encoded suffix to it. Names coming from outside
 * therefore go through encodeComponent() or encodedPath() before they reach derived(). Typed
 * addresses take a separate path, parse(), which yields a bare https URL.
 */
#include "core/net/NextcloudEndpoints.h"

#include "core/net/SyncError.h"

#include <QStringDecoder>

namespace brivalen {

namespace {

// Takes a UTF-8 byte, not a character, so no byte of a non-ASCII character is allowed. "/" and "%"
// are absent too, which keeps a name within one path segment and makes the encoding reversible.
bool isPathComponentAllowed(uchar c)
{
    static const QByteArray others = QByteArrayLiteral("!$&'()*+,-.=@_~");
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           others.contains(char(c));
}

bool hasAuthority(const QUrl &url)
{
    return !url.scheme().isEmpty() &&
           urlText(url).mid(url.scheme().size()).startsWith(QLatin1String("://"));
}

QStringList nonEmptyPieces(const QString &text)
{
    return text.split(u'/', Qt::SkipEmptyParts);
}

} // namespace

// Checks the scheme first so that each failure gets its own error: no scheme is invalid, a scheme
// other than https is insecure. A throw leaves no object behind, so later URL building can start
// from an https server.
NextcloudEndpoints::NextcloudEndpoints(const QUrl &serverURL, const QString &login)
    : loginName(login)
{
    if (serverURL.scheme().isEmpty())
        throw SyncError::invalidServerURL(urlText(serverURL));
    if (serverURL.scheme().toLower() != QLatin1String("https"))
        throw SyncError::insecureServerURL(urlText(serverURL));
    if (!hasAuthority(serverURL))
        throw SyncError::invalidServerURL(urlText(serverURL));
    // A user name or password in the address would travel in every URL and error text.
    if (!serverURL.userInfo().isEmpty())
        throw SyncError::invalidServerURL(QStringLiteral("adresse contenant des identifiants"));
    server = normalizedServer(serverURL);
}

QString NextcloudEndpoints::encodeComponent(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    QString encoded;
    encoded.reserve(utf8.size());
    for (char byte : utf8) {
        // Without the unsigned cast, a byte such as 0xC3 could be sign-extended and printed as
        // FFFFFFC3. With it, "é" becomes "%C3%A9".
        const uchar c = uchar(byte);
        if (isPathComponentAllowed(c))
            encoded.append(QChar(c));
        else
            encoded.append(QString::asprintf("%%%02X", c));
    }
    return encoded;
}

QString NextcloudEndpoints::decodeComponent(const QString &text)
{
    const auto isHex = [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    };
    bool escaped = false;
    // Every escape is checked before any decoding, because fromPercentEncoding() does not report
    // bad ones. A name like "100%" is thus returned as it is, not half decoded.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%')
            continue;
        if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2]))
            return text;
        escaped = true;
    }
    if (!escaped)
        return text;
    const QByteArray decoded = QByteArray::fromPercentEncoding(text.toUtf8());
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString result = decoder.decode(decoded);
    // Valid escapes can still hold bytes that are not UTF-8, such as "%FF"; the original text is
    // kept then instead of replacement characters.
    return decoder.hasError() ? text : result;
}

// Splits before encoding so that the separators survive while each name is escaped. "/a//b c/"
// gives "/a/b%20c"; an empty path or "/" gives an empty text, which makes fileURL() equal to
// filesRootURL().
QString NextcloudEndpoints::encodedPath(const QString &remotePath)
{
    const QStringList pieces = nonEmptyPieces(remotePath);
    if (pieces.isEmpty())
        return {};
    QString path;
    for (const QString &piece : pieces)
        path += u'/' + encodeComponent(piece);
    return path;
}

QUrl NextcloudEndpoints::normalizedServer(const QUrl &serverURL)
{
    QString text = urlText(serverURL);
    // The suffixes begin with "/", so a slash left here would be doubled in every derived URL.
    while (text.endsWith(u'/'))
        text.chop(1);
    const QUrl parsed(text, QUrl::StrictMode);
    return parsed.isValid() && !text.isEmpty() ? parsed : serverURL;
}

// The suffix must already be percent-encoded, since strict parsing rejects stray characters. If
// the result is invalid, the bare server URL comes back instead of an error.
QUrl NextcloudEndpoints::derived(const QString &suffix) const
{
    const QUrl url(urlText(server) + suffix, QUrl::StrictMode);
    return url.isValid() ? url : server;
}

QUrl NextcloudEndpoints::fileURL(const QString &remotePath) const
{
    return derived(QStringLiteral("/remote.php/dav/files/") + encodeComponent(loginName) +
                   encodedPath(remotePath));
}

QString NextcloudEndpoints::fileURLString(const QString &remotePath) const
{
    return urlText(fileURL(remotePath));
}

QUrl NextcloudEndpoints::filesRootURL() const
{
    return derived(QStringLiteral("/remote.php/dav/files/") + encodeComponent(loginName));
}

QUrl NextcloudEndpoints::uploadsRootURL() const
{
    return derived(QStringLiteral("/remote.php/dav/uploads/") + encodeComponent(loginName));
}

QUrl NextcloudEndpoints::uploadSessionURL(const QString &transfer) const
{
    return derived(QStringLiteral("/remote.php/dav/uploads/") + encodeComponent(loginName) + u'/' +
                   encodeComponent(transfer));
}

QUrl NextcloudEndpoints::uploadItemURL(const QString &transfer, const QString &name) const
{
    return derived(QStringLiteral("/remote.php/dav/uploads/") + encodeComponent(loginName) + u'/' +
                   encodeComponent(transfer) + u'/' + encodeComponent(name));
}

// In Nextcloud's chunked upload, ".file" is the virtual member of a session that stands for all
// its chunks put together.
QUrl NextcloudEndpoints::assemblyURL(const QString &transfer) const
{
    return uploadItemURL(transfer, QStringLiteral(".file"));
}

QUrl NextcloudEndpoints::loginFlowURL() const
{
    return derived(QStringLiteral("/index.php/login/v2"));
}

QUrl NextcloudEndpoints::capabilitiesURL() const
{
    // The query belongs to the suffix, and asks for JSON because OCS answers in XML by default.
    return derived(QStringLiteral("/ocs/v2.php/cloud/capabilities?format=json"));
}

QString NextcloudCredentials::authorizationHeader() const
{
    // Basic authentication joins name and password with a colon before Base64; UTF-8 keeps
    // non-ASCII names intact.
    const QByteArray pair = endpoints.loginName.toUtf8() + ':' + appPassword.toUtf8();
    return QStringLiteral("Basic ") + QString::fromLatin1(pair.toBase64());
}

HTTPHeaders NextcloudCredentials::standardHeaders(const QString &userAgent) const
{
    // Nextcloud expects OCS-APIRequest on OCS calls made by clients outside its web pages.
    return {{QStringLiteral("Authorization"), authorizationHeader()},
            {QStringLiteral("User-Agent"), userAgent},
            {QStringLiteral("OCS-APIRequest"), QStringLiteral("true")}};
}

namespace NextcloudServerAddress {

// Looks for "@" only in the part before the first "/", "?" or "#", after the scheme if there is
// one. "me:pw@host/x" is caught, while "host/@me" is not, since its "@" belongs to the path.
bool containsCredentials(const QString &typed)
{
    const qsizetype schemeEnd = typed.indexOf(QLatin1String("://"));
    const qsizetype start = schemeEnd >= 0 ? schemeEnd + 3 : 0;
    qsizetype end = typed.size();
    for (QChar stop : {u'/', u'?', u'#'}) {
        const qsizetype found = typed.indexOf(stop, start);
        if (found >= 0)
            end = std::min(end, found);
    }
    return typed.mid(start, end - start).contains(u'@');
}

QUrl parse(const QString &typedText)
{
    const QString trimmed = typedText.trimmed();
    if (trimmed.isEmpty())
        throw SyncError::invalidServerURL(QString());
    // Must come before the checks below, whose errors quote the typed text and would otherwise
    // repeat a password.
    if (containsCredentials(trimmed))
        throw SyncError::invalidServerURL(QStringLiteral("adresse contenant des identifiants"));
    const QString text =
        trimmed.contains(QLatin1String("://")) ? trimmed : QStringLiteral("https://") + trimmed;
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid())
        throw SyncError::invalidServerURL(trimmed);
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("http"))
        throw SyncError::insecureServerURL(trimmed);
    if (scheme != QLatin1String("https"))
        throw SyncError::invalidServerURL(trimmed);
    if (parsed.host().isEmpty())
        throw SyncError::invalidServerURL(trimmed);

    // Path segments that begin Nextcloud's own pages. Cutting at the first one lets a user paste a
    // page address: "/nextcloud/index.php/apps/files" keeps only "/nextcloud".
    static const QStringList webPathMarkers = {QStringLiteral("index.php"), QStringLiteral("apps"),
                                               QStringLiteral("login"),
                                               QStringLiteral("remote.php"), QStringLiteral("ocs")};
    QStringList kept;
    for (const QString &piece : nonEmptyPieces(parsed.path(QUrl::FullyEncoded))) {
        if (webPathMarkers.contains(piece))
            break;
        kept.append(piece);
    }

    // Rebuilt from chosen parts, so query and fragment are dropped. port() is -1 when none was
    // typed, which setPort() takes as no port.
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(parsed.host().toLower());
    url.setPort(parsed.port());
    // The pieces were read fully encoded and are set back in strict mode, so existing escapes are
    // not encoded twice.
    url.setPath(kept.isEmpty() ? QString() : u'/' + kept.join(u'/'), QUrl::StrictMode);
    if (!url.isValid())
        throw SyncError::invalidServerURL(trimmed);
    return url;
}

} // namespace NextcloudServerAddress

namespace RemoteFolder {

// Trims, collapses repeated slashes and adds the leading one: " Photos//2024/ " gives
// "/Photos/2024". "." and ".." are refused because URL handling would resolve them to another
// folder, and a text with no name in it, such as "/", gives no value.
std::optional<QString> normalized(const QString &typed)
{
    const QStringList pieces = nonEmptyPieces(typed.trimmed());
    for (const QString &piece : pieces) {
        if (piece == QLatin1String(".") || piece == QLatin1String(".."))
            return std::nullopt;
    }
    if (pieces.isEmpty())
        return std::nullopt;
    return u'/' + pieces.join(u'/');
}

} // namespace RemoteFolder

QString brivalenUserAgent(const QString &version)
{
    return QStringLiteral("Brivalen/") + (version.isEmpty() ? QStringLiteral("0.0.0") : version) +
           QStringLiteral(" (Linux)");
}

} // namespace brivalen
