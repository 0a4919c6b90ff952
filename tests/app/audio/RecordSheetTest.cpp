/*
 * Drives RecordSheet with Qt mouse clicks and key presses over a recorder whose microphone and
 * free space are set by the test through m_rig. open() shows a sheet whose callback appends what
 * it hands over to m_finished, so a test compares three things: the widgets, the recorder's state
 * and that list. After changing the fake time or free space a test waits for the effect, since the
 * recorder notices such changes only while events are processed. The tests delete the sheets they
 * open. LevelMeter and formatDuration are checked at the end as plain functions of their
 * arguments.
 */
#include "app/audio/RecordSheet.h"

#include "app/audio/RecordingController.h"
#include "app/kit/FormattedDuration.h"
#include "tests/app/shell/RecordingFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using RecorderState = RecordingController::State;

class RecordSheetTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }

    // Opens a sheet the way a window does: shown, window-modal, the capture starting at once.
    RecordSheet *open(AudioProfile profile)
    {
        // The callback writes into the fixture, so a test can tell a capture that was handed over
        // from one that was dropped, and can count how often the hand-over happened.
        auto *sheet = new RecordSheet(
            profile, QDateTime::currentDateTimeUtc(),
            [this](const PendingRecording &capture, bool flag) {
                m_finished.append(capture);
                m_flags.append(flag);
            },
            m_rig.recorder, nullptr, &m_parent);
        // QDialog::open() returns at once, unlike exec(), which leaves the test free to drive the
        // sheet while it is up.
        sheet->open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
        return sheet;
    }

    template <typename T> T *find(RecordSheet *sheet, const char *name)
    {
        // The name must match the sheet's object name and T the widget's class. findChild()
        // returns null otherwise, and the callers use the result directly.
        return sheet->findChild<T *>(QLatin1String(name));
    }

    bool showsError(RecordSheet *sheet)
    {
        // The sheet keeps its normal and error contents as pages of one stack, so the object name
        // of the current page tells which of them the user sees.
        return find<QStackedWidget>(sheet, "recordSheet.main")->currentWidget()->objectName() ==
               QLatin1String("recordSheet.error");
    }

    // Declared before m_parent and therefore destroyed after it: the recorder outlives the widget
    // the sheets are opened on.
    test::RecordingRig m_rig;
    QWidget m_parent;
    QList<PendingRecording> m_finished;
    QList<bool> m_flags;
};

TEST_F(RecordSheetTest, showingTheSheetStartsACaptureAndStopHandsItOverOnce)
{
    RecordSheet *sheet = open(AudioProfile::archive);
    ASSERT_EQ(m_rig.recorder.state(), RecorderState::recording);
    ASSERT_TRUE(m_rig.recorder.current());
    EXPECT_EQ(m_rig.recorder.current()->profile, AudioProfile::archive);
    // The archive profile reaches the microphone as 24 bits per sample, which shows that the
    // profile given to the sheet is also the one used for the input.
    EXPECT_EQ(m_rig.microphone->bitsPerSample, 24);
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Nouveau souvenir"));
    EXPECT_EQ(sheet->lastAnnouncement(), QStringLiteral("Enregistrement en cours"));
    EXPECT_EQ(find<QLabel>(sheet, "recordSheet.timer")->text(), QStringLiteral("0:00"));
    EXPECT_EQ(find<QLabel>(sheet, "recordSheet.status")->text(), QStringLiteral("Enregistrement"));
    EXPECT_TRUE(find<QWidget>(sheet, "recordSheet.archive")->isVisible());
    EXPECT_FALSE(showsError(sheet));

    // The running time follows the recorder.
    m_rig.microphone->time = 61.4;
    // 61.4 s rounds to 61 s, which is one minute and one second, so "1:01". The label changes on a
    // later update, hence the wait.
    QLabel *timer = find<QLabel>(sheet, "recordSheet.timer");
    EXPECT_TRUE(brivalen::test::waitFor([&] { return timer->text() == QStringLiteral("1:01"); }))
        << timer->text().toStdString();

    // Read while the capture still runs, to compare it with what the callback receives after the
    // stop.
    const MemoID id = m_rig.recorder.current()->id;
    // The guard becomes null if the sheet deletes itself while closing, and deleting null does
    // nothing, so the last line holds in both cases.
    QPointer<RecordSheet> guard(sheet);
    QTest::mouseClick(find<QToolButton>(sheet, "recordSheet.stop"), Qt::LeftButton);
    // There is no wait here: the hand-over must happen within the click itself, and only once.
    ASSERT_EQ(m_finished.size(), 1);
    EXPECT_EQ(m_finished.constFirst().id, id);
    EXPECT_EQ(m_flags, QList<bool>{true});
    // stop() alone leaves a recorder in finalizing. Idle shows that the sheet has also released
    // it, so that another capture can begin.
    EXPECT_EQ(m_rig.recorder.state(), RecorderState::idle);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    // The capture waits in ".pending" for the finaliser.
    EXPECT_EQ(m_rig.pendingFiles().size(), 2);
    delete guard.data();
}

TEST_F(RecordSheetTest, cancellingDeletesTheCaptureAndHandsNothingOver)
{
    RecordSheet *sheet = open(AudioProfile::voice);
    ASSERT_EQ(m_rig.recorder.state(), RecorderState::recording);
    // The archive mark belongs to the archive profile alone; a voice capture must not show it.
    EXPECT_FALSE(find<QWidget>(sheet, "recordSheet.archive")->isVisible());
    auto *cancel = find<QPushButton>(sheet, "recordSheet.cancel");
    EXPECT_EQ(cancel->text(), QStringLiteral("Annuler"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(m_finished.isEmpty());
    EXPECT_EQ(m_rig.recorder.state(), RecorderState::idle);
    // A capture consists of a sound file and a sidecar. Cancelling has to remove both.
    EXPECT_TRUE(m_rig.pendingFiles().isEmpty());
    EXPECT_FALSE(sheet->isVisible());
    delete sheet;
}

TEST_F(RecordSheetTest, escapeAndTheCloseButtonAreRefusedWhileACaptureRuns)
{
    RecordSheet *sheet = open(AudioProfile::voice);
    ASSERT_EQ(m_rig.recorder.state(), RecorderState::recording);
    // Escape normally rejects a QDialog. Here it must neither hide the sheet nor touch the
    // capture, which would otherwise be lost or left running unseen.
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_TRUE(sheet->isVisible());
    // close() returns false when the close event is ignored, which is how the refusal of the
    // window's own close button shows.
    EXPECT_FALSE(sheet->close());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(m_rig.recorder.state(), RecorderState::recording);

    // The capture is cancelled on the recorder, behind the sheet's back. The same key then closes
    // the sheet, so the refusal depends on the recorder's present state and not on how the sheet
    // was opened.
    m_rig.recorder.cancel();
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet->isVisible());
    delete sheet;
}

TEST_F(RecordSheetTest, aSheetOpenedOverARunningCaptureShowsItAndStopsIt)
{
    QObject elsewhere;
    std::optional<PendingRecording> running;
    // Started without a sheet, with another object as requester. The answer arrives before start()
    // returns, which is why running can be checked straight away.
    m_rig.recorder.start(AudioProfile::voice, &elsewhere,
                         [&](const PendingRecording *capture, const std::exception_ptr &) {
                             if (capture)
                                 running = *capture;
                         });
    ASSERT_TRUE(running);
    m_rig.microphone->time = 12;
    // The recorder must have taken over the time before the sheet opens, because the timer label
    // is read below without waiting.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_rig.recorder.elapsed() == 12; }));

    // Asks for archive on purpose: the running voice capture wins, keeps its id and profile, and
    // is not reported as a startup error.
    RecordSheet *sheet = open(AudioProfile::archive);
    EXPECT_EQ(m_rig.recorder.current()->id, running->id);
    EXPECT_FALSE(sheet->startupError());
    EXPECT_EQ(find<QLabel>(sheet, "recordSheet.timer")->text(), QStringLiteral("0:12"));
    sheet->stopAndSave();
    ASSERT_EQ(m_finished.size(), 1);
    EXPECT_EQ(m_finished.constFirst().id, running->id);
    EXPECT_EQ(m_finished.constFirst().profile, AudioProfile::voice);
    delete sheet;
}

TEST_F(RecordSheetTest, aCaptureThatCannotStartIsExplainedAndNothingIsCreated)
{
    struct Row {
        const char *name;
        bool refuse;
        // Empty means that the free space is unknown, which does not prevent a start.
        std::optional<qint64> freeBytes;
        QString message;
        bool pendingBlocked = false;
    };
    // For "no room", 60 × 96000 = 5760000 bytes hold 60 seconds of the voice profile at 96000
    // bytes a second. That is one minute, far below the fifteen a start requires, and the message
    // uses the singular.
    const Row rows[] = {
        {"no input", true, std::nullopt, QStringLiteral("Aucune entrée audio n'est disponible.")},
        {"no room", false, 60LL * 96000,
         QStringLiteral("Espace insuffisant : environ 1 minute d'enregistrement disponible.")},
        // A file where the captures' folder goes: the folder is named with the system's reason.
        {"no captures folder", false, std::nullopt,
         QStringLiteral("Impossible de créer le dossier « .pending » : un fichier de ce nom "
                        "existe déjà"),
         true},
    };
    // The blocked folder must stay the last row: it leaves a file in the folder's place, and
    // nothing puts the folder back for a later row.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Both conditions are set anew on each pass, so the refusal of the first row does not
        // carry over into the next.
        m_rig.microphone->refuse = row.refuse;
        m_rig.freeBytes = row.freeBytes;
        if (row.pendingBlocked) {
            // The folder has to go first, as a file cannot be written at a path that a directory
            // occupies.
            ASSERT_TRUE(QDir(m_rig.layout.pendingDirectory()).removeRecursively());
            test::writeFile(m_rig.layout.pendingDirectory(), "pas un dossier");
        }
        // The sheet opens even though the start fails, since it is the sheet that explains the
        // failure.
        RecordSheet *sheet = open(AudioProfile::voice);
        EXPECT_EQ(m_rig.recorder.state(), RecorderState::idle);
        EXPECT_EQ(sheet->startupError(), row.message)
            << sheet->startupError().value_or(QString()).toStdString();
        EXPECT_TRUE(showsError(sheet));
        EXPECT_EQ(find<QLabel>(sheet, "recordSheet.errorTitle")->text(),
                  QStringLiteral("Enregistrement impossible"));
        EXPECT_EQ(find<QLabel>(sheet, "recordSheet.errorText")->text(), row.message);
        // With no capture behind them, the three controls would have nothing to act on.
        EXPECT_FALSE(find<QToolButton>(sheet, "recordSheet.stop")->isEnabled());
        EXPECT_FALSE(find<QToolButton>(sheet, "recordSheet.pause")->isEnabled());
        EXPECT_FALSE(find<QToolButton>(sheet, "recordSheet.marker")->isEnabled());
        EXPECT_TRUE(m_rig.pendingFiles().isEmpty());
        // Nothing runs, so the keyboard may close it.
        QTest::keyClick(sheet, Qt::Key_Escape);
        EXPECT_FALSE(sheet->isVisible());
        delete sheet;
    }
    // None of the failures may reach the callback; a caller would take it for a finished capture.
    EXPECT_TRUE(m_finished.isEmpty());
}

TEST_F(RecordSheetTest, aCaptureStoppedForLackOfSpaceIsHandedOverAndTheSheetStaysOpen)
{
    RecordSheet *sheet = open(AudioProfile::voice);
    ASSERT_EQ(m_rig.recorder.state(), RecorderState::recording);
    const MemoID id = m_rig.recorder.current()->id;
    // Space runs out only after the start has succeeded, so this exercises the check made during a
    // capture and not the one made before it.
    m_rig.freeBytes = 0;
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_finished.isEmpty(); }));
    ASSERT_EQ(m_finished.size(), 1);
    EXPECT_EQ(m_finished.constFirst().id, id);
    EXPECT_TRUE(sheet->stoppedEarly());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(m_rig.recorder.state(), RecorderState::idle);
    // The sheet has already taken the stopped capture from the recorder, so the same one is not
    // left there to be handled a second time.
    EXPECT_FALSE(m_rig.recorder.stoppedForLackOfSpace());
    EXPECT_TRUE(showsError(sheet));
    EXPECT_EQ(find<QLabel>(sheet, "recordSheet.errorTitle")->text(),
              QStringLiteral("Enregistrement arrêté"));
    // The text is still available from the recorder although it is idle again: the message
    // outlives the reset.
    EXPECT_EQ(find<QLabel>(sheet, "recordSheet.errorText")->text(), m_rig.recorder.errorMessage());
    EXPECT_TRUE(sheet->lastAnnouncement().startsWith(
        QStringLiteral("Enregistrement arrêté : l'espace disque manque.")));
    // "Fermer" only closes: the capture was handed over already and stays for the finaliser.
    auto *close = find<QPushButton>(sheet, "recordSheet.cancel");
    // It is the button that reads "Annuler" during a capture. Its label changes because it no
    // longer deletes anything.
    EXPECT_EQ(close->text(), QStringLiteral("Fermer"));
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(m_finished.size(), 1);
    EXPECT_EQ(m_rig.pendingFiles().size(), 2);
    delete sheet;
}

TEST_F(RecordSheetTest, pauseResumeAndMarkers)
{
    RecordSheet *sheet = open(AudioProfile::voice);
    auto *pause = find<QToolButton>(sheet, "recordSheet.pause");
    auto *marker = find<QToolButton>(sheet, "recordSheet.marker");
    EXPECT_EQ(pause->accessibleName(), QStringLiteral("Mettre en pause"));
    // The marker area stays hidden until there is a first marker to show.
    EXPECT_FALSE(find<QWidget>(sheet, "recordSheet.markers")->isVisible());

    m_rig.microphone->time = 3;
    QTest::mouseClick(marker, Qt::LeftButton);
    EXPECT_EQ(sheet->lastAnnouncement(), QStringLiteral("Repère posé"));
    EXPECT_TRUE(find<QWidget>(sheet, "recordSheet.markers")->isVisible());
    EXPECT_EQ(find<QLabel>(sheet, "recordSheet.markerCount")->text(), QStringLiteral("1 repère"));
    // A second tap within half a second is announced but adds nothing.
    m_rig.microphone->time = 3.3;
    // 3.3 s is only 0.3 s after the marker at 3 s, so the recorder keeps one marker.
    sheet->dropMarker();
    EXPECT_EQ(m_rig.recorder.current()->markers.size(), 1);

    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_EQ(m_rig.recorder.state(), RecorderState::paused);
    EXPECT_TRUE(m_rig.microphone->paused);
    EXPECT_EQ(pause->accessibleName(), QStringLiteral("Reprendre"));
    EXPECT_EQ(find<QLabel>(sheet, "recordSheet.status")->text(), QStringLiteral("En pause"));
    // An inactive meter lights no bars, whatever level was last measured.
    EXPECT_FALSE(find<LevelMeter>(sheet, "recordSheet.levelMeter")->isActive());
    // Markers may still be placed while paused.
    m_rig.microphone->time = 5;
    sheet->dropMarker();
    EXPECT_EQ(m_rig.recorder.current()->markers.size(), 2);

    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_EQ(m_rig.recorder.state(), RecorderState::recording);
    EXPECT_EQ(find<QLabel>(sheet, "recordSheet.status")->text(), QStringLiteral("Enregistrement"));
    sheet->stopAndSave();
    ASSERT_EQ(m_finished.size(), 1);
    // The markers at 3 s and 5 s travel with the capture; the one refused at 3.3 s does not.
    EXPECT_EQ(m_finished.constFirst().markers.size(), 2);
    delete sheet;
}

TEST(LevelMeterTest, barsLightUpToTheLevelOnlyWhileRecording)
{
    struct Row {
        float level;
        bool active;
        int lit;
    };
    // The number of lit bars is level × 20 rounded up: 0.04 gives 0.8 and lights 1, 0.06 gives 1.2
    // and lights 2. Zero lights none, and an inactive meter shows 0 even at 0.5.
    const Row rows[] = {{0.5f, true, 10}, {0.0f, true, 0},  {1.0f, true, 20},
                        {0.5f, false, 0}, {0.04f, true, 1}, {0.06f, true, 2}};
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.level << " " << row.active);
        LevelMeter meter(row.level, row.active, 20);
        // litBars() and isLit() must agree: the lit bars are the first ones, without gaps.
        EXPECT_EQ(meter.litBars(), row.lit);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(LevelMeter::isLit(i, row.level, row.active, 20), i < row.lit);
    }
}

TEST(LevelMeterTest, barsAreTallestInTheMiddleAndNeverUnderEightPoints)
{
    // Height runs from 35 % of the maximum at the edge to the full height in the middle. Bar 5 of
    // 20 is halfway, so 0.5 × 0.65 + 0.35 = 0.675, or 37.8 of 56. With a maximum of 10 the edge
    // would be 3.5 and is raised to 8.
    EXPECT_DOUBLE_EQ(LevelMeter::barHeight(10, 56, 20), 56);
    EXPECT_DOUBLE_EQ(LevelMeter::barHeight(0, 56, 20), 56 * 0.35);
    EXPECT_DOUBLE_EQ(LevelMeter::barHeight(5, 56, 20), 56 * (0.5 * 0.65 + 0.35));
    EXPECT_DOUBLE_EQ(LevelMeter::barHeight(0, 10, 20), 8);
}

TEST(FormatDurationTest, minutesBelowAnHourAndHoursFromOneHourOn)
{
    // Seconds are rounded before they are split, with halves going up: 59.5 becomes 60 and shows
    // "1:00", while 3599.4 stays at "59:59". 3725 is 3600 + 2 × 60 + 5, so "1:02:05". Negative
    // input counts as zero.
    const std::pair<double, const char *> rows[] = {
        {0, "0:00"},         {0.4, "0:00"},     {0.5, "0:01"},     {59.5, "1:00"},
        {3599, "59:59"},     {3599.4, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"},
        {36000, "10:00:00"}, {-3, "0:00"},
    };
    for (const auto &[seconds, text] : rows) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(formatDuration(seconds), QLatin1String(text));
    }
}

} // namespace
} // namespace brivalen
