#include "core/net/NextcloudEndpoints.h"
#include "core/net/SyncError.h"

#include <gtest/gtest.h>

using namespace brivalen;

namespace {
SyncError thrown(const std::function<void()> &action)
{
    try {
        action();
    } catch (const SyncError &error) {
        return error;
    }
    ADD_FAILURE() << "nothing thrown";
    return SyncError::cancelled();
}
} // namespace

TEST(NextcloudEndpointsTest, DerivedURLs)
{
    const NextcloudEndpoints endpoints(QUrl("https://cloud.example//"), "anne marie@example.org");
    EXPECT_EQ(urlText(endpoints.server), "https://cloud.example");
    const QString files = "https://cloud.example/remote.php/dav/files/anne%20marie@example.org";
    EXPECT_EQ(urlText(endpoints.filesRootURL()), files);
    EXPECT_EQ(endpoints.fileURL("/"), endpoints.filesRootURL());
    EXPECT_EQ(endpoints.fileURL(""), endpoints.filesRootURL());
    EXPECT_EQ(endpoints.fileURLString("Brivalen//memos/"), files + "/Brivalen/memos");
    EXPECT_EQ(endpoints.fileURLString(QString::fromUtf8("/é t:;@&=+~/x")),
              files + "/%C3%A9%20t%3A%3B@&=+~/x");
    EXPECT_EQ(urlText(endpoints.uploadsRootURL()),
              "https://cloud.example/remote.php/dav/uploads/anne%20marie@example.org");
    EXPECT_EQ(urlText(endpoints.uploadItemURL("t 1", "3")),
              urlText(endpoints.uploadsRootURL()) + "/t%201/3");
    EXPECT_EQ(urlText(endpoints.assemblyURL("t")),
              urlText(endpoints.uploadsRootURL()) + "/t/.file");
    EXPECT_EQ(urlText(endpoints.loginFlowURL()), "https://cloud.example/index.php/login/v2");
    EXPECT_EQ(urlText(endpoints.capabilitiesURL()),
              "https://cloud.example/ocs/v2.php/cloud/capabilities?format=json");
}

TEST(NextcloudEndpointsTest, ServerMustBeHttpsWithHost)
{
    EXPECT_NO_THROW(NextcloudEndpoints(QUrl("HTTPS://cloud.example/nc/"), "a"));
    EXPECT_EQ(thrown([] { NextcloudEndpoints(QUrl("http://cloud.example"), "a"); }),
              SyncError::insecureServerURL("http://cloud.example"));
    EXPECT_EQ(thrown([] { NextcloudEndpoints(QUrl("https:cloud"), "a"); }).errorCase(),
              SyncError::Case::invalidServerURL);
    EXPECT_EQ(thrown([] { NextcloudEndpoints(QUrl("cloud.example"), "a"); }).errorCase(),
              SyncError::Case::invalidServerURL);
    EXPECT_EQ(thrown([] { NextcloudEndpoints(QUrl("https://me:secret@cloud.example"), "a"); }),
              SyncError::invalidServerURL("adresse contenant des identifiants"));
}

TEST(NextcloudEndpointsTest, ComponentCoding)
{
    EXPECT_EQ(NextcloudEndpoints::encodeComponent("a/b?c#%[]"), "a%2Fb%3Fc%23%25%5B%5D");
    EXPECT_EQ(NextcloudEndpoints::decodeComponent("%C3%A9%20x"), QString::fromUtf8("é x"));
    EXPECT_EQ(NextcloudEndpoints::decodeComponent("50%zz"), "50%zz");
}

TEST(NextcloudCredentialsTest, BasicAuthorizationAndStandardHeaders)
{
    const NextcloudCredentials credentials{NextcloudEndpoints(QUrl("https://h"), "alice"), "p:w"};
    EXPECT_EQ(credentials.authorizationHeader(), "Basic " + QByteArray("alice:p:w").toBase64());
    EXPECT_EQ(credentials.standardHeaders("UA"),
              (HTTPHeaders{{"Authorization", credentials.authorizationHeader()},
                           {"User-Agent", "UA"},
                           {"OCS-APIRequest", "true"}}));
    EXPECT_EQ(brivalenUserAgent("1.2.3"), "Brivalen/1.2.3 (Linux)");
}

TEST(NextcloudServerAddressTest, ParsesTypedAddresses)
{
    const std::vector<std::pair<QString, QString>> rows = {
        {"  Cloud.EXAMPLE.org \n", "https://cloud.example.org"},
        {"https://cloud.example:8443/nc/index.php/login?x=1", "https://cloud.example:8443/nc"},
        {"https://cloud.example/remote.php/dav/files/a", "https://cloud.example"},
        {"https://cloud.example/Apps/x", "https://cloud.example/Apps/x"},
        {"https://cloud.example/a?u=b@c", "https://cloud.example/a"},
    };
    for (const auto &[typed, expected] : rows) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(urlText(NextcloudServerAddress::parse(typed)), expected);
    }
    EXPECT_EQ(thrown([] { NextcloudServerAddress::parse(" http://cloud.example "); }),
              SyncError::insecureServerURL("http://cloud.example"));
    EXPECT_EQ(thrown([] { NextcloudServerAddress::parse("ftp://cloud.example"); }),
              SyncError::invalidServerURL("ftp://cloud.example"));
    EXPECT_EQ(thrown([] { NextcloudServerAddress::parse("https://me:pw@cloud.example"); }),
              SyncError::invalidServerURL("adresse contenant des identifiants"));
    EXPECT_EQ(thrown([] { NextcloudServerAddress::parse("   "); }),
              SyncError::invalidServerURL(""));
}

TEST(RemoteFolderTest, Normalisation)
{
    EXPECT_EQ(RemoteFolder::defaultPath(), "/Brivalen");
    EXPECT_EQ(RemoteFolder::normalized("  Souvenirs/ "), QStringLiteral("/Souvenirs"));
    EXPECT_EQ(RemoteFolder::normalized("a//b/"), QStringLiteral("/a/b"));
    EXPECT_EQ(RemoteFolder::normalized("/"), std::nullopt);
    EXPECT_EQ(RemoteFolder::normalized("   "), std::nullopt);
    EXPECT_EQ(RemoteFolder::normalized("a/../b"), std::nullopt);
    EXPECT_EQ(RemoteFolder::normalized("./a"), std::nullopt);
}
