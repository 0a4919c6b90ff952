#pragma once

#include <QString>

#include <exception>

namespace brivalen {

// A transfer that failed below HTTP: the platform's own transport error, passed through to
// the sync controller, which tells apart being offline, waiting for Wi-Fi and a reached cap.
class HTTPTransportError : public std::exception {
public:
    enum class Kind {
        notConnectedToInternet,
        cannotFindHost,
        cannotConnectToHost,
        timedOut,
        networkConnectionLost,
        secureConnectionFailed,
        // Only a cellular link is up and the cellular policy refuses it now.
        cellularNotAllowed,
        // A local file could not be read (upload) or written (download).
        fileSystem,
        other,
    };

    HTTPTransportError(Kind kind, const QString &detail)
        : m_kind(kind)
        , m_detail(detail)
        , m_what(("HTTPTransportError: " + detail).toUtf8())
    {
    }

    Kind kind() const { return m_kind; }
    // A technical description (the transport's own message); not a user text.
    const QString &detail() const { return m_detail; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    Kind m_kind;
    QString m_detail;
    QByteArray m_what;
};

} // namespace brivalen
