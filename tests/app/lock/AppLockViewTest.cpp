/*
 * Runs the real application with its lock on, over fake phase, authentication and microphone, to
 * check recording from the lock screen. A test brings the lock cover up, hands over a recording
 * context, then starts a capture through a shared request or the cover's own button. Stopping the
 * sheet passes the capture to a callback that stores it in the fixture, while cancelling leaves
 * that list empty. The lock state, the cover and the request queue are checked around each step.
 */
#include "app/lock/AppLockView.h"

#include "app/audio/RecordSheet.h"
#include "app/lock/WindowCovers.h"
#include "app/services/AppLockController.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "core/vault/VaultIdentity.h"
#include "tests/app/shell/RecordingFakes.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Outcome = OwnerAuthenticationResult::Outcome;
using RecorderState = RecordingController::State;

// One call of the context's finishing callback, kept so that a test can count the captures handed
// over and look at their quality.
struct Finished {
    PendingRecording capture;
    AudioProfile profile;
    bool flag;
};

// The whole application started with the lock on, locked and covered; the recording context is
// the one the library window would hand over, over a recorder with a fake microphone.
class AppLockViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Shared state is reset first and the lock setting stored before the start, since the
        // fixture expects the application to come up locked. A failed assertion in here keeps the
        // test body from running.
        test::resetShellState();
        AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
        auto fake =
            test::fakePlatform(m_root.path() + QStringLiteral("/Brivalen"), m_root.path() + "/tmp");
        // Both pointers are taken before the platform is moved into the application, so a test can
        // still change the phase and answer the owner's question.
        m_phase = fake.phase;
        m_authenticator = fake.authenticator;
        m_app = std::make_unique<BrivalenApp>(std::move(fake.platform));
        ASSERT_TRUE(m_app->start({QStringLiteral("brivalen")}));
        m_window = m_app->mainWindows().constFirst();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
        ASSERT_TRUE(lock().isLocked());
    }

    void TearDown() override
    {
        // The application goes first by hand: members are destroyed in reverse order, so the rig
        // would otherwise disappear while the lock's context still points at its recorder. The
        // request queue is shared by the whole process and is emptied so that no request reaches
        // the next test.
        m_app.reset();
        CaptureRequests::shared().setPending(std::nullopt);
    }

    AppLockController &lock() { return m_app->appLock(); }

    // Becoming active while locked: the lock cover comes up (and, unless a request is pending,
    // the owner is asked; the test leaves that question open).
    AppLockView *activate()
    {
        m_phase->set(ScenePhase::active);
        QCoreApplication::processEvents();
        auto *view = qobject_cast<AppLockView *>(m_app->covers().coverOf(m_window));
        // A non-fatal check, because a fatal one cannot be used in a function that returns a
        // value. Callers therefore assert on the view themselves.
        EXPECT_NE(view, nullptr);
        return view;
    }

    void handOverContext()
    {
        // The context points at the rig's recorder and at the application's vault and location
        // capture. It can be set before or after the cover comes up, and the tests do both.
        lock().setRecordingContext(AppLockController::RecordingContext{
            &m_rig.recorder, &m_app->vault(), &m_app->locationCapture(),
            [this](const PendingRecording &capture, AudioProfile profile, bool flag) {
                m_finished.append({capture, profile, flag});
            }});
    }

    RecordSheet *sheetOf(AppLockView *view)
    {
        // Gives null for a missing view as well as for a view with no sheet up, so callers assert
        // on the result before using it.
        return qobject_cast<RecordSheet *>(view ? view->recordSheet() : nullptr);
    }

    QPushButton *recordButton(AppLockView *view)
    {
        // The button is found even while hidden, so tests can check its visibility. The view
        // itself must not be null.
        return view->findChild<QPushButton *>(QStringLiteral("appLockView.record"));
    }

    QTemporaryDir m_root;
    test::FakeScenePhaseSource *m_phase = nullptr;
    test::FakeAuthenticator *m_authenticator = nullptr;
    std::unique_ptr<BrivalenApp> m_app;
    MainWindow *m_window = nullptr;
    test::RecordingRig m_rig;
    QList<Finished> m_finished;
};

TEST_F(AppLockViewTest, aShortcutRequestWaitsForTheRecordingContextThenOpensTheSheet)
{
    // The moment before the library window hands its recording context over.
    lock().setRecordingContext(std::nullopt);
    // Dated five seconds back so that the request's own time cannot be mistaken for the moment the
    // sheet opens.
    const QDateTime asked = QDateTime::currentDateTimeUtc().addSecs(-5);
    CaptureRequests::shared().request(RecordingQuality::archive, asked);
    AppLockView *view = activate();
    ASSERT_TRUE(view);
    // Nothing can record behind the lock yet, so the owner is asked as usual: a request that
    // may never be served does not hold the password back.
    EXPECT_EQ(m_authenticator->pending.size(), 1u);
    // No context yet (the library model does not exist): no button, the request stays.
    EXPECT_FALSE(recordButton(view)->isVisible());
    EXPECT_FALSE(view->recording());
    EXPECT_EQ(CaptureRequests::shared().pending(), RecordingQuality::archive);

    // No event loop turn follows: handing the context over must serve the waiting request within
    // the call itself, which also empties the queue.
    handOverContext();
    EXPECT_TRUE(recordButton(view)->isVisible());
    ASSERT_TRUE(view->recording());
    EXPECT_EQ(view->recording()->profile, AudioProfile::archive);
    EXPECT_EQ(view->recording()->requestedAt, asked);
    EXPECT_FALSE(CaptureRequests::shared().pending());
    EXPECT_TRUE(lock().isCapturing());
    RecordSheet *sheet = sheetOf(view);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_EQ(sheet->profile(), AudioProfile::archive);
    EXPECT_EQ(sheet->requestedAt(), asked);
    EXPECT_EQ(m_rig.recorder.state(), RecorderState::recording);
    // The sheet belongs to the lock screen: no cover is laid over it.
    EXPECT_EQ(m_app->covers().coverOf(sheet), nullptr);

    // Stopping hands the capture to the library window with the request's quality.
    sheet->stopAndSave();
    ASSERT_EQ(m_finished.size(), 1);
    EXPECT_EQ(m_finished.constFirst().profile, AudioProfile::archive);
    EXPECT_TRUE(m_finished.constFirst().flag);
    EXPECT_EQ(m_finished.constFirst().capture.profile, AudioProfile::archive);
}

TEST_F(AppLockViewTest, aShortcutRequestArrivingWhileLockedUsesItsQuality)
{
    handOverContext();
    AppLockView *view = activate();
    ASSERT_TRUE(view);
    ASSERT_EQ(m_authenticator->pending.size(), 1u);
    // Cancelling settles the question raised by activation without unlocking, so the requests
    // below still arrive at a locked screen.
    m_authenticator->answer(Outcome::cancelled);
    // Two rounds on the same view: the second also shows that a cancelled capture leaves the
    // recorder free for a new one.
    for (const auto quality : {RecordingQuality::voice, RecordingQuality::archive}) {
        SCOPED_TRACE(rawValue(quality).toStdString());
        const QDateTime asked = QDateTime::currentDateTimeUtc();
        CaptureRequests::shared().request(quality, asked);
        ASSERT_TRUE(view->recording());
        EXPECT_EQ(view->recording()->profile, quality == RecordingQuality::archive
                                                  ? AudioProfile::archive
                                                  : AudioProfile::voice);
        EXPECT_EQ(view->recording()->requestedAt, asked);
        RecordSheet *sheet = sheetOf(view);
        ASSERT_TRUE(sheet);
        sheet->cancelAndClose();
        QCoreApplication::processEvents();
        EXPECT_FALSE(view->recording());
        EXPECT_FALSE(lock().isCapturing());
    }
    EXPECT_TRUE(m_finished.isEmpty());
}

// The lock screen's own button names no quality: it records in the one chosen in the settings,
// and the sheet says so when that is Archive.
TEST_F(AppLockViewTest, theRecordButtonRecordsInTheStoredQuality)
{
    handOverContext();
    AppLockView *view = activate();
    ASSERT_TRUE(view);
    ASSERT_EQ(m_authenticator->pending.size(), 1u);
    m_authenticator->answer(Outcome::cancelled);
    for (const auto quality : {RecordingQuality::archive, RecordingQuality::voice}) {
        SCOPED_TRACE(rawValue(quality).toStdString());
        // Changed between rounds while the view stays up, so the quality has to be read at the
        // click and not when the cover is built.
        AppSettings::shared().setValue(QLatin1String(AppSettings::audioProfile), rawValue(quality));
        QPushButton *record = recordButton(view);
        ASSERT_TRUE(record);
        record->click();
        ASSERT_TRUE(view->recording());
        const bool archive = quality == RecordingQuality::archive;
        EXPECT_EQ(view->recording()->profile,
                  archive ? AudioProfile::archive : AudioProfile::voice);
        RecordSheet *sheet = sheetOf(view);
        ASSERT_TRUE(sheet);
        auto *label = sheet->findChild<QWidget *>(QStringLiteral("recordSheet.archive"));
        ASSERT_TRUE(label);
        // Asks whether the label would show within its sheet, which does not depend on the sheet
        // being on screen yet.
        EXPECT_EQ(label->isVisibleTo(sheet), archive);
        sheet->cancelAndClose();
        QCoreApplication::processEvents();
        EXPECT_FALSE(view->recording());
    }
    EXPECT_TRUE(m_finished.isEmpty());
}

TEST_F(AppLockViewTest, aSecondRequestWhileTheSheetIsUpIsDropped)
{
    handOverContext();
    AppLockView *view = activate();
    ASSERT_TRUE(view);
    m_authenticator->answer(Outcome::cancelled);
    CaptureRequests::shared().request(RecordingQuality::voice, QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(view->recording());
    // A copy, so the comparison below would notice if the second request replaced the first. The
    // sheet pointer and the capture's id are kept for the same purpose.
    const RecordingRequest first = *view->recording();
    QDialog *sheet = view->recordSheet();
    const MemoID capture = m_rig.recorder.current()->id;

    CaptureRequests::shared().request(RecordingQuality::archive, QDateTime::currentDateTimeUtc());
    // The refused request is taken out of the queue too, so it cannot open another sheet once this
    // one closes.
    EXPECT_FALSE(CaptureRequests::shared().pending());
    EXPECT_EQ(view->recording(), first);
    EXPECT_EQ(view->recordSheet(), sheet);
    EXPECT_EQ(m_rig.recorder.current()->id, capture);
    EXPECT_EQ(m_app->covers().kind(), AppLockCover::lock);
}

TEST_F(AppLockViewTest, aRequestWhileTheRecorderIsBusyIsDropped)
{
    handOverContext();
    AppLockView *view = activate();
    ASSERT_TRUE(view);
    QObject elsewhere;
    // The recorder is started directly, without the lock view, so it is busy although the view has
    // no recording of its own.
    m_rig.recorder.start(AudioProfile::voice, &elsewhere, [](const PendingRecording *, auto &) {});
    ASSERT_EQ(m_rig.recorder.state(), RecorderState::recording);
    CaptureRequests::shared().request(RecordingQuality::archive, QDateTime::currentDateTimeUtc());
    EXPECT_FALSE(CaptureRequests::shared().pending());
    EXPECT_FALSE(view->recording());
    // Ended here, before the object passed to the recorder is destroyed at the end of the test.
    m_rig.recorder.cancel();
}

TEST_F(AppLockViewTest, theRecordButtonAlwaysRecordsVoiceDatedNow)
{
    // This test stores no quality, and voice is what the button then gives.
    // theRecordButtonRecordsInTheStoredQuality covers the stored choices.
    handOverContext();
    AppLockView *view = activate();
    ASSERT_TRUE(view);
    m_authenticator->answer(Outcome::cancelled);
    QPushButton *button = recordButton(view);
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), QStringLiteral("Enregistrer sans déverrouiller"));
    EXPECT_GE(button->height(), 44);

    // The clock is read on both sides of the click, so the request's date can be bounded without
    // knowing it exactly.
    const QDateTime before = QDateTime::currentDateTimeUtc();
    QTest::mouseClick(button, Qt::LeftButton);
    const QDateTime after = QDateTime::currentDateTimeUtc();
    ASSERT_TRUE(view->recording());
    EXPECT_EQ(view->recording()->profile, AudioProfile::voice);
    EXPECT_GE(view->recording()->requestedAt, before);
    EXPECT_LE(view->recording()->requestedAt, after);
    EXPECT_TRUE(lock().isCapturing());
    EXPECT_EQ(m_rig.recorder.current()->profile, AudioProfile::voice);

    // Taking the context away hides the button.
    sheetOf(view)->cancelAndClose();
    QCoreApplication::processEvents();
    lock().setRecordingContext(std::nullopt);
    EXPECT_FALSE(button->isVisible());
}

TEST_F(AppLockViewTest, dismissingTheSheetWhileLockedKeepsTheLockScreen)
{
    handOverContext();
    AppLockView *view = activate();
    ASSERT_TRUE(view);
    m_authenticator->answer(Outcome::cancelled);
    QTest::mouseClick(recordButton(view), Qt::LeftButton);
    RecordSheet *sheet = sheetOf(view);
    ASSERT_TRUE(sheet);

    // While capturing, phase changes neither rebuild nor remove the cover, and nobody is asked.
    m_phase->set(ScenePhase::inactive);
    m_phase->set(ScenePhase::active);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_app->covers().coverOf(m_window), view);
    // The first question was already answered, so an entry here could only come from the phase
    // changes above.
    EXPECT_TRUE(m_authenticator->pending.empty());

    QTest::mouseClick(sheet->findChild<QToolButton *>(QStringLiteral("recordSheet.stop")),
                      Qt::LeftButton);
    ASSERT_EQ(m_finished.size(), 1);
    EXPECT_EQ(m_finished.constFirst().profile, AudioProfile::voice);
    // The capture has already been handed over at this point. The checks on the closed sheet and
    // the ended capture come after a turn of the event loop.
    QCoreApplication::processEvents();
    EXPECT_FALSE(lock().isCapturing());
    EXPECT_TRUE(lock().isLocked());
    EXPECT_FALSE(view->recording());
    EXPECT_EQ(view->recordSheet(), nullptr);
    EXPECT_EQ(m_app->covers().coverOf(m_window), view);
    EXPECT_EQ(lock().cover(), AppLockCover::lock);
}

TEST_F(AppLockViewTest, anUnlockDuringTheCaptureRemovesTheCoversOnceTheSheetCloses)
{
    handOverContext();
    AppLockView *view = activate();
    ASSERT_TRUE(view);
    // Unlike in the tests above, the question is left open, so that it can be answered while the
    // sheet is recording.
    ASSERT_EQ(m_authenticator->pending.size(), 1u);
    QTest::mouseClick(recordButton(view), Qt::LeftButton);
    RecordSheet *sheet = sheetOf(view);
    ASSERT_TRUE(sheet);
    // The question asked before the recording is answered meanwhile.
    m_authenticator->answer(Outcome::success);
    EXPECT_FALSE(lock().isLocked());
    // Unlocked, yet still covered: the running capture holds the cover in place until its sheet
    // closes.
    EXPECT_NE(m_app->covers().coverOf(m_window), nullptr);

    sheet->stopAndSave();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_finished.size(), 1);
    EXPECT_FALSE(lock().isCapturing());
    EXPECT_EQ(m_app->covers().coverOf(m_window), nullptr);
    EXPECT_FALSE(lock().cover());
}

} // namespace
} // namespace brivalen
