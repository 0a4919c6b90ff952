#include "app/compose/JournalComposeView.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/library/LibraryView.h"
#include "app/services/AppCommands.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace brivalen::test {
namespace {

class ComposeTypingAppTest : public ::testing::Test {
protected:
    void SetUp() override { resetShellState(); }

    QTemporaryDir m_root;
    QTemporaryDir m_temporary;
};

// The characters the canvas draws (hidden markup left out), with the bold ones in brackets.
QString shownText(MacMarkdownTextView *view)
{
    QString shown;
    bool inBold = false;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        if (block != view->document()->begin())
            shown += QLatin1Char('\n');
        const QString text = block.text();
        for (int i = 0; i < text.size(); ++i) {
            QTextCharFormat format;
            for (const QTextLayout::FormatRange &range : block.layout()->formats())
                if (range.start <= i && i < range.start + range.length)
                    format.merge(range.format);
            if (format.hasProperty(QTextFormat::ForegroundBrush) &&
                format.foreground().color().alpha() == 0)
                continue;
            const bool bold = format.fontWeight() >= QFont::Bold;
            if (bold != inBold)
                shown += bold ? QLatin1Char('[') : QLatin1Char(']');
            inBold = bold;
            shown += text.at(i);
        }
    }
    if (inBold)
        shown += QLatin1Char(']');
    return shown;
}

TEST_F(ComposeTypingAppTest, BoldTurnedOnAndOffWhileTypingWritesOnlyWhatTheCanvasShows)
{
    auto fake = fakePlatform(m_root.path() + QStringLiteral("/Brivalen"), m_temporary.path());
    BrivalenApp app(std::move(fake.platform));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    MainWindow *main = app.mainWindows().constFirst();
    const auto workspace = FocusedValues::of(main)->workspace();
    ASSERT_TRUE(workspace && workspace->canCreate);
    workspace->perform(AppCommands::Action::write);
    LibraryView *library = main->libraryView();
    QPointer<JournalComposeView> composer =
        qobject_cast<JournalComposeView *>(library->columns()->detailWidget());
    ASSERT_TRUE(composer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return composer->model().draftReady(); }, 10000));
    auto *view = composer->findChild<MacMarkdownTextView *>(QStringLiteral("journal.text"));
    ASSERT_TRUE(view);
    ASSERT_FALSE(view->isReadOnly());

    QTest::keyClicks(view, QStringLiteral("Test "));
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    // Nothing typed yet: no marker appears.
    EXPECT_EQ(view->markdown(), QStringLiteral("Test "));
    QTest::keyClicks(view, QStringLiteral("gras"));
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(view, QStringLiteral(" fin."));
    QCoreApplication::processEvents();

    EXPECT_EQ(view->markdown(), QStringLiteral("Test **gras** fin."));
    EXPECT_EQ(shownText(view), QStringLiteral("Test [gras] fin."));
    EXPECT_EQ(composer->model().text(), QStringLiteral("Test **gras** fin."));

    // Closing the composer writes the entry as the canvas showed it.
    library->viewModel().selectSection(WorkspaceSection::all);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !composer; }, 10000));
    const JournalEntryStore store = app.environment().journalStore();
    const QList<JournalEntryFile> files = store.contents().files;
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(store.load(files.first()).text, QStringLiteral("Test **gras** fin."));
}

} // namespace
} // namespace brivalen::test
