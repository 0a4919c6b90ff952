/*
 * Declares the capability record that parse() fills from the reply to request(); a
 * default-constructed one claims no optional feature.
 */
#pragma once

#include "core/net/HTTPResponse.h"
#include "core/net/NextcloudEndpoints.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <optional>

namespace brivalen {

// What a Nextcloud server is and can do, read from its OCS capabilities document.
struct NextcloudCapabilities {
    // Empty when the version is missing or is not a whole number.
    std::optional<qint64> majorVersion;
    QString versionString;
    bool supportsChunking = false;
    // parse() stores these in lower case without duplicates; preferredChecksumAlgorithm() matches
    // them exactly, so other writers must do the same.
    QStringList checksumAlgorithms;
    bool supportsPublicLinks = false;

    static HTTPRequest request(const NextcloudCredentials &credentials, const QString &userAgent);
    static NextcloudCapabilities parse(const HTTPResponse &reply); // throws SyncError
    static bool jsonFlag(const std::optional<QJsonValue> &value);
    static QStringList parseChecksumAlgorithms(const QJsonObject &capabilities);
    std::optional<QString> preferredChecksumAlgorithm() const;
    static QString checksumHeaderValue(const QString &value, const QString &algorithm);

    bool operator==(const NextcloudCapabilities &) const = default;
};

} // namespace brivalen
