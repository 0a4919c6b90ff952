/*
 * Declares const builders that each return an HTTPRequest by value from the held endpoints,
 * credentials and user agent plus the call's arguments. A file goes up either through one putFile
 * request or in chunks, where makeUploadSession, putChunk, listUploadSession, assembleChunks and
 * deleteUploadSession are tied together by the same transfer string, which the caller must keep.
 */
#pragma once

#include "core/net/HTTPRequest.h"
#include "core/net/NextcloudEndpoints.h"

#include <QList>

#include <optional>
#include <vector>

namespace brivalen {

// Builds every WebDAV request of the backup; sends nothing and keeps no state.
struct WebDAVRequests {
    // The three values of the WebDAV Depth header (0, 1, infinity), spelled out because an
    // enumerator cannot begin with a digit.
    enum class Depth { zero, one, infinity };
    // How deep a sync-collection report reaches: direct members, or the whole tree.
    enum class SyncLevel { one, infinite };

    struct ChunkPlan {
        qint64 index = 0;
        qint64 offset = 0;
        qint64 length = 0;
        bool operator==(const ChunkPlan &) const = default;
    };

    struct Checksum {
        QString algorithm;
        QString value;
    };

    // 10 * 1024 * 1024, so 10 MiB.
    static constexpr qint64 defaultChunkSize = 10485760;
    static constexpr qint64 defaultChunkingThreshold = 10485760;
    // At the default chunk size this many chunks cover 104857600000 bytes; a longer file needs
    // larger chunks to stay within the count.
    static constexpr qint64 maxChunkCount = 10000;
    static const QList<qint64> &syncCollectionRefusalStatuses();
    static QByteArray standardProperties();

    // The struct is an aggregate: brace initialisation depends on the order of these three fields.
    NextcloudEndpoints endpoints;
    NextcloudCredentials credentials;
    QString userAgent;

    HTTPRequest propfind(const QString &path, Depth depth) const;
    // The level defaults to direct members, so a caller that wants the whole tree must pass
    // SyncLevel::infinite.
    HTTPRequest syncCollectionReport(const QString &path, const std::optional<QString> &syncToken,
                                     SyncLevel level = SyncLevel::one) const;
    HTTPRequest get(const QString &path) const;
    // The trailing underscore is needed because delete is a C++ keyword.
    HTTPRequest delete_(const QString &path) const;
    HTTPRequest makeCollection(const QString &path) const;
    HTTPRequest putJSON(const QString &path, const QByteArray &data,
                        const std::optional<QString> &ifMatch, bool ifNoneMatch) const;
    HTTPRequest putFile(const QString &path, const QString &localFile, qint64 size,
                        const std::optional<Checksum> &checksum,
                        const std::optional<QString> &ifMatch) const;
    HTTPRequest recalculateChecksum(const QString &path, const QString &algorithm) const;
    HTTPRequest move(const QString &source, const QString &destination) const;
    HTTPRequest makeUploadSession(const QString &transfer) const;
    HTTPRequest listUploadSession(const QString &transfer) const;
    HTTPRequest putChunk(const QString &transfer, const ChunkPlan &chunk,
                         const QString &chunkFile) const;
    HTTPRequest assembleChunks(const QString &transfer, const QString &destination,
                               qint64 totalLength, const std::optional<Checksum> &checksum) const;
    HTTPRequest deleteUploadSession(const QString &transfer) const;

    static std::vector<ChunkPlan> chunkPlan(qint64 total, qint64 chunkSize);
    static QString chunkName(qint64 index);
    static QString xmlEscape(const QString &text);
    static QStringList collectionPaths(const QString &remotePath);
    static QString depthValue(Depth depth);

private:
    HTTPRequest request(HTTPRequest::Method method, const QUrl &url, const HTTPHeaders &extra,
                        const HTTPRequest::Body &body) const;
};

} // namespace brivalen
