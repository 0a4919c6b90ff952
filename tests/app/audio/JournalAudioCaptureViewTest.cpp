#include "app/audio/JournalAudioCaptureView.h"

#include "app/audio/JournalAudioRecorder.h"
#include "app/services/AppSettings.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/AudioTools.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class JournalAudioCaptureViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::resetShellState();
        QDir().mkpath(m_dir.filePath(QStringLiteral("runtime")));
        qputenv("XDG_RUNTIME_DIR", m_dir.filePath(QStringLiteral("runtime")).toUtf8());
    }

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
    JournalAudioCaptureView sheet({}, nullptr);
    sheet.show();
    auto *level = sheet.findChild<QProgressBar *>(QStringLiteral("journal.audio.level"));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->value(), 0);
    // Before recording there is no level: no empty box stands in the sheet.
    EXPECT_FALSE(level->isVisible());
    QTest::mouseClick(sheet.findChild<QPushButton *>(QStringLiteral("journal.audio.start")),
                      Qt::LeftButton);
    ASSERT_TRUE(sheet.recorder().recording()) << sheet.recorder().errorMessage().toStdString();
    EXPECT_TRUE(level->isVisible());
    server.play(tone);
    EXPECT_TRUE(brivalen::test::waitFor([&] { return level->value() > level->maximum() / 2; }))
        << level->value();
    EXPECT_EQ(status(sheet), QStringLiteral("Enregistrement"));

    // Pause is a button like the sheet's others, and a paused clip shows no level.
    auto *pause = sheet.findChild<QPushButton *>(QStringLiteral("journal.audio.pause"));
    ASSERT_TRUE(pause && pause->isVisible());
    EXPECT_FALSE(pause->isFlat());
    QTest::mouseClick(pause, Qt::LeftButton);
    EXPECT_EQ(status(sheet), QStringLiteral("En pause"));
    EXPECT_TRUE(brivalen::test::waitFor([&] { return level->value() == 0; }));
    QTest::mouseClick(sheet.findChild<QPushButton *>(QStringLiteral("journal.audio.cancel")),
                      Qt::LeftButton);
}

TEST_F(JournalAudioCaptureViewTest, AStartThatFailsSaysSoInTheTitle)
{
    AppSettings::shared().setValue(QLatin1String(JournalAudioCaptureView::microphoneKey),
                                   QStringLiteral("gone"));
    JournalAudioCaptureView sheet({}, nullptr);
    sheet.show();
    EXPECT_EQ(status(sheet), QStringLiteral("Prêt à enregistrer"));
    QTest::mouseClick(sheet.findChild<QPushButton *>(QStringLiteral("journal.audio.start")),
                      Qt::LeftButton);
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
