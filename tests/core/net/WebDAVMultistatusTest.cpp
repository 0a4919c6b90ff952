/*
 * Feeds hand-written multistatus replies to WebDAVMultistatusParser and checks the entries, sync
 * token and anomalies it returns. The helpers wrap fragments in layers: response() builds one
 * reply element, multistatus() adds the root, and single() parses a document holding one response
 * and hands back its entry. Paths are expected relative to davRoot, so the hrefs in the replies
 * have to start with that root to yield an entry. Two static helpers, statusCode and relativePath,
 * and the free function normalizeETag are also called directly, where the edge cases are easier to
 * reach than through a whole reply.
 */
#include "core/net/WebDAVMultistatus.h"
#include "core/net/SyncError.h"
#include "core/net/XMLParseError.h"

#include <gtest/gtest.h>

using namespace brivalen;

namespace {
const QString davRoot = "/remote.php/dav/files/alice";

// Declares the d: and oc: prefixes on the root so that fragments can use both without repeating
// them. Nothing is escaped here or in response(), so arguments have to be valid XML already.
QByteArray multistatus(const QByteArray &responses)
{
    return "<?xml version=\"1.0\"?><d:multistatus xmlns:d=\"DAV:\" "
           "xmlns:oc=\"http://owncloud.org/ns\">" +
           responses + "</d:multistatus>";
}

QByteArray response(const QByteArray &href, const QByteArray &inner)
{
    return "<d:response><d:href>" + href + "</d:href>" + inner + "</d:response>";
}

WebDAVEntry single(const QByteArray &href, const QByteArray &inner = {})
{
    const WebDAVMultistatus parsed =
        WebDAVMultistatusParser::parse(multistatus(response(href, inner)), davRoot);
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot be
    // used in a function that returns one. The default entry below then lets the caller's own
    // checks go on and fail without reading an empty list.
    EXPECT_EQ(parsed.entries.size(), 1u);
    return parsed.entries.empty() ? WebDAVEntry() : parsed.entries.front();
}
} // namespace

TEST(WebDAVMultistatusTest, RootMustBeMultistatus)
{
    // Caught by hand because EXPECT_THROW checks the type alone, while this also compares the
    // message, which has to name the element found.
    try {
        WebDAVMultistatusParser::parse("<d:error xmlns:d=\"DAV:\"/>", davRoot);
        FAIL();
    } catch (const SyncError &error) {
        EXPECT_EQ(error,
                  SyncError::malformedResponse("élément « multistatus » attendu, « error » reçu"));
    }
    // The byte 0xFF never occurs in UTF-8, so reading fails before there is a root to judge, and
    // the error is an XMLParseError instead of a SyncError.
    EXPECT_THROW(WebDAVMultistatusParser::parse("\xFF", davRoot), XMLParseError);
    const WebDAVMultistatus empty = WebDAVMultistatusParser::parse(multistatus(""), davRoot);
    EXPECT_TRUE(empty.entries.empty());
    // No sync-token element gives nullopt, whereas an empty one gives an empty string, as
    // DeletionsFoldersAndTokens checks.
    EXPECT_EQ(empty.syncToken, std::nullopt);
    // An href element that is present but empty counts as no href and fails the whole parse,
    // unlike an href outside the root, which costs just its own entry.
    try {
        WebDAVMultistatusParser::parse(multistatus(response("", "")), davRoot);
        FAIL();
    } catch (const SyncError &error) {
        EXPECT_EQ(error, SyncError::malformedResponse("réponse sans « href »"));
    }
}

TEST(WebDAVMultistatusTest, PropertiesOfSuccessfulPropstatsOnly)
{
    // The three propstats have status 200, status 404 and no status at all, and the first alone
    // may fill the entry. Its status line has doubled spaces and its length a plus sign, both of
    // which have to be accepted.
    const WebDAVEntry entry = single(
        "/remote.php/dav/files/alice/Brivalen/a%20%C3%A9.m4a",
        "<d:propstat><d:prop><d:getetag>W/\"abc\"</d:getetag><d:getcontentlength>+12"
        "</d:getcontentlength><d:getlastmodified>Tue, 01 Apr 2025 10:00:00 GMT</d:getlastmodified>"
        "<oc:fileid>42</oc:fileid><d:resourcetype/></d:prop><d:status>HTTP/1.1  200  OK</d:status>"
        "</d:propstat><d:propstat><d:prop><oc:checksums><oc:checksum>SHA1:aa</oc:checksum>"
        "</oc:checksums></d:prop><d:status>HTTP/1.1 404 Not Found</d:status></d:propstat>"
        "<d:propstat><d:prop><d:getetag>ignored</d:getetag></d:prop></d:propstat>");
    // The href keeps its percent-encoding as received, while the path is decoded and loses the
    // root: "a%20%C3%A9.m4a" becomes "a é.m4a".
    EXPECT_EQ(entry.href, "/remote.php/dav/files/alice/Brivalen/a%20%C3%A9.m4a");
    EXPECT_EQ(entry.path, QString::fromUtf8("/Brivalen/a é.m4a"));
    EXPECT_EQ(entry.name(), QString::fromUtf8("a é.m4a"));
    EXPECT_EQ(entry.etag, QStringLiteral("abc"));
    EXPECT_EQ(entry.contentLength, 12);
    EXPECT_EQ(entry.lastModified, QStringLiteral("Tue, 01 Apr 2025 10:00:00 GMT"));
    EXPECT_EQ(entry.fileID, QStringLiteral("42"));
    EXPECT_TRUE(entry.checksums.isEmpty());
    EXPECT_FALSE(entry.isCollection);
}

TEST(WebDAVMultistatusTest, DeletionsFoldersAndTokens)
{
    // Covers an absolute URL as href and a root passed with a trailing slash; neither may change
    // the relative paths.
    const WebDAVMultistatus parsed = WebDAVMultistatusParser::parse(
        multistatus(
            response("https://h.example/remote.php/dav/files/alice/",
                     "<d:status>HTTP/1.1 200 OK</d:status>"
                     "<d:propstat><d:prop><d:resourcetype><d:collection/></d:resourcetype></d:prop>"
                     "<d:status>HTTP/1.1 200 OK</d:status></d:propstat>") +
            response("/remote.php/dav/files/alice/gone",
                     "<d:status>HTTP/1.1 404 Not Found</d:status>") +
            response("/remote.php/dav/files/alice/dir/",
                     "<d:propstat><d:prop><d:resourcetype>"
                     "<d:collection/></d:resourcetype></d:prop><d:status>HTTP/1.1 200 "
                     "OK</d:status></d:propstat>") +
            response("/remote.php/dav/files/alice/f",
                     "<d:propstat><d:prop><d:getcontentlength>abc"
                     "</d:getcontentlength><oc:checksums><oc:checksum>SHA1:aa MD5:bb</oc:checksum>"
                     "<oc:checksum>sha256:cc :x y: SHA1:dd</oc:checksum></oc:checksums></d:prop>"
                     "<d:status>HTTP/1.1 200 OK</d:status></d:propstat>") +
            "<d:sync-token></d:sync-token>"),
        davRoot + "/");
    ASSERT_EQ(parsed.entries.size(), 4u);
    EXPECT_EQ(parsed.entries[0].path, "/");
    EXPECT_TRUE(parsed.entries[0].isCollection);
    // A status directly under the response marks a deletion when it is 404; the 200 on the root
    // entry does not.
    EXPECT_FALSE(parsed.entries[0].isDeleted);
    EXPECT_TRUE(parsed.entries[1].isDeleted);
    EXPECT_FALSE(parsed.entries[1].isCollection);
    EXPECT_EQ(parsed.entries[2].path, "/dir");
    EXPECT_TRUE(parsed.entries[2].isCollection);
    // A length that is not a number is unknown, not zero, and the entry itself is kept. The
    // negative length below is treated alike.
    EXPECT_EQ(parsed.entries[3].contentLength, std::nullopt);
    EXPECT_EQ(single("/remote.php/dav/files/alice/n",
                     "<d:propstat><d:prop><d:getcontentlength>-5</d:getcontentlength></d:prop>"
                     "<d:status>HTTP/1.1 200 OK</d:status></d:propstat>")
                  .contentLength,
              std::nullopt);
    // Both checksum elements are split at spaces and algorithm names lowered. SHA1 occurs twice
    // and the later value wins, so "dd" replaces "aa"; ":x" and "y:" lack a name or a value and
    // are dropped.
    EXPECT_EQ(parsed.entries[3].checksums,
              (QMap<QString, QString>{{"sha1", "dd"}, {"md5", "bb"}, {"sha256", "cc"}}));
    EXPECT_EQ(parsed.syncToken, QString(""));
    EXPECT_EQ(parsed.deletedPaths(), QStringList{"/gone"});
    // Of the four entries, the root and "/dir" are collections and "/gone" is deleted, which
    // leaves "/f".
    ASSERT_EQ(parsed.files().size(), 1u);
    EXPECT_EQ(parsed.files().front().path, "/f");
}

// Servers may write any character of a reply as a numeric reference, its first one included.
TEST(WebDAVMultistatusTest, ValuesStartingWithCharacterReferences)
{
    // The references stand where a prefix is tested: &#47; is the slash that opens the root, &#72;
    // the H of HTTP, &#34; the quotes around the etag. They must be decoded before those tests
    // run.
    const WebDAVEntry entry =
        single("&#47;remote.php/dav/files/alice/&#201;t&#233;/&#201;t&#233;.m4a",
               "<d:propstat><d:prop><d:displayname>&#201;t&#233;.m4a</d:displayname>"
               "<d:getetag>&#34;abc&#34;</d:getetag><d:getcontentlength>&#49;2</d:getcontentlength>"
               "</d:prop><d:status>&#72;TTP/1.1 200 OK</d:status></d:propstat>");
    EXPECT_EQ(entry.href, QString::fromUtf8("/remote.php/dav/files/alice/Été/Été.m4a"));
    EXPECT_EQ(entry.path, QString::fromUtf8("/Été/Été.m4a"));
    EXPECT_EQ(entry.etag, QStringLiteral("abc"));
    EXPECT_EQ(entry.contentLength, 12);
}

TEST(WebDAVMultistatusTest, ETagNormalisationAndStatusLines)
{
    EXPECT_EQ(normalizeETag(" W/\"abc\"\t"), "abc");
    EXPECT_EQ(normalizeETag("\""), "");
    // The weak prefix is matched in upper case, so "w/" stays and just the closing quote goes.
    EXPECT_EQ(normalizeETag("w/\"abc\""), "w/\"abc");
    // At most one quote is taken from each end, which leaves the inner one in place.
    EXPECT_EQ(normalizeETag("\"a\"b\""), "a\"b");
    EXPECT_EQ(WebDAVMultistatusParser::statusCode("HTTP/1.1  404   Not Found"), 404);
    EXPECT_EQ(WebDAVMultistatusParser::statusCode("207"), 207);
    // Fields are separated by spaces, so a line split by tabs has no readable code and yields
    // nullopt.
    EXPECT_EQ(WebDAVMultistatusParser::statusCode("HTTP/1.1\t404\tNot"), std::nullopt);
}

// Server-supplied hrefs must never map to a path outside the account's folder.
TEST(WebDAVMultistatusTest, UnsafeHrefsBecomeAnomalies)
{
    // Dot segments are refused in plain or encoded form, even "./x", which would stay inside the
    // folder. An encoded slash or NUL is refused too, and "alice2" shows that the root must end at
    // a segment boundary.
    const std::vector<QByteArray> unsafe = {
        "/remote.php/dav/files/alice/../bob/x",
        "/remote.php/dav/files/alice/a/%2E%2E/%2e%2e/x",
        "/remote.php/dav/files/alice/a%2Fb",
        "/remote.php/dav/files/alice/a%00.m4a",
        "/remote.php/dav/files/alice2/x",
        "/remote.php/dav/files/alicex",
        "/elsewhere/x",
        "/remote.php/dav/files/alice/..",
        "/remote.php/dav/files/alice/./x",
    };
    for (const QByteArray &href : unsafe) {
        SCOPED_TRACE(href.toStdString());
        const WebDAVMultistatus parsed = WebDAVMultistatusParser::parse(
            multistatus(response(href, "") + response("/remote.php/dav/files/alice/ok", "")),
            davRoot);
        ASSERT_EQ(parsed.entries.size(), 1u);
        EXPECT_EQ(parsed.entries.front().path, "/ok");
        ASSERT_EQ(parsed.anomalies.size(), 1u);
        EXPECT_EQ(parsed.anomalies.front().href, QString::fromUtf8(href));
        EXPECT_FALSE(parsed.anomalies.front().reason.isEmpty());
    }
    EXPECT_EQ(WebDAVMultistatusParser::relativePath("/remote.php/dav/files/alice", davRoot),
              QStringLiteral("/"));
    // With an empty root the path is kept whole, apart from its trailing slash.
    EXPECT_EQ(WebDAVMultistatusParser::relativePath("/a/b/", ""), QStringLiteral("/a/b"));
}
