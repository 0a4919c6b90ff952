#pragma once

#include "core/foundation/DescribedError.h"

#include <QString>

namespace brivalen {

// A transfer that failed below HTTP: the platform's own transport error, passed through to
// the sync controller, which tells apart being offline, waiting for Wi-Fi and a reached cap.
// Its description is the one text of its kind that the backup and the calendar both show.
class HTTPTransportError : public DescribedError {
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
        : DescribedError(("HTTPTransportError: " + detail).toStdString())
        , m_kind(kind)
        , m_detail(detail)
    {
    }

    Kind kind() const { return m_kind; }
    // A technical description (the transport's own message); not a user text.
    const QString &detail() const { return m_detail; }
    // What a failure of that kind means for the user, in the application's language: "Pas de
    // connexion.", "Le serveur ne répond pas.", ...
    static QString description(Kind kind);
    QString description() const override { return description(m_kind); }
    // What the backup's screens say of a failure of that kind, the sync page and the erase
    // alike: a server whose name does not resolve, that refuses the connection or that times out
    // does not answer (it may come back); the other kinds say what they are.
    static QString serverDescription(Kind kind);

private:
    Kind m_kind;
    QString m_detail;
};

} // namespace brivalen
