/*
 * Tests the layout arithmetic and the tag rules as plain function calls first, then the same rules
 * through real widgets. The widget tests type into the line edit, click chips or move the focus,
 * and read the result from tags() and from the number of tagsChanged signals. Chips are told apart
 * by state: selected ones are labels in the list, unselected visible ones are suggestions. The
 * fixture resets the shared shell state before each widget test.
 */
#include "app/kit/TagEditor.h"
#include "app/kit/FlowLayout.h"
#include "app/kit/TagChip.h"

#include "tests/app/shell/ShellTestEnvironment.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(FlowLayoutTest, RowsBreakWhereTheNextChildWouldPassTheEdge)
{
    struct Row {
        const char *name;
        QList<QSize> sizes;
        std::optional<int> width;
        QSize measured;
        QList<QPoint> placed;
    };
    const QSize child(100, 20);
    // The spacing is 6. Two children take 100 + 6 + 100 = 206, and a third would end at 312, past
    // 250, so it starts a row at y = 20 + 6 = 26 and the height is 46. Ending exactly on the edge
    // still fits. The measured width is the given width when there is one, otherwise the width of
    // the single row.
    const QList<Row> rows{
        {"wraps the third", {child, child, child}, 250, {250, 46}, {{0, 0}, {106, 0}, {0, 26}}},
        {"one row without a width", {child, child, child}, std::nullopt, {312, 20}, {}},
        {"exactly reaching the edge", {child, child}, 206, {206, 20}, {{0, 0}, {106, 0}}},
        {"too wide alone", {QSize(300, 10), child}, 250, {250, 36}, {{0, 0}, {0, 16}}},
        {"nothing", {}, 250, {250, 0}, {}},
        {"nothing, no width", {}, std::nullopt, {0, 0}, {}},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(FlowLayout::measure(row.sizes, row.width, 6), row.measured) << row.name;
        // An empty placed list marks a row that checks the measured size alone; this also keeps an
        // absent width from being dereferenced.
        if (row.width && !row.placed.isEmpty())
            EXPECT_EQ(FlowLayout::place(row.sizes, QRect(0, 0, *row.width, 500), 6), row.placed)
                << row.name;
    }
    // Positions are offset by the rectangle's top left corner, not counted from zero.
    EXPECT_EQ(FlowLayout::place({child}, QRect(10, 20, 50, 50), 6), QList<QPoint>{QPoint(10, 20)});
}

TEST(TagEditorTest, TypedTextAddsTrimmedLabelsOnceInTypingOrder)
{
    struct Row {
        const char *name;
        QStringList before;
        QString text;
        QStringList after;
    };
    // Commas and line breaks both separate labels, and blank pieces are dropped. Repeats are
    // compared with case, so "voyage" joins "Voyage" while the second "Paris" does not.
    const QList<Row> rows{
        {"mixed", {"Voyage"}, "Paris,, voyage ,Paris", {"Voyage", "Paris", "voyage"}},
        {"blank", {"a"}, " , ,", {"a"}},
        {"exact repeat", {"Été"}, "Été", {"Été"}},
        {"newlines", {}, "\n un \n,deux", {"un", "deux"}},
    };
    for (const Row &row : rows) {
        QStringList tags = row.before;
        TagEditor::appendTags(row.text, tags);
        EXPECT_EQ(tags, row.after) << row.name;
    }
}

TEST(TagEditorTest, SuggestionsSkipPresentLabelsMatchThePrefixAndStopAtEight)
{
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve.append(QStringLiteral("Projet %1").arg(i));
    // Case and trailing spaces in the typed text are ignored, so all twelve labels match "pro" and
    // the first eight are returned in order.
    EXPECT_EQ(TagEditor::visibleSuggestions(twelve, {}, QStringLiteral("pro  ")), twelve.mid(0, 8));
    // The prefix match ignores case but the check for present labels does not: "Voyage" is left
    // out, "voyage" stays.
    EXPECT_EQ(TagEditor::visibleSuggestions({"Voyage", "voyage", "Vélo"}, {"Voyage"},
                                            QStringLiteral("vo")),
              QStringList{"voyage"});
    EXPECT_EQ(TagEditor::visibleSuggestions({"a", "b"}, {}, QString()), (QStringList{"a", "b"}));
}

class TagEditorWidgetTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }
};

TEST_F(TagEditorWidgetTest, SubmittingRemovingAndSuggestingEachChangeTheListOnce)
{
    TagEditor editor({QStringLiteral("Voyage")},
                     {QStringLiteral("Famille"), QStringLiteral("Fête")}, true,
                     QStringLiteral("memo.tags"), QStringLiteral("Ajouter un tag"));
    editor.show();
    QSignalSpy changes(&editor, &TagEditor::tagsChanged);
    QLineEdit *field = editor.findChild<QLineEdit *>(QStringLiteral("memo.tags"));
    ASSERT_TRUE(field);
    QTest::keyClicks(field, QStringLiteral("Paris, , voyage ,Paris"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(editor.tags(), (QStringList{"Voyage", "Paris", "voyage"}));
    EXPECT_TRUE(field->text().isEmpty());
    // Two labels were added by one submission, yet the list is announced once.
    EXPECT_EQ(changes.count(), 1);

    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(changes.count(), 1) << "an empty field changes nothing";
    QTest::keyClicks(field, QStringLiteral(" ,, "));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(changes.count(), 1);

    field->setText(QStringLiteral("fê"));
    // Lets pending events run before the chips are looked up, so that the suggestions reflect the
    // new text.
    QCoreApplication::processEvents();
    QList<TagChip *> suggestions;
    for (TagChip *chip : editor.findChildren<TagChip *>()) {
        if (!chip->isSelected() && chip->isVisible())
            suggestions.append(chip);
    }
    ASSERT_EQ(suggestions.size(), 1);
    EXPECT_EQ(suggestions[0]->tag(), QStringLiteral("Fête"));
    QTest::mouseClick(suggestions[0], Qt::LeftButton);
    EXPECT_EQ(editor.tags().last(), QStringLiteral("Fête"));
    EXPECT_TRUE(field->text().isEmpty());

    // Again lets the editor settle, so the lookup below sees the chips for the current list.
    QCoreApplication::processEvents();
    for (TagChip *chip : editor.findChildren<TagChip *>()) {
        if (chip->isSelected() && chip->tag() == QStringLiteral("Paris") && chip->isVisible()) {
            EXPECT_EQ(chip->systemImage(), std::optional<QString>(QStringLiteral("xmark")));
            QTest::mouseClick(chip, Qt::LeftButton);
            // The click changes the list, and the loop walks pointers collected before it.
            // Stopping here avoids touching a chip the editor may have replaced.
            break;
        }
    }
    EXPECT_FALSE(editor.tags().contains(QStringLiteral("Paris")));
}

TEST_F(TagEditorWidgetTest, LeavingTheFieldKeepsWhatWasTyped)
{
    QWidget window;
    auto *editor =
        new TagEditor({}, {}, true, QStringLiteral("tags"), QStringLiteral("Tag"), &window);
    auto *other = new QPushButton(QStringLiteral("ailleurs"), &window);
    other->move(0, 200);
    window.show();
    window.activateWindow();
    // Focus changes reach the widgets only in an active window, so the test cannot go on without
    // one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QLineEdit *field = editor->findChild<QLineEdit *>(QStringLiteral("tags"));
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Rome"));
    // Moving the focus away submits the pending text without Return being pressed.
    other->setFocus();
    EXPECT_EQ(editor->tags(), QStringList{QStringLiteral("Rome")});
}

TEST_F(TagEditorWidgetTest, ADisabledEditorOnlyShowsItsLabels)
{
    TagEditor editor({QStringLiteral("Voyage")}, {QStringLiteral("Famille")}, false,
                     QStringLiteral("tags"), QStringLiteral("Tag"));
    editor.show();
    QSignalSpy changes(&editor, &TagEditor::tagsChanged);
    const auto chips = editor.findChildren<TagChip *>();
    ASSERT_EQ(chips.size(), 1);
    EXPECT_FALSE(chips[0]->systemImage());
    QTest::mouseClick(chips[0], Qt::LeftButton);
    EXPECT_EQ(changes.count(), 0);
    // The field exists in a disabled editor too, but hidden, so it can still be found by name.
    EXPECT_FALSE(editor.findChild<QLineEdit *>(QStringLiteral("tags"))->isVisible());
}

TEST_F(TagEditorWidgetTest, ChipsKeepSixPointsAboveAndBelowTheirCapsule)
{
    TagChip chip(QStringLiteral("Voyage"), false, std::nullopt);
    const QFontMetrics metrics(chip.font());
    // The height adds 6 above and below twice, 24 in all: once inside the capsule and once outside
    // it. The width adds 20 in all to the text.
    EXPECT_EQ(chip.sizeHint().height(), metrics.height() + 2 * 6 + 2 * 6);
    EXPECT_EQ(chip.sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("Voyage")) + 20);
}

} // namespace
} // namespace brivalen
