/*
 * Drives a browser login session against a scripted HTTP client, a fake browser and a clock moved
 * by hand. The session asks the server to start a login, opens the page it is given, then polls
 * until credentials are granted or the login ends, and its outcome lands in the fixture's reply.
 * Requests are answered off the test's thread, so tests first wait for the session to settle and
 * then advance the clock. Advancing earlier would find no poll scheduled.
 */
#include "app/sync/LoginFlowSession.h"
#include "core/foundation/CancellationError.h"
#include "core/net/ServerTrustErrors.h"
#include "core/net/SyncError.h"
#include "tests/support/TestWait.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <mutex>

namespace brivalen {
namespace {

using namespace std::chrono_literals;

const QUrl server("https://cloud.example.org");

// Answers the start request, then each poll from a list (the last one repeats).
class ScriptedLoginServer final : public HTTPClient {
public:
    // Needs at least one status, because the last one is kept and repeated. Set it while no
    // request is in flight: send() reads it under the lock, the tests write it without.
    QList<qint64> pollStatuses{404};
    std::exception_ptr startError;

    HTTPResponse send(const HTTPRequest &request, const CancellationCheck &) override
    {
        std::lock_guard lock(m_lock);
        // The poll address ends in "/login/v2/poll", so it does not match here and falls through
        // to the poll branch.
        if (request.url.path().endsWith("/login/v2")) {
            if (startError)
                std::rethrow_exception(startError);
            const QJsonObject body{
                {"poll", QJsonObject{{"token", "secret-token"},
                                     {"endpoint", "https://cloud.example.org/login/v2/poll"}}},
                {"login", "https://cloud.example.org/login/v2/flow/abc"}};
            return {200, {}, QJsonDocument(body).toJson()};
        }
        ++polls;
        // With {404, 404, 200} the polls get 404, 404, 200 and then 200 again for as long as
        // polling goes on.
        const qint64 status =
            pollStatuses.size() > 1 ? pollStatuses.takeFirst() : pollStatuses.first();
        if (status != 200)
            return {status, {}, {}};
        const QJsonObject granted{{"server", "https://cloud.example.org"},
                                  {"loginName", "alice"},
                                  {"appPassword", "app-password"}};
        return {200, {}, QJsonDocument(granted).toJson()};
    }
    HTTPResponse download(const HTTPRequest &, const QString &, const CancellationCheck &) override
    {
        return {};
    }
    // Takes the lock because the test reads the count while a worker may be inside send().
    int pollCount() const
    {
        std::lock_guard lock(m_lock);
        return polls;
    }

private:
    mutable std::mutex m_lock;
    int polls = 0;
};

class FakeBrowser final : public LoginBrowser {
public:
    bool available = true;
    QList<QUrl> opened;
    int closes = 0;
    // The session's callback, kept so that a test can call it to play the user closing the page.
    // close() does not call it; it just counts.
    std::function<void()> closed;

    bool open(const QUrl &url, std::function<void()> onClosed) override
    {
        if (!available)
            return false;
        opened.append(url);
        closed = std::move(onClosed);
        return true;
    }
    void close() override { ++closes; }
};

class LoginFlowSessionTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedLoginServer> client = std::make_shared<ScriptedLoginServer>();
    FakeBrowser browser;
    ManualScheduler scheduler;
    // Declared after the client, browser and scheduler it is built with, so it is destroyed before
    // them.
    std::unique_ptr<LoginFlowSession> session;
    std::optional<SyncReply<NextcloudLoginFlow::Credentials>> reply;

    // May be called again within a test: the new session replaces the old one, but client, browser
    // and scheduler keep their counts and state.
    void start(const QUrl &address = server)
    {
        session = std::make_unique<LoginFlowSession>(
            NextcloudLoginFlow{"Brivalen/test"}, client, browser, scheduler, [this] {
                // The session reads its time from the scheduler, so twenty minutes of polling pass
                // without real waiting.
                return std::chrono::duration_cast<std::chrono::milliseconds>(scheduler.now());
            });
        session->run(address, [this](SyncReply<NextcloudLoginFlow::Credentials> r) { reply = r; });
    }
    // Waits for the worker's answer to the request in flight: the session has ended or has
    // scheduled its next poll.
    void waitForPolls(int count)
    {
        // The count rises inside send(), before the session has handled the answer; the second
        // wait covers that gap.
        ASSERT_TRUE(brivalen::test::waitFor([&] { return client->pollCount() >= count; }));
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return reply.has_value() || scheduler.pendingCount() > 0; }));
    }
    // Waits for the reply and checks the type of its error. Its fatal assertions leave just this
    // helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    template <typename Error> void expectFailure()
    {
        ASSERT_TRUE(brivalen::test::waitFor([&] { return reply.has_value(); }));
        ASSERT_FALSE(reply->succeeded());
        EXPECT_THROW(std::rethrow_exception(reply->error), Error);
    }
};

TEST_F(LoginFlowSessionTest, AnImmediateGrantReturnsTheCredentialsAndClosesTheBrowser)
{
    client->pollStatuses = {200};
    start();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return reply.has_value(); }));
    ASSERT_TRUE(reply->succeeded());
    EXPECT_EQ(reply->value->loginName, "alice");
    EXPECT_EQ(reply->value->appPassword, "app-password");
    EXPECT_EQ(browser.opened, QList<QUrl>{QUrl("https://cloud.example.org/login/v2/flow/abc")});
    EXPECT_EQ(browser.closes, 1);
    EXPECT_FALSE(session->isBrowserOpen());
}

TEST_F(LoginFlowSessionTest, PollsEveryThreeSecondsUntilGranted)
{
    client->pollStatuses = {404, 404, 200};
    start();
    ASSERT_NO_FATAL_FAILURE(waitForPolls(1));
    // One millisecond short of the interval nothing may be sent; the next millisecond makes the
    // second poll due.
    scheduler.advance(2999ms);
    EXPECT_EQ(client->pollCount(), 1);
    scheduler.advance(1ms);
    ASSERT_NO_FATAL_FAILURE(waitForPolls(2));
    scheduler.advance(3s);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->succeeded());
    EXPECT_EQ(client->pollCount(), 3);
}

// The script keeps answering 404, so the one poll made after the closing finds no grant and the
// login ends as cancelled, with two polls in all.
TEST_F(LoginFlowSessionTest, ClosingThePageEndsTheLoginAfterThePollThatFollows)
{
    start();
    ASSERT_NO_FATAL_FAILURE(waitForPolls(1));
    browser.closed();
    scheduler.advance(3s);
    ASSERT_NO_FATAL_FAILURE(expectFailure<LoginFlowError>());
    EXPECT_EQ(client->pollCount(), 2);
    try {
        std::rethrow_exception(reply->error);
    } catch (const LoginFlowError &error) {
        EXPECT_EQ(error.errorCase(), LoginFlowError::Case::cancelled);
        EXPECT_EQ(error.description(), "Connexion annulée.");
    }
}

// Same sequence as the previous test, but the poll after the closing is answered with 200, and the
// grant wins over the closed page.
TEST_F(LoginFlowSessionTest, AGrantJustBeforeThePageClosesIsStillCollected)
{
    client->pollStatuses = {404, 200};
    start();
    ASSERT_NO_FATAL_FAILURE(waitForPolls(1));
    browser.closed();
    scheduler.advance(3s);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->succeeded());
}

TEST_F(LoginFlowSessionTest, AnExpiredRequestOrTheDeadlineEndsTheLogin)
{
    client->pollStatuses = {410};
    start();
    ASSERT_NO_FATAL_FAILURE(expectFailure<LoginFlowError>());
    EXPECT_EQ(client->pollCount(), 1);

    // Cleared before the second run, or the waits would be satisfied at once by the old reply.
    reply.reset();
    client->pollStatuses = {404};
    // The client is shared by both runs and its counter goes on, so the second run is measured
    // from here.
    const int before = client->pollCount();
    start();
    ASSERT_NO_FATAL_FAILURE(waitForPolls(before + 1));
    // Each round waits for the next poll to be scheduled before moving the clock by one interval.
    while (!reply) {
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return reply.has_value() || scheduler.pendingCount() > 0; }));
        if (!reply)
            scheduler.advance(3s);
    }
    ASSERT_NO_FATAL_FAILURE(expectFailure<LoginFlowError>());
    // Polls at 0, 3, ..., 1197 s; none at or after the 1200 s deadline.
    EXPECT_EQ(client->pollCount() - before, 400);
}

// The start request is answered, but the page cannot be opened, so the login fails without asking
// for a grant.
TEST_F(LoginFlowSessionTest, NoBrowserMeansNoPoll)
{
    browser.available = false;
    start();
    ASSERT_NO_FATAL_FAILURE(expectFailure<LoginFlowError>());
    EXPECT_EQ(client->pollCount(), 0);
}

TEST_F(LoginFlowSessionTest, StartErrorsReachTheCallerBeforeAnyBrowser)
{
    client->startError = std::make_exception_ptr(ServerTrustUntrustedCertificate("h", "ab", "s"));
    start();
    ASSERT_NO_FATAL_FAILURE(expectFailure<ServerTrustUntrustedCertificate>());
    EXPECT_TRUE(browser.opened.isEmpty());

    reply.reset();
    // startError is still set, so a start request for this address would bring back the
    // certificate error, not the SyncError expected here.
    start(QUrl("http://cloud.example.org"));
    ASSERT_NO_FATAL_FAILURE(expectFailure<SyncError>());
    EXPECT_TRUE(browser.opened.isEmpty());
}

TEST_F(LoginFlowSessionTest, CancellingBetweenPollsClosesTheBrowser)
{
    start();
    ASSERT_NO_FATAL_FAILURE(waitForPolls(1));
    session->cancel();
    ASSERT_NO_FATAL_FAILURE(expectFailure<CancellationError>());
    EXPECT_EQ(browser.closes, 1);
    // No poll may remain scheduled after a cancellation.
    EXPECT_EQ(scheduler.pendingCount(), 0);
}

} // namespace
} // namespace brivalen
