#include "app/calendar/CalendarController.h"
#include "core/caldav/CalendarCredentialStore.h"
#include "tests/app/calendar/CalendarControllerFixture.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace brivalen::test {
namespace {

using CalendarAccountRemovalTest = CalendarControllerFixture;

// Removing an account whose password the keyring refuses to delete: the account goes, and the
// controller says that its password stays in the keyring.
TEST_F(CalendarAccountRemovalTest, APasswordTheKeyringKeepsIsSaid)
{
    const CalendarAccount account = addAccount({collection(QStringLiteral("/cal/anne/travail/"))});
    m_keychain->setFailure(-25308);
    m_controller->removeAccount(account);
    EXPECT_TRUE(m_controller->accounts().isEmpty());
    ASSERT_TRUE(waitFor([&] { return m_controller->errorMessage().has_value(); }));
    EXPECT_EQ(*m_controller->errorMessage(),
              QStringLiteral("Le compte « Travail » a été supprimé, mais son mot de passe n'a pas "
                             "pu être retiré du trousseau : Le trousseau a renvoyé une erreur "
                             "(-25308)."));
    m_keychain->setFailure(std::nullopt);
    EXPECT_EQ(m_controller->credentials().password(account.id), QStringLiteral("mot-de-passe"));
}

// Quitting just after an account's removal waits for its password's deletion on the keyring
// queue (the keyring may ask to be unlocked): once the quit has finished, no password is left.
TEST_F(CalendarAccountRemovalTest, TheQuitWaitsForThePasswordsDeletion)
{
    const CalendarAccount account = addAccount({collection(QStringLiteral("/cal/anne/travail/"))});
    m_keychain->hold();
    m_controller->removeAccount(account);
    AppShutdown &shutdown = m_environment->shutdown();
    QSignalSpy finished(&shutdown, &AppShutdown::finished);
    shutdown.begin();
    ASSERT_TRUE(waitFor([&] { return !shutdown.isWaitingFor(m_environment.get()); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shutdown.isWaitingFor(m_controller.get()));
    EXPECT_EQ(finished.count(), 0);
    m_keychain->release();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(m_keychain->count(CalendarCredentialStore::defaultService()), 0);
    EXPECT_FALSE(m_controller->errorMessage().has_value());
}

} // namespace
} // namespace brivalen::test
