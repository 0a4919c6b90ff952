/*
 * Builds the HTTP requests of the file sync: listings, change reports, downloads, uploads and
 * chunked transfers. The methods assemble headers and, where needed, a body, then go through
 * request(); nothing is sent here. A chunked upload takes makeUploadSession(), a putChunk() for
 * each item of chunkPlan() and then assembleChunks(), while deleteUploadSession() removes the
 * session folder.
 */
#include "core/net/WebDAVRequests.h"

namespace brivalen {

namespace {
const QString xmlContentType = QStringLiteral("application/xml; charset=utf-8");
// XML compares namespace names character by character, so a changed letter here would ask for
// different properties.
const QByteArray ownCloudNamespace = QByteArrayLiteral("http://owncloud.org/ns");
const QByteArray nextcloudNamespace = QByteArrayLiteral("http://nextcloud.org/ns");

// Expects a tag without quotes, as normalizeETag() gives it: abc becomes "abc" again, the form the
// If-Match header needs.
QString quotedTag(const QString &tag)
{
    return u'"' + tag + u'"';
}

// The algorithm goes out in upper case, sha1 with value ab giving "SHA1:ab", although
// parseChecksums() stores it in lower case.
QString checksumHeader(const WebDAVRequests::Checksum &checksum)
{
    return checksum.algorithm.toUpper() + u':' + checksum.value;
}
} // namespace

const QList<qint64> &WebDAVRequests::syncCollectionRefusalStatuses()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<qint64> statuses = {400, 403, 405, 409, 415, 501};
    return statuses;
}

// The enclosing body must bind the prefixes d and oc, or it is not well-formed for a
// namespace-aware reader. The names are those the multistatus parser looks for, so a property
// added here is ignored until it is read there.
QByteArray WebDAVRequests::standardProperties()
{
    return QByteArrayLiteral("<d:getetag/>\n"
                             "<d:getcontentlength/>\n"
                             "<d:getlastmodified/>\n"
                             "<d:resourcetype/>\n"
                             "<oc:fileid/>\n"
                             "<oc:checksums/>");
}

QString WebDAVRequests::depthValue(Depth depth)
{
    switch (depth) {
    case Depth::zero:
        return QStringLiteral("0");
    case Depth::one:
        return QStringLiteral("1");
    case Depth::infinity:
        return QStringLiteral("infinity");
    }
    // Reached only by a value outside the enum, which then gets the narrowest depth.
    return QStringLiteral("0");
}

HTTPRequest WebDAVRequests::request(HTTPRequest::Method method, const QUrl &url,
                                    const HTTPHeaders &extra, const HTTPRequest::Body &body) const
{
    // Every request of this class passes here, so the credentials and user agent are applied in
    // one place.
    HTTPRequest built{method, url, credentials.standardHeaders(userAgent), body};
    return built.addingHeaders(extra);
}

HTTPRequest WebDAVRequests::propfind(const QString &path, Depth depth) const
{
    const QByteArray body = "<?xml version=\"1.0\"?>\n"
                            "<d:propfind xmlns:d=\"DAV:\" xmlns:oc=\"" +
                            ownCloudNamespace + "\" xmlns:nc=\"" + nextcloudNamespace +
                            "\">\n"
                            "  <d:prop>\n" +
                            standardProperties() +
                            "\n"
                            "  </d:prop>\n"
                            "</d:propfind>";
    return request(HTTPRequest::Method::propfind, endpoints.fileURL(path),
                   {{QStringLiteral("Depth"), depthValue(depth)},
                    {QStringLiteral("Content-Type"), xmlContentType}},
                   HTTPRequest::Body::fromData(body));
}

HTTPRequest WebDAVRequests::syncCollectionReport(const QString &path,
                                                 const std::optional<QString> &syncToken,
                                                 SyncLevel level) const
{
    const QByteArray levelText = level == SyncLevel::one ? "1" : "infinite";
    // Without a token the element is sent empty, which asks for an initial sync of the whole
    // collection. A token is escaped because it is server text placed inside XML.
    const QByteArray token =
        syncToken ? "<d:sync-token>" + xmlEscape(*syncToken).toUtf8() + "</d:sync-token>"
                  : QByteArray("<d:sync-token/>");
    const QByteArray body = "<?xml version=\"1.0\"?>\n"
                            "<d:sync-collection xmlns:d=\"DAV:\" xmlns:oc=\"" +
                            ownCloudNamespace +
                            "\">\n"
                            "  " +
                            token +
                            "\n"
                            "  <d:sync-level>" +
                            levelText +
                            "</d:sync-level>\n"
                            "  <d:prop>\n" +
                            standardProperties() +
                            "\n"
                            "  </d:prop>\n"
                            "</d:sync-collection>";
    // The reach of the report is in the body's sync-level, so no Depth header is added here.
    return request(HTTPRequest::Method::report, endpoints.fileURL(path),
                   {{QStringLiteral("Content-Type"), xmlContentType}},
                   HTTPRequest::Body::fromData(body));
}

HTTPRequest WebDAVRequests::get(const QString &path) const
{
    return request(HTTPRequest::Method::get, endpoints.fileURL(path), {}, {});
}

HTTPRequest WebDAVRequests::delete_(const QString &path) const
{
    return request(HTTPRequest::Method::delete_, endpoints.fileURL(path), {}, {});
}

// A server refuses this when the parent folder is missing, so nested folders are created in the
// order collectionPaths() gives.
HTTPRequest WebDAVRequests::makeCollection(const QString &path) const
{
    return request(HTTPRequest::Method::mkcol, endpoints.fileURL(path), {}, {});
}

HTTPRequest WebDAVRequests::putJSON(const QString &path, const QByteArray &data,
                                    const std::optional<QString> &ifMatch, bool ifNoneMatch) const
{
    HTTPHeaders extra{
        {QStringLiteral("Content-Type"), QStringLiteral("application/json; charset=utf-8")},
        {QStringLiteral("Content-Length"), QString::number(data.size())}};
    // If-Match lets the write through only while the remote file still has this tag; the "*" below
    // only while no file exists there. With neither, an existing file is replaced.
    if (ifMatch)
        extra.insert(QStringLiteral("If-Match"), quotedTag(*ifMatch));
    if (ifNoneMatch)
        extra.insert(QStringLiteral("If-None-Match"), QStringLiteral("*"));
    return request(HTTPRequest::Method::put, endpoints.fileURL(path), extra,
                   HTTPRequest::Body::fromData(data));
}

// The size becomes the Content-Length while the body is read from localFile, so the caller must
// pass the exact size of that file.
HTTPRequest WebDAVRequests::putFile(const QString &path, const QString &localFile, qint64 size,
                                    const std::optional<Checksum> &checksum,
                                    const std::optional<QString> &ifMatch) const
{
    HTTPHeaders extra{{QStringLiteral("Content-Type"), QStringLiteral("application/octet-stream")},
                      {QStringLiteral("Content-Length"), QString::number(size)}};
    if (checksum)
        extra.insert(QStringLiteral("OC-Checksum"), checksumHeader(*checksum));
    if (ifMatch)
        extra.insert(QStringLiteral("If-Match"), quotedTag(*ifMatch));
    return request(HTTPRequest::Method::put, endpoints.fileURL(path), extra,
                   HTTPRequest::Body::fromFile(localFile));
}

HTTPRequest WebDAVRequests::recalculateChecksum(const QString &path, const QString &algorithm) const
{
    return request(HTTPRequest::Method::patch, endpoints.fileURL(path),
                   {{QStringLiteral("X-Recalculate-Hash"), algorithm.toLower()}}, {});
}

// Overwrite "T" lets the move replace an existing destination instead of failing on it.
HTTPRequest WebDAVRequests::move(const QString &source, const QString &destination) const
{
    return request(HTTPRequest::Method::move, endpoints.fileURL(source),
                   {{QStringLiteral("Destination"), endpoints.fileURLString(destination)},
                    {QStringLiteral("Overwrite"), QStringLiteral("T")}},
                   {});
}

HTTPRequest WebDAVRequests::makeUploadSession(const QString &transfer) const
{
    return request(HTTPRequest::Method::mkcol, endpoints.uploadSessionURL(transfer), {}, {});
}

HTTPRequest WebDAVRequests::listUploadSession(const QString &transfer) const
{
    const QByteArray body = "<?xml version=\"1.0\"?>\n"
                            "<d:propfind xmlns:d=\"DAV:\">\n"
                            "  <d:prop><d:getcontentlength/><d:resourcetype/></d:prop>\n"
                            "</d:propfind>";
    // Depth 1 covers the session folder and the items directly in it; resourcetype tells the
    // folder from the chunks.
    return request(HTTPRequest::Method::propfind, endpoints.uploadSessionURL(transfer),
                   {{QStringLiteral("Depth"), QStringLiteral("1")},
                    {QStringLiteral("Content-Type"), xmlContentType}},
                   HTTPRequest::Body::fromData(body));
}

// The offset is not sent, so chunkFile must hold just the bytes of this chunk, chunk.length of
// them.
HTTPRequest WebDAVRequests::putChunk(const QString &transfer, const ChunkPlan &chunk,
                                     const QString &chunkFile) const
{
    return request(HTTPRequest::Method::put,
                   endpoints.uploadItemURL(transfer, chunkName(chunk.index)),
                   {{QStringLiteral("Content-Type"), QStringLiteral("application/octet-stream")},
                    {QStringLiteral("Content-Length"), QString::number(chunk.length)}},
                   HTTPRequest::Body::fromFile(chunkFile));
}

// Comes after the last putChunk(). The length and the checksum describe the whole assembled file,
// not one chunk.
HTTPRequest WebDAVRequests::assembleChunks(const QString &transfer, const QString &destination,
                                           qint64 totalLength,
                                           const std::optional<Checksum> &checksum) const
{
    HTTPHeaders extra{{QStringLiteral("Destination"), endpoints.fileURLString(destination)},
                      {QStringLiteral("OC-Total-Length"), QString::number(totalLength)},
                      {QStringLiteral("Overwrite"), QStringLiteral("T")}};
    if (checksum)
        extra.insert(QStringLiteral("OC-Checksum"), checksumHeader(*checksum));
    return request(HTTPRequest::Method::move, endpoints.assemblyURL(transfer), extra, {});
}

HTTPRequest WebDAVRequests::deleteUploadSession(const QString &transfer) const
{
    return request(HTTPRequest::Method::delete_, endpoints.uploadSessionURL(transfer), {}, {});
}

// The chunks are contiguous and cover the total exactly; an empty file gives no chunk. With total
// 25, chunkSize 10 and room for at least 3 chunks, the offsets are 0, 10 and 20 and the sizes 10,
// 10 and 5.
std::vector<WebDAVRequests::ChunkPlan> WebDAVRequests::chunkPlan(qint64 total, qint64 chunkSize)
{
    std::vector<ChunkPlan> plan;
    if (total <= 0)
        return plan;
    // The second value is total / maxChunkCount rounded up, so chunks grow when chunkSize would
    // need too many. For a limit of 3 and a total of 100, 99 / 3 + 1 gives 34, hence 34, 34 and
    // 32. It is at least 1, so the loop advances even for a chunkSize of 0.
    const qint64 length = std::max(chunkSize, (total - 1) / maxChunkCount + 1);
    qint64 index = 0;
    for (qint64 offset = 0; offset < total; ++index) {
        const qint64 size = std::min(length, total - offset);
        plan.push_back({index, offset, size});
        offset += size;
    }
    return plan;
}

// Names count from 1 while indexes count from 0, without leading zeros: index 0 is "1" and index 9
// is "10".
QString WebDAVRequests::chunkName(qint64 index)
{
    return QString::number(index + 1);
}

QString WebDAVRequests::xmlEscape(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    // One pass over the source text, so the ampersands of the added entities are not escaped
    // again.
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QLatin1String("&amp;");
            break;
        case u'<':
            escaped += QLatin1String("&lt;");
            break;
        case u'>':
            escaped += QLatin1String("&gt;");
            break;
        case u'"':
            escaped += QLatin1String("&quot;");
            break;
        case u'\'':
            escaped += QLatin1String("&apos;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Lists each folder on the way down, parents first: "/a/b/c" gives "/a", "/a/b" and "/a/b/c".
// Repeated slashes are skipped, and "/" gives an empty list.
QStringList WebDAVRequests::collectionPaths(const QString &remotePath)
{
    QStringList paths;
    QString current;
    for (const QString &piece : remotePath.split(u'/', Qt::SkipEmptyParts)) {
        current += u'/' + piece;
        paths.append(current);
    }
    return paths;
}

} // namespace brivalen
