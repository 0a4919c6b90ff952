#include "core/net/NextcloudLoginFlow.h"
#include "core/net/SyncError.h"

#include <gtest/gtest.h>

using namespace brivalen;

namespace {
const QUrl server("https://cloud.example");
const NextcloudLoginFlow flow{"Brivalen/1 (Linux)"};

SyncError startError(const HTTPResponse &reply)
{
    try {
        NextcloudLoginFlow::parseStart(reply, server);
    } catch (const SyncError &error) {
        return error;
    }
    ADD_FAILURE() << "accepted: " << reply.body.toStdString();
    return SyncError::cancelled();
}

SyncError pollError(const HTTPResponse &reply)
{
    try {
        NextcloudLoginFlow::parsePoll(reply);
    } catch (const SyncError &error) {
        return error;
    }
    ADD_FAILURE() << "accepted: " << reply.body.toStdString();
    return SyncError::cancelled();
}

QByteArray startBody(const QByteArray &login, const QByteArray &endpoint)
{
    return R"({"poll":{"token":"tok","endpoint":")" + endpoint + R"("},"login":")" + login + "\"}";
}
} // namespace

TEST(NextcloudLoginFlowTest, StartRequest)
{
    const HTTPRequest request = flow.startRequest(QUrl("https://cloud.example/nc/"));
    EXPECT_EQ(request.method, HTTPRequest::Method::post);
    EXPECT_EQ(urlText(request.url), "https://cloud.example/nc/index.php/login/v2");
    EXPECT_EQ(request.headers,
              (HTTPHeaders{{"User-Agent", "Brivalen/1 (Linux)"}, {"Accept", "application/json"}}));
    EXPECT_EQ(request.body, HTTPRequest::Body::none());
    try {
        flow.startRequest(QUrl("http://cloud.example"));
        FAIL();
    } catch (const SyncError &error) {
        EXPECT_EQ(error, SyncError::insecureServerURL("http://cloud.example"));
    }
}

TEST(NextcloudLoginFlowTest, StartReplies)
{
    const NextcloudLoginFlow::Start start = NextcloudLoginFlow::parseStart(
        {200,
         {},
         startBody("https://cloud.example/login/v2/flow/x", "https://cloud.example/login/v2/poll")},
        server);
    EXPECT_EQ(start.pollToken, "tok");
    EXPECT_EQ(urlText(start.pollEndpoint), "https://cloud.example/login/v2/poll");

    const std::vector<std::pair<HTTPResponse, SyncError>> rows = {
        {{200, {}, "nope"}, SyncError::malformedResponse("réponse d'appairage : JSON illisible")},
        {{200, {}, "[1]"}, SyncError::malformedResponse("réponse d'appairage : JSON illisible")},
        {{200, {}, R"({"login":3,"poll":{}})"},
         SyncError::malformedResponse("champ « login » absent ou illisible")},
        {{200, {}, R"({"login":"https://cloud.example/l","poll":"x"})"},
         SyncError::malformedResponse("bloc « poll » absent")},
        {{200,
          {},
          R"({"login":"https://cloud.example/l","poll":{"token":"","endpoint":"https://cloud.example/p"}})"},
         SyncError::malformedResponse("jeton de scrutation absent")},
        {{200,
          {},
          R"({"login":"https://cloud.example/l","poll":{"token":"t","endpoint":"not a url"}})"},
         SyncError::malformedResponse("point de terminaison de scrutation illisible")},
        {{500, {}, {}}, SyncError::unexpectedStatus(500, "démarrage de l'appairage")},
        {{403, {}, {}}, SyncError::credentialsRevoked()},
        // The token and the app password must not travel in clear or to another host.
        {{200, {}, startBody("https://cloud.example/l", "http://cloud.example/p")},
         SyncError::insecureServerURL("http://cloud.example/p")},
        {{200, {}, startBody("http://cloud.example/l", "https://cloud.example/p")},
         SyncError::insecureServerURL("http://cloud.example/l")},
        {{200, {}, startBody("https://cloud.example/l", "https://evil.example/p")},
         SyncError::malformedResponse("point de terminaison de scrutation sur un autre serveur")},
        {{200, {}, startBody("https://evil.example/l", "https://cloud.example/p")},
         SyncError::malformedResponse("page de connexion sur un autre serveur")},
    };
    for (const auto &[reply, expected] : rows) {
        SCOPED_TRACE(reply.body.toStdString());
        EXPECT_EQ(startError(reply), expected);
    }
}

TEST(NextcloudLoginFlowTest, PollRequestEncodesTheToken)
{
    const NextcloudLoginFlow::Start start{QUrl("https://cloud.example/l"),
                                          QUrl("https://cloud.example/poll"), "a+b/c=-._~é"};
    const HTTPRequest request = flow.pollRequest(start);
    EXPECT_EQ(request.body.data, QString::fromUtf8("token=a%2Bb%2Fc%3D-._~é").toUtf8());
    EXPECT_EQ(request.url, start.pollEndpoint);
    EXPECT_EQ(request.headers.value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(request.headers.contains("Authorization"));
}

TEST(NextcloudLoginFlowTest, PollReplies)
{
    using Kind = NextcloudLoginFlow::PollOutcome::Kind;
    EXPECT_EQ(NextcloudLoginFlow::parsePoll({404, {}, {}}).kind, Kind::pending);
    EXPECT_EQ(NextcloudLoginFlow::parsePoll({410, {}, {}}).kind, Kind::expired);
    const auto granted = NextcloudLoginFlow::parsePoll(
        {200,
         {},
         R"({"server":"https://cloud.example/","loginName":"alice","appPassword":"s3cret"})"});
    EXPECT_EQ(granted.kind, Kind::granted);
    EXPECT_EQ(granted.credentials.appPassword, "s3cret");
    const NextcloudCredentials credentials = makeNextcloudCredentials(granted.credentials);
    EXPECT_EQ(urlText(credentials.endpoints.server), "https://cloud.example");

    EXPECT_EQ(
        pollError(
            {200, {}, R"({"server":"http://cloud.example","loginName":"a","appPassword":"p"})"}),
        SyncError::insecureServerURL("http://cloud.example"));
    EXPECT_EQ(pollError({200, {}, R"({"server":"https://c","loginName":"a","appPassword":""})"}),
              SyncError::malformedResponse("champ « appPassword » absent"));
    EXPECT_EQ(pollError({200, {}, "[]"}),
              SyncError::malformedResponse("réponse de scrutation : JSON illisible"));
    EXPECT_EQ(pollError({401, {}, {}}), SyncError::credentialsRevoked());
    EXPECT_EQ(pollError({500, {}, {}}), SyncError::unexpectedStatus(500, "scrutation d'appairage"));
}
