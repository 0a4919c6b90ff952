/*
 * Follows a transcript through TranscriptReviewPanel: a recognition runs in the background, its
 * result is shown for correction, and an action hands the corrected version on or refuses it.
 * Bench wires a panel to a recognition with a known result and to one action that records what it
 * receives. The result is either one text or a list of timed passages, and both go through the
 * same steps. The last test uses its own panel, with a recognition it can hold back, to cancel a
 * run before it ends.
 */
#include "app/audio/TranscriptReviewPanel.h"
#include "app/kit/WarningRow.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/TestWait.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <future>

namespace brivalen {
namespace {

using Review = TranscriptReviewPanel::Review;
using Passages = QList<JournalTranscriptSegment>;

// One panel over a recognition that gives `result`, with one action that hands on what was
// reviewed and refuses a review it is told to refuse.
struct Bench {
    explicit Bench(const QString &name, TranscriptReviewPanel::Arrangement arrangement,
                   Review result)
        : panel(name, arrangement, nullptr)
    {
        // The outer function prepares a run and counts it; the inner one is the recognition. The
        // inner one holds its own copy of the result, so it does not depend on the bench while it
        // runs.
        panel.setRecognition([this, result]() -> TranscriptReviewPanel::Recognition {
            ++prepared;
            return [result](const std::atomic_bool *) { return result; };
        });
        panel
            .addAction(QStringLiteral("keep"),
                       [this](const Review &review) -> TranscriptReviewPanel::Outcome {
                           // While refusal is set, the action fails with that text and keeps
                           // nothing. Clearing it lets the same action succeed.
                           if (refusal)
                               return {false, refusal};
                           handed.append(review);
                           return {true, std::nullopt};
                       })
            ->setText(QStringLiteral("Garder"));
        panel.show();
    }

    void transcribe()
    {
        // The spy is in place before the start, so even a very quick run cannot finish unnoticed.
        QSignalSpy finished(&panel, &TranscriptReviewPanel::finished);
        panel.start();
        ASSERT_TRUE(panel.isTranscribing());
        ASSERT_TRUE(finished.wait(brivalen::test::waitLimitMs));
    }

    TranscriptReviewPanel panel;
    int prepared = 0;
    std::optional<QString> refusal;
    QList<Review> handed;
};

class TranscriptReviewPanelTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }
};

TEST_F(TranscriptReviewPanelTest, WhatTheRunGivesIsReviewedCorrectedAndHandedOn)
{
    struct Row {
        const char *name;
        TranscriptReviewPanel::Arrangement arrangement;
        Review result;
        int fields;
        Review corrected;
    };
    // One text gives one field; two passages give two. Correcting the first passage must change
    // neither its time nor the second passage.
    const QList<Row> rows{
        {"memo", TranscriptReviewPanel::Arrangement::row, QStringLiteral("brut"), 1,
         QStringLiteral("corrigé")},
        {"journal", TranscriptReviewPanel::Arrangement::column,
         Passages{{0, QStringLiteral("un")}, {4.5, QStringLiteral("deux")}}, 2,
         Passages{{0, QStringLiteral("corrigé")}, {4.5, QStringLiteral("deux")}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Bench bench(QLatin1String(row.name), row.arrangement, row.result);
        bench.transcribe();
        ASSERT_EQ(bench.panel.transcript(), row.result);
        const QString preview = QLatin1String(row.name) + QStringLiteral(".transcript.preview");
        QList<QPlainTextEdit *> fields;
        // Fields are filtered by visibility because the panel may hold a hidden one under the same
        // name.
        for (QPlainTextEdit *field : bench.panel.findChildren<QPlainTextEdit *>(preview)) {
            if (field->isVisible())
                fields.append(field);
        }
        ASSERT_EQ(fields.size(), row.fields);
        fields.first()->setPlainText(QStringLiteral("corrigé"));
        EXPECT_EQ(bench.panel.transcript(), row.corrected);

        // A refusal is shown and keeps the review open; what goes through closes it.
        bench.refusal = QStringLiteral("Pas maintenant.");
        // The refusal goes through the real button and the later success through runAction(), so
        // both ways into the action are covered.
        QTest::mouseClick(bench.panel.findChild<QPushButton *>(QStringLiteral("keep")),
                          Qt::LeftButton);
        EXPECT_EQ(bench.panel.errorMessage(), bench.refusal);
        EXPECT_TRUE(bench.panel
                        .findChild<WarningRow *>(QLatin1String(row.name) +
                                                 QStringLiteral(".transcript.warning"))
                        ->isVisible());
        EXPECT_TRUE(bench.panel.transcript());
        bench.refusal.reset();
        bench.panel.runAction(QStringLiteral("keep"));
        // Exactly one entry, with the correction in it: the refused attempt handed nothing on.
        EXPECT_EQ(bench.handed, QList<Review>{row.corrected});
        EXPECT_FALSE(bench.panel.transcript());
        EXPECT_FALSE(bench.panel.errorMessage());
        // The refused attempt did not cause a second recognition; the correction was still there
        // to be used again.
        EXPECT_EQ(bench.prepared, 1);
    }
}

TEST_F(TranscriptReviewPanelTest, ABlankTextCannotBeHandedOnButBlankPassagesReachTheAction)
{
    // Only white space counts as blank. The button is disabled, and runAction() checks again for
    // callers that do not go through the button.
    Bench text(QStringLiteral("memo"), TranscriptReviewPanel::Arrangement::row,
               QStringLiteral(" \n "));
    text.transcribe();
    EXPECT_FALSE(text.panel.canApply());
    EXPECT_FALSE(text.panel.findChild<QPushButton *>(QStringLiteral("keep"))->isEnabled());
    text.panel.runAction(QStringLiteral("keep"));
    EXPECT_TRUE(text.handed.isEmpty());

    // Blank passages are treated differently: the panel lets them through and leaves the decision
    // to the action.
    Bench passages(QStringLiteral("journal"), TranscriptReviewPanel::Arrangement::column,
                   Passages{{0, QStringLiteral(" ")}});
    passages.transcribe();
    EXPECT_TRUE(passages.panel.canApply());
    passages.panel.runAction(QStringLiteral("keep"));
    EXPECT_EQ(passages.handed.size(), 1);
}

TEST_F(TranscriptReviewPanelTest, APassageTimeAsksToListenFromItsStart)
{
    Bench bench(QStringLiteral("journal"), TranscriptReviewPanel::Arrangement::column,
                Passages{{0, QStringLiteral("un")}, {75, QStringLiteral("deux")}});
    bench.transcribe();
    QSignalSpy listen(&bench.panel, &TranscriptReviewPanel::listenRequested);
    const QList<QPushButton *> times =
        bench.panel.findChildren<QPushButton *>(QStringLiteral("journal.transcript.time"));
    ASSERT_EQ(times.size(), 2);
    // 75 s is shown as one minute and fifteen seconds, while the signal carries the passage's
    // start in plain seconds.
    EXPECT_EQ(times.at(1)->text(), QStringLiteral("1:15"));
    QTest::mouseClick(times.at(1), Qt::LeftButton);
    ASSERT_EQ(listen.count(), 1);
    EXPECT_EQ(listen.at(0).at(0).toDouble(), 75.0);
}

TEST_F(TranscriptReviewPanelTest, AResetRunIsForgottenAndADisabledPanelStartsNothing)
{
    // Holds the recognition back until the test releases it, so that the cancel certainly comes
    // first. A shared_future can be copied, which the recognition's function object needs.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    TranscriptReviewPanel panel(QStringLiteral("memo"), TranscriptReviewPanel::Arrangement::row,
                                nullptr);
    panel.setRecognition([released]() -> TranscriptReviewPanel::Recognition {
        return [released](const std::atomic_bool *) {
            released.wait();
            return Review(QStringLiteral("trop tard"));
        };
    });
    QSignalSpy finished(&panel, &TranscriptReviewPanel::finished);
    QSignalSpy wasReset(&panel, &TranscriptReviewPanel::wasReset);
    panel.start();
    ASSERT_TRUE(panel.isTranscribing());
    // Cancelling ends the transcribing state at once, although the recognition is still blocked in
    // the background.
    QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("memo.transcript.cancel")),
                      Qt::LeftButton);
    EXPECT_FALSE(panel.isTranscribing());
    release.set_value();
    // The forgotten run still reports its end. Waiting for that makes the next checks meaningful:
    // its late text has had its chance to appear and was dropped, without an error.
    ASSERT_TRUE(finished.wait(brivalen::test::waitLimitMs));
    EXPECT_FALSE(panel.transcript());
    EXPECT_FALSE(panel.errorMessage());
    EXPECT_GE(wasReset.count(), 2); // the start and the cancel

    // Opens a review without any recognition, so that there is something for disabling to discard.
    panel.review(QStringLiteral("gardé"));
    panel.setEnabledForChanges(false);
    EXPECT_FALSE(panel.transcript());
    EXPECT_FALSE(panel.findChild<QPushButton *>(QStringLiteral("memo.transcribe"))->isEnabled());
    // A direct call must be ignored as well, not just the disabled button.
    panel.start();
    EXPECT_FALSE(panel.isTranscribing());
}

} // namespace
} // namespace brivalen
