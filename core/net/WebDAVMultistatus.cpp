#include "core/net/WebDAVMultistatus.h"

#include "core/net/NextcloudEndpoints.h"
#include "core/net/SyncError.h"
#include "core/net/XMLScanner.h"

#include <QRegularExpression>

namespace brivalen {

namespace {

std::optional<qint64> decimalInteger(QStringView text)
{
    QStringView digits = text;
    if (digits.startsWith(u'+') || digits.startsWith(u'-'))
        digits = digits.sliced(1);
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString firstChildText(const XMLNode &node, const QString &name)
{
    const XMLNode *child = node.firstChild(name);
    return child ? child->text : QString();
}

// An encoded "/" or NUL would let one href piece become several, or end a path early.
std::optional<QString> unsafeEncoding(const QString &href)
{
    bool encodedNul = false;
    const QChar *text = href.constData();
    const qsizetype size = href.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c == 0) {
            encodedNul = true;
        } else if (c == u'%' && i + 2 < size) {
            if (text[i + 1] == u'2' && (text[i + 2] == u'f' || text[i + 2] == u'F'))
                return QStringLiteral("séparateur encodé dans l'adresse");
            if (text[i + 1] == u'0' && text[i + 2] == u'0')
                encodedNul = true;
        }
    }
    if (encodedNul)
        return QStringLiteral("caractère nul dans l'adresse");
    return std::nullopt;
}

} // namespace

QString WebDAVEntry::name() const
{
    const QStringList pieces = path.split(u'/', Qt::SkipEmptyParts);
    return pieces.isEmpty() ? QString() : pieces.last();
}

QStringList WebDAVMultistatus::deletedPaths() const
{
    QStringList paths;
    for (const WebDAVEntry &entry : entries) {
        if (entry.isDeleted)
            paths.append(entry.path);
    }
    return paths;
}

std::vector<WebDAVEntry> WebDAVMultistatus::files() const
{
    std::vector<WebDAVEntry> result;
    for (const WebDAVEntry &entry : entries) {
        if (!entry.isCollection && !entry.isDeleted)
            result.push_back(entry);
    }
    return result;
}

namespace WebDAVMultistatusParser {

WebDAVMultistatus parse(const QByteArray &body, const QString &davRoot)
{
    const QString text = XMLScanner::decodeUTF8(body);
    return fromDocument(XMLScanner::parse(QStringView(text)), davRoot);
}

WebDAVMultistatus fromDocument(const XMLNode &root, const QString &davRoot)
{
    if (root.name != QLatin1String("multistatus"))
        throw SyncError::malformedResponse(QStringLiteral("élément « multistatus » attendu, « ") +
                                           root.name + QStringLiteral(" » reçu"));
    WebDAVMultistatus result;
    for (const XMLNode &child : root.children) {
        if (child.name != QLatin1String("response"))
            continue;
        try {
            result.entries.push_back(parseResponse(child, davRoot));
        } catch (const WebDAVUnsafeHref &unsafe) {
            result.anomalies.push_back(
                {firstChildText(child, QStringLiteral("href")), unsafe.reason});
        }
    }
    if (const XMLNode *token = root.firstChild(QStringLiteral("sync-token")))
        result.syncToken = token->text;
    return result;
}

WebDAVEntry parseResponse(const XMLNode &response, const QString &davRoot)
{
    const QString href = firstChildText(response, QStringLiteral("href"));
    if (href.isEmpty())
        throw SyncError::malformedResponse(QStringLiteral("réponse sans « href »"));
    if (const auto reason = unsafeEncoding(href))
        throw WebDAVUnsafeHref{*reason};
    const QString decoded = NextcloudEndpoints::decodeComponent(href);
    const std::optional<QString> path = relativePath(decoded, davRoot);
    if (!path)
        throw WebDAVUnsafeHref{QStringLiteral("adresse hors du dossier du compte")};

    WebDAVEntry entry;
    entry.href = href;
    entry.path = *path;

    if (const XMLNode *status = response.firstChild(QStringLiteral("status"))) {
        if (statusCode(status->text) == 404) {
            entry.isDeleted = true;
            return entry;
        }
    }
    for (const XMLNode &propstat : response.children) {
        if (propstat.name != QLatin1String("propstat"))
            continue;
        const XMLNode *status = propstat.firstChild(QStringLiteral("status"));
        if (!status)
            continue;
        const std::optional<qint64> code = statusCode(status->text);
        if (!code || *code < 200 || *code >= 300)
            continue;
        if (const XMLNode *prop = propstat.firstChild(QStringLiteral("prop")))
            parseProp(*prop, entry);
    }
    return entry;
}

void parseProp(const XMLNode &prop, WebDAVEntry &entry)
{
    if (const XMLNode *type = prop.firstChild(QStringLiteral("resourcetype"))) {
        if (type->firstChild(QStringLiteral("collection")))
            entry.isCollection = true;
    }
    const QString etag = firstChildText(prop, QStringLiteral("getetag"));
    if (!etag.isEmpty()) {
        entry.etag = normalizeETag(etag);
        entry.weakETag = etag.trimmed().startsWith(QLatin1String("W/"));
    }
    // A size below zero is no size: it is left empty like any unreadable one.
    const auto length = decimalInteger(firstChildText(prop, QStringLiteral("getcontentlength")));
    if (length && *length >= 0)
        entry.contentLength = *length;
    const QString modified = firstChildText(prop, QStringLiteral("getlastmodified"));
    if (!modified.isEmpty())
        entry.lastModified = modified;
    const QString fileID = firstChildText(prop, QStringLiteral("fileid"));
    if (!fileID.isEmpty())
        entry.fileID = fileID;
    if (const XMLNode *checksums = prop.firstChild(QStringLiteral("checksums"))) {
        for (const XMLNode &checksum : checksums->children) {
            if (checksum.name != QLatin1String("checksum"))
                continue;
            const QMap<QString, QString> parsed = parseChecksums(checksum.text);
            for (auto it = parsed.cbegin(); it != parsed.cend(); ++it)
                entry.checksums.insert(it.key(), it.value());
        }
    }
}

std::optional<QString> relativePath(const QString &decodedHref, const QString &davRoot)
{
    QString h = decodedHref;
    const qsizetype scheme = h.indexOf(QLatin1String("://"));
    if (scheme >= 0) {
        const qsizetype slash = h.indexOf(u'/', scheme + 3);
        if (slash >= 0)
            h = h.mid(slash);
    }
    QString root = davRoot;
    if (root.endsWith(u'/'))
        root.chop(1);
    if (!root.isEmpty()) {
        // The root must match whole pieces: "/files/alice" does not hold "/files/alice2".
        if (!h.startsWith(root) || (h.size() > root.size() && h[root.size()] != u'/'))
            return std::nullopt;
        h.remove(0, root.size());
    }
    while (h.endsWith(u'/') && h.size() >= 2)
        h.chop(1);
    if (h.isEmpty())
        h = QStringLiteral("/");
    // No piece may climb out of, or stand for, its folder; no NUL may cut the path short.
    if (h.contains(QChar(0)) || !h.startsWith(u'/'))
        return std::nullopt;
    for (const QStringView piece : QStringView(h).tokenize(u'/', Qt::SkipEmptyParts)) {
        if (piece == u"." || piece == u"..")
            return std::nullopt;
    }
    return h;
}

std::optional<qint64> statusCode(const QString &line)
{
    for (const QStringView piece : QStringView(line).tokenize(u' ', Qt::SkipEmptyParts)) {
        if (const auto code = decimalInteger(piece))
            return code;
    }
    return std::nullopt;
}

QMap<QString, QString> parseChecksums(const QString &text)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QMap<QString, QString> result;
    for (const QString &piece : text.split(whitespace, Qt::SkipEmptyParts)) {
        const qsizetype colon = piece.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = piece.left(colon).toLower();
        const QString value = piece.mid(colon + 1);
        if (!key.isEmpty() && !value.isEmpty())
            result.insert(key, value);
    }
    return result;
}

} // namespace WebDAVMultistatusParser

QString normalizeETag(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    QString tag = text.mid(start, end - start);
    if (tag.startsWith(QLatin1String("W/")))
        tag.remove(0, 2);
    if (tag.startsWith(u'"'))
        tag.remove(0, 1);
    if (tag.endsWith(u'"'))
        tag.chop(1);
    return tag;
}

} // namespace brivalen
