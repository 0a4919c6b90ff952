/*
 * Presses Ctrl+R in the running application and checks that the dictaphone records into the right
 * journal entry. A test sends the key, waits for a composer and for a sheet that is recording,
 * plays a tone through the private sound server, clicks stop and waits for the audio to reach the
 * composer's model. One test starts from the library and gets a new entry; the other starts from
 * an open entry and must stay in it.
 */
#include "app/audio/JournalAudioCaptureView.h"
#include "app/audio/JournalAudioRecorder.h"
#include "app/audio/RecordingController.h"
#include "app/compose/JournalComposeView.h"
#include "app/library/LibraryTimelineView.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/AudioTools.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>

namespace brivalen::test {
namespace {

// The whole application with a private sound server: "Dictaphone" (Ctrl+R) records a journal
// entry with the composer's own dictaphone.
class DictaphoneCommandTest : public LibraryAppFixture {
protected:
    // One server for the suite: the process's audio stack connects to it once.
    static void SetUpTestSuite()
    {
        s_server = new PulseAudioServer;
        // The error is kept rather than reported here: SetUp() reads it and skips each test.
        if (!s_server->start())
            s_skip = s_server->error();
    }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override
    {
        if (!s_skip.isEmpty())
            GTEST_SKIP() << "no audio server can run here: " << s_skip.toStdString();
        LibraryAppFixture::SetUp();
    }
    void TearDown() override
    {
        // TearDown() also runs after a skip, when the base SetUp() was not called and there is no
        // application to take down.
        if (m_app)
            LibraryAppFixture::TearDown();
    }

    void pressCtrlR(QWidget *target) { QTest::keyClick(target, Qt::Key_R, Qt::ControlModifier); }

    // Polls the detail column until it shows a composer whose draft is ready. A timeout is
    // recorded as a failure but does not stop the test, and the result can then be null, which is
    // why callers assert it.
    JournalComposeView *shownComposer()
    {
        JournalComposeView *composer = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            composer = qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
            return composer && composer->model().draftReady();
        }));
        return composer;
    }

    // The dictaphone sheet once its clip runs.
    JournalAudioCaptureView *recordingDictaphone()
    {
        JournalAudioCaptureView *dictaphone = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            // The sheet is a window of its own, so it is looked for among the top-level widgets
            // and not inside the library view.
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *sheet = qobject_cast<JournalAudioCaptureView *>(widget);
                    sheet && sheet->isVisible())
                    dictaphone = sheet;
            return dictaphone && dictaphone->recorder().recording();
        })) << (dictaphone ? dictaphone->recorder().errorMessage().toStdString()
                           : std::string("no dictaphone"));
        return dictaphone;
    }

    // Lets the tone be heard for a moment, then "Ajouter l'audio à l'entrée".
    void addWhatWasHeard(JournalAudioCaptureView *dictaphone)
    {
        s_server->play(makeTone(m_root.filePath(QStringLiteral("tone.wav")), 2, 48000, 1));
        ASSERT_TRUE(
            brivalen::test::waitFor([&] { return dictaphone->recorder().elapsed() > 1.0; }));
        // Stopping may close the sheet or delete it as well. The QPointer turns null on deletion,
        // so the wait below accepts either ending without touching a dead object.
        QPointer<JournalAudioCaptureView> sheet(dictaphone);
        QTest::mouseClick(dictaphone->findChild<QPushButton *>(QStringLiteral("journal.audio.stop")),
                          Qt::LeftButton);
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !sheet || !sheet->isVisible(); }));
    }

    static inline PulseAudioServer *s_server = nullptr;
    static inline QString s_skip;
};

TEST_F(DictaphoneCommandTest, CtrlRInTheLibraryWindowRecordsANewEntry)
{
    pressCtrlR(view().columns()->timeline());
    JournalComposeView *composer = shownComposer();
    ASSERT_TRUE(composer);
    JournalAudioCaptureView *dictaphone = recordingDictaphone();
    ASSERT_TRUE(dictaphone);
    // The voice-memo sheet is not the dictaphone.
    EXPECT_FALSE(model().state().recording);
    EXPECT_FALSE(view().presentedSheet(LibraryView::Sheet::record));
    EXPECT_EQ(m_app->recording().state(), RecordingController::State::idle);

    addWhatWasHeard(dictaphone);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return composer->model().audio().has_value(); }));
    // Follows from addWhatWasHeard(), which clicks stop once elapsed() has passed 1.0.
    EXPECT_GT(composer->model().audio()->duration, 1.0);
    EXPECT_TRUE(model().state().showJournalComposer);
}

TEST_F(DictaphoneCommandTest, CtrlRInAComposeViewRecordsIntoThatEntry)
{
    trigger("menu.write");
    // Guarded so that the assertion after the recording can tell whether this composer was
    // destroyed meanwhile.
    QPointer<JournalComposeView> composer = shownComposer();
    ASSERT_TRUE(composer);
    composer->model().setText(QStringLiteral("Au marché"));
    // Taken before the key press, to be compared once the audio has arrived.
    const QString identity = model().state().composerIdentity();

    pressCtrlR(composer);
    JournalAudioCaptureView *dictaphone = recordingDictaphone();
    ASSERT_TRUE(dictaphone);
    addWhatWasHeard(dictaphone);
    ASSERT_TRUE(composer);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return composer->model().audio().has_value(); }));
    // The same entry, its text kept: no other composer was opened.
    EXPECT_EQ(view().columns()->detailWidget(), composer.data());
    EXPECT_EQ(model().state().composerIdentity(), identity);
    EXPECT_EQ(composer->model().text(), QStringLiteral("Au marché"));
}

} // namespace
} // namespace brivalen::test
