/*
 * Turns the XML of a WebDAV multistatus reply into entries, anomalies and a sync token. Bytes go
 * through the event scanner into a Gatherer, which fills one GatheredResponse per response
 * element; placed() then maps the hrefs below the DAV root. WebDAVMultistatusReader does this
 * piece by piece and parse() in one call, while fromDocument() walks a ready tree. Both routes
 * share place() and applyProp(), so a change to how hrefs or properties are judged belongs there.
 */
#include "core/net/WebDAVMultistatus.h"

#include "core/net/NextcloudEndpoints.h"
#include "core/net/SyncError.h"
#include "core/net/XMLEventScanner.h"
#include "core/net/XMLScanner.h"

#include <QRegularExpression>

namespace brivalen {

namespace {

// Accepts ASCII digits with one optional sign and nothing else, so "1e3" or "12 " gives nothing. A
// number too large for 64 bits fails the conversion and gives nothing either.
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

// A missing child and an empty one both give an empty string; place() relies on this to treat both
// as a missing href.
QString firstChildText(const XMLNode &node, const QString &name)
{
    const XMLNode *child = node.firstChild(name);
    return child ? child->text : QString();
}

// An encoded "/" or NUL would let one href piece become several, or end a path early.
std::optional<QString> unsafeEncoding(const QString &href)
{
    // A NUL is only remembered, because an encoded separator further on takes precedence: "%00%2F"
    // is reported as a separator. "%252F" passes, since the characters after its percent sign are
    // "25".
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
    // The root path "/" has no pieces and gives an empty name; "/a/b" gives "b".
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
        // A deleted entry has isCollection at false, so the second test is what keeps removed
        // resources out of the files.
        if (!entry.isCollection && !entry.isDeleted)
            result.push_back(entry);
    }
    return result;
}

namespace MultistatusGathering {

// What a multistatus says before its hrefs are placed below the DAV root.
struct GatheredResponse {
    QString href;
    WebDAVEntry entry; // every field but href and path
};

// The optionals tell absent from empty: an empty sync-token element gives a token that is present
// but has no text.
struct Gathered {
    std::optional<QString> wrongRootName;
    std::vector<GatheredResponse> responses;
    std::optional<QString> syncToken;
};

// The texts of the properties a "prop" element holds.
struct PropTexts {
    bool collection = false;
    QString etag;
    QString contentLength;
    QString lastModified;
    QString fileID;
    QStringList checksums;
};

// Runs once for each successful propstat and adds to what earlier ones left. Empty or unreadable
// values are skipped, so a second propstat without an ETag does not erase the first one's.
void applyProp(const PropTexts &prop, WebDAVEntry &entry)
{
    if (prop.collection)
        entry.isCollection = true;
    if (!prop.etag.isEmpty()) {
        entry.etag = normalizeETag(prop.etag);
        // Read from the raw text, because normalizeETag() drops the mark: W/"abc" is stored as abc
        // with weakETag true.
        entry.weakETag = prop.etag.trimmed().startsWith(QLatin1String("W/"));
    }
    // A size below zero is no size: it is left empty like any unreadable one.
    const auto length = decimalInteger(prop.contentLength);
    if (length && *length >= 0)
        entry.contentLength = *length;
    if (!prop.lastModified.isEmpty())
        entry.lastModified = prop.lastModified;
    if (!prop.fileID.isEmpty())
        entry.fileID = prop.fileID;
    for (const QString &checksum : prop.checksums) {
        const QMap<QString, QString> parsed = WebDAVMultistatusParser::parseChecksums(checksum);
        // An algorithm named twice keeps its last value, whether the repeats stand in one checksum
        // element or in several.
        for (auto it = parsed.cbegin(); it != parsed.cend(); ++it)
            entry.checksums.insert(it.key(), it.value());
    }
}

// A line without a number counts as no success, so the properties under it are ignored.
bool isSuccess(const QString &statusLine)
{
    const std::optional<qint64> code = WebDAVMultistatusParser::statusCode(statusLine);
    return code && *code >= 200 && *code < 300;
}

// A response whose status says its resource is gone has no properties.
bool isDeletion(const std::optional<QString> &statusLine)
{
    return statusLine && WebDAVMultistatusParser::statusCode(*statusLine) == 404;
}

// Throws SyncError::malformedResponse for a missing href, WebDAVUnsafeHref for one that cannot be
// mapped safely below the DAV root.
void place(WebDAVEntry &entry, const QString &href, const QString &davRoot)
{
    if (href.isEmpty())
        throw SyncError::malformedResponse(QStringLiteral("réponse sans « href »"));
    // Must come before the decoding: afterwards an encoded slash looks like a real one, and
    // "a%2Fb" would read as two pieces.
    if (const auto reason = unsafeEncoding(href))
        throw WebDAVUnsafeHref{*reason};
    const QString decoded = NextcloudEndpoints::decodeComponent(href);
    std::optional<QString> path = WebDAVMultistatusParser::relativePath(decoded, davRoot);
    if (!path)
        throw WebDAVUnsafeHref{QStringLiteral("adresse hors du dossier du compte")};
    // Set last, so a refused href leaves both fields of the entry as they were.
    entry.href = href;
    entry.path = std::move(*path);
}

SyncError wrongRoot(const QString &name)
{
    return SyncError::malformedResponse(QStringLiteral("élément « multistatus » attendu, « ") +
                                        name + QStringLiteral(" » reçu"));
}

// The responses in their order: an unsafe href is an anomaly, a missing one the reply's error.
WebDAVMultistatus placed(std::vector<GatheredResponse> responses, std::optional<QString> syncToken,
                         const QString &davRoot)
{
    WebDAVMultistatus result;
    result.entries.reserve(responses.size());
    for (GatheredResponse &response : responses) {
        try {
            // Takes the href by reference, so the text is still there for the anomaly if this
            // throws. The entry moves into the result only once it has its path.
            place(response.entry, response.href, davRoot);
            result.entries.push_back(std::move(response.entry));
        } catch (const WebDAVUnsafeHref &unsafe) {
            result.anomalies.push_back({response.href, unsafe.reason});
        }
    }
    result.syncToken = std::move(syncToken);
    return result;
}

} // namespace MultistatusGathering

using namespace MultistatusGathering;

// The fields of a multistatus gathered from the scanner's events, as the document's tree would
// give them: the first "href" and "status" of a response, the first "status" and "prop" of a
// "propstat", the first of each property; names are matched by their local name.
class WebDAVMultistatusReader::Gatherer : public XMLEventHandler {
public:
    Gathered gathered;

    void startElement(QByteArrayView qualified, qsizetype colon, int depth,
                      std::span<const XMLAttribute>) override
    {
        // The prefix is dropped: "d:href" with its colon at 1 gives "href".
        const QByteArrayView name = colon >= 0 ? qualified.sliced(colon + 1) : qualified;
        // Depth 1 is the root, 2 a response, 3 a propstat, 4 a prop, 5 a property and 6 its
        // children. Cases 2 to 5 first clear the flag of their own level, so a sibling does not
        // inherit it. Flags left over from deeper levels do no harm: a deeper element opens only
        // after its parents, whose cases clear them.
        switch (depth) {
        case 1:
            m_inRoot = name == "multistatus";
            if (!m_inRoot)
                gathered.wrongRootName = QString::fromUtf8(name);
            break;
        case 2:
            m_inResponse = false;
            if (!m_inRoot)
                break;
            if (name == "response") {
                m_inResponse = true;
                gathered.responses.emplace_back();
                m_response = {};
            } else if (name == "sync-token" && !gathered.syncToken) {
                // Engaged before the text is known, so a second sync-token is passed over; store()
                // fills in the text when the element closes.
                gathered.syncToken.emplace();
                capture(Field::syncToken, depth);
            }
            break;
        case 3:
            m_inPropstat = false;
            if (!m_inResponse)
                break;
            // The flag, not the text, marks the first href, so an empty first one still wins over
            // a later one.
            if (name == "href" && !m_response.hasHref) {
                m_response.hasHref = true;
                capture(Field::href, depth);
            } else if (name == "status" && !m_response.status) {
                m_response.status.emplace();
                capture(Field::responseStatus, depth);
            } else if (name == "propstat") {
                m_inPropstat = true;
                m_propstat = {};
            }
            break;
        case 4:
            m_inProp = false;
            if (!m_inPropstat)
                break;
            if (name == "status" && !m_propstat.status) {
                m_propstat.status.emplace();
                capture(Field::propstatStatus, depth);
            } else if (name == "prop" && !m_propstat.hasProp) {
                // A second prop in the same propstat leaves m_inProp false, and its children are
                // then ignored.
                m_propstat.hasProp = true;
                m_inProp = true;
            }
            break;
        case 5:
            m_inResourceType = false;
            m_inChecksums = false;
            if (!m_inProp)
                break;
            if (name == "getetag")
                captureFirst(m_propstat.seenEtag, Field::etag, depth);
            else if (name == "getcontentlength")
                captureFirst(m_propstat.seenLength, Field::contentLength, depth);
            else if (name == "getlastmodified")
                captureFirst(m_propstat.seenModified, Field::lastModified, depth);
            else if (name == "fileid")
                captureFirst(m_propstat.seenFileID, Field::fileID, depth);
            else if (name == "resourcetype" && !m_propstat.seenResourceType)
                m_inResourceType = m_propstat.seenResourceType = true;
            else if (name == "checksums" && !m_propstat.seenChecksums)
                m_inChecksums = m_propstat.seenChecksums = true;
            break;
        case 6:
            // A checksum may repeat, unlike the properties read through captureFirst(): store()
            // appends each one to the list.
            if (m_inResourceType && name == "collection")
                m_propstat.prop.collection = true;
            else if (m_inChecksums && name == "checksum")
                capture(Field::checksum, depth);
            break;
        default:
            break;
        }
    }

    void characters(QByteArrayView text, int depth) override
    {
        // Text that arrives in several pieces is joined here. Text inside a child element has a
        // greater depth and is left out.
        if (m_field != Field::none && depth == m_fieldDepth)
            m_text.append(text.data(), size_t(text.size()));
    }

    void endElement(int depth) override
    {
        if (m_field != Field::none && depth == m_fieldDepth)
            store();
        // The status may come after the prop, so the properties wait in m_propstat and are judged
        // when the propstat closes.
        if (depth == 3 && m_inPropstat) {
            m_inPropstat = false;
            if (m_propstat.status && m_propstat.hasProp && isSuccess(*m_propstat.status))
                applyProp(m_propstat.prop, gathered.responses.back().entry);
        } else if (depth == 2 && m_inResponse) {
            m_inResponse = false;
            GatheredResponse &response = gathered.responses.back();
            response.href = std::move(m_response.href);
            // Judged when the response closes, since its status can follow the propstats. The
            // fresh entry drops any properties they already gave, which matches parseResponse()
            // returning before it reads them.
            if (isDeletion(m_response.status)) {
                response.entry = WebDAVEntry();
                response.entry.isDeleted = true;
            }
        }
    }

private:
    enum class Field {
        none,
        syncToken,
        href,
        responseStatus,
        propstatStatus,
        etag,
        contentLength,
        lastModified,
        fileID,
        checksum
    };

    // One buffer is enough because captures do not nest: the children of a captured element find
    // their parent's flag cleared and start no capture.
    void capture(Field field, int depth)
    {
        m_field = field;
        m_fieldDepth = depth;
        m_text.clear();
    }

    // Marks the property when it opens, so the first one wins even if it turns out empty.
    void captureFirst(bool &seen, Field field, int depth)
    {
        if (seen)
            return;
        seen = true;
        capture(field, depth);
    }

    // An element's text is its character data, trimmed.
    void store()
    {
        QString text = QString::fromUtf8(m_text.data(), qsizetype(m_text.size())).trimmed();
        switch (m_field) {
        case Field::none:
            break;
        case Field::syncToken:
            gathered.syncToken = std::move(text);
            break;
        case Field::href:
            m_response.href = std::move(text);
            break;
        case Field::responseStatus:
            m_response.status = std::move(text);
            break;
        case Field::propstatStatus:
            m_propstat.status = std::move(text);
            break;
        case Field::etag:
            m_propstat.prop.etag = std::move(text);
            break;
        case Field::contentLength:
            m_propstat.prop.contentLength = std::move(text);
            break;
        case Field::lastModified:
            m_propstat.prop.lastModified = std::move(text);
            break;
        case Field::fileID:
            m_propstat.prop.fileID = std::move(text);
            break;
        case Field::checksum:
            m_propstat.prop.checksums.append(std::move(text));
            break;
        }
        // Ends the capture; without this, the text of the next sibling at the same depth would be
        // appended too.
        m_field = Field::none;
    }

    // This and Propstat are replaced by a fresh value when their element opens, so nothing carries
    // over from the previous one.
    struct Response {
        bool hasHref = false;
        QString href;
        std::optional<QString> status;
    };
    struct Propstat {
        std::optional<QString> status;
        bool hasProp = false;
        bool seenEtag = false;
        bool seenLength = false;
        bool seenModified = false;
        bool seenFileID = false;
        bool seenResourceType = false;
        bool seenChecksums = false;
        PropTexts prop;
    };

    // Whether the element open at each depth is the one whose children matter.
    bool m_inRoot = false;
    bool m_inResponse = false;
    bool m_inPropstat = false;
    bool m_inProp = false;
    bool m_inResourceType = false;
    bool m_inChecksums = false;
    Response m_response;
    Propstat m_propstat;
    Field m_field = Field::none;
    int m_fieldDepth = 0;
    std::string m_text;
};

// The scanner feeds the gatherer it is given here, so the gatherer must exist first. The order of
// the members in the class ensures that, not the order of this list.
WebDAVMultistatusReader::WebDAVMultistatusReader()
    : m_gatherer(std::make_unique<Gatherer>())
    , m_scanner(std::make_unique<XMLEventScanner>(*m_gatherer))
{
}

// Defined here, where Gatherer is a complete type, because unique_ptr needs that to delete it.
WebDAVMultistatusReader::~WebDAVMultistatusReader() = default;

void WebDAVMultistatusReader::append(QByteArrayView bytes)
{
    m_scanner->append(bytes);
}

WebDAVMultistatus WebDAVMultistatusReader::finish(const QString &davRoot)
{
    // An error held back during append() comes out here, before the root name is judged or any
    // response is placed.
    m_scanner->finish();
    const Gathered &gathered = m_gatherer->gathered;
    if (gathered.wrongRootName)
        throw wrongRoot(*gathered.wrongRootName);
    // Hands over copies, where parse() moves from its local gatherer, so the data stays in place
    // for another call.
    return placed(gathered.responses, gathered.syncToken, davRoot);
}

namespace WebDAVMultistatusParser {

WebDAVMultistatus parse(const QByteArray &body, const QString &davRoot)
{
    WebDAVMultistatusReader::Gatherer gatherer;
    XMLEventScanner::scan(body, gatherer);
    Gathered &gathered = gatherer.gathered;
    if (gathered.wrongRootName)
        throw wrongRoot(*gathered.wrongRootName);
    return placed(std::move(gathered.responses), std::move(gathered.syncToken), davRoot);
}

WebDAVMultistatus fromDocument(const XMLNode &root, const QString &davRoot)
{
    if (root.name != QLatin1String("multistatus"))
        throw wrongRoot(root.name);
    WebDAVMultistatus result;
    for (const XMLNode &child : root.children) {
        if (child.name != QLatin1String("response"))
            continue;
        // The anomaly keeps the href as it was received, still percent-encoded, as placed() does.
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
    WebDAVEntry entry;
    // Comes before the status test, so a deleted entry has its path too, which deletedPaths()
    // needs.
    place(entry, firstChildText(response, QStringLiteral("href")), davRoot);
    const XMLNode *status = response.firstChild(QStringLiteral("status"));
    if (isDeletion(status ? std::optional<QString>(status->text) : std::nullopt)) {
        entry.isDeleted = true;
        return entry;
    }
    for (const XMLNode &propstat : response.children) {
        if (propstat.name != QLatin1String("propstat"))
            continue;
        const XMLNode *propstatStatus = propstat.firstChild(QStringLiteral("status"));
        // A propstat without a status is skipped like a failed one, since nothing says its values
        // are valid.
        if (!propstatStatus || !isSuccess(propstatStatus->text))
            continue;
        if (const XMLNode *prop = propstat.firstChild(QStringLiteral("prop")))
            parseProp(*prop, entry);
    }
    return entry;
}

// Collects the same PropTexts as the gatherer, so that applyProp() decides for both routes. Only
// direct children of the prop are looked at.
void parseProp(const XMLNode &prop, WebDAVEntry &entry)
{
    PropTexts texts;
    if (const XMLNode *type = prop.firstChild(QStringLiteral("resourcetype")))
        texts.collection = type->firstChild(QStringLiteral("collection")) != nullptr;
    texts.etag = firstChildText(prop, QStringLiteral("getetag"));
    texts.contentLength = firstChildText(prop, QStringLiteral("getcontentlength"));
    texts.lastModified = firstChildText(prop, QStringLiteral("getlastmodified"));
    texts.fileID = firstChildText(prop, QStringLiteral("fileid"));
    if (const XMLNode *checksums = prop.firstChild(QStringLiteral("checksums"))) {
        for (const XMLNode &checksum : checksums->children) {
            if (checksum.name == QLatin1String("checksum"))
                texts.checksums.append(checksum.text);
        }
    }
    applyProp(texts, entry);
}

// With the root "/dav/u/", "/dav/u/Notes/" gives "/Notes", "/dav/u" gives "/" and "/dav/u2" gives
// nothing. The href must already be decoded, or a ".." written as "%2e%2e" would pass the checks
// below.
std::optional<QString> relativePath(const QString &decodedHref, const QString &davRoot)
{
    QString h = decodedHref;
    const qsizetype scheme = h.indexOf(QLatin1String("://"));
    if (scheme >= 0) {
        // The search starts after "://", so the slash it finds is the one that ends the host and
        // begins the path.
        const qsizetype slash = h.indexOf(u'/', scheme + 3);
        if (slash >= 0)
            h = h.mid(slash);
    }
    // Without its last slash the root ends where a piece ends, and the next character can be
    // tested as a separator. A root of "/" becomes empty and skips the prefix test.
    QString root = davRoot;
    if (root.endsWith(u'/'))
        root.chop(1);
    if (!root.isEmpty()) {
        // The root must match whole pieces: "/files/alice" does not hold "/files/alice2".
        if (!h.startsWith(root) || (h.size() > root.size() && h[root.size()] != u'/'))
            return std::nullopt;
        h.remove(0, root.size());
    }
    // The size test keeps a lone "/" whole.
    while (h.endsWith(u'/') && h.size() >= 2)
        h.chop(1);
    if (h.isEmpty())
        h = QStringLiteral("/");
    // No piece may climb out of, or stand for, its folder; no NUL may cut the path short.
    if (h.contains(QChar(0)) || !h.startsWith(u'/'))
        return std::nullopt;
    // Whole pieces are compared, so names that merely contain dots, such as "a..b" or ".hidden",
    // are still accepted.
    for (const QStringView piece : QStringView(h).tokenize(u'/', Qt::SkipEmptyParts)) {
        if (piece == u"." || piece == u"..")
            return std::nullopt;
    }
    return h;
}

// Gives the first piece that is an integer: in "HTTP/1.1 404 Not Found" the piece "HTTP/1.1" is
// passed over and 404 is returned.
std::optional<qint64> statusCode(const QString &line)
{
    for (const QStringView piece : QStringView(line).tokenize(u' ', Qt::SkipEmptyParts)) {
        if (const auto code = decimalInteger(piece))
            return code;
    }
    return std::nullopt;
}

// "SHA1:Ab MD5:cd" gives sha1 -> Ab and md5 -> cd: the algorithm is lower-cased for lookups, the
// value keeps its case.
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
        // The cut is at the first colon, so a value may hold further ones. A piece with nothing on
        // either side of it is dropped below.
        const QString value = piece.mid(colon + 1);
        if (!key.isEmpty() && !value.isEmpty())
            result.insert(key, value);
    }
    return result;
}

} // namespace WebDAVMultistatusParser

// The order matters, as each step looks at the start the previous one left: outer spaces and tabs,
// then the weak mark, then the quotes. W/"abc", "abc" in quotes and a bare abc all give abc.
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
