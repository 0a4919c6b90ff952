#pragma once

#include "core/net/CertificateTrustPolicy.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

namespace brivalen {

// The paired Nextcloud account as "account.json" keeps it; its app password lives only in the
// keyring.
struct NextcloudAccount {
    QUrl server;
    QString loginName;
    QString remoteRoot;
    bool allowsCellular = false;
    std::optional<qint64> cellularCapBytes; // absent: the default allowance
    std::optional<CertificateTrustSettings> trust;
    QDateTime pairedAt;
    std::optional<QDateTime> lastSuccessAt;
    std::optional<QDateTime> lastIntegrityCheckAt;

    // The file's form: vault JSON with the field names as keys, the server's absolute address,
    // ISO 8601 dates, absent optionals (and a trust whose two lists are empty) left out, no schema
    // version.
    QByteArray encoded() const;
    // Requires server, loginName, remoteRoot, allowsCellular and pairedAt. Throws
    // JSONDecodingError.
    static NextcloudAccount decode(const QByteArray &bytes);

    bool operator==(const NextcloudAccount &) const = default;
};

} // namespace brivalen
