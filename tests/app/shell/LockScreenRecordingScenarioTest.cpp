#include "app/audio/RecordSheet.h"
#include "app/audio/RecordingController.h"
#include "app/lock/AppLockView.h"
#include "app/lock/WindowCovers.h"
#include "app/services/AppLockController.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/AudioTools.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// The whole application, locked, with its own recorder on a private sound server: a recording
// shortcut forwarded by a second start records behind the lock, and the capture becomes a memo.
TEST(LockScreenRecordingScenarioTest, aShortcutUsedWhileLockedRecordsAMemoBehindTheLock)
{
    test::PulseAudioServer server;
    if (!server.start())
        GTEST_SKIP() << "no audio server can run here: " << server.error().toStdString();
    QTemporaryDir root;
    const QString speech = server.speak(QStringLiteral("A memory recorded behind the lock."),
                                        root.filePath(QStringLiteral("speech.wav")));
    ASSERT_FALSE(speech.isEmpty()) << "espeak-ng could not speak";

    test::resetShellState();
    AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
    auto fake = test::fakePlatform(root.filePath(QStringLiteral("Brivalen")), root.filePath("tmp"));
    test::FakeScenePhaseSource *phases = fake.phase;
    test::FakeAuthenticator *owner = fake.authenticator;
    BrivalenApp app(std::move(fake.platform));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    MainWindow *window = app.mainWindows().constFirst();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_TRUE(app.appLock().isLocked());

    // The lock screen records through what the library window handed it: nothing replaced here.
    ASSERT_TRUE(app.environment().store().contents().memos.isEmpty());

    // A second start forwards the shortcut; the application comes to the front, still locked,
    // and the lock screen takes the request at once.
    app.handleRequest({QStringLiteral("brivalen"), QStringLiteral("--record=archive")});
    phases->set(ScenePhase::active);
    QCoreApplication::processEvents();
    EXPECT_TRUE(owner->pending.empty()) << "the owner is asked only after the recording";
    auto *view = qobject_cast<AppLockView *>(app.covers().coverOf(window));
    ASSERT_TRUE(view);
    EXPECT_FALSE(window->recordSheet()) << "the main window never records behind the lock";
    auto *sheet = qobject_cast<RecordSheet *>(view->recordSheet());
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    ASSERT_FALSE(sheet->startupError()) << sheet->startupError()->toStdString();
    ASSERT_EQ(app.recording().state(), RecordingController::State::recording);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return app.recording().elapsed() > 0; }));
    server.play(speech);
    ASSERT_TRUE(server.waitForPlayback());
    QTest::qWait(300);

    QTest::mouseClick(sheet->findChild<QToolButton *>(QStringLiteral("recordSheet.stop")),
                      Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return !app.environment().store().contents().memos.isEmpty(); }));
    const QList<Memo> memos = app.environment().store().contents().memos;
    ASSERT_EQ(memos.size(), 1);
    const std::optional<Memo> memo = memos.constFirst();
    const auto probe = test::probeAudio(memo->audioURL);
    EXPECT_EQ(probe.codec, QStringLiteral("pcm_s24le"));
    EXPECT_EQ(probe.sampleRate, 48000);
    EXPECT_GT(memo->metadata.durationMs, 1000);
    EXPECT_TRUE(
        QDir(app.environment().layout().pendingDirectory()).entryList(QDir::Files).isEmpty());

    // Still locked behind the same lock screen.
    EXPECT_TRUE(app.appLock().isLocked());
    EXPECT_FALSE(app.appLock().isCapturing());
    EXPECT_EQ(app.covers().coverOf(window), view);
    CaptureRequests::shared().setPending(std::nullopt);
}

} // namespace
} // namespace brivalen
