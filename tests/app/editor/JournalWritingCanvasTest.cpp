/*
 * Drives the writing canvas as a user would, with keys, clicks, paste and input method events, and
 * compares the stored text, the look laid over it and the undo history. Text enters through
 * setText or typing; the canvas parses it, keeps the result as its presentation, and lays formats,
 * buttons and table editors over an unchanged source. Short texts are parsed and styled by the
 * time the call returns, while long ones are parsed on a pool after a pause and styled in slices,
 * so those tests wait for isParsing and then for isRestyling. Two rules run through the tests:
 * styling adds no undo step, and one user command is undone by one step.
 */
#include "app/editor/JournalWritingCanvas.h"
#include "app/editor/JournalEditorController.h"
#include "app/editor/MacMarkdownTableView.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/editor/MacTaskButton.h"
#include "app/services/AppPreferences.h"
#include "app/services/AppSettings.h"
#include "markdown/MarkdownAction.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/TestWait.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class JournalWritingCanvasTest : public ::testing::Test {
protected:
    // m_editor is built with the fixture, before the stored settings are reset, so its raw mode is
    // set here by hand. The window must be exposed and active before the text view can take the
    // keyboard focus that the caret and the table cells depend on.
    void SetUp() override
    {
        test::resetShellState();
        m_editor.setRawMarkdown(false);
        m_canvas = std::make_unique<JournalWritingCanvas>(&m_editor);
        m_canvas->resize(700, 600);
        m_canvas->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_canvas.get()));
        m_canvas->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_canvas.get()));
        view()->setFocus();
    }

    MacMarkdownTextView *view() { return m_canvas->textView(); }

    // The table editor of the latest restyle (replaced editors are deleted first).
    MacMarkdownTableView *tableEditor()
    {
        // findChild returns the first match, which could be an editor already waiting for
        // deletion. A pointer from an earlier call may die here, so callers ask again after each
        // change to the table.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return view()->viewport()->findChild<MacMarkdownTableView *>();
    }

    // Loads a text the way the owner does, not as typing, then sets the caret as an offset in
    // UTF-16 units and lets queued events run. It does not wait for the parse of a long text;
    // tests that need its result wait themselves.
    void open(const QString &text, qsizetype caret)
    {
        m_canvas->setText(text);
        view()->setSelectedRange({caret, 0});
        QCoreApplication::processEvents();
    }

    // The formats the styling pass laid over the block holding a position.
    QTextCharFormat formatAt(qsizetype position)
    {
        // Ranges are relative to their block, hence the subtraction. A range starting at 3 with
        // length 8 covers 3 to 10, its end excluded. Where ranges overlap, a later one overrides
        // the properties it sets. These formats belong to the layout, not to the document, which
        // is why they leave no trace in the undo history.
        const QTextBlock block = view()->document()->findBlock(int(position));
        QTextCharFormat merged;
        for (const QTextLayout::FormatRange &range : block.layout()->formats())
            if (range.start <= position - block.position() &&
                position - block.position() < range.start + range.length)
                merged.merge(range.format);
        return merged;
    }

    // Steps back through the whole undo history, then forward again: the texts met each way.
    std::pair<QStringList, QStringList> walkHistory()
    {
        // With the texts A, B and C made in that order, `back` becomes {B, A} and `forth` becomes
        // {B, C}: the starting text closes the first list and the final text the second. The view
        // ends on the text it began with, and the indents are checked at each stop.
        QStringList back;
        QStringList forth;
        while (view()->document()->isUndoAvailable()) {
            view()->undo();
            back.append(view()->markdown());
            expectIndentsFollowTheText();
        }
        while (view()->document()->isRedoAvailable()) {
            view()->redo();
            forth.append(view()->markdown());
            expectIndentsFollowTheText();
        }
        return {back, forth};
    }

    // Every list item, and only a list item, indents its wrapped lines.
    void expectIndentsFollowTheText()
    {
        for (QTextBlock block = view()->document()->begin(); block.isValid();
             block = block.next()) {
            // The expected indent is worked out from the block's text alone, so a margin left over
            // from an earlier text shows up as a mismatch.
            const auto item = JournalWritingCanvas::listLine(block.text());
            EXPECT_EQ(block.blockFormat().leftMargin(), item ? item->hangingIndent : 0)
                << block.text().toStdString();
            // The first line starts at margin plus text indent, which add up to 0. The marker
            // therefore stays at the left edge while the wrapped lines start at the margin.
            EXPECT_EQ(block.blockFormat().leftMargin(), -block.blockFormat().textIndent());
        }
    }

    // The canvas holds a pointer to the controller, so the controller is declared first and is
    // destroyed last.
    JournalEditorController m_editor;
    std::unique_ptr<JournalWritingCanvas> m_canvas;
};

TEST_F(JournalWritingCanvasTest, ShortcutsApplyTheirActionAsOneUndoStep)
{
    struct Row {
        const char *name;
        Qt::Key key;
        MarkdownAction::Kind kind;
    };
    const Row rows[] = {
        {"Ctrl+B", Qt::Key_B, MarkdownAction::Kind::bold},
        {"Ctrl+I", Qt::Key_I, MarkdownAction::Kind::italic},
        {"Ctrl+K", Qt::Key_K, MarkdownAction::Kind::link},
        {"Ctrl+[", Qt::Key_BracketLeft, MarkdownAction::Kind::outdent},
        {"Ctrl+]", Qt::Key_BracketRight, MarkdownAction::Kind::indent},
    };
    // Offset 5 with length 3 is "mot": two characters of marker, "un", one blank, then the word.
    const QString text = QStringLiteral("- un mot choisi");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        open(text, 0);
        view()->setSelectedRange({5, 3});
        // The expected text comes from the action itself, so this test is about which key runs
        // which action, not about what the action writes.
        const QString expected = MarkdownAction(row.kind).edit(text, {5, 3})->appliedTo(text);
        QTest::keyClick(view(), row.key, Qt::ControlModifier);
        EXPECT_EQ(view()->markdown(), expected);
        EXPECT_EQ(m_canvas->text(), expected);
        // A single undo has to bring back the whole text, although an action such as bold inserts
        // characters on both sides of the word.
        view()->undo();
        EXPECT_EQ(view()->markdown(), text);
    }
}

TEST_F(JournalWritingCanvasTest, ShortcutsWithOtherModifiersOrOnReadOnlyTextChangeNothing)
{
    open(QStringLiteral("un mot"), 0);
    view()->setSelectedRange({3, 3});
    // Shift makes it another shortcut, so the selected word must neither be made bold nor be
    // replaced by a typed letter.
    QTest::keyClick(view(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(view()->markdown(), QStringLiteral("un mot"));

    m_canvas->setEditable(false);
    QTest::keyClick(view(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(view()->markdown(), QStringLiteral("un mot"));
}

TEST_F(JournalWritingCanvasTest, AStyleChosenWithNothingSelectedWrapsOnlyTheTextTypedAfter)
{
    struct Row {
        const char *name;
        MarkdownAction::Kind kind;
        const char *expected;
    };
    const Row rows[] = {
        {"bold", MarkdownAction::Kind::bold, "un **mot** fin"},
        {"italic", MarkdownAction::Kind::italic, "un *mot* fin"},
        {"strike", MarkdownAction::Kind::strike, "un ~~mot~~ fin"},
        {"inline code", MarkdownAction::Kind::inlineCode, "un `mot` fin"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        open(QStringLiteral("un "), 3);
        // Nothing is inserted yet: the markers wait beside the caret until a character is typed,
        // so a style chosen and then given up leaves no empty pair in the text.
        view()->perform(MarkdownAction(row.kind));
        EXPECT_EQ(view()->markdown(), QStringLiteral("un "));
        QTest::keyClicks(view(), QStringLiteral("mot"));
        // The second command at the end of the span steps out of it.
        view()->perform(MarkdownAction(row.kind));
        QTest::keyClicks(view(), QStringLiteral(" fin"));
        EXPECT_EQ(m_canvas->text(), QString::fromUtf8(row.expected));
    }
}

TEST_F(JournalWritingCanvasTest, AWaitingStyleIsDroppedByASecondToggleOrAMove)
{
    open(QStringLiteral("un mot"), 6);
    QTest::keyClick(view(), Qt::Key_B, Qt::ControlModifier);
    // The controller's state is refreshed a little after the key, so it is waited for rather than
    // read at once.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return m_editor.bold(); }));
    QTest::keyClick(view(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(brivalen::test::waitFor([&] { return !m_editor.bold(); }));
    QTest::keyClicks(view(), QStringLiteral("s"));
    EXPECT_EQ(view()->markdown(), QStringLiteral("un mots"));

    // Here the style is still waiting when Home moves the caret. The letter typed at offset 0 must
    // come out plain, and no marker may be left to surprise the next typing.
    QTest::keyClick(view(), Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(view(), Qt::Key_Home);
    QTest::keyClicks(view(), QStringLiteral("A"));
    EXPECT_EQ(view()->markdown(), QStringLiteral("Aun mots"));
    EXPECT_TRUE(view()->pendingMarkers().isEmpty());
}

TEST_F(JournalWritingCanvasTest, BlanksTypedAtTheEndOfABoldSpanGoAfterItWhenLeavingIt)
{
    open(QStringLiteral("un "), 3);
    QTest::keyClick(view(), Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(view(), QStringLiteral("mot "));
    // While the span is open the blank is inside it, giving "**mot **". Markdown does not close a
    // bold span after a blank, so leaving the span has to move the blank out: "**mot** ", to which
    // "fin" is added.
    EXPECT_EQ(view()->markdown(), QStringLiteral("un **mot **"));
    QTest::keyClick(view(), Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(view(), QStringLiteral("fin"));
    EXPECT_EQ(view()->markdown(), QStringLiteral("un **mot** fin"));

    // An empty pair around the caret, typed by hand, is removed.
    open(QStringLiteral("a ****"), 4);
    QTest::keyClick(view(), Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(view()->markdown(), QStringLiteral("a "));
}

TEST_F(JournalWritingCanvasTest, ReturnContinuesAListAsOneUndoStep)
{
    // Offset 6 is the end of "- pain".
    open(QStringLiteral("- pain"), 6);
    QSignalSpy edited(m_canvas.get(), &JournalWritingCanvas::textEdited);
    QTest::keyClick(view(), Qt::Key_Return);
    EXPECT_EQ(m_canvas->text(), QStringLiteral("- pain\n- "));
    EXPECT_FALSE(edited.isEmpty());
    // One undo takes away both the line break and the marker that Return added.
    view()->undo();
    EXPECT_EQ(view()->markdown(), QStringLiteral("- pain"));

    // Outside a list Return is a plain line break.
    open(QStringLiteral("pain"), 4);
    QTest::keyClick(view(), Qt::Key_Return);
    EXPECT_EQ(view()->markdown(), QStringLiteral("pain\n"));
}

TEST_F(JournalWritingCanvasTest, ReturnOnAnEmptyQuoteLineEndsTheQuoteWithABlankLine)
{
    // Offset 24 is the end of the line. The first Return continues the quote with a new marker;
    // the second finds that line empty and turns it into a blank one. Without the blank line,
    // Markdown would read "Met Camille" as a further line of the quote.
    open(QStringLiteral("> Tickets from the venue"), 24);
    QTest::keyClick(view(), Qt::Key_Return);
    QTest::keyClick(view(), Qt::Key_Return);
    QTest::keyClicks(view(), QStringLiteral("Met Camille"));
    EXPECT_EQ(view()->markdown(), QStringLiteral("> Tickets from the venue\n\nMet Camille"));
    // What follows is a paragraph of its own, not the quote going on.
    const auto quote = std::find_if(m_canvas->presentation()->spans.cbegin(),
                                    m_canvas->presentation()->spans.cend(),
                                    [](const auto &span) { return span.kind == "block_quote"; });
    // Checked before it is used: with no quote in the presentation the iterator would point past
    // the end.
    ASSERT_NE(quote, m_canvas->presentation()->spans.cend());
    // The quote's line is 24 characters long and two line breaks follow, so "Met" starts at 26 and
    // the quote has to end before that.
    EXPECT_LT(quote->range.end(), view()->markdown().indexOf(QStringLiteral("Met")));
}

TEST_F(JournalWritingCanvasTest, VisualModeShowsALazyQuoteLineAsWritten)
{
    const QString text = QStringLiteral("> Tickets from [the venue](https://venue.example/t)\n"
                                        "Met Camille **there**.");
    // The caret goes to the very end, after the full stop, because a caret inside a link or a bold
    // span would reveal its markup.
    open(text, text.size());
    QString shown;
    for (qsizetype at = 0; at < text.size(); ++at) {
        // Hidden markup stays in the text and is painted fully transparent, so the visible text is
        // what remains without the characters of alpha 0. A character with no format has an opaque
        // default colour and counts as visible; line breaks are added without looking at their
        // format.
        if (text[at] == QLatin1Char('\n') || formatAt(at).foreground().color().alpha() != 0)
            shown.append(text[at]);
    }
    EXPECT_EQ(shown, QStringLiteral("Tickets from the venue\nMet Camille there."));
}

TEST_F(JournalWritingCanvasTest, ClickingATaskBoxTicksItAsOneUndoStep)
{
    open(QStringLiteral("Courses\n\n- [ ] pain\n- [x] lait\n"), 0);
    // The number in the name is the offset of the item's marker: "Courses" is 7 characters and two
    // line breaks follow, so the first task starts at 9.
    auto *box = view()->viewport()->findChild<MacTaskButton *>(
        QStringLiteral("journal.markdown.checkbox.9"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isCheckbox());
    EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(box->accessibleName().endsWith(QStringLiteral("pain")));
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(m_canvas->text(), QStringLiteral("Courses\n\n- [x] pain\n- [x] lait\n"));
    EXPECT_TRUE(m_editor.canUndo());

    // Looked up again, since ticking restyles the text and the button may have been replaced. Its
    // name is unchanged because "[x]" is as long as "[ ]" and the marker has not moved.
    auto *ticked = view()->viewport()->findChild<MacTaskButton *>(
        QStringLiteral("journal.markdown.checkbox.9"));
    ASSERT_NE(ticked, nullptr);
    EXPECT_TRUE(ticked->isChecked());
    view()->undo();
    EXPECT_EQ(view()->markdown(), QStringLiteral("Courses\n\n- [ ] pain\n- [x] lait\n"));
}

TEST_F(JournalWritingCanvasTest, ListMarkersSitInTheIndentBeforeTheirText)
{
    const QString text = QStringLiteral("Voyage\n\n"
                                        "- Jour 1 : Alfama\n"
                                        "* Jour 2 : Belém\n"
                                        "+ Jour 3 : Sintra\n"
                                        "  - Jour 3 bis : Cascais\n"
                                        "    * Plage\n"
                                        "- [ ] Réserver le train\n"
                                        "- [x] Réserver l'hôtel\n\n"
                                        "1. Premier\n"
                                        "2. Second\n"
                                        "   - Sous-point\n");
    open(text, 0);
    // Buttons replaced while the text was being opened are deleted now, so that none of them is
    // left in the viewport.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Where the item's own text starts, in viewport coordinates.
    const auto textStart = [&](const QString &item) {
        // Uses the first place where the string occurs, so each item has to be named by words
        // found nowhere earlier. That is why the third day is written with its colon, apart from
        // "Jour 3 bis".
        QTextCursor cursor(view()->document());
        cursor.setPosition(int(text.indexOf(item)));
        return view()->cursorRect(cursor).left();
    };
    const struct {
        const char *item;
        const char *parent;
    } rows[] = {
        {"Jour 1", nullptr},           {"Jour 2", nullptr},      {"Jour 3 :", nullptr},
        {"Jour 3 bis", "Jour 3 :"},    {"Plage", "Jour 3 bis"},  {"Réserver le train", nullptr},
        {"Réserver l'hôtel", nullptr}, {"Sous-point", "Second"},
    };
    // Eight rows for eight tasks: bullets are kept in the same list as the task boxes. "Premier"
    // and "Second" are missing from the rows because numbered items get no button.
    ASSERT_EQ(view()->tasks.size(), qsizetype(std::size(rows)));
    QMap<QString, QRect> buttons;
    for (const auto &row : rows) {
        // A task's range covers the marker and the blank after it, so its end is the item's first
        // letter. "Voyage" and two line breaks make 8, the first bullet covers 8 and 9, and its
        // text begins at 10.
        const qsizetype itemAt = text.indexOf(QString::fromUtf8(row.item));
        const MacMarkdownTextView::Task *task = nullptr;
        for (const MacMarkdownTextView::Task &candidate : std::as_const(view()->tasks))
            if (candidate.range.end() == itemAt)
                task = &candidate;
        // Stops here when no task ends at this item or when the task has no button; both pointers
        // are used below.
        ASSERT_TRUE(task && task->button) << row.item;
        const QRect button = task->button->geometry();
        buttons.insert(QString::fromUtf8(row.item), button);
        // The button ends before the item's first letter and starts where the marker does.
        EXPECT_LE(button.left() + button.width(), textStart(QString::fromUtf8(row.item)))
            << row.item;
        // The range starts at the marker itself, after any leading blanks, so the button of a
        // nested item is compared with its own indented marker and not with the edge of the line.
        QTextCursor marker(view()->document());
        marker.setPosition(int(task->range.location));
        EXPECT_EQ(button.left(), view()->cursorRect(marker).left()) << row.item;
        // A nested item's button stands right of its parent's text start.
        if (row.parent)
            EXPECT_GE(button.left(), textStart(QString::fromUtf8(row.parent)) - 2) << row.item;
    }
    // Bullets and task boxes, ticked or not, give their items one common text start.
    const int first = textStart(QStringLiteral("Jour 1"));
    for (const char *item : {"Jour 2", "Jour 3 :", "Réserver le train", "Réserver l'hôtel"})
        EXPECT_EQ(textStart(QString::fromUtf8(item)), first) << item;
    // A numbered item keeps its number as text, with no button over it.
    for (const QString &number : {QStringLiteral("1. Premier"), QStringLiteral("2. Second")}) {
        // Three characters from here are the digit, the full stop and the blank; no button's range
        // may touch them.
        const qsizetype at = text.indexOf(number);
        for (const MacMarkdownTextView::Task &task : std::as_const(view()->tasks))
            EXPECT_FALSE(task.range.intersects({at, 3})) << qPrintable(number);
    }
}

TEST_F(JournalWritingCanvasTest, TheWrappedLinesOfAListItemStartUnderItsText)
{
    // Long enough to run over several lines at the canvas width of 700, which the line count
    // assertions below confirm before any comparison.
    const QString words = QStringLiteral("des mots qui passent à la ligne ").repeated(6);
    // Covers the two ways to end a number, one and two digits, leading blanks and a tab, because
    // each of them gives a prefix of another width and so another indent.
    const QStringList prefixes = {
        QStringLiteral("- "),     QStringLiteral("* "),      QStringLiteral("- [ ] "),
        QStringLiteral("- [x] "), QStringLiteral("1. "),     QStringLiteral("12) "),
        QStringLiteral("  - "),   QStringLiteral("    3. "), QStringLiteral("\t+ [ ] "),
    };
    QString text = QStringLiteral("Liste\n\n");
    for (const QString &prefix : prefixes)
        text += prefix + words + QLatin1Char('\n');
    // The blank line ends the list, so the last block is an ordinary paragraph that can be checked
    // for having no indent.
    text += QLatin1Char('\n') + words;
    // The x where a block's text starts (past its list prefix) and where each wrapped line
    // starts, in the coordinates of the block's layout.
    const auto expectAligned = [&](const QString &prefix, qsizetype textStart) {
        const QTextBlock block = view()->document()->findBlock(int(text.indexOf(prefix + words)));
        const QTextLayout *layout = block.layout();
        // More than two lines, so at least two wrapped lines are compared with the first.
        ASSERT_GT(layout->lineCount(), 2) << prefix.toStdString();
        // The x of the first character past the prefix, read on the block's first line. This is
        // the place where the wrapped lines have to begin.
        const qreal start = layout->lineAt(0).cursorToX(int(textStart));

        // Keeps the comparison honest: without it, a text with no indent at all could pass as
        // aligned with itself near 0.
        EXPECT_GT(start, 20) << prefix.toStdString();
        for (int line = 1; line < layout->lineCount(); ++line)
            EXPECT_NEAR(layout->lineAt(line).x(), start, 1.0)
                << prefix.toStdString() << " line " << line;
    };
    const auto expectAll = [&](bool boxes) {
        // A new text size reaches the text view as a font of its own; the body font of the text
        // size goes back over it.
        ASSERT_TRUE(
            test::waitFor([&] { return view()->document()->defaultFont().pixelSize() > 0; }));
        // With `boxes` false, the prefixes that contain a bracket are left out, which keeps five
        // of the nine kinds... of item under test.
        for (const QString &prefix : prefixes)
            if (boxes || !prefix.contains(QLatin1Char('[')))
                expectAligned(prefix, prefix.size());
        // A paragraph wraps at its own left edge.
        const QTextLayout *plain = view()->document()->lastBlock().layout();
        ASSERT_GT(plain->lineCount(), 1);
        for (int line = 0; line < plain->lineCount(); ++line)
            EXPECT_EQ(plain->lineAt(line).x(), 0);
    };
    // Created before the text is set, so it would also catch a text from outside being reported
    // back as an edit.
    QSignalSpy edited(m_canvas.get(), &JournalWritingCanvas::textEdited);
    open(text, 0);
    {
        SCOPED_TRACE("styled");
        expectAll(true);
    }
    {
        // The caret on a marker shows its characters; the text stays where it was.
        SCOPED_TRACE("caret on a marker");
        // One past the start of "- [ ]" puts the caret inside the marker, where its characters are
        // shown instead of the button.
        view()->setSelectedRange({text.indexOf(QStringLiteral("- [ ]")) + 1, 0});
        expectAll(true);
        view()->setSelectedRange({0, 0});
    }
    {
        SCOPED_TRACE("largest text");
        // Only the stored setting is changed; the canvas has to notice it and work out the indents
        // again for the larger font, whose prefixes are wider.
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                       rawValue(AppTextSize::accessible));
        expectAll(true);
        // Put back so that the raw Markdown check below runs at the ordinary size.
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                       rawValue(AppTextSize::system));
    }
    {
        // The source's task boxes are wider than a drawn box: their items' text starts further.
        SCOPED_TRACE("raw Markdown");
        m_editor.setRawMarkdown(true);
        expectAll(false);
        m_editor.setRawMarkdown(false);
    }
    // None of it is an edit.
    EXPECT_TRUE(edited.isEmpty());
    EXPECT_EQ(view()->markdown(), text);
    EXPECT_EQ(m_canvas->text(), text);
    // Margins are part of the document's block formats, so they could easily have become undo
    // steps. Three changes of look later, there must still be nothing to undo.
    EXPECT_FALSE(view()->document()->isUndoAvailable());
}

TEST_F(JournalWritingCanvasTest, ListItemsMadeByTypingKeepTheUndoHistoryOfPlainText)
{
    // The steps and texts below are those of the editor before list items had their indents:
    // the indents follow the text without a step or a text of their own.
    const auto type = [this](const QString &keys) { QTest::keyClicks(view(), keys); };
    const auto key = [this](Qt::Key key) { QTest::keyClick(view(), key); };
    // `back` lists the texts met while undoing, latest first, and ends with the starting text.
    // `edits` is the number of textEdited signals the steps should cause. A caret of -1 means that
    // the whole starting text is selected instead.
    const struct Row {
        const char *name;
        const char *text;
        qsizetype caret;
        std::function<void()> edit;
        std::vector<std::string> back;
        int edits;
    } rows[] = {
        {"typing in an item",
         "- pain",
         6,
         [&] { type(QStringLiteral(" et beurre")); },
         {"- pain"},
         10},
        {"a new item, Return and more",
         "Courses\n",
         8,
         [&] {
             // Six typed characters, one Return and four more make the 11 edits. Return is a step
             // of its own, so undoing stops at "- pain\n- " and at "- pain" before it reaches the
             // start.
             type(QStringLiteral("- pain"));
             key(Qt::Key_Return);
             type(QStringLiteral("lait"));
         },
         {"Courses\n- pain\n- ", "Courses\n- pain", "Courses\n"},
         11},
        {"a numbered item",
         "",
         0,
         [&] {
             // Return writes the next number, "2. ", by itself and counts as one edit: 5 + 1 + 4 =
             // 10.
             type(QStringLiteral("1. un"));
             key(Qt::Key_Return);
             type(QStringLiteral("deux"));
         },
         {"1. un\n2. ", "1. un", ""},
         10},
        {"a task", "a\n", 2, [&] { type(QStringLiteral("- [ ] tache")); }, {"a\n"}, 11},
        {"a nested item", "- a\n", 4, [&] { type(QStringLiteral("  - b")); }, {"- a\n"}, 5},
        {"a marker erased",
         "- pain",
         2,
         [&] {
             // The two deletions join into one undo step and the typed letter makes another, yet
             // each key is reported: two steps, three edits.
             key(Qt::Key_Backspace);
             key(Qt::Key_Backspace);
             type(QStringLiteral("x"));
         },
         {"pain", "- pain"},
         3},
        {"Return on an empty item",
         "- pain\n- ",
         9,
         [&] {
             // The caret at 9 is behind an empty marker, so Return removes the marker instead of
             // adding an item. That is one edit and one step, followed by the three letters as the
             // second step.
             key(Qt::Key_Return);
             type(QStringLiteral("fin"));
         },
         {"- pain\n", "- pain\n- "},
         4},
        {"a selection typed over", "pain", -1, [&] { type(QStringLiteral("- p")); }, {"pain"}, 3},
        {"a pasted list",
         "x\n",
         2,
         [&] {
             // The paste is one edit however many lines it brings, and the letter after it is the
             // second. Both are undone together, so the only text met on the way back is the
             // start.
             QGuiApplication::clipboard()->setText(QStringLiteral("- un\n- deux"));
             view()->paste();
             type(QStringLiteral("z"));
         },
         {"x\n"},
         2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString start = QString::fromUtf8(row.text);
        open(start, row.caret < 0 ? 0 : row.caret);
        if (row.caret < 0)
            view()->setSelectedRange({0, start.size()});
        // Opening the text must leave the history empty; otherwise the walk below would go past
        // the row's starting text.
        ASSERT_FALSE(view()->document()->isUndoAvailable());
        QSignalSpy edited(m_canvas.get(), &JournalWritingCanvas::textEdited);
        row.edit();
        const QString end = view()->markdown();
        EXPECT_EQ(m_canvas->text(), end);
        // The owner hears of each edit once, and of nothing the margins do.
        EXPECT_EQ(edited.size(), row.edits);
        // Checked once before the history is walked; walkHistory then repeats it after each undo
        // and redo.
        expectIndentsFollowTheText();
        const auto [back, forth] = walkHistory();
        std::vector<std::string> backTexts;
        for (const QString &text : back)
            backTexts.push_back(text.toStdString());
        EXPECT_EQ(backTexts, row.back);
        QStringList expectedForth;
        // Redoing passes the same texts in reverse. The last entry of `back` is the start, which
        // redo never returns to, so the loop begins one before it, and the final text is added at
        // the end. With a single step the loop does not run and only the final text is expected.
        for (qsizetype step = back.size() - 2; step >= 0; --step)
            expectedForth.append(back.at(step));
        expectedForth.append(end);
        EXPECT_EQ(forth, expectedForth);
    }
}

TEST_F(JournalWritingCanvasTest, AMarkerErasedMendsItsIndentWithinItsOwnStep)
{
    // Deletions typed in a row stay one step; the paragraph left by the erased marker loses
    // its indent when the text is left, or with the next typed text.
    open(QStringLiteral("- pain\nsuite"), 2);
    QTest::keyClick(view(), Qt::Key_Backspace);
    QTest::keyClick(view(), Qt::Key_Backspace);
    // A second window takes the focus, because leaving the text is the event that mends the indent
    // when nothing more is typed.
    QLineEdit elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    elsewhere.setFocus();
    ASSERT_TRUE(test::waitFor([&] { return !view()->hasFocus(); }));
    // Lets queued work run before the margins are read.
    QCoreApplication::processEvents();
    expectIndentsFollowTheText();
    EXPECT_EQ(m_canvas->text(), QStringLiteral("pain\nsuite"));
    const auto [back, forth] = walkHistory();
    // One text each way: the mending has joined the step of the deletions, so undo brings back
    // marker and indent together.
    EXPECT_EQ(back, QStringList{QStringLiteral("- pain\nsuite")});
    EXPECT_EQ(forth, QStringList{QStringLiteral("pain\nsuite")});
}

TEST_F(JournalWritingCanvasTest, ALongNoteIndentsItsWrappedItemsEverywhere)
{
    const QString words = QStringLiteral("une liste qui passe a la ligne ").repeated(5);
    QString text;
    // Each day adds a heading, a task, a bullet and a nested numbered item. Past 20,000 characters
    // the text is long enough for the parse and the styling to finish after open has returned.
    for (int day = 1; text.size() < 20'000; ++day)
        text += QStringLiteral("## Jour %1\n\n- [ ] %2\n- %2\n  1. %2\n\n").arg(day).arg(words);
    open(text, 0);
    EXPECT_FALSE(view()->document()->isUndoAvailable());
    // The order of the two waits matters: styling follows the parse, so before the parse has ended
    // isRestyling may be false simply because nothing has started.
    ASSERT_TRUE(test::waitFor([&] { return !m_canvas->isParsing(); }));
    ASSERT_TRUE(test::waitFor([&] { return !m_canvas->isRestyling(); }));
    // The last items, far out of sight, start their wrapped lines under their text.
    const auto expectAligned = [&](const QString &prefix, qsizetype at) {
        const QTextBlock block = view()->document()->findBlock(int(at));
        // Makes sure that the offset led to the intended item before its lines are measured.
        ASSERT_TRUE(block.text().startsWith(prefix)) << block.text().toStdString();
        const QTextLayout *layout = block.layout();
        ASSERT_GT(layout->lineCount(), 1);
        const qreal start = layout->lineAt(0).cursorToX(int(prefix.size()));
        EXPECT_GT(start, 20);
        for (int line = 1; line < layout->lineCount(); ++line)
            EXPECT_NEAR(layout->lineAt(line).x(), start, 1.0) << prefix.toStdString();
    };
    expectAligned(QStringLiteral("- [ ] "), text.lastIndexOf(QStringLiteral("- [ ] ")));
    expectAligned(QStringLiteral("  1. "), text.lastIndexOf(QStringLiteral("  1. ")));

    // A new item typed at the end is one step, and indents as soon as it is typed.
    QTextCursor end(view()->document());
    // The text ends with two line breaks, so the new item starts on an empty last block, at offset
    // text.size(). The alignment check below uses that same offset.
    end.movePosition(QTextCursor::End);
    view()->setTextCursor(end);
    QTest::keyClicks(view(), QStringLiteral("- ") + words);
    expectIndentsFollowTheText();
    ASSERT_TRUE(test::waitFor([&] { return !m_canvas->isParsing(); }));
    ASSERT_TRUE(test::waitFor([&] { return !m_canvas->isRestyling(); }));
    expectAligned(QStringLiteral("- "), text.size());
    // The item is well over a hundred typed characters, and still one undo removes all of it and
    // leaves an empty history.
    view()->undo();
    EXPECT_EQ(view()->markdown(), text);
    EXPECT_FALSE(view()->document()->isUndoAvailable());
    expectIndentsFollowTheText();
}

TEST_F(JournalWritingCanvasTest, TickingAWrappedTaskKeepsItsLinesUnderItsText)
{
    const QString words = QStringLiteral("une tâche qui passe à la ligne ").repeated(6);
    const QString text = QStringLiteral("Courses\n\n- [ ] ") + words;
    open(text, 0);
    // The task's marker is at 9: seven letters and two line breaks come before it.
    auto *box = view()->viewport()->findChild<MacTaskButton *>(
        QStringLiteral("journal.markdown.checkbox.9"));
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_canvas->text().startsWith(QStringLiteral("Courses\n\n- [x] ")));
    const QTextLayout *layout = view()->document()->lastBlock().layout();
    ASSERT_GT(layout->lineCount(), 1);
    // The prefix "- [x] " has 6 characters, so position 6 is the first letter of the item's text.
    // The layout was fetched after the click, so it is the ticked line that is measured.
    const qreal start = layout->lineAt(0).cursorToX(6);
    for (int line = 1; line < layout->lineCount(); ++line)
        EXPECT_NEAR(layout->lineAt(line).x(), start, 1.0);
    view()->undo();
    EXPECT_EQ(view()->markdown(), text);
    EXPECT_FALSE(view()->document()->isUndoAvailable());
}

TEST_F(JournalWritingCanvasTest, EditingATableCellChangesTheSourceAndUndoesInOneStep)
{
    const QString text = QStringLiteral("Notes\n\n| a | b |\n| --- | --- |\n| 1 | 2 |\n");
    open(text, 0);
    // The name gives the table's offset, then row and column. "Notes" and two line breaks make 7;
    // row 1 is the first body row, since the header is row 0 and the line of dashes is not
    // counted.
    auto *cell =
        view()->viewport()->findChild<QLineEdit *>(QStringLiteral("journal.markdown.table.7.1.0"));
    ASSERT_NE(cell, nullptr);
    cell->setFocus();
    // Moves the caret to the end without selecting, so the key adds to the "1" instead of
    // replacing it.
    cell->end(false);
    QTest::keyClick(cell, Qt::Key_X);
    EXPECT_EQ(m_canvas->text().toStdString(), "Notes\n\n| a | b |\n| --- | --- |\n| 1x | 2 |\n");
    QTest::keyClick(cell, Qt::Key_Return);
    view()->undo();
    EXPECT_EQ(view()->markdown().toStdString(), text.toStdString());

    // A vertical bar typed into a cell is escaped, so the row keeps its cells.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The undo has changed the table, so the cell is looked up again once the replaced fields are
    // deleted. Column 1 holds the "2".
    cell =
        view()->viewport()->findChild<QLineEdit *>(QStringLiteral("journal.markdown.table.7.1.1"));
    ASSERT_NE(cell, nullptr);
    cell->setFocus();
    cell->end(false);
    QTest::keyClick(cell, Qt::Key_Bar);
    // In the source this reads 2, a backslash, then the bar. A bare bar would start a new cell.
    EXPECT_TRUE(m_canvas->text().contains(QStringLiteral("2\\|")));
}

TEST_F(JournalWritingCanvasTest, TableControlsAddAndRemoveRowsAndColumns)
{
    const QString text = QStringLiteral("| a | b |\n| --- | --- |\n| 1 | 2 |\n");
    // A title comes first, so the caret at 0 stands outside the table.
    open(QStringLiteral("Titre\n\n") + text, 0);
    auto *table = tableEditor();
    ASSERT_NE(table, nullptr);
    // The header and one body row; the line of dashes is not a row.
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->columnCount(), 2);
    table->insertRow();
    EXPECT_EQ(m_canvas->presentation()->tables.first().rows.size(), 3);
    // Each change to the table replaces its editor, so the pointer is fetched again before the
    // next command.
    table = tableEditor();
    ASSERT_NE(table, nullptr);
    table->insertColumn();
    EXPECT_EQ(m_canvas->presentation()->tables.first().rows.first().size(), 3);

    table = tableEditor();
    QLineEdit *header = table->cellField(0, 1);
    ASSERT_NE(header, nullptr);
    // The focused cell tells the remove commands which row and column are meant: here the header
    // row and the second column.
    header->setFocus();
    table->removeRow(); // the header row stays
    EXPECT_EQ(m_canvas->presentation()->tables.first().rows.size(), 3);
    // The refused row removal changed nothing, so the same editor and the same focused cell still
    // serve. Of three columns two remain.
    table->removeColumn();
    EXPECT_EQ(m_canvas->presentation()->tables.first().rows.first().size(), 2);
}

TEST_F(JournalWritingCanvasTest, StylingLeavesTheTextAndTheUndoHistoryAlone)
{
    const QString text = QStringLiteral("Titre\n\nun **gras** ici");
    open(text, 0);
    EXPECT_EQ(view()->markdown(), text);
    EXPECT_FALSE(view()->document()->isUndoAvailable());
    // The markup away from the caret is hidden; the caret inside it reveals it.
    EXPECT_TRUE(formatAt(10).foreground().color().alpha() == 0);
    // In this text the opening asterisks are at 10 and 11 and the word starts at 12, so this reads
    // the "g".
    EXPECT_EQ(formatAt(12).fontWeight(), QFont::Bold);
    // Between the two asterisks, which is enough to show the markers and to report bold to the
    // controller. Moving the caret restyles the text, yet the history must stay empty.
    view()->setSelectedRange({11, 0});
    QCoreApplication::processEvents();
    EXPECT_NE(formatAt(10).foreground().color(), QColor(Qt::transparent));
    EXPECT_TRUE(m_editor.bold());
    EXPECT_FALSE(view()->document()->isUndoAvailable());
}

TEST_F(JournalWritingCanvasTest, RawModeShowsTheSourceWithoutControls)
{
    // Set before the text is opened, so the first styling already happens in raw mode.
    m_editor.setRawMarkdown(true);
    open(QStringLiteral("# Titre\n\n- [ ] tâche\n"), 0);
    EXPECT_TRUE(view()->tasks.isEmpty());
    EXPECT_TRUE(formatAt(0).fontFixedPitch());
    // The text is not opened again: changing the mode restyles what is there, and the task gets
    // its button at once.
    m_editor.setRawMarkdown(false);
    EXPECT_EQ(view()->tasks.size(), 1);
}

TEST_F(JournalWritingCanvasTest, AStoredTextWithCarriageReturnsIsNotWrittenBack)
{
    QSignalSpy edited(m_canvas.get(), &JournalWritingCanvas::textEdited);
    open(QStringLiteral("un\r\ndeux\r\n"), 0);
    // Giving the canvas its own text back must not be taken for a change, although the view holds
    // the text in another form.
    m_canvas->setText(m_canvas->text());
    EXPECT_TRUE(edited.isEmpty());
    // The canvas keeps the line endings as stored, while the view works with plain line breaks.
    // Merely opening a note therefore never rewrites it.
    EXPECT_EQ(m_canvas->text(), QStringLiteral("un\r\ndeux\r\n"));
    EXPECT_EQ(view()->markdown(), QStringLiteral("un\ndeux\n"));
}

TEST_F(JournalWritingCanvasTest, AnOutsideTextKeepsTheCaretWithinTheNewText)
{
    open(QStringLiteral("un texte assez long"), 15);
    m_canvas->setText(QStringLiteral("court"));
    // The caret stood at 15 and the new text has 5 characters, so the caret moves to its end.
    EXPECT_EQ(view()->selectedRange(), (TextRange{5, 0}));
}

TEST_F(JournalWritingCanvasTest, ALongTextIsParsedOnceAfterAPause)
{
    QString text = QStringLiteral("- [ ] tâche\n\n");
    // Measured in UTF-8 bytes, where an accented letter counts for more than one. Above this size
    // the parse no longer happens while a key is handled.
    while (text.toUtf8().size() <= 9000)
        text += QStringLiteral("Une ligne de texte ordinaire pour allonger la note.\n");
    open(text, text.size());
    EXPECT_TRUE(brivalen::test::waitFor([&] { return !m_canvas->isParsing(); }));
    const int before = m_canvas->restyleCount();
    QTest::keyClicks(view(), QStringLiteral("abc"));
    // Read straight after the typing: none of the three keys has restyled anything.
    EXPECT_EQ(m_canvas->restyleCount(), before);
    EXPECT_TRUE(brivalen::test::waitFor([&] { return !m_canvas->isParsing(); }));
    // One restyle for three keys, since each key puts the waiting parse off again.
    EXPECT_EQ(m_canvas->restyleCount(), before + 1);
    ASSERT_TRUE(m_canvas->presentation().has_value());
    // The task box on the first line is the only marker; the filler lines have none.
    EXPECT_EQ(m_canvas->presentation()->markers.size(), 1);
}

TEST_F(JournalWritingCanvasTest, ALongTextIsRestyledInSightFirstThenEverywhereAsAtOnce)
{
    QString text;
    // Long enough to need several slices, with headings, bold, links, tasks, nested items and
    // tables in turn, so that a difference in any of these looks can be found.
    for (int day = 1; text.size() < 60'000; ++day)
        text += QStringLiteral("## Jour %1\n\nUne **marche** le long de la _côte_, voir "
                               "[la carte](https://exemple.fr/%1).\n\n- [ ] pain\n- lait\n"
                               "  - demi-écrémé\n\n| a | b |\n| - | - |\n| 1 | 2 |\n\n")
                    .arg(day);
    // The same text in a canvas that restyles every block at once.
    JournalEditorController otherEditor;
    JournalWritingCanvas whole(&otherEditor);
    // This canvas is the reference: its formats are laid in one go, and the sliced result has to
    // equal them.
    whole.setRestyleInSlices(false);
    whole.resize(m_canvas->size());
    whole.show();
    for (JournalWritingCanvas *canvas : {m_canvas.get(), &whole}) {
        canvas->setText(text);
        // The caret reveals the markup around it, so it has to stand at the same place in both
        // canvases for the formats to be comparable.
        canvas->textView()->setSelectedRange({0, 0});
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !canvas->isParsing(); }));
    }
    // The canvas in slices has formats in sight at once and the rest a little later.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_canvas->isRestyling(); }));
    EXPECT_FALSE(whole.isRestyling());
    EXPECT_EQ(view()->markdown(), text);
    EXPECT_FALSE(view()->document()->isUndoAvailable());
    QTextBlock sliced = view()->document()->begin();
    QTextBlock reference = whole.textView()->document()->begin();
    int styled = 0;
    for (; sliced.isValid() && reference.isValid();
         sliced = sliced.next(), reference = reference.next()) {
        // Stops at the first block that differs, since one misplaced slice would make a great many
        // blocks fail.
        ASSERT_EQ(sliced.layout()->formats(), reference.layout()->formats())
            << "block " << sliced.blockNumber();
        // Two blocks without any format are equal too, so the styled ones are counted. The check
        // after the loop requires more than a third of them.
        styled += sliced.layout()->formats().isEmpty() ? 0 : 1;
    }
    // Both have to run out together; if one document were longer, its remaining blocks would have
    // gone uncompared.
    EXPECT_FALSE(sliced.isValid() || reference.isValid());
    EXPECT_GT(styled, view()->document()->blockCount() / 3);
    // The last block, far out of sight, carries its heading's look.
    const qsizetype lastHeading = text.lastIndexOf(QStringLiteral("## Jour"));
    // Three past the start of the heading is its first letter, behind "## ". Three before it is
    // the last bar of the table row above, past the two line breaks.
    EXPECT_GT(formatAt(lastHeading + 3).fontPointSize(), formatAt(lastHeading - 3).fontPointSize());
}

TEST_F(JournalWritingCanvasTest, AnEditDropsTheSlicesLeftOfAnOlderRestyle)
{
    QString text;
    while (text.size() < 60'000)
        text += QStringLiteral("## Titre\n\nDu **texte** et du _texte_.\n\n");
    open(text, 0);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_canvas->isParsing(); }));
    // Slices must still be outstanding when the key arrives, or the test would not reach the case
    // it is about.
    ASSERT_TRUE(m_canvas->isRestyling());
    QTest::keyClick(view(), Qt::Key_A);
    // The letter lands at offset 0 and moves everything after it by one, so slices worked out for
    // the older text would put their formats one place off.
    EXPECT_EQ(m_canvas->text(), QStringLiteral("a") + text);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_canvas->isParsing(); }));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_canvas->isRestyling(); }));
    // Only the typed letter is in the history: styling never is.
    view()->undo();
    EXPECT_EQ(view()->markdown(), text);
    EXPECT_FALSE(view()->document()->isUndoAvailable());
}

TEST_F(JournalWritingCanvasTest, HugeAndPathologicalTextsNeverParseWhileTyping)
{
    // `bytes` is compared with the length of a QString, so it counts UTF-16 units. The second row
    // repeats delimiters that open and seldom close, which is hard on a Markdown parser at a much
    // smaller size.
    const struct {
        const char *name;
        QString unit;
        qsizetype bytes;
    } rows[] = {
        {"a megabyte of notes", QStringLiteral("- [ ] une tâche de la liste **importante**\n"),
         1000 * 1000},
        {"nested quotes and brackets", QStringLiteral("> > > > [[[[[[[[ *_*_*_ `` ![ <\n"),
         200 * 1000},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QString text;
        // Room for the one unit by which the loop can go past the limit, so the string is not
        // reallocated while it grows.
        text.reserve(row.bytes + row.unit.size());
        while (text.size() < row.bytes)
            text += row.unit;
        open(text, 0);
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_canvas->isParsing(); }));
        const int before = m_canvas->restyleCount();
        QTest::keyClicks(view(), QStringLiteral("ab"));
        // Each key only schedules a parse after the pause; none runs on the main thread.
        EXPECT_TRUE(m_canvas->isParsing());
        EXPECT_EQ(m_canvas->restyleCount(), before);
        // Both letters are in the text although no parse has run since: the stored text does not
        // wait for styling.
        EXPECT_EQ(m_canvas->text().size(), text.size() + 2);
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_canvas->isParsing(); }));
        // The two keys led to one parse and one restyle.
        EXPECT_EQ(m_canvas->restyleCount(), before + 1);
    }
}

// The parse of a long note takes a while on the pool. The editor closed meanwhile goes without
// waiting for it; the parse ends on its own, and nothing of it arrives.
TEST_F(JournalWritingCanvasTest, ClosingLeavesTheParseToEndOnItsOwn)
{
    QString text;
    while (text.size() < 1000 * 1000)
        text += QStringLiteral("- [ ] une tâche de la liste **importante**\n");
    open(text, 0);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_canvas->isParsing(); }));
    // Closing a canvas that waited for its parse would never end here, because the pool is held by
    // this same thread. The watchdog puts a bound on such a stall.
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    // The pool is held: the parse is handed to it, and is still there when the canvas closes. It
    // runs once the pool is let go, and nothing of it reaches the canvas that is gone.
    test::PoolHeld held;
    ASSERT_TRUE(held.isHeld());
    QTest::keyClicks(view(), QStringLiteral("ab"));
    // Waits until the pause after typing is over and the parse has been handed to the pool;
    // closing earlier would only test a parse that had not begun.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_canvas->isParseOnPool(); }));
    m_canvas.reset();
    held.release();
    // The parse now runs with its canvas gone. Waiting for the pool keeps that inside this test,
    // so a late result would show here and not in the next one.
    ASSERT_TRUE(brivalen::test::waitForIdlePool());
}

TEST_F(JournalWritingCanvasTest, AParseEndingDuringACompositionIsDropped)
{
    QString text;
    while (text.toUtf8().size() <= 9000)
        text += QStringLiteral("Une ligne **grasse** pour allonger la note.\n");
    open(text, text.size());
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_canvas->isParsing(); }));
    // This key schedules a parse, and the composition below begins before it has ended.
    QTest::keyClick(view(), Qt::Key_A);
    const int before = m_canvas->restyleCount();
    QInputMethodEvent preedit(QStringLiteral("e"), {});
    QCoreApplication::sendEvent(view(), &preedit);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_canvas->isParsing(); }));
    // The parse has ended but its result was not applied: styling during a composition would
    // disturb the text the input method is still working on.
    EXPECT_EQ(m_canvas->restyleCount(), before);

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("é"));
    QCoreApplication::sendEvent(view(), &commit);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_canvas->isParsing(); }));
    // The commit changes the text and so brings a parse of its own. That one is applied, which
    // makes up for the dropped one, and the count rises by one.
    EXPECT_EQ(m_canvas->restyleCount(), before + 1);
    EXPECT_TRUE(m_canvas->text().endsWith(QStringLiteral("aé")));
}

TEST_F(JournalWritingCanvasTest, AnInputMethodCompositionIsNotStyledUntilCommitted)
{
    open(QStringLiteral("ab"), 2);
    const int before = m_canvas->restyleCount();
    // The two asterisks are preedit text: shown at the caret but not part of the document, so they
    // must not be read as Markdown.
    QInputMethodEvent preedit(QStringLiteral("**"), {});
    QCoreApplication::sendEvent(view(), &preedit);
    EXPECT_TRUE(view()->hasMarkedText());
    // Three things are held off while the composition lasts: a text from outside, a restyle and a
    // command. The view still reads "ab" after all of them.
    m_canvas->setText(QStringLiteral("autre"));
    EXPECT_EQ(m_canvas->restyleCount(), before);
    JournalEditorController::perform(MarkdownAction(MarkdownAction::Kind::bold), view());
    EXPECT_EQ(view()->markdown(), QStringLiteral("ab"));

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("é"));
    QCoreApplication::sendEvent(view(), &commit);
    EXPECT_FALSE(view()->hasMarkedText());
    // The committed letter is added to "ab", so the outside text offered during the composition
    // has not replaced what the user was writing.
    EXPECT_EQ(view()->markdown(), QStringLiteral("abé"));
    EXPECT_GT(m_canvas->restyleCount(), before);
}

TEST_F(JournalWritingCanvasTest, EditsBeyondTheTextAreIgnored)
{
    open(QStringLiteral("abc"), 0);
    // Offset 2 with length 2 ends at 4, past the 3 characters of the text. The edit is dropped
    // whole and not cut to fit.
    m_canvas->apply({{2, 2}, QStringLiteral("x"), {3, 0}});
    EXPECT_EQ(view()->markdown(), QStringLiteral("abc"));
    // The same edit with length 1 ends exactly at 3 and is accepted: "c" becomes "x" and the caret
    // goes to the end.
    m_canvas->apply({{2, 1}, QStringLiteral("x"), {3, 0}});
    EXPECT_EQ(view()->markdown(), QStringLiteral("abx"));
}

TEST(JournalEditorControllerTest, RawModeIsPersistedAndNotifiedOnlyOnChange)
{
    test::resetShellState();
    JournalEditorController editor;
    EXPECT_FALSE(editor.rawMarkdown());
    QSignalSpy changed(&editor, &JournalEditorController::rawMarkdownChanged);
    // The value is already false, so no signal is sent, yet the key is found in the settings
    // afterwards: the choice is stored even when it changes nothing.
    editor.setRawMarkdown(false);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_TRUE(
        AppSettings::shared().contains(QLatin1String(JournalEditorController::rawMarkdownKey)));
    editor.setRawMarkdown(true);
    EXPECT_EQ(changed.size(), 1);
    // A second controller starts from the stored value, which shows that the mode outlives the one
    // that set it.
    EXPECT_TRUE(JournalEditorController().rawMarkdown());

    // No text view has been attached to this controller, and the refresh has to cope with that by
    // reporting nothing to undo or redo.
    editor.refreshUndoState();
    EXPECT_FALSE(editor.canUndo());
    EXPECT_FALSE(editor.canRedo());
}

} // namespace
} // namespace brivalen
