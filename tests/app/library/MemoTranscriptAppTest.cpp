#include "app/audio/TranscriptReviewPanel.h"
#include "app/library/MemoDetailView.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class MemoTranscriptAppTest : public test::LibraryAppFixture {
protected:
    // Opens a memo in the window's detail column and puts a recognised text under review in it.
    MemoDetailView *memoWithTranscript(const QString &transcript)
    {
        const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
        test::writeFile(audio, QByteArray(1234, 'a'));
        const Memo memo = m_app->environment().store().insert(
            audio, test::sampleMetadata(QDateTime::currentDateTimeUtc().addDays(-1), 1));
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

// Agreeing to lose the text lets the window close.
TEST_F(MemoTranscriptAppTest, AgreeingToLoseTheTranscriptClosesTheWindow)
{
    ASSERT_TRUE(memoWithTranscript(QStringLiteral("hello world")));
    answerWith(QStringLiteral("Perdre la transcription"));
    EXPECT_TRUE(m_window->close());
    EXPECT_FALSE(m_asked.isEmpty());
}

} // namespace
} // namespace brivalen
