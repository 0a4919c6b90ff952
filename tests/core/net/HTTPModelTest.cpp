#include "core/net/HTTPRequest.h"
#include "core/net/HTTPResponse.h"
#include "core/net/SyncError.h"

#include <gtest/gtest.h>

using namespace brivalen;

TEST(HTTPResponseTest, HeaderLookupTakesExactNameThenAnyCase)
{
    const HTTPResponse response{200, {{"ETag", "\"a\""}, {"etag", "\"b\""}}, {}};
    EXPECT_EQ(response.headerValue("ETag"), QStringLiteral("\"a\""));
    EXPECT_EQ(response.headerValue("etag"), QStringLiteral("\"b\""));
    const HTTPResponse mixed{200, {{"OC-ETag", "x"}}, {}};
    EXPECT_EQ(mixed.headerValue("oc-etag"), QStringLiteral("x"));
    EXPECT_EQ(mixed.headerValue("Location"), std::nullopt);
    EXPECT_EQ(HTTPResponse{}.headerValue("ETag"), std::nullopt);
}

TEST(HTTPResponseTest, SuccessIsTwoHundredToTwoNinetyNine)
{
    const std::vector<std::pair<qint64, bool>> rows = {{199, false}, {200, true},  {204, true},
                                                       {299, true},  {300, false}, {404, false}};
    for (const auto &[status, success] : rows) {
        SCOPED_TRACE(status);
        EXPECT_EQ((HTTPResponse{status, {}, {}}.isSuccess()), success);
    }
}

TEST(HTTPResponseTest, BodyTextReplacesInvalidBytes)
{
    const HTTPResponse response{200, {}, QByteArray("f\xFFo", 3)};
    EXPECT_EQ(response.bodyText(), QString::fromUtf16(u"f\uFFFDo"));
}

TEST(HTTPRequestTest, AddingHeadersKeepsNamesThatDifferInCase)
{
    const HTTPRequest request{
        HTTPRequest::Method::propfind, QUrl("https://h/x"), {{"depth", "0"}}, {}};
    const HTTPRequest added = request.addingHeaders({{"Depth", "1"}, {"depth", "infinity"}});
    EXPECT_EQ(added.headers.size(), 2);
    EXPECT_EQ(added.headers.value("Depth"), "1");
    EXPECT_EQ(added.headers.value("depth"), "infinity");
    EXPECT_EQ(request.headers.value("depth"), "0");
}

TEST(HTTPRequestTest, MethodsRoundTripThroughTheirExactNames)
{
    for (int i = 0; i <= int(HTTPRequest::Method::patch); ++i) {
        const auto method = HTTPRequest::Method(i);
        EXPECT_EQ(HTTPRequest::methodFromRawValue(HTTPRequest::rawValue(method)), method);
    }
    EXPECT_EQ(HTTPRequest::methodFromRawValue("get"), std::nullopt);
    EXPECT_EQ(HTTPRequest::methodFromRawValue("GET"), HTTPRequest::Method::get);
    EXPECT_EQ(HTTPRequest::rawValue(HTTPRequest::Method::delete_), "DELETE");
}

TEST(SyncErrorTest, StatusRule)
{
    EXPECT_EQ(SyncError::forStatus(401, "x"), SyncError::credentialsRevoked());
    EXPECT_EQ(SyncError::forStatus(403, "x"), SyncError::credentialsRevoked());
    EXPECT_EQ(SyncError::forStatus(507, "x"), SyncError::quotaExceeded());
    EXPECT_EQ(SyncError::forStatus(412, "envoi /a"), SyncError::unexpectedStatus(412, "envoi /a"));
    EXPECT_EQ(SyncError::forStatus(500, "d"), SyncError::unexpectedStatus(500, "d"));
    EXPECT_FALSE(SyncError::unexpectedStatus(500, "a") == SyncError::unexpectedStatus(500, "b"));
    EXPECT_FALSE(SyncError::unexpectedStatus(500, "a") == SyncError::unexpectedStatus(501, "a"));
}
