#include "core/net/NextcloudCapabilities.h"
#include "core/net/NextcloudLoginFlow.h"
#include "core/net/WebDAVMultistatus.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace brivalen;

// Replies captured from the local Apache WebDAV server and its Nextcloud service.
namespace {
QByteArray golden(const QString &name)
{
    QFile file(QStringLiteral(BRIVALEN_TEST_DATA "/net/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}
} // namespace

TEST(GoldenRepliesTest, ApacheMultistatus)
{
    const WebDAVMultistatus parsed = WebDAVMultistatusParser::parse(
        golden("apache-propfind-infinity.xml"), "/remote.php/dav/files/alice");
    QStringList paths;
    for (const WebDAVEntry &entry : parsed.entries)
        paths.append(entry.path);
    EXPECT_EQ(paths, (QStringList{"/Brivalen", "/Brivalen/vault.json",
                                  QString::fromUtf8("/Brivalen/Journal d'été"), "/Brivalen/memos",
                                  QString::fromUtf8("/Brivalen/memos/2025-03-01 mémo.m4a")}));
    const WebDAVEntry &memo = parsed.entries.back();
    EXPECT_EQ(memo.href, "/remote.php/dav/files/alice/Brivalen/memos/2025-03-01%20m%c3%a9mo.m4a");
    EXPECT_EQ(memo.contentLength, 5);
    ASSERT_TRUE(memo.etag.has_value());
    EXPECT_FALSE(memo.etag->contains(u'"'));
    EXPECT_FALSE(memo.etag->startsWith("W/"));
    EXPECT_TRUE(memo.lastModified.has_value());
    // Apache holds no file ids or checksums: their 404 propstat is ignored.
    EXPECT_EQ(memo.fileID, std::nullopt);
    EXPECT_TRUE(memo.checksums.isEmpty());
    EXPECT_TRUE(parsed.entries[3].isCollection);
    EXPECT_EQ(parsed.files().size(), 2u);
    EXPECT_TRUE(parsed.anomalies.empty());
    EXPECT_EQ(parsed.syncToken, std::nullopt);

    const WebDAVMultistatus depthOne = WebDAVMultistatusParser::parse(
        golden("apache-propfind-depth1.xml"), "/remote.php/dav/files/alice/");
    EXPECT_EQ(depthOne.entries.size(), 4u);
}

TEST(GoldenRepliesTest, CapabilitiesAndLoginStart)
{
    const NextcloudCapabilities capabilities =
        NextcloudCapabilities::parse({200, {}, golden("capabilities.json")});
    EXPECT_EQ(capabilities.majorVersion, 29);
    EXPECT_EQ(capabilities.versionString, "29.0.1");
    EXPECT_TRUE(capabilities.supportsChunking);
    EXPECT_TRUE(capabilities.supportsPublicLinks);
    EXPECT_EQ(capabilities.checksumAlgorithms, (QStringList{"sha1", "md5"}));

    const NextcloudLoginFlow::Start start = NextcloudLoginFlow::parseStart(
        {200, {}, golden("login-start.json")}, QUrl("https://127.0.0.1"));
    EXPECT_FALSE(start.pollToken.isEmpty());
    EXPECT_TRUE(start.pollEndpoint.path().endsWith("/login/v2/poll"));
}
