/*
 * Builds requests with WebDAVRequests for one fixed account and inspects their URL, headers and
 * body; nothing is sent. The builder holds the endpoints, credentials and user agent, which the
 * first test looks for on each kind of request it lists. Later tests cover what varies: listing
 * bodies, conditional headers, checksums and move targets. The last one covers the static
 * functions that split a file into chunks; a plan's index, offset and length are what putChunk
 * takes, and its index decides the chunk's name on the server.
 */
#include "core/net/WebDAVRequests.h"

#include <gtest/gtest.h>

using namespace brivalen;

namespace {
WebDAVRequests builder()
{
    // The endpoints are used twice below, once for the request URLs and once to build the
    // credentials.
    const NextcloudEndpoints endpoints(QUrl("https://h.example"), "alice");
    return {endpoints, {endpoints, "pw"}, "Brivalen/1 (Linux)"};
}
const QString root = "https://h.example/remote.php/dav/files/alice";
} // namespace

TEST(WebDAVRequestsTest, EveryRequestCarriesTheStandardHeaders)
{
    const WebDAVRequests b = builder();
    // The loop sees just the requests listed here, so a new kind of request needs its own row to
    // be covered.
    const std::vector<HTTPRequest> all = {b.propfind("/a", WebDAVRequests::Depth::one),
                                          b.syncCollectionReport("/a", std::nullopt),
                                          b.get("/a"),
                                          b.delete_("/a"),
                                          b.makeCollection("/a"),
                                          b.putJSON("/a", "{}", {}, false),
                                          b.putFile("/a", "/tmp/f", 3, {}, {}),
                                          b.recalculateChecksum("/a", "SHA1"),
                                          b.move("/a", "/b"),
                                          b.makeUploadSession("t"),
                                          b.listUploadSession("t"),
                                          b.putChunk("t", {0, 0, 3}, "/tmp/c"),
                                          b.assembleChunks("t", "/a", 3, {}),
                                          b.deleteUploadSession("t")};
    for (const HTTPRequest &request : all) {
        SCOPED_TRACE(urlText(request.url).toStdString());
        EXPECT_EQ(request.headers.value("Authorization"), b.credentials.authorizationHeader());
        EXPECT_EQ(request.headers.value("User-Agent"), "Brivalen/1 (Linux)");
        EXPECT_EQ(request.headers.value("OCS-APIRequest"), "true");
    }
}

TEST(WebDAVRequestsTest, ListingBodies)
{
    const WebDAVRequests b = builder();
    const HTTPRequest infinity = b.propfind("/Brivalen", WebDAVRequests::Depth::infinity);
    EXPECT_EQ(infinity.method, HTTPRequest::Method::propfind);
    EXPECT_EQ(urlText(infinity.url), root + "/Brivalen");
    EXPECT_EQ(infinity.headers.value("Depth"), "infinity");
    EXPECT_EQ(b.propfind("/", WebDAVRequests::Depth::zero).headers.value("Depth"), "0");
    // Exact sizes pin the whole body, so one added space or property fails the test.
    EXPECT_EQ(infinity.body.data.size(), 258);
    EXPECT_FALSE(infinity.body.data.endsWith('\n'));
    EXPECT_EQ(WebDAVRequests::standardProperties().size(), 102);

    const HTTPRequest report = b.syncCollectionReport("/x", std::nullopt);
    EXPECT_EQ(report.body.data.size(), 288);
    // A missing token, as in a first sync, is written as a self-closed element. A null QString is
    // still a present optional, so it gives an open and close pair instead.
    EXPECT_TRUE(report.body.data.contains("  <d:sync-token/>\n"));
    // The report states its reach in the sync-level element of its body and not in a Depth header.
    EXPECT_FALSE(report.headers.contains("Depth"));
    const HTTPRequest withToken = b.syncCollectionReport("/x", QStringLiteral("a&b<c"));
    EXPECT_TRUE(withToken.body.data.contains("<d:sync-token>a&amp;b&lt;c</d:sync-token>"));
    EXPECT_TRUE(b.syncCollectionReport("/x", QString())
                    .body.data.contains("<d:sync-token></d:sync-token>"));
    EXPECT_EQ(b.listUploadSession("t").body.data.size(), 121);
    // The whole tree for the memo survey; direct members stay the default.
    EXPECT_TRUE(report.body.data.contains("<d:sync-level>1</d:sync-level>"));
    EXPECT_TRUE(b.syncCollectionReport("/x", std::nullopt, WebDAVRequests::SyncLevel::infinite)
                    .body.data.contains("<d:sync-level>infinite</d:sync-level>"));
}

TEST(WebDAVRequestsTest, WritesAndPreconditions)
{
    const WebDAVRequests b = builder();
    const HTTPRequest both = b.putJSON("/s.json", "{}", QStringLiteral("e1"), true);
    // The etag is passed bare, as normalizeETag leaves it, and gets its quotes back here.
    EXPECT_EQ(both.headers.value("If-Match"), "\"e1\"");
    // The two conditions are independent: the flag adds If-None-Match even when an etag is given.
    EXPECT_EQ(both.headers.value("If-None-Match"), "*");
    EXPECT_EQ(both.headers.value("Content-Length"), "2");
    const HTTPRequest neither = b.putJSON("/s.json", "{}", std::nullopt, false);
    EXPECT_FALSE(neither.headers.contains("If-Match") || neither.headers.contains("If-None-Match"));

    const HTTPRequest file = b.putFile("/a.m4a", "/tmp/a.m4a", 12345,
                                       WebDAVRequests::Checksum{"sha256", "abCD"}, std::nullopt);
    // The algorithm name is raised to upper case while the digest keeps its case.
    // X-Recalculate-Hash below goes the other way and takes the name in lower case.
    EXPECT_EQ(file.headers.value("OC-Checksum"), "SHA256:abCD");
    // The length is the caller's figure, not read from disk, so the path need not exist for this
    // test.
    EXPECT_EQ(file.headers.value("Content-Length"), "12345");
    EXPECT_EQ(file.body, HTTPRequest::Body::fromFile("/tmp/a.m4a"));
    EXPECT_FALSE(b.putFile("/a", "/f", 1, {}, {}).headers.contains("OC-Checksum"));
    EXPECT_EQ(b.recalculateChecksum("/a", "SHA1").headers.value("X-Recalculate-Hash"), "sha1");

    const HTTPRequest move = b.move("/a b", "/c");
    EXPECT_EQ(urlText(move.url), root + "/a%20b");
    // The target is a full URL, built on the same root as the request's own.
    EXPECT_EQ(move.headers.value("Destination"), root + "/c");
    EXPECT_EQ(move.headers.value("Overwrite"), "T");
    const HTTPRequest assemble =
        b.assembleChunks("t1", "/big.wav", 30, WebDAVRequests::Checksum{"md5", "00"});
    EXPECT_EQ(urlText(assemble.url), "https://h.example/remote.php/dav/uploads/alice/t1/.file");
    EXPECT_EQ(assemble.headers.value("OC-Total-Length"), "30");
    EXPECT_EQ(assemble.headers.value("Overwrite"), "T");
    EXPECT_EQ(assemble.headers.value("OC-Checksum"), "MD5:00");
    // Index 2 is uploaded as "3", because chunk names start at 1.
    EXPECT_EQ(urlText(b.putChunk("t1", {2, 20, 10}, "/c").url),
              "https://h.example/remote.php/dav/uploads/alice/t1/3");
}

TEST(WebDAVRequestsTest, ChunkPlans)
{
    // A 64-bit type, since the products below pass the range of a 32-bit integer.
    const qint64 mib = 1048576;
    using Plan = WebDAVRequests::ChunkPlan;
    EXPECT_TRUE(WebDAVRequests::chunkPlan(0, 10 * mib).empty());
    // Each plan is index, offset, length, and the last takes the rest: 25 MiB gives 10, 10 and 5.
    EXPECT_EQ(
        WebDAVRequests::chunkPlan(25 * mib, 10 * mib),
        (std::vector<Plan>{{0, 0, 10 * mib}, {1, 10 * mib, 10 * mib}, {2, 20 * mib, 5 * mib}}));
    // At 10 MiB this would need 20000 chunks, so the chunk size doubles to stay within 10000.
    const auto large = WebDAVRequests::chunkPlan(200000 * mib, 10 * mib);
    EXPECT_EQ(large.size(), 10000u);
    EXPECT_EQ(large.front().length, 20 * mib);
    // One byte too many for 10000 chunks of 10 MiB. The division has to round up, giving 10 MiB +
    // 1 per chunk; rounded down it would leave a 10001st chunk.
    const auto justOver = WebDAVRequests::chunkPlan(10000 * 10 * mib + 1, 10 * mib);
    EXPECT_EQ(justOver.size(), 10000u);
    EXPECT_EQ(justOver.front().length, 10 * mib + 1);
    // A chunk size of zero counts as one byte, which avoids a division by zero or an endless plan.
    EXPECT_EQ(WebDAVRequests::chunkPlan(3, 0).size(), 3u);
    EXPECT_EQ(WebDAVRequests::chunkName(0), "1");
    EXPECT_EQ(WebDAVRequests::chunkName(9999), "10000");
    // Parents come before children, so the folders can be created in list order. Empty segments
    // are skipped, and the root is not listed.
    EXPECT_EQ(WebDAVRequests::collectionPaths("a//b/"), (QStringList{"/a", "/a/b"}));
    EXPECT_TRUE(WebDAVRequests::collectionPaths("/").isEmpty());
    // An ampersand produced by one replacement must not be escaped again, or "<" would end up as
    // "&amp;lt;".
    EXPECT_EQ(WebDAVRequests::xmlEscape("<'\"&>"), "&lt;&apos;&quot;&amp;&gt;");
}
