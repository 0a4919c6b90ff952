#include "app/workspace/JournalKnowledgeRowsModel.h"
#include "app/workspace/JournalKnowledgeRowDelegate.h"
#include "tests/support/TestWait.h"

#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace brivalen {
namespace rows_model_test {
namespace {

using Row = JournalKnowledgeRowsModel::Row;

constexpr int rowCount = 2000;

// A row's caption lines: none, one or two, by its position.
int linesOf(int position)
{
    return position % 3;
}

// A long list in a short window, as the workspace shows ten thousand notes: each row's title,
// and its caption lines counted apart from the lines themselves, which record who asked for them.
class JournalKnowledgeRowsModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.setItemDelegate(new JournalKnowledgeRowDelegate(&list));
        list.setModel(&model);
        list.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list.resize(320, 240);
        model.reset(
            rowCount,
            [](int position) {
                Row row;
                row.title = QStringLiteral("Note %1").arg(position);
                row.identifier = QString::number(position);
                return row;
            },
            [this](int position) {
                madeDetails.insert(position);
                QStringList lines;
                for (int line = 0; line < linesOf(position); ++line)
                    lines.append(QStringLiteral("Ligne %1 de la note %2").arg(line).arg(position));
                return lines;
            },
            linesOf);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    // The list laid out and painted as far as it goes.
    void settle()
    {
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return list.verticalScrollBar()->maximum() > 0 && !madeDetails.empty(); }));
        QCoreApplication::processEvents();
        list.viewport()->repaint();
    }

    JournalKnowledgeRowsModel model;
    QListView list;
    std::set<int> madeDetails;
};

TEST_F(JournalKnowledgeRowsModelTest, AListLaidOutWhollyMakesCaptionLinesOnlyForTheRowsItPaints)
{
    settle();
    ASSERT_FALSE(HasFatalFailure());
    // Every row has its place, laid out from its counted lines; only those on screen were made.
    EXPECT_EQ(model.rowCount(), rowCount);
    EXPECT_LT(madeDetails.size(), size_t(60));
    EXPECT_EQ(*madeDetails.begin(), 0);
    const int lastRow = rowCount - 1;
    EXPECT_FALSE(madeDetails.count(lastRow));
    const QRect counted = list.visualRect(model.index(lastRow, 0));

    // Scrolled to the end: the last rows are made as they are painted, at the height their
    // counted lines gave them.
    list.scrollToBottom();
    list.viewport()->repaint();
    EXPECT_TRUE(madeDetails.count(lastRow));
    EXPECT_EQ(model.index(lastRow, 0).data(JournalKnowledgeRowDelegate::detailRole).toStringList(),
              (QStringList{QStringLiteral("Ligne 0 de la note 1999")}));
    // Laid out again from the lines themselves: no row moves.
    const QRect painted = list.visualRect(model.index(lastRow, 0));
    list.doItemsLayout();
    EXPECT_EQ(list.visualRect(model.index(lastRow, 0)), painted);
    EXPECT_EQ(painted.height(), counted.height());
}

TEST_F(JournalKnowledgeRowsModelTest, EmptyingResetsTheListOnlyWhenItHeldRows)
{
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.clear();
    EXPECT_EQ(resets.size(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    // Already empty: nothing for the view to redo.
    model.clear();
    EXPECT_EQ(resets.size(), 1);
    model.reset(1, [](int) { return Row{QStringLiteral("Seule")}; });
    EXPECT_EQ(resets.size(), 2);
    EXPECT_EQ(model.index(0, 0).data().toString(), QStringLiteral("Seule"));
    EXPECT_TRUE(
        model.index(0, 0).data(JournalKnowledgeRowDelegate::detailRole).toStringList().isEmpty());
}

} // namespace
} // namespace rows_model_test
} // namespace brivalen
