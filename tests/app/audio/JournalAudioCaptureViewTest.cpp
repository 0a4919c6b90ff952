/*
 * Clicks through the audio capture sheet as a user would and checks what it shows against the
 * state of its recorder. Widgets are found by object name, so those names are part of what the
 * tests depend on. Two tests record from a PulseAudio server started for them and are skipped
 * where none can run; the third provokes a failed start and needs no server. Together they follow
 * a clip from the start button through pause, refusal and saving a copy to cancelling.
 */
#include "app/audio/JournalAudioCaptureView.h"

#include "app/audio/JournalAudioRecorder.h"
#include "app/services/AppSettings.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/AudioTools.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class JournalAudioCaptureViewTest : public ::testing::Test {
protected:
    // Clears the shell's shared state, then points the runtime folder into this test's own
    // directory. This comes before a server or sheet is made, so both find the folder in place.
    void SetUp() override
    {
        test::resetShellState();
        QDir().mkpath(m_dir.filePath(QStringLiteral("runtime")));
        qputenv("XDG_RUNTIME_DIR", m_dir.filePath(QStringLiteral("runtime")).toUtf8());
    }

    // Reads the label anew at each call, so it gives the text of the moment. The label has to
    // exist under this object name.
    QString status(JournalAudioCaptureView &sheet)
    {
        return sheet.findChild<QLabel *>(QStringLiteral("journal.audio.status"))->text();
    }

    QTemporaryDir m_dir;
};

TEST_F(JournalAudioCaptureViewTest, AToneHeardByTheMicrophoneMovesTheLevelBar)
{
    test::PulseAudioServer server;
    if (!server.start())
        GTEST_SKIP() << "no audio server can run here: " << server.error().toStdString();
    // ffmpeg's tone plays at an eighth of full scale, about -21 dB: well above speech's floor.
    const QString tone = test::makeTone(m_dir.filePath(QStringLiteral("tone.wav")), 6, 48000, 1);
    // The callback for a finished clip is left empty, as this clip is cancelled and not added. The
    // sheet is declared after the server, so it is destroyed while the server still exists.
    JournalAudioCaptureView sheet({}, nullptr);
    sheet.show();
    auto *level = sheet.findChild<QProgressBar *>(QStringLiteral("journal.audio.level"));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->value(), 0);
    // Before recording there is no level: no empty box stands in the sheet.
    EXPECT_FALSE(level->isVisible());
    QTest::mouseClick(sheet.findChild<QPushButton *>(QStringLiteral("journal.audio.start")),
                      Qt::LeftButton);
    // Checked straight after the click without waiting: a start that works has taken effect by the
    // time the click returns. On failure the recorder's own message goes to the log.
    ASSERT_TRUE(sheet.recorder().recording()) << sheet.recorder().errorMessage().toStdString();
    EXPECT_TRUE(level->isVisible());
    // Played only once the recorder runs, so the start of the tone is not lost.
    server.play(tone);
    // An eighth of full scale peaks near -18 dB, and a sine's average lies 3 dB lower, which gives
    // the -21 dB above. On the bar's scale that has to fall in the upper half. The wait is needed
    // because the level follows the sound with a delay.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return level->value() > level->maximum() / 2; }))
        << level->value();
    EXPECT_EQ(status(sheet), QStringLiteral("Enregistrement"));

    // Pause is a button like the sheet's others, and a paused clip shows no level.
    auto *pause = sheet.findChild<QPushButton *>(QStringLiteral("journal.audio.pause"));
    ASSERT_TRUE(pause && pause->isVisible());
    EXPECT_FALSE(pause->isFlat());
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_EQ(status(sheet), QStringLiteral("En pause"));
    // The status text changes with the click, while the bar is given time to fall to zero.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return level->value() == 0; }));
    QTest::mouseClick(sheet.findChild<QPushButton *>(QStringLiteral("journal.audio.cancel")),
                      Qt::LeftButton);
}

// A clip grown past its size cap cannot be added: the sheet says so and keeps it to try again
// or save; "Annuler" then drops it, and the sheet goes with nothing left behind.
TEST_F(JournalAudioCaptureViewTest, AClipPastItsSizeCapIsRefusedKeptThenDroppedByCancel)
{
    test::PulseAudioServer server;
    if (!server.start())
        GTEST_SKIP() << "no audio server can run here: " << server.error().toStdString();
    const QString tone = test::makeTone(m_dir.filePath(QStringLiteral("tone.wav")), 4, 48000, 1);
    int added = 0;
    // The sheet deletes itself when closed, but a failed assertion would leave the test before
    // that. The unique pointer covers such early exits and is released once the sheet has been
    // told to close.
    auto sheet = std::make_unique<JournalAudioCaptureView>(
        [&added](const JournalAudio &) { ++added; }, nullptr);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    // Turns null when the sheet is deleted, which is how the end of the test sees that it is gone.
    // The sheet is reached through it from here on.
    QPointer<JournalAudioCaptureView> shown(sheet.get());
    sheet->show();
    const auto button = [&](const char *name) {
        return shown->findChild<QPushButton *>(QLatin1String(name));
    };
    QTest::mouseClick(button("journal.audio.start"), Qt::LeftButton);
    ASSERT_TRUE(shown->recorder().recording()) << shown->recorder().errorMessage().toStdString();
    server.play(tone);
    // Half a second of recording makes sure the capture has begun and its file is on disk before
    // it is looked up.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return shown->recorder().elapsed() > 0.5; }));
    // The capture on disk grows past the cap.
    const QDir captures(JournalAudioRecorder::captureFolder());
    const QStringList files = captures.entryList(QDir::Files);
    // Exactly one capture must exist, or the resize below could hit the wrong file.
    ASSERT_EQ(files.size(), 1);
    // Stretches the file to one byte over the cap, the smallest excess, instead of recording until
    // it gets there.
    ASSERT_TRUE(QFile::resize(captures.filePath(files.constFirst()),
                              JournalAudioRecorder::maximumBytes + 1));

    QTest::mouseClick(button("journal.audio.stop"), Qt::LeftButton);
    // Stopping normally hands the clip to the callback. Here the count stays at zero and the sheet
    // stays open with the clip kept.
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->recorder().keptFile().isEmpty());
    EXPECT_TRUE(shown->findChild<QWidget *>(QStringLiteral("journal.audio.warning"))->isVisible());
    // Trying again could never work: the sheet says why, and offers the copy only.
    EXPECT_EQ(shown->recorder().errorMessage(),
              QStringLiteral("L’audio dépasse les 16,8\u202FMo qu’une entrée peut contenir : il ne "
                             "peut pas y être ajouté. Choisissez « Enregistrer une copie… » "
                             "pour le garder."));
    EXPECT_FALSE(button("journal.audio.retry")->isVisible());
    EXPECT_TRUE(button("journal.audio.saveCopy")->isVisible());
    EXPECT_EQ(button("journal.audio.saveCopy")->text(), QStringLiteral("Enregistrer une copie…"));
    auto *saved = shown->findChild<QLabel *>(QStringLiteral("journal.audio.copySaved"));
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->isVisible());
    // The copy, once written, says where it went.
    const QString copy = m_dir.filePath(QStringLiteral("Dictaphone.m4a"));
    ASSERT_TRUE(shown->saveCopy(copy));
    // The copy has the full oversized length: the cap limits what an entry takes, not what can be
    // saved.
    EXPECT_EQ(QFileInfo(copy).size(), JournalAudioRecorder::maximumBytes + 1);
    EXPECT_TRUE(saved->isVisible());
    EXPECT_EQ(saved->text(), QStringLiteral("Copie enregistrée dans « %1 ».").arg(copy));
    // Saving a copy keeps the clip: "Annuler" is what drops it.
    EXPECT_EQ(captures.entryList(QDir::Files), files);

    QTest::mouseClick(button("journal.audio.cancel"), Qt::LeftButton);
    // Gives up ownership before the event loop runs again. Closing only schedules the deletion, so
    // the sheet is still alive here; keeping the pointer would delete it a second time when the
    // test ends.
    sheet.release();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return shown.isNull(); }));
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(captures.entryList(QDir::Files).isEmpty());
}

TEST_F(JournalAudioCaptureViewTest, AStartThatFailsSaysSoInTheTitle)
{
    // Stores a microphone that does not exist, before the sheet is built. No server is started
    // either, so the start has to fail on each machine and the test needs no skip.
    AppSettings::shared().setValue(QLatin1String(JournalAudioCaptureView::microphoneKey),
                                   QStringLiteral("gone"));
    JournalAudioCaptureView sheet({}, nullptr);
    sheet.show();
    EXPECT_EQ(status(sheet), QStringLiteral("Prêt à enregistrer"));
    QTest::mouseClick(sheet.findChild<QPushButton *>(QStringLiteral("journal.audio.start")),
                      Qt::LeftButton);
    // The error may arrive after the click returns, so it is waited for before the state is read.
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return !sheet.recorder().errorMessage().isEmpty(); }));
    EXPECT_FALSE(sheet.recorder().recording());
    EXPECT_EQ(status(sheet), QStringLiteral("Enregistrement impossible"));
    auto *warning = sheet.findChild<QWidget *>(QStringLiteral("journal.audio.warning"));
    ASSERT_TRUE(warning);
    EXPECT_TRUE(warning->isVisible());
}

} // namespace
} // namespace brivalen
