#include "app/audio/TranscriptReviewPanel.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibraryKnowledgeNavigation.h"
#include "app/library/LibraryTimelineView.h"
#include "app/library/MemoDetailView.h"
#include "app/services/CaptureRequests.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class MemoTranscriptAppTest : public test::LibraryAppFixture {
protected:
    // Opens a memo in the window's detail column and puts a recognised text under review in it.
    Memo insertMemo(int daysAgo, int number)
    {
        const QString audio = m_root.filePath(QStringLiteral("memo%1.m4a").arg(number));
        test::writeFile(audio, QByteArray(1234, 'a'));
        return m_app->environment().store().insert(
            audio, test::sampleMetadata(QDateTime::currentDateTimeUtc().addDays(-daysAgo), number));
    }

    MemoDetailView *memoWithTranscript(const QString &transcript)
    {
        const Memo memo = insertMemo(1, 1);
        model().model()->reload();
        model().openMemo(memo);
        MemoDetailView *detail = nullptr;
        if (!brivalen::test::waitFor([&] {
                detail = qobject_cast<MemoDetailView *>(view().columns()->detailWidget());
                return detail && detail->isVisible();
            }))
            return nullptr;
        detail->transcription()->review(transcript);
        return detail;
    }

    // Opens a memo in its sheet over the workspace, as a note's link does, and puts a recognised
    // text under review in it.
    MemoDetailView *memoSheetWithTranscript(const Memo &memo, QDialog *&sheet)
    {
        model().knowledgeNavigation().openLinkedMemo(memo.metadata.id.rawValue());
        MemoDetailView *detail = nullptr;
        if (!brivalen::test::waitFor([&] {
                sheet = m_window->findChild<QDialog *>(QStringLiteral("journal.knowledge.memo"));
                detail = sheet ? sheet->findChild<MemoDetailView *>() : nullptr;
                return detail && detail->isVisible();
            }))
            return nullptr;
        detail->transcription()->review(QStringLiteral("hello world"));
        return detail;
    }

    // Answers the question that closing asks with the button of that text, once it shows.
    void answerWith(const QString &button)
    {
        QTimer::singleShot(0, m_window, [this, button] {
            auto *question = m_window->findChild<QMessageBox *>(
                QStringLiteral("memo.transcript.confirmLeaving"));
            ASSERT_TRUE(question);
            m_asked = question->text();
            for (QAbstractButton *candidate : question->buttons()) {
                if (candidate->text() == button)
                    candidate->click();
            }
        });
    }

    // The memo screen and its transcript are still there, and the window still shows that memo.
    void expectStill(MemoDetailView *detail, const Memo &memo)
    {
        EXPECT_FALSE(m_asked.isEmpty());
        m_asked.clear();
        EXPECT_EQ(view().columns()->detailWidget(), detail);
        ASSERT_TRUE(model().state().openedMemo);
        EXPECT_EQ(model().state().openedMemo->metadata.id, memo.metadata.id);
        EXPECT_FALSE(model().state().calendarDestination);
        EXPECT_TRUE(detail->hasUnusedTranscript());
    }

    QString m_asked;
};

// A recognised text is in no note until the user adds it: the screen says so under it, the help
// text says when it joins the note, and closing the window asks before it is lost.
TEST_F(MemoTranscriptAppTest, AnUnusedTranscriptIsToldAndAskedAboutBeforeTheWindowCloses)
{
    MemoDetailView *detail = memoWithTranscript(QStringLiteral("hello world"));
    ASSERT_TRUE(detail);
    auto *notice = detail->findChild<QLabel *>(QStringLiteral("memo.transcript.notice"));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().contains(QStringLiteral("perdu"))) << notice->text().toStdString();
    bool helpIsTrue = false;
    for (const QLabel *label : detail->findChildren<QLabel *>())
        helpIsTrue = helpIsTrue || label->text().contains(
                                       QStringLiteral("rejoint la note quand vous l’y ajoutez"));
    EXPECT_TRUE(helpIsTrue);

    answerWith(QStringLiteral("Annuler"));
    EXPECT_FALSE(m_window->close());
    EXPECT_FALSE(m_asked.isEmpty());
    EXPECT_TRUE(m_window->isVisible());
    ASSERT_TRUE(detail->transcription()->transcript());

    // Added to the note, nothing is left to lose: the window closes without a question.
    detail->transcription()->runAction(QStringLiteral("memo.transcript.append"));
    ASSERT_FALSE(detail->transcription()->transcript());
    EXPECT_FALSE(detail->hasUnusedTranscript());
    m_asked.clear();
    EXPECT_TRUE(m_window->close());
    EXPECT_TRUE(m_asked.isEmpty());
}

// A recording asked for (the desktop's "Nouvel enregistrement") while the question about the
// recognised text is open waits for its answer: nothing opens over it, and once the user lets the
// text go the recording starts.
TEST_F(MemoTranscriptAppTest, ARecordingRequestWaitsUntilTheQuestionIsAnswered)
{
    ASSERT_TRUE(memoWithTranscript(QStringLiteral("hello world")));
    bool asked = false;
    bool recordingUnderTheQuestion = false;
    QTimer::singleShot(0, m_window, [&] {
        auto *question =
            m_window->findChild<QMessageBox *>(QStringLiteral("memo.transcript.confirmLeaving"));
        ASSERT_TRUE(question);
        asked = true;
        CaptureRequests::shared().request(RecordingQuality::voice, QDateTime::currentDateTimeUtc());
        QCoreApplication::processEvents();
        recordingUnderTheQuestion = model().state().recording.has_value();
        for (QAbstractButton *candidate : question->buttons()) {
            if (candidate->text() == QStringLiteral("Perdre la transcription"))
                candidate->click();
        }
    });
    clickSidebar(SidebarItem::calendar());
    EXPECT_TRUE(asked);
    EXPECT_FALSE(recordingUnderTheQuestion);
    EXPECT_TRUE(brivalen::test::waitFor([&] { return model().state().recording.has_value(); }));
    EXPECT_FALSE(CaptureRequests::shared().pending());
}

// Agreeing to lose the text lets the window close.
TEST_F(MemoTranscriptAppTest, AgreeingToLoseTheTranscriptClosesTheWindow)
{
    ASSERT_TRUE(memoWithTranscript(QStringLiteral("hello world")));
    answerWith(QStringLiteral("Perdre la transcription"));
    EXPECT_TRUE(m_window->close());
    EXPECT_FALSE(m_asked.isEmpty());
}

// The memo sheet opened from a note's link asks the same before it closes with a waiting text.
TEST_F(MemoTranscriptAppTest, TheMemoSheetAsksBeforeItClosesWithAnUnusedTranscript)
{
    const Memo memo = insertMemo(1, 1);
    model().model()->reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().model()->memos().isEmpty(); }));
    QDialog *sheet = nullptr;
    MemoDetailView *detail = memoSheetWithTranscript(memo, sheet);
    ASSERT_TRUE(detail);
    auto *close = sheet->findChild<QPushButton *>(QStringLiteral("journal.knowledge.memo.close"));
    ASSERT_TRUE(close);

    answerWith(QStringLiteral("Annuler"));
    close->click();
    EXPECT_FALSE(m_asked.isEmpty());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(detail->hasUnusedTranscript());
    EXPECT_TRUE(model().state().openedKnowledgeMemo);

    m_asked.clear();
    answerWith(QStringLiteral("Annuler"));
    QTest::keyClick(sheet, Qt::Key_Escape);
    EXPECT_FALSE(m_asked.isEmpty());
    EXPECT_TRUE(sheet->isVisible());

    m_asked.clear();
    answerWith(QStringLiteral("Perdre la transcription"));
    close->click();
    EXPECT_FALSE(m_asked.isEmpty());
    EXPECT_TRUE(brivalen::test::waitFor([&] { return !model().state().openedKnowledgeMemo; }));
}

// Moving the selection away from a memo whose transcript was not added to its note asks first,
// whether another memo is clicked in the list, another section chosen in the sidebar or the
// sidebar's selection moved with the keyboard; "Annuler" keeps the memo and its text on screen.
TEST_F(MemoTranscriptAppTest, MovingAwayFromTheMemoAsksBeforeItsTranscriptIsLost)
{
    const Memo other = insertMemo(3, 2);
    MemoDetailView *detail = memoWithTranscript(QStringLiteral("hello world"));
    ASSERT_TRUE(detail);
    const Memo memo = *model().state().openedMemo;
    QListView *list = view().columns()->timeline()->list();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return memoRow(other.metadata.id).isValid(); }));

    // Another memo of the list.
    list->scrollTo(memoRow(other.metadata.id));
    QCoreApplication::processEvents();
    answerWith(QStringLiteral("Annuler"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(memoRow(other.metadata.id)).center());
    QCoreApplication::processEvents();
    expectStill(detail, memo);

    // Another section of the sidebar.
    answerWith(QStringLiteral("Annuler"));
    clickSidebar(SidebarItem::calendar());
    QCoreApplication::processEvents();
    expectStill(detail, memo);

    // The keyboard's command for a new entry.
    QApplication::setActiveWindow(m_window);
    list->setFocus();
    answerWith(QStringLiteral("Annuler"));
    QTest::keyClick(list, Qt::Key_N, Qt::ControlModifier);
    QCoreApplication::processEvents();
    expectStill(detail, memo);
    EXPECT_FALSE(model().state().showJournalComposer);

    // Agreed, the other memo shows.
    answerWith(QStringLiteral("Perdre la transcription"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(memoRow(other.metadata.id)).center());
    EXPECT_FALSE(m_asked.isEmpty());
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        auto *shown = qobject_cast<MemoDetailView *>(view().columns()->detailWidget());
        return shown && shown != detail && model().state().openedMemo &&
               model().state().openedMemo->metadata.id == other.metadata.id;
    }));

    // Without a waiting transcript, nothing is asked.
    m_asked.clear();
    clickSidebar(SidebarItem::calendar());
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return model().state().calendarDestination.has_value(); }));
    EXPECT_TRUE(m_asked.isEmpty());
}

// Every command that takes the memo screen away to show something else asks first, and
// "Annuler" cancels the command itself: nothing records, no sheet opens, the memo stays.
TEST_F(MemoTranscriptAppTest, AnnulerCancelsEveryCommandThatWouldTakeTheMemoAway)
{
    MemoDetailView *detail = memoWithTranscript(QStringLiteral("hello world"));
    ASSERT_TRUE(detail);
    const Memo memo = *model().state().openedMemo;
    const QString audio = m_root.filePath(QStringLiteral("imported.m4a"));
    test::writeFile(audio, QByteArray(1234, 'a'));
    const auto nothingOpened = [this] {
        const LibraryViewModel::State &s = model().state();
        return !s.recording && !s.showImport && !s.showDrafts && !s.showOnboarding &&
               !s.choosingImport && !s.showJournalComposer;
    };
    const struct {
        const char *path;
        std::function<void()> run;
    } paths[] = {
        {"Dictaphone (Ctrl+R)", [this] { trigger("menu.record"); }},
        {"a recording asked from outside",
         [] { CaptureRequests::shared().setPending(RecordingQuality::voice); }},
        {"Fichier › Importer des fichiers audio, before the chooser",
         [this] { trigger("menu.importAudio"); }},
        {"files opened with the application",
         [&] { model().enqueueAudioImport({QUrl::fromLocalFile(audio)}); }},
        {"the drafts", [this] { model().openDraftsWhenUnobstructed(); }},
        {"the welcome asked from the settings",
         [this] { m_app->settingsRoute().setShowsOnboarding(true); }},
    };
    for (const auto &path : paths) {
        SCOPED_TRACE(path.path);
        // The menus act on the window in front, which each question took for a moment.
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
        answerWith(QStringLiteral("Annuler"));
        path.run();
        // Whatever the window waits for after a closed sheet has passed too: the pools' work and
        // the turns of the event loop after it.
        settle();
        expectStill(detail, memo);
        EXPECT_TRUE(nothingOpened());
        EXPECT_FALSE(view().presentedSheet(LibraryView::Sheet::record));
    }
    model().clearImportQueue();

    // Agreed, the command runs.
    answerWith(QStringLiteral("Perdre la transcription"));
    model().openDraftsWhenUnobstructed();
    EXPECT_FALSE(m_asked.isEmpty());
    EXPECT_TRUE(brivalen::test::waitFor([&] { return model().state().showDrafts; }));
    EXPECT_FALSE(model().state().openedMemo);
}

// "Importer des fichiers audio" asks before its chooser: agreed, the memo is left then, and the
// files picked are imported without a second question.
TEST_F(MemoTranscriptAppTest, ImportingAudioAsksBeforeTheChooserAndNotAfterThePick)
{
    MemoDetailView *detail = memoWithTranscript(QStringLiteral("hello world"));
    ASSERT_TRUE(detail);
    const QString audio = m_root.filePath(QStringLiteral("imported.m4a"));
    test::writeFile(audio, QByteArray(1234, 'a'));
    answerWith(QStringLiteral("Perdre la transcription"));
    trigger("menu.importAudio");
    EXPECT_FALSE(m_asked.isEmpty());
    auto *chooser =
        qobject_cast<QFileDialog *>(view().presentedSheet(LibraryView::Sheet::audioChooser));
    ASSERT_TRUE(chooser);
    EXPECT_FALSE(model().state().openedMemo);

    m_asked.clear();
    chooser->selectFile(audio);
    QMetaObject::invokeMethod(chooser, "accept");
    ASSERT_TRUE(brivalen::test::waitFor([&] { return model().state().showImport; }));
    EXPECT_TRUE(m_asked.isEmpty());
    model().clearImportQueue();
}

// A note link followed inside the memo sheet over the workspace asks before the sheet closes
// with its waiting text: "Annuler" keeps the sheet and opens nothing; agreed, the note opens.
TEST_F(MemoTranscriptAppTest, ANoteLinkInTheMemoSheetAsksBeforeTheTranscriptIsLost)
{
    const JournalEntryFile note = write(JournalDocument::Kind::page, QStringLiteral("Courses"));
    const Memo memo = insertMemo(1, 1);
    model().model()->reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return !model().model()->memos().isEmpty() && model().state().journalSummaries.size() == 1;
    }));
    QDialog *sheet = nullptr;
    MemoDetailView *detail = memoSheetWithTranscript(memo, sheet);
    ASSERT_TRUE(detail);

    answerWith(QStringLiteral("Annuler"));
    model().knowledgeNavigation().openNoteFromMemoSheet(note.id);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_asked.isEmpty());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(detail->hasUnusedTranscript());
    EXPECT_TRUE(model().state().openedKnowledgeMemo);
    EXPECT_FALSE(model().state().knowledgeDestination);
    EXPECT_TRUE(model().state().journalPath.isEmpty());

    m_asked.clear();
    answerWith(QStringLiteral("Perdre la transcription"));
    model().knowledgeNavigation().openNoteFromMemoSheet(note.id);
    EXPECT_FALSE(m_asked.isEmpty());
    EXPECT_TRUE(brivalen::test::waitFor([&] {
        return !model().state().openedKnowledgeMemo && !model().state().journalPath.isEmpty() &&
               model().state().journalPath.constLast().id == note.id;
    }));
}

} // namespace
} // namespace brivalen
