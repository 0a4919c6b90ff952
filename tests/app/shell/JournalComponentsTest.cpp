/*
 * Tests three small journal widgets on their own, without a main window: the editor's mode picker,
 * a draft row and an empty card. The first two are shown and clicked with simulated mouse events,
 * and signal spies or counting callbacks tell what came out; the card is judged by its pixels. The
 * tests find child widgets by object name, so a renamed child breaks them even when the screen
 * looks the same.
 */
#include "app/kit/JournalCard.h"
#include "app/editor/JournalEditorModePicker.h"
#include "app/library/JournalDraftRow.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class JournalComponentsTest : public ::testing::Test {
protected:
    // Runs before each test, so no test starts from shell state that an earlier one changed.
    void SetUp() override { test::resetShellState(); }
};

TEST_F(JournalComponentsTest, ModePickerFlipsOnlyOnTheOtherSegmentAndReportsEveryChoice)
{
    JournalEditorModePicker picker;
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy changes(&picker, &JournalEditorModePicker::rawMarkdownChanged);
    QSignalSpy choices(&picker, &JournalEditorModePicker::modeChosen);
    auto *visual = picker.findChild<QPushButton *>(QStringLiteral("journal.markdown.mode.visual"));
    auto *raw = picker.findChild<QPushButton *>(QStringLiteral("journal.markdown.mode.raw"));
    ASSERT_TRUE(visual && raw);
    EXPECT_EQ(picker.accessibleName(), QStringLiteral("Mode d’édition"));
    EXPECT_EQ(raw->text(), QStringLiteral("Markdown brut"));

    // The picker starts on the visual segment, so this click changes nothing: no change is
    // signalled, but the choice still is.
    QTest::mouseClick(visual, Qt::LeftButton);
    EXPECT_FALSE(picker.rawMarkdown());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(choices.count(), 1);
    EXPECT_TRUE(visual->isChecked());

    QTest::mouseClick(raw, Qt::LeftButton);
    EXPECT_TRUE(picker.rawMarkdown());
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(raw->isChecked());
    EXPECT_FALSE(visual->isChecked());
}

TEST_F(JournalComponentsTest, DraftRowShowsOnlyWhatItHasAndIgnoresClicksWhenDisabled)
{
    // With no second value the separator goes too: the line is "Page" alone, not "Page · ".
    EXPECT_EQ(JournalDraftRow::metadataLine(QStringLiteral("Page"), std::nullopt),
              QStringLiteral("Page"));
    EXPECT_TRUE(JournalDraftRow::metadataLine(QStringLiteral("Page"), QStringLiteral("3 mars"))
                    .contains(QStringLiteral("· 3 mars")));

    for (bool disabled : {false, true}) {
        SCOPED_TRACE(disabled);
        // The row's callbacks hold these counters by reference, so they are declared before the
        // row and outlive it; each pass starts again from zero.
        int opened = 0;
        int deleted = 0;
        JournalDraftRow row({QStringLiteral("Voyage à Lisbonne"), QStringLiteral("Page"),
                             QStringLiteral("doc.text"), std::nullopt, QString(),
                             QStringLiteral("12 mars"), disabled, [&] { ++opened; },
                             [&] { ++deleted; }});
        row.resize(500, 120);
        row.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
        // A part the row has no value for is not built at all, rather than built and hidden.
        EXPECT_EQ(row.findChild<QWidget *>(QStringLiteral("journal.draft.folder")), nullptr);
        EXPECT_EQ(row.findChild<QLabel *>(QStringLiteral("journal.draft.metadata"))->text(),
                  QStringLiteral("Page"));
        EXPECT_EQ(row.findChild<QLabel *>(QStringLiteral("journal.draft.modified"))->text(),
                  QStringLiteral("Modifié le 12 mars"));
        QTest::mouseClick(row.findChild<QPushButton *>(QStringLiteral("journal.draft.open")),
                          Qt::LeftButton);
        QTest::mouseClick(row.findChild<QPushButton *>(QStringLiteral("journal.draft.delete")),
                          Qt::LeftButton);
        EXPECT_EQ(opened, disabled ? 0 : 1);
        EXPECT_EQ(deleted, disabled ? 0 : 1);
    }
}

TEST_F(JournalComponentsTest, AnEmptyCardStillDrawsItsBorder)
{
    JournalCard card;
    card.resize(60, 40);
    // Grabbing renders the card without showing it, so there is no wait for exposure. At 60 by 40,
    // (30, 0) lies on the top edge and (30, 20) at the centre.
    const QImage image = card.grab().toImage();
    // The hairline at the middle of the top edge differs from the fill inside.
    EXPECT_NE(image.pixelColor(30, 0), image.pixelColor(30, 20));
    EXPECT_EQ(image.pixelColor(30, 20).rgb(), QColor(0xFFFFFF).rgb());
}

} // namespace
} // namespace brivalen
