#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QUrl>

#include <optional>

namespace brivalen {

// Header maps keep every name exactly as written; one value per name.
using HTTPHeaders = QMap<QString, QString>;

// What to send to a server. Builders produce these; an HTTPClient carries them.
struct HTTPRequest {
    enum class Method { get, put, post, delete_, propfind, report, mkcol, move, patch };

    // The body: bytes from memory, a local file streamed from disk, or nothing.
    struct Body {
        enum class Kind { none, data, file };
        Kind kind = Kind::none;
        QByteArray data;
        QString filePath;

        static Body none() { return {}; }
        static Body fromData(const QByteArray &bytes) { return {Kind::data, bytes, {}}; }
        static Body fromFile(const QString &path) { return {Kind::file, {}, path}; }
        bool operator==(const Body &) const = default;
    };

    Method method = Method::get;
    QUrl url;
    HTTPHeaders headers;
    Body body;

    // A copy in which every extra header is stored under its exact name.
    HTTPRequest addingHeaders(const HTTPHeaders &extra) const;

    static QString rawValue(Method method);
    // Exact, case-sensitive: "get" yields nothing.
    static std::optional<Method> methodFromRawValue(const QString &raw);

    bool operator==(const HTTPRequest &) const = default;
};

} // namespace brivalen
