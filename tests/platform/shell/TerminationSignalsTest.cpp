#include "platform/shell/TerminationSignals.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <utility>

#include <signal.h>

namespace brivalen {
namespace {

std::atomic<int> earlierHandlerCalls = 0;
void earlierHandler(int)
{
    ++earlierHandlerCalls;
}

// What the handler wrote is in the pipe before raise returns: the event loop reads it at its next
// turn, with nothing else to wait for.
template <typename Condition> bool arrives(Condition &&condition)
{
    return QTest::qWaitFor(std::forward<Condition>(condition), test::shortWaitLimitMs);
}

// SIGTERM, SIGINT and SIGHUP reach the event loop as a signal, and the process goes on; once the
// instance goes, the handlers there before take the signals again.
TEST(TerminationSignalsTest, TheSignalsThatEndASessionArriveThroughTheEventLoop)
{
    struct sigaction earlier {};
    earlier.sa_handler = &earlierHandler;
    sigemptyset(&earlier.sa_mask);
    struct sigaction saved[3];
    const int handled[] = {SIGTERM, SIGINT, SIGHUP};
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(::sigaction(handled[i], &earlier, &saved[i]), 0);
    {
        TerminationSignals termination;
        ASSERT_TRUE(termination.isInstalled());
        QSignalSpy received(&termination, &TerminationSignals::received);
        for (const int signal : handled) {
            SCOPED_TRACE(signal);
            received.clear();
            ASSERT_EQ(::raise(signal), 0);
            // The handler runs before raise returns: one taken by the handler there before will
            // never reach the event loop.
            ASSERT_EQ(earlierHandlerCalls.load(), 0) << "the signal's handler is not installed";
            ASSERT_TRUE(arrives([&] { return !received.isEmpty(); }))
                << "the signal never reached the event loop";
            EXPECT_EQ(received.takeFirst().at(0).toInt(), signal);
        }
        // Two at once are two.
        received.clear();
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_TRUE(arrives([&] { return received.size() == 2; }));
        EXPECT_EQ(earlierHandlerCalls.load(), 0);
        // One instance at a time: a second one installs nothing.
        TerminationSignals second;
        EXPECT_FALSE(second.isInstalled());
    }
    ASSERT_EQ(::raise(SIGHUP), 0);
    EXPECT_EQ(earlierHandlerCalls.load(), 1);
    for (int i = 0; i < 3; ++i)
        ::sigaction(handled[i], &saved[i], nullptr);
}

} // namespace
} // namespace brivalen
