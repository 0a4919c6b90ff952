/*
 * Runs the login flow, the credentials made from it and the capabilities request through the curl
 * client against a local server started afresh for each test. The core classes build the requests
 * and parse the replies, and the client only carries them, so a test fails when either side
 * disagrees with what the server speaks. The fixture supplies the client's policy and plays the
 * user's part in the browser.
 */
#include "core/net/NextcloudCapabilities.h"
#include "core/net/NextcloudLoginFlow.h"
#include "core/net/SyncError.h"
#include "core/net/WebDAVRequests.h"
#include "platform/net/CurlHTTPClient.h"
#include "tests/platform/net/NetServerFixture.h"

using namespace brivalen;
using namespace brivalen::test;

namespace {
class NextcloudServerFlowTest : public NetServerFixture {
protected:
    CurlHTTPClient::Policy policy()
    {
        CurlHTTPClient::Policy policy;
        // The server's certificate leads up to a test root that the system does not know, so
        // without this bundle the requests would fail at the handshake.
        policy.caBundle = server().rootCertificate();
        policy.timeout = 10;
        return policy;
    }

    // What the user does in the browser: opens the login page and approves with the
    // account's own password.
    qint64 approveInBrowser(CurlHTTPClient &client, const NextcloudLoginFlow::Start &start,
                            const QString &password)
    {
        EXPECT_EQ(client.send({HTTPRequest::Method::get, start.loginURL, {}, {}}).status, 200);
        // The grant address needs the flow's identifier, which is the last segment of the login
        // page's path: a path ending in /flow/abc gives abc.
        const QString flow = start.loginURL.path().section(u'/', -1);
        const QByteArray basic = (server().user() + ":" + password).toUtf8().toBase64();
        return client
            .send({HTTPRequest::Method::post,
                   QUrl(server().baseURL() + "/login/v2/grant/" + flow),
                   {{"Authorization", "Basic " + QString::fromLatin1(basic)}},
                   HTTPRequest::Body::none()})
            .status;
    }
};
} // namespace

TEST_F(NextcloudServerFlowTest, LoginFlowGrantsAWorkingAppPassword)
{
    CurlHTTPClient client(policy());
    const NextcloudLoginFlow flow{brivalenUserAgent()};
    const QUrl serverURL(server().baseURL() + "/");
    const NextcloudLoginFlow::Start start =
        NextcloudLoginFlow::parseStart(client.send(flow.startRequest(serverURL)), serverURL);

    using Kind = NextcloudLoginFlow::PollOutcome::Kind;
    EXPECT_EQ(NextcloudLoginFlow::parsePoll(client.send(flow.pollRequest(start))).kind,
              Kind::pending);
    // A refused approval must leave the flow open, since the right password grants the same flow
    // on the next line.
    EXPECT_EQ(approveInBrowser(client, start, "wrong"), 401);
    EXPECT_EQ(approveInBrowser(client, start, server().password()), 200);

    // The token holds "+", "/" and "="; the server finds it only if the form encoding is right.
    const NextcloudLoginFlow::PollOutcome granted =
        NextcloudLoginFlow::parsePoll(client.send(flow.pollRequest(start)));
    ASSERT_EQ(granted.kind, Kind::granted);
    EXPECT_EQ(granted.credentials.loginName, server().user());
    EXPECT_NE(granted.credentials.appPassword, server().password());
    // A grant is handed out once: the poll before this one used it up, so the same token reads as
    // pending again.
    EXPECT_EQ(NextcloudLoginFlow::parsePoll(client.send(flow.pollRequest(start))).kind,
              Kind::pending);

    const NextcloudCredentials credentials = makeNextcloudCredentials(granted.credentials);
    // The flow was started with a trailing slash on the server's address; the endpoints must come
    // out without it.
    EXPECT_EQ(urlText(credentials.endpoints.server), server().baseURL());
    const WebDAVRequests requests{credentials.endpoints, credentials, brivalenUserAgent()};
    EXPECT_EQ(client.send(requests.propfind("/", WebDAVRequests::Depth::zero)).status, 207);
    // The endpoints stay the same and only the password changes, so the 401 shows that the 207
    // above was owed to the app password.
    const NextcloudCredentials revoked{credentials.endpoints, "not-the-password"};
    const WebDAVRequests refused{revoked.endpoints, revoked, brivalenUserAgent()};
    EXPECT_EQ(client.send(refused.propfind("/", WebDAVRequests::Depth::zero)).status, 401);
}

TEST_F(NextcloudServerFlowTest, Capabilities)
{
    CurlHTTPClient client(policy());
    const NextcloudEndpoints endpoints(QUrl(server().baseURL()), server().user());
    const NextcloudCapabilities capabilities = NextcloudCapabilities::parse(client.send(
        NextcloudCapabilities::request({endpoints, server().password()}, brivalenUserAgent())));
    EXPECT_EQ(capabilities.majorVersion, 29);
    EXPECT_EQ(capabilities.versionString, "29.0.1");
    EXPECT_TRUE(capabilities.supportsChunking);
    EXPECT_EQ(capabilities.preferredChecksumAlgorithm(), QStringLiteral("sha1"));

    try {
        NextcloudCapabilities::parse(
            client.send(NextcloudCapabilities::request({endpoints, "wrong"}, brivalenUserAgent())));
        // Reached only if parse returned: a refused password has to come out as an exception, not
        // as a set of capabilities.
        FAIL();
    } catch (const SyncError &error) {
        EXPECT_EQ(error, SyncError::credentialsRevoked());
    }
}
