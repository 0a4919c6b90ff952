#include "app/sync/SyncController.h"
#include "core/net/SyncError.h"
#include "tests/app/sync/SyncControllerFixture.h"
#include "tests/support/SilentServer.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace brivalen {
namespace {

class SyncControllerQuitTest : public ::testing::Test, public test::SyncControllerFixture {};

// Quitting while the Nextcloud server's check waits for a server that never answers: the request
// stops, and the quit finishes.
TEST_F(SyncControllerQuitTest, AQuitStopsTheServerCheckThatAServerHolds)
{
    test::SilentServer server;
    ASSERT_TRUE(server.isListening());
    SyncController &sync = make();
    std::optional<SyncReply<NextcloudCapabilities>> reply;
    sync.checkServer(credentials(server.url()),
                     [&](SyncReply<NextcloudCapabilities> answer) { reply = std::move(answer); });
    ASSERT_TRUE(server.hasConnection()) << "the check never reached the server";

    QSignalSpy finished(&environment->shutdown(), &AppShutdown::finished);
    environment->shutdown().begin();
    ASSERT_TRUE(test::waitFor([&] { return finished.count() == 1; }));
    ASSERT_TRUE(test::waitFor([&] { return reply.has_value(); }));
    ASSERT_TRUE(reply->error);
    bool cancelled = false;
    try {
        std::rethrow_exception(reply->error);
    } catch (const SyncError &error) {
        cancelled = error.errorCase() == SyncError::Case::cancelled;
    } catch (...) {
    }
    EXPECT_TRUE(cancelled) << sync.errorMessage(reply->error).toStdString();
}

// Quitting while the password read at start waits for the keyring (its unlock prompt left open):
// the quit does not wait for the answer, and an answer that comes after it starts nothing.
TEST_F(SyncControllerQuitTest, AQuitEndsWhileThePasswordReadWaitsForTheKeyring)
{
    storeAccount(storedAccount());
    keychain->hold();
    controller = std::make_unique<SyncController>(services());
    ASSERT_EQ(keychain->heldOnMainThread(), 0) << "the keyring was read on the main thread";
    ASSERT_TRUE(test::waitFor([&] { return keychain->heldCalls() == 1; }));
    controller->syncNow();

    QSignalSpy finished(&environment->shutdown(), &AppShutdown::finished);
    environment->shutdown().begin();
    ASSERT_TRUE(test::waitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(keychain->heldCalls(), 1);

    keychain->release();
    ASSERT_TRUE(test::waitFor([&] { return !controller->isReadingPassword(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(controller->isBusy());
    EXPECT_EQ(script->syncCalls(), 0);
}

} // namespace
} // namespace brivalen
