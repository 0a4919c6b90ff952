/*
 * Splits the address of a CalDAV server into an https origin and a discovery URL, then turns hrefs
 * and stored paths into URLs on that origin. Two kinds of text pass through: hrefs as a server
 * writes them, percent-encoded, and decoded paths. path() leads from the first to the second,
 * resolve() from the second to a URL, and resolveServerHref() joins both steps. Mixing the two
 * kinds up encodes or decodes a path twice.
 */
#include "core/caldav/CalDAVEndpoints.h"

#include "core/net/SyncError.h"

#include <QStringDecoder>

namespace brivalen {

namespace {

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

bool startsWithHTTPScheme(const QString &text)
{
    return text.startsWith(u"http://", Qt::CaseInsensitive) ||
           text.startsWith(u"https://", Qt::CaseInsensitive);
}

} // namespace

CalDAVEndpoints::CalDAVEndpoints(const QUrl &serverURL, const QString &loginName)
    : m_loginName(loginName)
{
    const QString given = serverURL.toString(QUrl::FullyEncoded);
    if (serverURL.scheme().isEmpty())
        throw SyncError::invalidServerURL(given);
    if (serverURL.scheme().toLower() != u"https")
        throw SyncError::insecureServerURL(given);
    const QString host = serverURL.host(QUrl::FullyEncoded);
    if (host.isEmpty())
        throw SyncError::invalidServerURL(given);

    m_origin.setScheme(QStringLiteral("https"));
    m_origin.setHost(host, QUrl::StrictMode);
    // QUrl reports -1 when the address names no port; the origin then has none either.
    if (serverURL.port() != -1)
        m_origin.setPort(serverURL.port());
    if (!m_origin.isValid() || m_origin.host().isEmpty())
        throw SyncError::invalidServerURL(given);

    // An address without a path of its own starts discovery at the well-known URL, which is built
    // from m_origin, so the origin must be complete by now.
    const QString path = serverURL.path(QUrl::FullyEncoded);
    if (path.isEmpty() || path == u"/") {
        m_discoveryURL = wellKnownURL();
        return;
    }
    m_discoveryURL = m_origin;
    // The path is already encoded. TolerantMode keeps its "%20", where the default DecodedMode
    // would make "%2520" of it.
    m_discoveryURL.setPath(path, QUrl::TolerantMode);
    if (serverURL.hasQuery())
        m_discoveryURL.setQuery(serverURL.query(QUrl::FullyEncoded), QUrl::TolerantMode);
    if (!m_discoveryURL.isValid())
        throw SyncError::invalidServerURL(given);
}

QUrl CalDAVEndpoints::wellKnownURL() const
{
    QUrl url = m_origin;
    url.setPath(QStringLiteral("/.well-known/caldav"));
    return url;
}

bool CalDAVEndpoints::containsControlCharacter(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

std::optional<QUrl> CalDAVEndpoints::resolve(const QString &href) const
{
    const QString text = href.trimmed();
    if (text.isEmpty() || containsControlCharacter(text))
        return std::nullopt;
    if (startsWithHTTPScheme(text)) {
        const QUrl url(text, QUrl::TolerantMode);
        if (!url.isValid() || url.host(QUrl::FullyEncoded).isEmpty())
            return std::nullopt;
        if (url.scheme().toLower() != m_origin.scheme().toLower())
            return std::nullopt;
        if (url.host(QUrl::FullyEncoded)
                .compare(m_origin.host(QUrl::FullyEncoded), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        if (url.port() != m_origin.port())
            return std::nullopt;
        return url;
    }
    if (!text.startsWith(u'/'))
        return std::nullopt;
    // Stored paths are decoded text: every character is taken literally ("#", "?" and "%"
    // included) and encoded by the URL itself.
    QUrl url = m_origin;
    // An encoded path must not come in here: "/a%20b" would go out as "/a%2520b".
    // resolveServerHref() decodes first for that reason.
    url.setPath(text, QUrl::DecodedMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<QUrl> CalDAVEndpoints::resolveServerHref(const QString &href) const
{
    const QString text = href.trimmed();
    if (startsWithHTTPScheme(text))
        return resolve(text);
    if (!text.startsWith(u'/'))
        return std::nullopt;
    // "/cal/a%20b" becomes "/cal/a b" here, and resolve() encodes it to "/cal/a%20b" again.
    const std::optional<QString> decoded = path(text);
    if (!decoded)
        return std::nullopt;
    return resolve(*decoded);
}

// Collects bytes first and decodes UTF-8 at the end, because one character can span several
// escapes: "%C3%A9" gives the bytes C3 A9 and then "é".
std::optional<QString> CalDAVEndpoints::percentDecoded(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    const QByteArray utf8 = text.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8.at(i);
        if (c != '%') {
            bytes.append(c);
            continue;
        }
        if (i + 2 >= utf8.size())
            return std::nullopt;
        // Both digits are checked beforehand because fromHex() skips invalid characters, which
        // could leave at(0) without a byte to read.
        if (!isHexDigit(QChar::fromLatin1(utf8.at(i + 1))) ||
            !isHexDigit(QChar::fromLatin1(utf8.at(i + 2))))
            return std::nullopt;
        bytes.append(char(QByteArray::fromHex(utf8.mid(i + 1, 2)).at(0)));
        i += 2;
    }
    // Stateless makes a sequence cut off at the end, such as a lone "%C3", an error. The decoding
    // runs on conversion to QString, so hasError() has to be asked after it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return decoded;
}

std::optional<QString> CalDAVEndpoints::path(const QString &href)
{
    const QString text = href.trimmed();
    if (text.isEmpty() || containsControlCharacter(text))
        return std::nullopt;
    std::optional<QString> result;
    const QUrl url(text, QUrl::TolerantMode);
    if (url.isValid() && !url.scheme().isEmpty()) {
        // Decoded once, from the encoded form the server wrote.
        QString encoded = url.path(QUrl::FullyEncoded);
        // An absolute href loses one trailing "/", except for the root path; a href that starts
        // with "/" keeps its own.
        if (encoded.size() > 1 && encoded.endsWith(u'/'))
            encoded.chop(1);
        result = percentDecoded(encoded).value_or(encoded);
    } else if (text.startsWith(u'/')) {
        // Text that is not validly encoded is taken literally: "/100%" stays "/100%".
        result = percentDecoded(text).value_or(text);
    }
    // Checked again after decoding, since "%0A" turns into a control character only then.
    if (!result || !result->startsWith(u'/') || containsControlCharacter(*result))
        return std::nullopt;
    return result;
}

QString CalDAVCredentials::authorization() const
{
    // For the login name "usr" and the password "pw" the header value is "Basic dXNyOnB3".
    const QByteArray pair = (endpoints.loginName() + u':' + appPassword).toUtf8();
    return QStringLiteral("Basic ") + QString::fromLatin1(pair.toBase64());
}

} // namespace brivalen
