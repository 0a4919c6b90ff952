#include "core/net/NextcloudCapabilities.h"
#include "core/net/SyncError.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace brivalen;

namespace {
NextcloudCapabilities parse(const QJsonObject &data)
{
    const QJsonObject root{{"ocs", QJsonObject{{"data", data}}}};
    return NextcloudCapabilities::parse({200, {}, QJsonDocument(root).toJson()});
}

SyncError failure(const HTTPResponse &reply)
{
    try {
        NextcloudCapabilities::parse(reply);
    } catch (const SyncError &error) {
        return error;
    }
    ADD_FAILURE();
    return SyncError::cancelled();
}
} // namespace

TEST(NextcloudCapabilitiesTest, VersionAndFlags)
{
    const NextcloudCapabilities none = parse({});
    EXPECT_EQ(none.majorVersion, std::nullopt);
    EXPECT_EQ(none.versionString, "inconnue");
    EXPECT_FALSE(none.supportsChunking);
    EXPECT_EQ(parse({{"version", QJsonObject{{"major", "28"}}}}).majorVersion, std::nullopt);
    EXPECT_EQ(parse({{"version", QJsonObject{{"major", 29}, {"string", "29.0.1"}}}}).majorVersion,
              29);

    const auto chunking = [](const QJsonObject &capabilities) {
        return parse({{"capabilities", capabilities}}).supportsChunking;
    };
    EXPECT_TRUE(chunking({{"files", QJsonObject{{"chunking", "1.0"}}}}));
    EXPECT_TRUE(chunking({{"dav", QJsonObject{{"chunking", "1.0"}}}}));
    EXPECT_TRUE(chunking(
        {{"files", QJsonObject{{"chunking", 0}}}, {"dav", QJsonObject{{"chunking", true}}}}));
    EXPECT_FALSE(chunking({{"files", QJsonObject{{"chunking", "0"}}}}));

    const auto publicLinks = [](const QJsonValue &enabled) {
        return parse({{"capabilities",
                       QJsonObject{{"files_sharing",
                                    QJsonObject{{"public", QJsonObject{{"enabled", enabled}}}}}}}})
            .supportsPublicLinks;
    };
    EXPECT_TRUE(publicLinks(true));
    EXPECT_FALSE(publicLinks("true"));
    EXPECT_TRUE(publicLinks(1));

    EXPECT_FALSE(NextcloudCapabilities::jsonFlag(std::nullopt));
    EXPECT_FALSE(NextcloudCapabilities::jsonFlag(QJsonValue(QJsonValue::Null)));
    EXPECT_TRUE(NextcloudCapabilities::jsonFlag(QJsonValue(2.5)));
}

TEST(NextcloudCapabilitiesTest, ChecksumAlgorithms)
{
    const NextcloudCapabilities capabilities = parse(
        {{"capabilities",
          QJsonObject{{"checksums", QJsonObject{{"supportedTypes", QJsonArray{"SHA1", "MD5"}}}},
                      {"dav", QJsonObject{{"checksums", QJsonArray{"md5", "sha256"}}}}}}});
    EXPECT_EQ(capabilities.checksumAlgorithms, (QStringList{"sha1", "md5", "sha256"}));
    EXPECT_EQ(capabilities.preferredChecksumAlgorithm(), QStringLiteral("sha256"));
    const NextcloudCapabilities mixed = parse(
        {{"capabilities", QJsonObject{{"dav", QJsonObject{{"checksums", QJsonArray{"md5", 3}}}}}}});
    EXPECT_TRUE(mixed.checksumAlgorithms.isEmpty());
    EXPECT_EQ(mixed.preferredChecksumAlgorithm(), std::nullopt);
    EXPECT_EQ(NextcloudCapabilities::checksumHeaderValue("ab", "sha1"), "SHA1:ab");
}

TEST(NextcloudCapabilitiesTest, RequestAndFailures)
{
    const NextcloudCredentials credentials{NextcloudEndpoints(QUrl("https://h"), "a"), "p"};
    const HTTPRequest request = NextcloudCapabilities::request(credentials, "UA");
    EXPECT_EQ(urlText(request.url), "https://h/ocs/v2.php/cloud/capabilities?format=json");
    EXPECT_EQ(request.headers.size(), 4);
    EXPECT_EQ(request.headers.value("Accept"), "application/json");
    EXPECT_EQ(request.headers.value("OCS-APIRequest"), "true");

    EXPECT_EQ(failure({200, {}, "[]"}), SyncError::malformedResponse("capacités : JSON illisible"));
    EXPECT_EQ(failure({200, {}, "{}"}),
              SyncError::malformedResponse("capacités : bloc « ocs.data » absent"));
    EXPECT_EQ(failure({401, {}, {}}), SyncError::credentialsRevoked());
    EXPECT_EQ(failure({503, {}, {}}), SyncError::unexpectedStatus(503, "capacités du serveur"));
}
