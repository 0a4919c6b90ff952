#include "app/calendar/CalendarController.h"
#include "core/foundation/CancellationError.h"
#include "core/net/SyncError.h"
#include "tests/app/calendar/CalendarControllerFixture.h"
#include "tests/app/calendar/CalendarFixtures.h"
#include "tests/support/SilentServer.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace brivalen::test {
namespace {

// Quitting with a calendar request under way at a server that never answers: the request is
// stopped, the quit finishes, and nothing is lost (a queued write stays queued for the next
// launch, on the disk).
enum class Held { check, refresh, queuedWrite };

class CalendarQuitTest : public CalendarControllerFixture,
                         public ::testing::WithParamInterface<Held> {
protected:
    // The controller of the application, over its real HTTP client.
    void useRealClient()
    {
        m_controller = std::make_unique<CalendarController>(*m_environment, m_keychain);
    }

    CalendarAccount addSilentAccount()
    {
        const CalDAVCollection work = collection("/cal/work/");
        CalendarAccount account;
        account.id = QUuid::createUuid();
        account.label = QStringLiteral("Travail");
        account.server = m_server.url();
        account.loginName = QStringLiteral("anne");
        account.discovered = {work};
        account.readPaths = {work.path};
        account.eventWritePath = work.path;
        EXPECT_TRUE(brivalen::test::waitForFuture(
            m_controller->addAccount(account, QStringLiteral("mot-de-passe"))));
        return account;
    }

    // Quits as the application does; false if the quit has not finished well after the two
    // seconds it aims at (a request that was not stopped keeps it waiting).
    bool quit()
    {
        QSignalSpy finished(&m_environment->shutdown(), &AppShutdown::finished);
        m_environment->shutdown().begin();
        return QTest::qWaitFor([&] { return finished.count() == 1; }, shortWaitLimitMs);
    }

    template <typename T> static bool endedCancelled(QFuture<T> future)
    {
        if (!waitFor([&] { return future.isFinished(); }))
            return false;
        try {
            try {
                future.waitForFinished();
            } catch (...) {
                std::rethrow_exception(CalendarController::unwrapped(std::current_exception()));
            }
        } catch (const SyncError &error) {
            return error.errorCase() == SyncError::Case::cancelled;
        } catch (const CancellationError &) {
            return true;
        } catch (...) {
        }
        return false;
    }

    SilentServer m_server;
};

TEST_P(CalendarQuitTest, AQuitStopsTheRequestThatAServerHoldsAndKeepsWhatWaits)
{
    ASSERT_TRUE(m_server.isListening());
    useRealClient();
    std::optional<QFuture<QList<CalDAVCollection>>> checking;
    std::optional<QFuture<void>> refreshing;
    CalendarAccount account;
    switch (GetParam()) {
    case Held::check:
        checking = m_controller->checkAccount(m_server.url(), QStringLiteral("anne"),
                                              QStringLiteral("mot-de-passe"));
        break;
    case Held::refresh:
        account = addSilentAccount();
        refreshing = m_controller->refresh();
        break;
    case Held::queuedWrite:
        account = addSilentAccount();
        m_controller->create(
            eventDraft(QStringLiteral("Réunion"), at(2026, 3, 11, 9), at(2026, 3, 11, 10)),
            CalendarObject::Kind::event, account.id);
        break;
    }
    ASSERT_TRUE(m_server.hasConnection()) << "the request never reached the server";

    ASSERT_TRUE(quit());
    if (checking)
        EXPECT_TRUE(endedCancelled(*checking));
    if (refreshing)
        EXPECT_TRUE(waitFor([&] { return refreshing->isFinished(); }));
    // Stopped, a request is no failure of the account.
    for (const CalendarAccount &stored : m_controller->accounts())
        EXPECT_FALSE(stored.lastFailure.has_value()) << stored.lastFailure->toStdString();
    if (GetParam() == Held::queuedWrite) {
        ASSERT_EQ(m_controller->outbox().writes.size(), 1);
        EXPECT_FALSE(m_controller->outbox().writes.first().failure.has_value());
        // The next launch sends it.
        EXPECT_EQ(CalendarOutboxStore(m_environment->layout()).load().writes.size(), 1);
    }
    // Nothing of the controller runs any more: it goes at once.
    m_controller.reset();
}

INSTANTIATE_TEST_SUITE_P(Requests, CalendarQuitTest,
                         ::testing::Values(Held::check, Held::refresh, Held::queuedWrite),
                         [](const ::testing::TestParamInfo<Held> &info) {
                             switch (info.param) {
                             case Held::check:
                                 return std::string("AccountCheck");
                             case Held::refresh:
                                 return std::string("Refresh");
                             case Held::queuedWrite:
                                 return std::string("QueuedWrite");
                             }
                             return std::string();
                         });

} // namespace
} // namespace brivalen::test
