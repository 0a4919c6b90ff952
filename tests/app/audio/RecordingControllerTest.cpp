/*
 * Checks RecordingController from start to stop without real audio, permission prompts or disk
 * limits. The controller gets a FakeRecorder that reads a FakeInput shared with the test, and a
 * function that reads m_free, so a test can change time, power or free space in the middle of a
 * capture. Files are real: captures land in a temporary vault, where pendingFiles() shows what a
 * start, cancel or stop left behind. SlowSession keeps the permission answer back so that the
 * state between request and answer can be examined.
 */
#include "app/audio/RecordingController.h"
#include "tests/support/TestWait.h"

#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// A fixed UTC time keeps the captures independent of when and in which time zone the tests run.
struct FakeClock : WallClock {
    QDateTime now() const override { return QDateTime(QDate(2024, 3, 5), QTime(14, 7), Qt::UTC); }
};

// The test and the recorder hold this together through a shared_ptr. The controller owns the
// recorder itself, so this is the test's way to steer it and to see what it was told.
struct FakeInput {
    double time = 0;
    float power = -160;
    bool refuse = false;
    bool paused = false;
    QString path;
};

class FakeRecorder : public AudioRecorder {
public:
    explicit FakeRecorder(std::shared_ptr<FakeInput> input)
        : m_input(std::move(input))
    {
    }
    void record(const QString &path, int) override
    {
        // Refuses before writing, so a failed start leaves no sound file of the fake's own making.
        if (m_input->refuse)
            throw AudioRecorderError(QStringLiteral("Le micro n'a pas pu démarrer."));
        m_input->path = path;
        // A few bytes are enough: these tests look at which files exist and not at their sound.
        test::writeFile(path, "caff");
    }
    // Pausing only sets the flag and does not hold the time back. A test can therefore move time
    // during a pause and see whether the controller ignores it.
    void pause() override { m_input->paused = true; }
    void resume() override { m_input->paused = false; }
    void stop() override {}
    double currentTime() const override { return m_input->time; }
    void updateMeters() override {}
    float averagePower() const override { return m_input->power; }

private:
    std::shared_ptr<FakeInput> m_input;
};

// A permission that answers only when told to, like a system dialog.
struct SlowSession : AudioSessionController {
    // The test calls this to answer. Until then the controller stays in starting. A further
    // request would replace the stored answer.
    std::function<void(bool)> pending;
    void requestPermission(std::function<void(bool)> answer) override { pending = answer; }
};

class RecordingControllerTest : public ::testing::Test {
protected:
    RecordingControllerTest()
        : m_layout(m_dir.filePath(QStringLiteral("Vault")))
        , m_scanner(m_layout)
    {
    }

    std::unique_ptr<RecordingController>
    controller(std::shared_ptr<AudioSessionController> session =
                   std::make_shared<AudioSessionController>())
    {
        // Each call builds a new controller over the same scanner and input. m_free is read
        // whenever the controller asks, so a later change also affects a running capture.
        return std::make_unique<RecordingController>(
            m_scanner, session, std::make_shared<FakeClock>(),
            [input = m_input] { return std::make_unique<FakeRecorder>(input); },
            [this](const QString &) { return m_free; });
    }

    // An empty result means either a refusal or an answer still to come. The string behind error
    // must outlive a late answer, because the callback writes to it then.
    std::optional<PendingRecording> start(RecordingController &recorder, AudioProfile profile,
                                          QString *error = nullptr)
    {
        // The answer may come after this returns (a slow permission prompt): the callback owns
        // what it writes to.
        auto started = std::make_shared<std::optional<PendingRecording>>();
        recorder.start(profile, &m_requester,
                       [started, error](const PendingRecording *capture,
                                        const std::exception_ptr &failure) {
                           if (capture)
                               *started = *capture;
                           if (error)
                               *error = errorDescription(failure);
                       });
        return *started;
    }

    QStringList pendingFiles() const
    {
        // Sorted by name, so that a test can compare the whole list with the capture file followed
        // by its sidecar.
        return QDir(m_layout.pendingDirectory()).entryList(QDir::Files, QDir::Name);
    }

    // The order of these members matters: the layout is built from the directory's path and the
    // scanner from the layout.
    QTemporaryDir m_dir;
    VaultLayout m_layout;
    PendingRecordingScanner m_scanner;
    std::shared_ptr<FakeInput> m_input = std::make_shared<FakeInput>();
    std::optional<qint64> m_free;
    QObject m_requester;
};

TEST_F(RecordingControllerTest, aStartNeedsRoomForFifteenMinutesOfTheProfile)
{
    struct Row {
        AudioProfile profile;
        std::optional<qint64> free;
        bool starts;
    };
    // Fifteen minutes are 900 s: 129600000 bytes at 144000 a second for archive, 86400000 at 96000
    // for voice. Exactly that much is enough. Both failing rows are one byte short, including 899
    // × 96000 + 95999, and the message rounds the time down to 14 minutes. Unknown free space lets
    // the start through.
    const Row rows[] = {{AudioProfile::archive, 900LL * 144000, true},
                        {AudioProfile::archive, 900LL * 144000 - 1, false},
                        {AudioProfile::voice, 900LL * 96000, true},
                        {AudioProfile::voice, 899LL * 96000 + 95999, false},
                        {AudioProfile::voice, std::nullopt, true}};
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.profile));
        m_free = row.free;
        auto recorder = controller();
        QString error;
        const auto capture = start(*recorder, row.profile, &error);
        EXPECT_EQ(capture.has_value(), row.starts);
        if (!row.starts) {
            EXPECT_EQ(error, QStringLiteral("Espace insuffisant : environ 14 minutes "
                                            "d'enregistrement disponibles."));
            EXPECT_EQ(recorder->state(), RecordingController::State::idle);
        } else {
            // Removes this row's files, so that the check after the loop sees only what a refused
            // start might have left.
            recorder->cancel();
        }
    }
    EXPECT_TRUE(pendingFiles().isEmpty());
}

TEST_F(RecordingControllerTest, aCaptureKeepsItsSidecarMarkersAndPlace)
{
    auto recorder = controller();
    const auto capture = start(*recorder, AudioProfile::archive);
    ASSERT_TRUE(capture);
    // The claim marks the capture as in use from its start. It has to last beyond stop(), as
    // checked at the end.
    EXPECT_TRUE(m_scanner.claims().isClaimed(capture->id));
    EXPECT_EQ(pendingFiles(),
              (QStringList{capture->captureFile, PendingRecording::sidecarName(capture->id)}));
    // Markers need half a second between them. 1.499 is 0.499 s after 1.0 and is dropped; 1.5 is
    // exactly 0.5 s after it and is kept, so the gap counts from the last kept marker and not from
    // the last attempt. The repeated 1.5 is dropped too.
    for (double at : {1.0, 1.499, 1.5, 1.5})
        m_input->time = at, recorder->addMarker();
    recorder->pause();
    m_input->time = 3.0;
    recorder->addMarker();
    recorder->setLocation(MemoLocation::fromDegrees(48.8566, 2.3522, 65.4));
    const QList<Marker> expected{{1000}, {1500}, {3000}};
    EXPECT_EQ(recorder->current()->markers, expected);
    // Read from disk while the capture is still open: markers and place are saved as they come,
    // without waiting for stop().
    const PendingRecording saved = PendingRecording::decode(test::readFile(
        QDir(m_layout.pendingDirectory()).filePath(PendingRecording::sidecarName(capture->id))));
    EXPECT_EQ(saved.markers, expected);
    // The accuracy of 65.4 m is stored as whole metres.
    EXPECT_EQ(saved.location->accuracyM, 65);

    const auto stopped = recorder->stop();
    ASSERT_TRUE(stopped);
    // The controller does not return to idle by itself; the stopped capture now belongs to whoever
    // finalises it.
    EXPECT_EQ(recorder->state(), RecordingController::State::finalizing);
    EXPECT_FALSE(recorder->stop()) << "a second stop returns nothing";
    recorder->cancel();
    EXPECT_EQ(pendingFiles().size(), 2) << "cancel after stop leaves the capture";
    recorder->setLocation(MemoLocation::fromDegrees(1, 1));
    EXPECT_TRUE(m_scanner.claims().isClaimed(capture->id)) << "the finaliser releases it";
}

TEST_F(RecordingControllerTest, theMeterFollowsThePowerAndPausesFreezeIt)
{
    auto recorder = controller();
    ASSERT_TRUE(start(*recorder, AudioProfile::voice));
    struct Row {
        float power;
        float level;
    };
    // A power of -160 gives level 0, -25 gives one half, and 3 is capped at 1. Each pass also adds
    // half a second, which makes the 1.5 s checked below.
    for (const Row &row : {Row{-160, 0}, Row{-25, 0.5f}, Row{3, 1}}) {
        m_input->power = row.power;
        m_input->time += 0.5;
        // The meter takes the input's power on its next tick.
        EXPECT_TRUE(brivalen::test::waitFor([&] { return recorder->level() == row.level; }))
            << recorder->level();
    }
    EXPECT_DOUBLE_EQ(recorder->elapsed(), 1.5);
    // Sleep pauses the capture instead of ending it, so it can be resumed afterwards.
    recorder->systemWillSleep();
    EXPECT_EQ(recorder->state(), RecordingController::State::paused);
    m_input->time = 9;
    m_input->power = -160;
    // Leaves time for several updates to take place, so that unchanged values mean a frozen meter
    // and not merely a late one.
    QTest::qWait(150);
    EXPECT_DOUBLE_EQ(recorder->elapsed(), 1.5);
    EXPECT_FLOAT_EQ(recorder->level(), 1);
    recorder->resume();
    recorder->cancel();
    EXPECT_TRUE(pendingFiles().isEmpty());
}

TEST_F(RecordingControllerTest, runningOutOfSpaceStopsAndKeepsTheCapture)
{
    auto recorder = controller();
    const auto capture = start(*recorder, AudioProfile::voice);
    ASSERT_TRUE(capture);
    QSignalSpy stopped(recorder.get(), &RecordingController::stoppedForLackOfSpaceChanged);
    m_input->time = 60;
    // 60 × 96000 / 8 is 720000, and with 31457280 that makes 32177280 bytes. One byte less must
    // stop a capture of 60 s. The start itself passed because m_free was still empty.
    m_free = 60 * 96000 / 8 + 31457280 - 1;
    EXPECT_TRUE(brivalen::test::waitFor(
        [&] { return recorder->state() == RecordingController::State::finalizing; }));
    ASSERT_EQ(stopped.count(), 1);
    // Taking the capture gives the caller the one that was stopped, with the id it had at the
    // start.
    EXPECT_EQ(recorder->takeStoppedForLackOfSpace()->id, capture->id);
    EXPECT_TRUE(recorder->errorMessage().startsWith(QStringLiteral("L'espace disque manque")));
    // The message must survive the reset, since the user reads it after the recorder has been
    // released.
    recorder->reset();
    EXPECT_FALSE(recorder->errorMessage().isEmpty()) << "kept through reset";
    EXPECT_EQ(pendingFiles().size(), 2);
}

TEST_F(RecordingControllerTest, aSecondStartIsRefusedAndAGoneRequesterRecordsNothing)
{
    auto session = std::make_shared<SlowSession>();
    auto recorder = controller(session);
    auto requester = std::make_unique<QObject>();
    int calls = 0;
    // The requester is held by a unique_ptr so that it can disappear between the request and the
    // answer.
    recorder->start(AudioProfile::voice, requester.get(),
                    [&](const PendingRecording *, const std::exception_ptr &) { ++calls; });
    EXPECT_EQ(recorder->state(), RecordingController::State::starting);
    QString refusal;
    // The refusal comes at once, while the first request is still waiting for its permission, and
    // leaves that request alone.
    recorder->start(AudioProfile::voice, &m_requester,
                    [&](const PendingRecording *capture, const std::exception_ptr &failure) {
                        EXPECT_EQ(capture, nullptr);
                        refusal = errorDescription(failure);
                    });
    EXPECT_EQ(refusal, QStringLiteral("Un enregistrement est déjà en cours."));
    requester.reset();
    // Permission arrives after the requester has gone. Nobody would receive the capture, so the
    // callback is not called, no file is made and the controller goes back to idle.
    session->pending(true);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(recorder->state(), RecordingController::State::idle);
    EXPECT_TRUE(pendingFiles().isEmpty());
}

TEST_F(RecordingControllerTest, aRefusedInputOrPermissionLeavesNothing)
{
    m_input->refuse = true;
    auto recorder = controller();
    QString error;
    EXPECT_FALSE(start(*recorder, AudioProfile::voice, &error));
    EXPECT_EQ(error, QStringLiteral("Le micro n'a pas pu démarrer."));
    EXPECT_TRUE(pendingFiles().isEmpty());

    auto session = std::make_shared<SlowSession>();
    auto denied = controller(session);
    // The result is ignored because no answer exists yet; error is filled when pending(false)
    // runs. The input still refuses as well, but the permission message shows that permission is
    // asked first.
    start(*denied, AudioProfile::voice, &error);
    session->pending(false);
    EXPECT_EQ(error, QStringLiteral("Brivalen n'a pas accès au micro. Autorisez-le dans "
                                    "Réglages › Brivalen."));
    EXPECT_EQ(denied->state(), RecordingController::State::idle);
}

} // namespace
} // namespace brivalen
