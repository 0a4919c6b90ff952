#include "app/editor/JournalMarkdownToolbar.h"
#include "app/editor/JournalEditorController.h"
#include "app/editor/JournalMarkdownHelp.h"
#include "app/editor/JournalWritingCanvas.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/services/AppSettings.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/TestWait.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class JournalMarkdownToolbarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::resetShellState();
        m_editor.setRawMarkdown(false);
        auto *layout = new QVBoxLayout(&m_window);
        m_toolbar = new JournalMarkdownToolbar(&m_editor, QStringLiteral("photo.jpg"));
        m_canvas = new JournalWritingCanvas(&m_editor);
        layout->addWidget(m_toolbar);
        layout->addWidget(m_canvas);
        m_window.resize(700, 500);
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    QAbstractButton *button(const char *name)
    {
        return m_toolbar->findChild<QAbstractButton *>(QLatin1String(name));
    }

    QAction *menuAction(const QString &title)
    {
        for (QAction *action : m_toolbar->findChildren<QAction *>())
            if (action->text() == title)
                return action;
        return nullptr;
    }

    QWidget m_window;
    JournalEditorController m_editor;
    JournalMarkdownToolbar *m_toolbar = nullptr;
    JournalWritingCanvas *m_canvas = nullptr;
};

TEST_F(JournalMarkdownToolbarTest, BoldButtonFormatsTheSelectionAndUndoRestoresIt)
{
    m_canvas->setText(QStringLiteral("un mot"));
    m_canvas->textView()->setSelectedRange({3, 3});
    EXPECT_FALSE(button("journal.markdown.undo")->isEnabled());
    QTest::mouseClick(button("journal.markdown.bold"), Qt::LeftButton);
    EXPECT_EQ(m_canvas->text(), QStringLiteral("un **mot**"));
    EXPECT_TRUE(button("journal.markdown.undo")->isEnabled());
    EXPECT_TRUE(
        brivalen::test::waitFor([&] { return button("journal.markdown.bold")->isChecked(); }));
    QTest::mouseClick(button("journal.markdown.undo"), Qt::LeftButton);
    EXPECT_EQ(m_canvas->textView()->markdown(), QStringLiteral("un mot"));
    EXPECT_TRUE(button("journal.markdown.redo")->isEnabled());
}

TEST_F(JournalMarkdownToolbarTest, MenuItemsRunTheirActions)
{
    struct Row {
        const char *title;
        const char *expected;
    };
    const Row rows[] = {
        {"Titre 2", "## mot"},
        {"Cases à cocher", "- [ ] mot"},
        {"Tableau", nullptr},
        {"Photo du souvenir", nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.title);
        m_canvas->setText(QStringLiteral("mot"));
        m_canvas->textView()->setSelectedRange({0, 3});
        QAction *action = menuAction(QString::fromUtf8(row.title));
        ASSERT_NE(action, nullptr);
        action->trigger();
        if (row.expected != nullptr)
            EXPECT_EQ(m_canvas->text(), QString::fromUtf8(row.expected));
        else
            EXPECT_NE(m_canvas->text(), QStringLiteral("mot"));
    }
    EXPECT_TRUE(m_canvas->text().contains(QStringLiteral("photo.jpg")));
}

TEST_F(JournalMarkdownToolbarTest, ImageMenuOffersTheEntryPhotoOnlyWhenThereIsOne)
{
    auto *menu = m_toolbar->findChild<QMenu *>(QStringLiteral("journal.markdown.imageMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().size(), 2);
    m_toolbar->setPhotoFileName(std::nullopt);
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Image distante"));
}

TEST_F(JournalMarkdownToolbarTest, PreviewDisablesFormattingAndChoosingAModeEndsIt)
{
    QTest::mouseClick(button("journal.markdown.preview"), Qt::LeftButton);
    EXPECT_TRUE(m_toolbar->preview());
    EXPECT_FALSE(button("journal.markdown.bold")->isEnabled());
    EXPECT_TRUE(button("journal.markdown.help")->isEnabled());
    EXPECT_EQ(button("journal.markdown.preview")->toolTip(), QStringLiteral("Modifier"));

    QTest::mouseClick(button("journal.markdown.mode.raw"), Qt::LeftButton);
    EXPECT_FALSE(m_toolbar->preview());
    EXPECT_TRUE(m_editor.rawMarkdown());
    EXPECT_TRUE(
        AppSettings::shared().boolean(QLatin1String(JournalEditorController::rawMarkdownKey)));
    EXPECT_TRUE(button("journal.markdown.bold")->isEnabled());
}

TEST_F(JournalMarkdownToolbarTest, HeadingMenuShowsTheLevelAtTheSelection)
{
    m_canvas->setText(QStringLiteral("Titre\n\n#### Partie\n"));
    m_canvas->textView()->setSelectedRange({10, 0});
    EXPECT_TRUE(brivalen::test::waitFor(
        [&] { return button("journal.markdown.headings")->text() == QStringLiteral("H4"); }));
    EXPECT_TRUE(button("journal.markdown.headings")->toolTip().isEmpty());
    m_canvas->textView()->setSelectedRange({1, 0});
    EXPECT_TRUE(brivalen::test::waitFor([&] {
        return button("journal.markdown.headings")->toolTip() ==
               QStringLiteral("Styles de paragraphe");
    }));
}

TEST_F(JournalMarkdownToolbarTest, HelpSheetListsTheSyntax)
{
    QTest::mouseClick(button("journal.markdown.help"), Qt::LeftButton);
    auto *help = m_toolbar->findChild<JournalMarkdownHelp *>();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(JournalMarkdownHelp::rows().size(), 14);
    EXPECT_EQ(JournalMarkdownHelp::rows().last().second,
              QStringLiteral("| … | … |\n| --- | --- |\n| … | … |"));

    // The code block's three lines are drawn apart: between the ink of one line and the next lies
    // at least half a line of paper.
    QLabel *block = nullptr;
    for (QLabel *example : help->findChildren<QLabel *>())
        if (example->text().contains(QStringLiteral("```")))
            block = example;
    ASSERT_TRUE(block);
    const QImage image = block->grab().toImage();
    const QRgb paper = image.pixel(image.width() - 1, 0);
    QList<std::pair<int, int>> bands;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < qGray(paper) - 40;
        if (!ink)
            continue;
        if (!bands.isEmpty() && bands.last().second == y - 1)
            bands.last().second = y;
        else
            bands.append({y, y});
    }
    ASSERT_EQ(bands.size(), 3);
    const int halfLine = block->fontMetrics().height() / 2;
    for (qsizetype i = 1; i < bands.size(); ++i)
        EXPECT_GE(bands[i].first - bands[i - 1].second, halfLine) << "between lines " << i;
    help->accept();
}

} // namespace
} // namespace brivalen
