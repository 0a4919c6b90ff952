#include "app/services/AppLockController.h"
#include "app/audio/AudioSessionController.h"
#include "app/audio/RecordingController.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Outcome = OwnerAuthenticationResult::Outcome;

class AppLockControllerTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }

    std::unique_ptr<AppLockController> makeLock(bool enabled, std::optional<qint64> delay)
    {
        AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), enabled);
        if (delay)
            AppSettings::shared().setValue(QLatin1String(AppSettings::lockDelay), *delay);
        return std::make_unique<AppLockController>(AppSettings::shared(), m_clock, m_authenticator,
                                                   m_covers, CaptureRequests::shared());
    }

    QTemporaryDir m_dir;
    test::FakeSuspendAwareClock m_clock;
    test::FakeAuthenticator m_authenticator;
    test::FakeCovers m_covers;
};

// One step of a scene: a phase, optionally after some time.
struct Step {
    ScenePhase phase;
    qint64 afterSeconds = 0;
};

struct PhaseCase {
    const char *name;
    std::optional<qint64> delay;
    QList<Step> steps;
    bool locked;
};

TEST_F(AppLockControllerTest, PhaseSequencesAndDelaysDecideTheLock)
{
    using P = ScenePhase;
    const QList<PhaseCase> cases = {
        {"immediately locks on background", 0, {{P::background}, {P::active, 1}}, true},
        {"absent delay is immediately", std::nullopt, {{P::background}}, true},
        {"delay that is no case locks like immediately", 45, {{P::background}}, true},
        {"five minutes, 299 s stays open", 300, {{P::background}, {P::active, 299}}, false},
        {"five minutes, 300 s locks", 300, {{P::background}, {P::active, 300}}, true},
        {"one minute, 60 s locks", 60, {{P::background}, {P::active, 60}}, true},
        {"fifteen minutes, 899 s stays open", 900, {{P::background}, {P::active, 899}}, false},
        {"inactive however long never locks", 60, {{P::inactive}, {P::active, 100000}}, false},
        {"inactivity on the way back keeps the delay",
         60,
         {{P::background}, {P::inactive, 30}, {P::active, 30}},
         true},
        {"a second background restarts the delay",
         60,
         {{P::background}, {P::background, 50}, {P::active, 50}},
         false},
        {"a clock running backwards locks", 300, {{P::background}, {P::active, -10}}, true},
    };
    for (const PhaseCase &row : cases) {
        SCOPED_TRACE(row.name);
        test::resetShellState();
        auto lock = makeLock(true, row.delay);
        // Started with the lock on, the application starts locked: unlock first.
        ASSERT_TRUE(lock->isLocked());
        lock->unlock();
        m_authenticator.answer(Outcome::success);
        ASSERT_FALSE(lock->isLocked());
        for (const Step &step : row.steps) {
            m_clock.now += step.afterSeconds * 1000;
            lock->scenePhaseChanged(step.phase);
        }
        EXPECT_EQ(lock->isLocked(), row.locked);
        m_authenticator.pending.clear();
    }
}

TEST_F(AppLockControllerTest, CoversFollowThePhases)
{
    auto lock = makeLock(true, 300);
    lock->unlock();
    m_authenticator.answer(Outcome::success);
    m_covers.calls.clear();

    lock->scenePhaseChanged(ScenePhase::inactive);
    lock->scenePhaseChanged(ScenePhase::inactive);
    // The second privacy cover only brings the first one to the front.
    EXPECT_EQ(m_covers.calls, (QStringList{"close", "privacy", "front"}));
    EXPECT_EQ(lock->cover(), AppLockCover::privacy);

    m_covers.calls.clear();
    lock->scenePhaseChanged(ScenePhase::active);
    EXPECT_EQ(m_covers.calls, (QStringList{"close"}));
    EXPECT_FALSE(lock->cover().has_value());
}

TEST_F(AppLockControllerTest, OffMeansNoCover)
{
    auto lock = makeLock(false, 0);
    lock->scenePhaseChanged(ScenePhase::background);
    lock->scenePhaseChanged(ScenePhase::inactive);
    EXPECT_FALSE(lock->isLocked());
    EXPECT_FALSE(lock->cover().has_value());
}

TEST_F(AppLockControllerTest, ActivationWhileLockedAsksAtOnceUnlessTheLockScreenCanRecord)
{
    auto lock = makeLock(true, 0);
    lock->scenePhaseChanged(ScenePhase::active);
    EXPECT_EQ(lock->cover(), AppLockCover::lock);
    QCoreApplication::processEvents();
    ASSERT_EQ(m_authenticator.pending.size(), 1u);
    EXPECT_EQ(m_authenticator.reasons.constLast(), QStringLiteral("Ouvrir Brivalen"));
    EXPECT_TRUE(lock->isAuthenticating());
    // The prompt makes the application inactive: no privacy cover under it.
    lock->scenePhaseChanged(ScenePhase::inactive);
    EXPECT_EQ(lock->cover(), AppLockCover::lock);
    m_authenticator.answer(Outcome::cancelled);
    EXPECT_TRUE(lock->isLocked());
    EXPECT_FALSE(lock->errorMessage().has_value());

    // A request nobody behind the lock can serve never holds the password back.
    CaptureRequests::shared().request(RecordingQuality::voice, QDateTime::currentDateTimeUtc());
    lock->scenePhaseChanged(ScenePhase::active);
    QCoreApplication::processEvents();
    ASSERT_EQ(m_authenticator.pending.size(), 1u);
    m_authenticator.answer(Outcome::cancelled);

    // Once a recorder is handed over, the lock screen records first.
    RecordingController recorder(PendingRecordingScanner(VaultLayout(m_dir.path())),
                                 std::make_shared<AudioSessionController>(),
                                 std::make_shared<SystemWallClock>(), [] { return nullptr; });
    lock->setRecordingContext(AppLockController::RecordingContext{&recorder, nullptr, nullptr, {}});
    lock->scenePhaseChanged(ScenePhase::inactive);
    lock->scenePhaseChanged(ScenePhase::active);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_authenticator.pending.empty());
    lock->setRecordingContext(std::nullopt);
    CaptureRequests::shared().setPending(std::nullopt);
}

TEST_F(AppLockControllerTest, FailedUnlockShowsTheMessageAndASuccessClearsIt)
{
    auto lock = makeLock(true, 0);
    lock->unlock();
    lock->unlock(); // ignored while the first one is on screen
    ASSERT_EQ(m_authenticator.pending.size(), 1u);
    m_authenticator.answer(Outcome::failure, QStringLiteral("Mot de passe incorrect."));
    EXPECT_TRUE(lock->isLocked());
    EXPECT_EQ(lock->errorMessage(), QStringLiteral("Mot de passe incorrect."));

    lock->unlock();
    m_authenticator.answer(Outcome::success);
    EXPECT_FALSE(lock->isLocked());
    EXPECT_FALSE(lock->errorMessage().has_value());
}

TEST_F(AppLockControllerTest, SwitchingOnAsksAndSwitchingOffDoesNot)
{
    auto lock = makeLock(false, 0);
    lock->setEnabled(true);
    EXPECT_EQ(m_authenticator.reasons.constLast(),
              QStringLiteral("Activer le verrouillage de Brivalen"));
    m_authenticator.answer(Outcome::cancelled);
    EXPECT_FALSE(lock->isEnabled());
    EXPECT_FALSE(AppSettings::shared().contains(QLatin1String(AppSettings::appLock)) &&
                 AppSettings::shared().boolean(QLatin1String(AppSettings::appLock)));

    lock->setEnabled(true);
    m_authenticator.answer(Outcome::success);
    EXPECT_TRUE(lock->isEnabled());
    EXPECT_FALSE(lock->isLocked());
    EXPECT_TRUE(AppSettings::shared().boolean(QLatin1String(AppSettings::appLock)));

    lock->setEnabled(false);
    EXPECT_TRUE(m_authenticator.pending.empty());
    EXPECT_FALSE(lock->isEnabled());
    EXPECT_FALSE(AppSettings::shared().boolean(QLatin1String(AppSettings::appLock), true));
}

TEST_F(AppLockControllerTest, CapturingFreezesTheLockCover)
{
    auto lock = makeLock(true, 0);
    lock->scenePhaseChanged(ScenePhase::background);
    lock->setCapturing(true);
    m_covers.calls.clear();
    lock->scenePhaseChanged(ScenePhase::inactive);
    lock->scenePhaseChanged(ScenePhase::active);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_authenticator.pending.empty());
    EXPECT_EQ(lock->cover(), AppLockCover::lock);
    EXPECT_FALSE(m_covers.calls.contains(QStringLiteral("close")));

    lock->finishCapture();
    EXPECT_TRUE(lock->isLocked());
    EXPECT_EQ(lock->cover(), AppLockCover::lock);
}

TEST_F(AppLockControllerTest, ResetAfterEraseTurnsEverythingOff)
{
    auto lock = makeLock(true, 0);
    lock->unlock();
    m_authenticator.answer(Outcome::failure, QStringLiteral("x"));
    lock->resetAfterErase();
    EXPECT_FALSE(lock->isEnabled());
    EXPECT_FALSE(lock->isLocked());
    EXPECT_FALSE(lock->errorMessage().has_value());
}

} // namespace
} // namespace brivalen
