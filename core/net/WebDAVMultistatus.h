#pragma once

#include "core/net/XMLNode.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace brivalen {

// One resource of a multistatus reply.
struct WebDAVEntry {
    QString href; // as received, still percent-encoded
    QString path; // decoded, relative to the DAV root: "/" or "/a/b"
    bool isCollection = false;
    std::optional<QString> etag;
    std::optional<qint64> contentLength;
    std::optional<QString> lastModified;
    std::optional<QString> fileID;
    QMap<QString, QString> checksums; // lower-cased algorithm -> value
    bool isDeleted = false;
    // The server marked its ETag weak ("W/"): equal tags need not mean equal bytes.
    bool weakETag = false;

    QString name() const;
    bool operator==(const WebDAVEntry &) const = default;
};

// A response whose href could not be mapped safely below the DAV root; never an entry.
struct WebDAVAnomaly {
    QString href;
    QString reason;
    bool operator==(const WebDAVAnomaly &) const = default;
};

// Thrown by WebDAVMultistatusParser::parseResponse for such an href.
struct WebDAVUnsafeHref {
    QString reason;
};

struct WebDAVMultistatus {
    std::vector<WebDAVEntry> entries;
    std::optional<QString> syncToken;
    std::vector<WebDAVAnomaly> anomalies;

    QStringList deletedPaths() const;
    std::vector<WebDAVEntry> files() const;
    bool operator==(const WebDAVMultistatus &) const = default;
};

namespace WebDAVMultistatusParser {

// Throws XMLParseError (notUTF8 included) and SyncError::malformedResponse.
WebDAVMultistatus parse(const QByteArray &body, const QString &davRoot);
// The same from the document's root element; throws SyncError::malformedResponse.
WebDAVMultistatus fromDocument(const XMLNode &root, const QString &davRoot);
// The entry of one "response" element; throws WebDAVUnsafeHref for an href that cannot be
// mapped safely below the DAV root (parse reports it as an anomaly).
WebDAVEntry parseResponse(const XMLNode &response, const QString &davRoot);
void parseProp(const XMLNode &prop, WebDAVEntry &entry);
// The path relative to the DAV root, or nothing when it is not safely below it.
std::optional<QString> relativePath(const QString &decodedHref, const QString &davRoot);
std::optional<qint64> statusCode(const QString &line);
QMap<QString, QString> parseChecksums(const QString &text);

} // namespace WebDAVMultistatusParser

class XMLEventScanner;

// A multistatus read while its bytes arrive, without building its document: finish() gives what
// WebDAVMultistatusParser::parse() gives for all the bytes together, its errors included.
class WebDAVMultistatusReader {
public:
    WebDAVMultistatusReader();
    ~WebDAVMultistatusReader();
    WebDAVMultistatusReader(const WebDAVMultistatusReader &) = delete;
    WebDAVMultistatusReader &operator=(const WebDAVMultistatusReader &) = delete;

    // The next bytes of the reply. Never throws: an error waits for finish().
    void append(QByteArrayView bytes);
    // Once every byte was appended; throws XMLParseError and SyncError::malformedResponse. Later
    // bytes are ignored and later calls answer the same.
    WebDAVMultistatus finish(const QString &davRoot);

    class Gatherer;

private:
    std::unique_ptr<Gatherer> m_gatherer;
    std::unique_ptr<XMLEventScanner> m_scanner;
};

// The one normalisation of every ETag before it is stored or compared.
QString normalizeETag(const QString &text);

} // namespace brivalen
