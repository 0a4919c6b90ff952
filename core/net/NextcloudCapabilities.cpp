/*
 * Asks a Nextcloud server for its capabilities document and turns the reply into a plain value. A
 * failed status, unreadable JSON or a missing "ocs.data" block throws, while anything absent or
 * oddly typed below that block falls back to a default. Checksum names are gathered from two
 * places and lower-cased, which the later choice of an algorithm relies on.
 */
#include "core/net/NextcloudCapabilities.h"

#include "core/net/NextcloudLoginFlow.h"
#include "core/net/SyncError.h"

#include <QJsonArray>

#include <cmath>

namespace brivalen {

namespace {

// A missing or non-object member becomes an empty object, so nested lookups simply find nothing
// and need no check at each level.
QJsonObject objectMember(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isObject() ? value.toObject() : QJsonObject();
}

std::optional<QJsonValue> member(const QJsonObject &object, const QString &key)
{
    if (!object.contains(key))
        return std::nullopt;
    return object.value(key);
}

// All or nothing: a single item that is not a string discards the whole list. An empty array is
// still a valid, empty list.
std::optional<QStringList> capabilityStrings(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList strings;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            return std::nullopt;
        strings.append(item.toString());
    }
    return strings;
}

std::optional<qint64> integralNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    // Up to 9.0e15, which is below 2^53, a double holds whole numbers exactly, so the cast loses
    // nothing. 28.0 gives 28; 28.5 gives no value.
    if (std::floor(number) != number || std::abs(number) > 9.0e15)
        return std::nullopt;
    return qint64(number);
}

} // namespace

HTTPRequest NextcloudCapabilities::request(const NextcloudCredentials &credentials,
                                           const QString &userAgent)
{
    HTTPRequest request{HTTPRequest::Method::get, credentials.endpoints.capabilitiesURL(),
                        credentials.standardHeaders(userAgent), HTTPRequest::Body::none()};
    return request.addingHeaders({{QStringLiteral("Accept"), QStringLiteral("application/json")}});
}

NextcloudCapabilities NextcloudCapabilities::parse(const HTTPResponse &reply)
{
    if (!reply.isSuccess())
        throw SyncError::forStatus(reply.status, QStringLiteral("capacités du serveur"));
    const QJsonObject root =
        NextcloudLoginFlow::parseJSONObject(reply.body, QStringLiteral("capacités"));
    const QJsonValue ocs = root.value(QStringLiteral("ocs"));
    const QJsonValue data = ocs.toObject().value(QStringLiteral("data"));
    // toObject() on a value that is not an object yields an empty one, so the lookup above is
    // harmless and both levels can be checked together here.
    if (!ocs.isObject() || !data.isObject())
        throw SyncError::malformedResponse(QStringLiteral("capacités : bloc « ocs.data » absent"));

    const QJsonValue version = data.toObject().value(QStringLiteral("version"));
    const QJsonObject capabilities = objectMember(data.toObject(), QStringLiteral("capabilities"));
    const QJsonObject files = objectMember(capabilities, QStringLiteral("files"));
    const QJsonObject dav = objectMember(capabilities, QStringLiteral("dav"));
    const QJsonObject sharing = objectMember(capabilities, QStringLiteral("files_sharing"));

    NextcloudCapabilities result;
    // The flag may sit under "files" or under "dav"; either one is enough.
    result.supportsChunking = jsonFlag(member(files, QStringLiteral("chunking"))) ||
                              jsonFlag(member(dav, QStringLiteral("chunking")));
    const QJsonValue publicLinks = sharing.value(QStringLiteral("public"));
    if (publicLinks.isObject()) {
        const QJsonValue enabled = publicLinks.toObject().value(QStringLiteral("enabled"));
        // Only a boolean or the numbers 0 and 1 are accepted here, unlike jsonFlag(). A string or
        // another number leaves the default, false.
        if (enabled.isBool())
            result.supportsPublicLinks = enabled.toBool();
        else if (enabled.isDouble() && (enabled.toDouble() == 0 || enabled.toDouble() == 1))
            result.supportsPublicLinks = enabled.toDouble() == 1;
    }
    // Placeholder kept when the server sends no version object or no "string" in it; majorVersion
    // is read independently and may still be set.
    result.versionString = QStringLiteral("inconnue");
    if (version.isObject()) {
        result.majorVersion = integralNumber(version.toObject().value(QStringLiteral("major")));
        const QJsonValue text = version.toObject().value(QStringLiteral("string"));
        if (text.isString())
            result.versionString = text.toString();
    }
    result.checksumAlgorithms = parseChecksumAlgorithms(capabilities);
    return result;
}

// Reads loosely typed flags: a string counts as true unless it is empty or "0", so "1.0" is true,
// and a number is true unless zero. Absent, null, array and object values are false.
bool NextcloudCapabilities::jsonFlag(const std::optional<QJsonValue> &value)
{
    if (!value)
        return false;
    if (value->isBool())
        return value->toBool();
    if (value->isString())
        return !value->toString().isEmpty() && value->toString() != QLatin1String("0");
    if (value->isDouble())
        return value->toDouble() != 0;
    return false;
}

// Joins "checksums.supportedTypes" and "dav.checksums", then drops duplicates regardless of case,
// keeping first-seen order. ["SHA1", "MD5"] plus ["sha1"] gives ["sha1", "md5"].
QStringList NextcloudCapabilities::parseChecksumAlgorithms(const QJsonObject &capabilities)
{
    QStringList found;
    const QJsonValue checksums = capabilities.value(QStringLiteral("checksums"));
    if (checksums.isObject()) {
        if (auto types =
                capabilityStrings(checksums.toObject().value(QStringLiteral("supportedTypes"))))
            found += *types;
    }
    const QJsonValue dav = capabilities.value(QStringLiteral("dav"));
    if (dav.isObject()) {
        if (auto types = capabilityStrings(dav.toObject().value(QStringLiteral("checksums"))))
            found += *types;
    }
    QStringList unique;
    for (const QString &name : found) {
        const QString lowered = name.toLower();
        if (!unique.contains(lowered))
            unique.append(lowered);
    }
    return unique;
}

std::optional<QString> NextcloudCapabilities::preferredChecksumAlgorithm() const
{
    // The order of this list is the preference, not the order the server announced. The comparison
    // is case-sensitive, so it depends on the lower-casing done in parseChecksumAlgorithms().
    for (const char *name : {"sha256", "sha1", "md5"}) {
        if (checksumAlgorithms.contains(QLatin1String(name)))
            return QString::fromLatin1(name);
    }
    return std::nullopt;
}

// The name goes back to upper case in front of the value: "sha1" and "abc" give "SHA1:abc".
QString NextcloudCapabilities::checksumHeaderValue(const QString &value, const QString &algorithm)
{
    return algorithm.toUpper() + u':' + value;
}

} // namespace brivalen
