/*
 * Drives the audio views as a user would, through clicks on widgets found by object name, and
 * checks what they show, save or refuse. The transcript panel gets a fake recogniser and a
 * callback that records its saves, while the preview, import and dictaphone tests work on
 * generated tones, real files or a private audio server. Work that finishes later is awaited
 * through signal spies. The fixture gives each test its own temporary folder, which also serves as
 * the runtime directory.
 */
#include "app/audio/ImportView.h"
#include "app/audio/JournalAudioCaptureView.h"
#include "app/audio/JournalAudioPreview.h"
#include "app/audio/JournalAudioRecorder.h"
#include "app/audio/JournalAudioTranscriptView.h"
#include "app/audio/JournalClipPlayer.h"
#include "app/kit/WarningRow.h"
#include "app/services/AppSettings.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "platform/audio/FfmpegAudioAnalyzer.h"
#include "platform/audio/FfmpegAudioTranscoder.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/AudioTools.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class AudioViewsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::resetShellState();
        QDir().mkpath(m_dir.filePath(QStringLiteral("runtime")));
        // Points lookups in the runtime directory at the test's own folder instead of the one of
        // the desktop session.
        qputenv("XDG_RUNTIME_DIR", m_dir.filePath(QStringLiteral("runtime")).toUtf8());
    }

    // The encoded bytes are read into the result, so the clip does not depend on the file
    // afterwards, and calls in one test can reuse the same file name.
    JournalAudio clip(double seconds)
    {
        const QString path =
            test::makeTone(m_dir.filePath(QStringLiteral("clip.m4a")), seconds, 48000, 1,
                           {QStringLiteral("-c:a"), QStringLiteral("aac")});
        return {test::readFile(path), seconds};
    }

    QTemporaryDir m_dir;
};

// The transcript panel ------------------------------------------------------------------------

struct PanelResult {
    // Counting the calls tells a commit that saved nothing apart from one that saved without text.
    int saves = 0;
    std::optional<QString> text;
    QList<JournalTranscriptSegment> segments;
};

// Stands in for speech recognition: it ignores the audio and the stop flag and returns the given
// segments. They are captured by value, so the function can be run again for a second
// transcription.
JournalAudioTranscriptView::Transcribe recognising(QList<JournalTranscriptSegment> segments)
{
    return [segments](const QByteArray &, const std::atomic_bool *) {
        return TranscriptRecognition{QStringLiteral("texte"), segments};
    };
}

// The save callback writes into result through a reference, so result must outlive the view; the
// tests declare it first for that reason. The audio is placeholder bytes with a stated length of
// 10 seconds, the limit that the segment times are measured against.
std::unique_ptr<JournalAudioTranscriptView> panel(PanelResult &result,
                                                  JournalAudioTranscriptView::Transcribe transcribe,
                                                  QList<JournalTranscriptSegment> saved = {},
                                                  bool enabled = true)
{
    auto view = std::make_unique<JournalAudioTranscriptView>(
        JournalAudio{QByteArray("audio"), 10.0}, enabled, saved,
        [&result](const std::optional<QString> &text, const QList<JournalTranscriptSegment> &kept) {
            ++result.saves;
            result.text = text;
            result.segments = kept;
        },
        std::move(transcribe), nullptr, nullptr);
    view->show();
    return view;
}

void transcribe(JournalAudioTranscriptView &view)
{
    // The spy is connected before the start so that it sees the whole run, and wait() turns the
    // event loop through which the end is reported. A failed assertion leaves only this helper,
    // which is why callers check the transcript themselves.
    QSignalSpy finished(&view, &JournalAudioTranscriptView::transcriptionFinished);
    view.startTranscription();
    ASSERT_TRUE(finished.wait(brivalen::test::waitLimitMs));
}

TEST_F(AudioViewsTest, KeptPassagesLeaveBlankOnesOutAndAppendTheirJoinedText)
{
    PanelResult result;
    // With 10 seconds of audio, the passage at 12 is dropped on arrival, leaving three. The blank
    // one at 4 is still listed, but the commit drops it, which leaves two segments and the text
    // "Bonjour à tous".
    auto view = panel(result, recognising({{0, QStringLiteral("Bonjour")},
                                           {4, QStringLiteral(" \n ")},
                                           {8, QStringLiteral("à tous")},
                                           {12, QStringLiteral("après la fin")}}));
    transcribe(*view);
    ASSERT_TRUE(view->transcript());
    EXPECT_EQ(view->transcript()->size(), 3) << "a passage after the end is left out";
    // Passing true also hands over the joined text; the keep button further down saves the
    // segments without any.
    view->commit(true);
    EXPECT_EQ(result.saves, 1);
    EXPECT_EQ(result.text, std::optional<QString>(QStringLiteral("Bonjour à tous")));
    EXPECT_EQ(result.segments.size(), 2);
    // A successful commit closes the transcript, so the next step has to transcribe again.
    EXPECT_FALSE(view->transcript());

    transcribe(*view);
    QPushButton *keep = view->findChild<QPushButton *>(QStringLiteral("journal.transcript.keep"));
    QTest::mouseClick(keep, Qt::LeftButton);
    EXPECT_EQ(result.saves, 2);
    EXPECT_FALSE(result.text);
}

TEST_F(AudioViewsTest, ACommitThatKeepsNothingSaysWhyAndStaysOpen)
{
    PanelResult result;
    auto view = panel(result, recognising({{0, QStringLiteral("x")}}));
    transcribe(*view);
    // Blanking the only passage leaves nothing to keep, so the commit must not call the save
    // callback.
    view->setPassageText(0, QStringLiteral("   "));
    view->commit(false);
    EXPECT_EQ(result.saves, 0);
    ASSERT_TRUE(view->transcript());
    ASSERT_TRUE(view->errorMessage());
    EXPECT_TRUE(
        view->findChild<WarningRow *>(QStringLiteral("journal.transcript.warning"))->isVisible());

    // The letter takes one byte in UTF-8, so the character count equals the byte count and the
    // limit can be met exactly.
    view->setPassageText(0, QString(500'000, QLatin1Char('a')));
    view->commit(false);
    EXPECT_EQ(result.saves, 1) << "exactly 500,000 bytes are kept";

    transcribe(*view);
    // One byte over the limit: the save count stays at 1 and the transcript stays open, so the
    // text can still be shortened.
    view->setPassageText(0, QString(500'001, QLatin1Char('a')));
    view->commit(false);
    EXPECT_EQ(result.saves, 1);
    ASSERT_TRUE(view->errorMessage());
    EXPECT_TRUE(view->errorMessage()->contains(QStringLiteral("500 000")));
    EXPECT_TRUE(view->transcript());
}

TEST_F(AudioViewsTest, SegmentsOutsideTheAudioReadAsNoSpeechAndSavedTranscriptsReopen)
{
    PanelResult result;
    // The only recognised segment starts at 11, after the end at 10, so nothing remains and the
    // result reads as empty. The saved passage is passed separately and must survive that failure.
    auto view = panel(result, recognising({{11, QStringLiteral("trop tard")}}),
                      {{0, QStringLiteral("gardé")}});
    transcribe(*view);
    EXPECT_FALSE(view->transcript());
    ASSERT_TRUE(view->errorMessage());
    EXPECT_EQ(*view->errorMessage(),
              TranscriptionFailure(TranscriptionFailure::Case::empty).description());
    QPushButton *edit = view->findChild<QPushButton *>(QStringLiteral("journal.transcript.edit"));
    ASSERT_TRUE(edit->isVisible());
    // Editing brings back the saved passage without a new recognition.
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(view->transcript());
    EXPECT_EQ(view->transcript()->at(0).text, QStringLiteral("gardé"));
}

TEST_F(AudioViewsTest, ADisabledPanelResetsAndRefuses)
{
    PanelResult result;
    auto view = panel(result, recognising({{0, QStringLiteral("x")}}));
    transcribe(*view);
    ASSERT_TRUE(view->transcript());
    // Disabling drops a transcript that is open and not yet saved, not just the buttons.
    view->setEnabledForChanges(false);
    EXPECT_FALSE(view->transcript());
    EXPECT_FALSE(view->findChild<QPushButton *>(QStringLiteral("journal.transcribe"))->isEnabled());
    // Called directly, since a disabled button would swallow a click: the view itself has to
    // refuse.
    view->startTranscription();
    EXPECT_FALSE(view->isTranscribing());
}

// The clip preview ----------------------------------------------------------------------------

TEST_F(AudioViewsTest, PreviewRangesAndStartsAreClamped)
{
    // The maximum never falls below 0.1, so an empty or very short clip still gives the slider a
    // usable range.
    EXPECT_DOUBLE_EQ(JournalAudioPreview::sliderMaximum(0), 0.1);
    EXPECT_DOUBLE_EQ(JournalAudioPreview::sliderMaximum(0.05), 0.1);
    EXPECT_DOUBLE_EQ(JournalAudioPreview::sliderMaximum(10), 10);
    EXPECT_DOUBLE_EQ(JournalAudioPreview::clampedStart(12.5, 10), 10);
    EXPECT_DOUBLE_EQ(JournalAudioPreview::clampedStart(-3, 10), 0);

    // A start of 12.5 in a 3-second clip lands on the end, and giving a start does not begin
    // playback by itself.
    JournalAudioPreview preview(clip(3), false, 12.5, nullptr);
    preview.show();
    EXPECT_DOUBLE_EQ(preview.player().position(), 3);
    EXPECT_FALSE(preview.player().playing());
    // The suspended preview ignores its start of 2.0, although that lies within the clip, and
    // stays at 0 with playing disabled.
    JournalAudioPreview suspended(clip(3), true, 2.0, nullptr);
    suspended.show();
    EXPECT_DOUBLE_EQ(suspended.player().position(), 0);
    EXPECT_FALSE(
        suspended.findChild<QPushButton *>(QStringLiteral("journal.audio.play"))->isEnabled());
}

TEST_F(AudioViewsTest, BytesThatAreNotAudioSayTheyCannotBePlayed)
{
    // The stated length of 2 seconds looks valid; only the bytes are wrong, so the failure shows
    // when playing is tried.
    JournalAudioPreview preview(JournalAudio{QByteArray("not audio at all"), 2.0}, false,
                                std::nullopt, nullptr);
    preview.show();
    QTest::mouseClick(preview.findChild<QPushButton *>(QStringLiteral("journal.audio.play")),
                      Qt::LeftButton);
    EXPECT_FALSE(preview.player().playing());
    EXPECT_TRUE(preview.findChild<QLabel *>(QStringLiteral("journal.audio.error"))->isVisible());
}

// The import sheet ----------------------------------------------------------------------------

TEST_F(AudioViewsTest, TheImportSheetBoundsDatesAndCountsWhatItWillImport)
{
    const VaultLayout layout(m_dir.filePath(QStringLiteral("Vault")));
    // The analyser and transcoder are the real ones, working on generated files. The memo list is
    // empty and the two callbacks do nothing, so no existing memo influences the counts.
    ImportModel::Services services{
        {layout, FileSystemMemoStore(layout),
         MemoMetadataFactory(layout, std::make_shared<Sha256ChecksumProvider>(),
                             QStringLiteral("device"), QStringLiteral("1.0"))},
        std::make_shared<SystemWallClock>(),
        std::make_shared<FfmpegAudioAnalyzer>(),
        std::make_shared<FfmpegAudioTranscoder>(),
        [] { return QList<Memo>(); },
        [] {},
        [](const MemoID &) {}};
    ImportView view(services, nullptr);
    view.show();
    ASSERT_TRUE(view.model());
    const QString first = test::makeTone(m_dir.filePath(QStringLiteral("un.wav")), 0.5, 48000, 1);
    const QString second =
        test::makeTone(m_dir.filePath(QStringLiteral("deux.wav")), 0.5, 48000, 1);
    // The spy is set before the files are queued; the summary and the date fields are read only
    // once the model reports that it is idle.
    QSignalSpy idle(view.model(), &ImportModel::idle);
    view.enqueue({first, second});
    ASSERT_TRUE(idle.wait(brivalen::test::waitLimitMs));
    // Only the beginning is compared, which leaves the rest of the summary free to change.
    EXPECT_TRUE(view.summary().startsWith(QStringLiteral("2 fichiers à importer.")));

    const auto dates = view.findChildren<QDateTimeEdit *>(QStringLiteral("import.date"));
    ASSERT_EQ(dates.size(), 2);
    EXPECT_EQ(dates[0]->minimumDateTime().toUTC(), ImportModel::earliestDate());
    // The upper bound is the time at which the field was set up, so it cannot be compared with an
    // exact value: it must lie between a minute ago and now.
    EXPECT_LE(dates[0]->maximumDateTime(), QDateTime::currentDateTime());
    EXPECT_GE(dates[0]->maximumDateTime(), QDateTime::currentDateTime().addSecs(-60));

    // Excluding both files must bring the count down to none and disable the start button,
    // although the files are still listed.
    for (QCheckBox *include : view.findChildren<QCheckBox *>(QStringLiteral("import.include")))
        include->setChecked(false);
    EXPECT_TRUE(view.summary().startsWith(QStringLiteral("Aucun fichier à importer.")));
    EXPECT_FALSE(view.findChild<QPushButton *>(QStringLiteral("import.start"))->isEnabled());
    EXPECT_EQ(ImportView::qualityText(std::nullopt), QStringLiteral("—"));
}

// The dictaphone ------------------------------------------------------------------------------

TEST_F(AudioViewsTest, AFailedHandOverKeepsTheClipForRetryOrACopy)
{
    // Recording needs a sound server, so the test starts its own and is skipped, not failed, where
    // none can run.
    test::PulseAudioServer server;
    if (!server.start())
        GTEST_SKIP() << "no audio server can run here: " << server.error().toStdString();
    // Counts the clips handed over; it must stay at 0 through the failed finish, the retry and the
    // cancellation.
    int added = 0;
    JournalAudioCaptureView sheet([&added](const JournalAudio &) { ++added; }, nullptr);
    sheet.show();
    QTest::mouseClick(sheet.findChild<QPushButton *>(QStringLiteral("journal.audio.start")),
                      Qt::LeftButton);
    ASSERT_TRUE(sheet.recorder().recording()) << sheet.recorder().errorMessage().toStdString();
    // Finished before any sound: the clip cannot be handed over.
    sheet.finish(true);
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.recorder().errorMessage(),
              QStringLiteral("L’audio n’a pas pu être ajouté. Réessayez."));
    QWidget *retry = sheet.findChild<QPushButton *>(QStringLiteral("journal.audio.retry"));
    EXPECT_TRUE(retry->isVisible());
    const QString copy = m_dir.filePath(QStringLiteral("copie.m4a"));
    // Saving a copy must not use up the kept clip: both files exist afterwards with the same
    // bytes.
    EXPECT_TRUE(sheet.saveCopy(copy));
    const QString kept = sheet.recorder().keptFile();
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_FALSE(test::readFile(kept).isEmpty());
    EXPECT_EQ(test::readFile(copy), test::readFile(kept));
    // Réessayer hands the kept clip over again: it still cannot be, so it stays kept, unchanged.
    const QByteArray keptBytes = test::readFile(kept);
    // Clearing the message first makes the check after the click meaningful: the text can only be
    // there again if the retry failed and set it anew.
    sheet.recorder().setErrorMessage(QString());
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.recorder().errorMessage(),
              QStringLiteral("L’audio n’a pas pu être ajouté. Réessayez."));
    // The path and the bytes are both compared, so a retry that replaced or rewrote the clip would
    // be noticed.
    EXPECT_EQ(sheet.recorder().keptFile(), kept);
    EXPECT_EQ(test::readFile(kept), keptBytes);
    QTest::mouseClick(sheet.findChild<QPushButton *>(QStringLiteral("journal.audio.cancel")),
                      Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(kept)) << "only Annuler drops the clip";
    EXPECT_EQ(added, 0);
}

TEST_F(AudioViewsTest, AnUnavailableMicrophoneStaysChosen)
{
    // Stores the identifier of a microphone that does not exist before the sheet is built, because
    // the picker takes its selection from the settings.
    AppSettings::shared().setValue(QLatin1String(JournalAudioCaptureView::microphoneKey),
                                   QStringLiteral("gone"));
    JournalAudioCaptureView sheet({}, nullptr);
    sheet.show();
    auto *picker = sheet.findChild<QComboBox *>(QStringLiteral("journal.audio.input"));
    ASSERT_TRUE(picker);
    // The system choice stays first in the list but is not selected in place of the missing
    // microphone.
    EXPECT_EQ(picker->itemText(0), QStringLiteral("Choix du système"));
    EXPECT_EQ(picker->currentText(), QStringLiteral("Micro indisponible"));
    // The entry still carries the stored identifier, so the choice is not lost while the device is
    // away.
    EXPECT_EQ(picker->currentData().toString(), QStringLiteral("gone"));
}

} // namespace
} // namespace brivalen
