#include "tests/app/calendar/CalendarControllerFixture.h"

#include "tests/support/TestWait.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Method = HTTPRequest::Method;

// The password a refresh or a push reads from the keyring is read off the main thread: while the
// keyring holds the read (its unlock prompt open, or a slow bus), events go on and nothing is sent;
// the work goes on once the password comes, and a quit does not wait for it.
enum class Reading { refresh, push };

class CalendarKeyringWaitTest : public test::CalendarControllerFixture,
                                public ::testing::WithParamInterface<Reading> {
protected:
    QDateTime at(int day, int hour) const
    {
        return QDateTime(QDate(2026, 3, day), QTime(hour, 0), Qt::UTC);
    }

    // Starts the work of the case with the keyring held. A refresh sends the queued writes
    // first: a new event's push is the first to read the password.
    void startHeld()
    {
        m_account = addAccount({collection("/cal/work/")});
        m_keychain->hold();
        if (GetParam() == Reading::refresh)
            m_controller->refresh();
        else
            m_controller->create(eventDraft("Réunion", at(11, 9), at(11, 10)),
                                 CalendarObject::Kind::event, m_account.id);
        ASSERT_EQ(m_keychain->heldOnMainThread(), 0) << "the keyring was read on the main thread";
        ASSERT_TRUE(brivalen::test::waitFor([&] { return m_keychain->heldCalls() == 1; }));
        m_sentBefore = sent();
    }
    // The requests of the work held: the calendar queries of a refresh, the writes of a push.
    qsizetype sent() const
    {
        return m_script->requests(GetParam() == Reading::refresh ? Method::report : Method::put)
            .size();
    }

    qsizetype m_sentBefore = 0;
    CalendarAccount m_account;
};

TEST_P(CalendarKeyringWaitTest, TheWorkWaitsForThePasswordWithoutHoldingTheMainThread)
{
    startHeld();
    bool answered = false;
    QTimer::singleShot(0, [&] { answered = true; });
    EXPECT_TRUE(brivalen::test::waitFor([&] { return answered; }));
    EXPECT_TRUE(m_controller->isRefreshing());
    EXPECT_EQ(sent(), m_sentBefore);

    m_keychain->release();
    waitForIdle();
    EXPECT_GT(sent(), m_sentBefore);
    EXPECT_EQ(m_controller->errorMessage(), std::nullopt);
    EXPECT_FALSE(m_controller->accounts().first().lastFailure.has_value());
    if (GetParam() == Reading::push)
        EXPECT_EQ(m_controller->pendingCount(), 0);
}

TEST_P(CalendarKeyringWaitTest, AQuitEndsWhileThePasswordReadWaits)
{
    startHeld();
    QSignalSpy finished(&m_environment->shutdown(), &AppShutdown::finished);
    m_environment->shutdown().begin();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(m_keychain->heldCalls(), 1);

    // The password that comes after the quit sends nothing, and fails nothing.
    m_keychain->release();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_controller->isRefreshing(); }));
    EXPECT_EQ(sent(), m_sentBefore);
    EXPECT_FALSE(m_controller->accounts().first().lastFailure.has_value());
    if (GetParam() == Reading::push)
        EXPECT_EQ(m_controller->pendingCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Reads, CalendarKeyringWaitTest,
                         ::testing::Values(Reading::refresh, Reading::push),
                         [](const ::testing::TestParamInfo<Reading> &info) {
                             return std::string(info.param == Reading::refresh ? "Refresh"
                                                                               : "Push");
                         });

} // namespace
} // namespace brivalen
