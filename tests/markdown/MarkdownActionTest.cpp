/*
 * Runs the edits of MarkdownAction and MarkdownEdit::continuation on short texts and compares the
 * new text together with the new selection. Many cases write the selection as marks inside the
 * text: unmark takes them out, the edit is applied, and mark puts them back for the comparison.
 * Cases whose own content needs brackets look at the fields of the edit instead.
 */
#include "markdown/MarkdownAction.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Kind = MarkdownAction::Kind;

struct Row {
    // A bare Kind converts to an action; heading and attachedImage go through their factories
    // because they carry an argument.
    MarkdownAction action;
    const char16_t *text; // "[" and "]" mark the selection; "^" marks a caret
    const char16_t *expected;
};

// Splits a marked text into the plain text and its selection.
std::pair<QString, TextRange> unmark(const QString &marked)
{
    QString text = marked;
    // A caret is looked for first, and brackets are then left alone. This lets a row such as "- [
    // ] tâ^che" contain a real task box.
    const qsizetype caret = text.indexOf(QLatin1Char('^'));
    if (caret >= 0) {
        text.remove(caret, 1);
        return {text, {caret, 0}};
    }
    // Without a caret the text must have both brackets. The opening one is removed before the
    // closing one is located, so both positions count in the plain text: "a [mot] b" gives open 2
    // and close 5, a range of length 3.
    const qsizetype open = text.indexOf(QLatin1Char('['));
    text.remove(open, 1);
    const qsizetype close = text.indexOf(QLatin1Char(']'), open);
    text.remove(close, 1);
    return {text, {open, close - open}};
}

QString mark(const QString &text, TextRange selection)
{
    QString marked = text;
    if (selection.length == 0)
        return marked.insert(selection.location, QLatin1Char('^'));
    // The closing bracket goes in first; an opening bracket inserted before it would shift the end
    // by one.
    marked.insert(selection.end(), QLatin1Char(']'));
    return marked.insert(selection.location, QLatin1Char('['));
}

// Gives the marked text after the edit, or "<nil>" if the action refuses. The selection of an edit
// counts in the edited text, so it is drawn on the result of appliedTo.
QString apply(const MarkdownAction &action, const QString &marked)
{
    const auto [text, selection] = unmark(marked);
    const auto edit = action.edit(text, selection);
    if (!edit)
        return QStringLiteral("<nil>");
    return mark(edit->appliedTo(text), edit->selection);
}

// Backtick marks outgrow the longest run inside the selection: two inside take three outside, and
// four inside a block take a fence of five. Heading levels are held between 1 and 6, so 9 gives
// six signs and 0 gives one. Numbering and quoting come off only if all selected lines have them;
// "> a" followed by "b" is quoted once more instead.
TEST(MarkdownAction, EditsTable)
{
    // Texts use "[" "]" for the selection, so these rows avoid brackets in the content.
    const Row rows[] = {
        {Kind::bold, u"a **[mot]** b", u"a [mot] b"},
        {Kind::bold, u"a [**mot**] b", u"a **[**mot**]** b"},
        {Kind::bold, u"a ^ b", u"a **^** b"},
        {Kind::italic, u"**[mot]**", u"*[mot]*"},
        {Kind::strike, u"[x]", u"~~[x]~~"},
        {Kind::inlineCode, u"[a``b]", u"```[a``b]```"},
        {Kind::inlineCode, u"[`a]", u"`` [`a] ``"},
        {Kind::inlineCode, u"[mots]", u"`[mots]`"},
        {Kind::inlineCode, u"`[mots]`", u"[mots]"},
        {Kind::codeBlock, u"avant [code] après", u"avant \n\n```\n[code]\n```\n\n après"},
        {Kind::codeBlock, u"x\n\n[a````b]", u"x\n\n`````\n[a````b]\n`````\n\n"},
        {Kind::codeBlock, u"^", u"```\n^\n```\n\n"},
        {Kind::divider, u"a^\n\nb", u"a\n\n^---\n\n\n\nb"},
        {MarkdownAction::heading(3), u"# Ti^tre", u"### Ti^tre"},
        {MarkdownAction::heading(9), u"^Titre", u"###### ^Titre"},
        {MarkdownAction::heading(0), u"## ^Titre", u"# ^Titre"},
        {Kind::paragraph, u"- [ ] tâ^che", u"tâ^che"},
        {Kind::numbered, u"[- a\n- b\n* c]", u"[1. a\n2. b\n3. c]"},
        {Kind::numbered, u"[1. a\n2. b]", u"[a\nb]"},
        {Kind::bullet, u"[- a\n- (x) b]", u"- a\n- b"},
        {Kind::quote, u"[> a\nb]", u"[> > a\n> b]"},
        {Kind::quote, u"[> a\n> b]", u"[a\nb]"},
        {Kind::outdent, u"      ^x", u"  ^x"},
        {Kind::outdent, u"\t^x", u"^x"},
        {Kind::indent, u"a^\n", u"    a^\n"},
        {Kind::hardBreak, u"a[bc]d", u"a  \n^d"},
        {Kind::escape, u"[mon_fichier.txt]", u"[mon\\_fichier\\.txt]"},
        {MarkdownAction::attachedImage(QStringLiteral("p.jpg")), u"^", u"!(…)(p.jpg)"},
    };
    for (const Row &row : rows) {
        QString text = QString::fromUtf16(row.text);
        QString expected = QString::fromUtf16(row.expected);
        SCOPED_TRACE(text.toStdString());
        // "(x)" in a row stands for a task box, written without brackets in the table.
        if (text.contains(QLatin1String("(x)"))) {
            // The marks are taken out before the real box goes in, since unmark would take the
            // bracket of the box for the end of the selection. "(x)" and "[x]" are equally long,
            // so the range still fits. Only the text is compared here, not the selection.
            const auto [plain, selection] = unmark(text);
            const QString withBoxes =
                QString(plain).replace(QLatin1String("(x)"), QLatin1String("[x]"));
            const auto edit = row.action.edit(withBoxes, selection);
            ASSERT_TRUE(edit);
            EXPECT_EQ(edit->appliedTo(withBoxes), expected);
            continue;
        }
        if (row.action.kind() == Kind::attachedImage) {
            const auto edit = row.action.edit(QString(), {0, 0});
            ASSERT_TRUE(edit);
            EXPECT_EQ(edit->replacement, QStringLiteral("![\u2026](p.jpg)"));
            // The range covers the ellipsis between the brackets, so typing replaces it with a
            // description.
            EXPECT_EQ(edit->selection, (TextRange{2, 1}));
            continue;
        }
        EXPECT_EQ(apply(row.action, text), expected);
    }
}

TEST(MarkdownAction, TaskAndToggleTask)
{
    const QString text = QStringLiteral("a\n- [x] b\n- [ ] c\n");
    // The selection stops before the final newline. As "a" isn't a task yet, all three lines
    // become open tasks, and the tick on b is lost.
    const auto tasks = MarkdownAction(Kind::task).edit(text, {0, text.size() - 1});
    ASSERT_TRUE(tasks);
    EXPECT_EQ(tasks->appliedTo(text), QStringLiteral("- [ ] a\n- [ ] b\n- [ ] c\n"));
    // Here both lines are tasks already, so the same action takes the boxes away, bullets
    // included.
    const QString allTasks = QStringLiteral("- [x] b\n- [ ] c");
    EXPECT_EQ(MarkdownAction(Kind::task).edit(allTasks, {0, allTasks.size()})->appliedTo(allTasks),
              QStringLiteral("b\nc"));
    EXPECT_EQ(
        MarkdownAction(Kind::toggleTask).edit(allTasks, {0, allTasks.size()})->appliedTo(allTasks),
        QStringLiteral("- [ ] b\n- [x] c"));
}

TEST(MarkdownAction, LinksAndTablesSelectWhatToTypeNext)
{
    const auto link = MarkdownAction(Kind::link).edit(QStringLiteral("voir ici"), {5, 3});
    ASSERT_TRUE(link);
    EXPECT_EQ(link->replacement, QStringLiteral("[ici](https://)"));
    EXPECT_EQ(link->selection, (TextRange{5 + 6, 8}));

    const auto image = MarkdownAction(Kind::image).edit(QString(), {0, 0});
    EXPECT_EQ(image->replacement, QStringLiteral("![\u2026](https://)"));
    EXPECT_EQ(image->selection, (TextRange{5, 8}));

    const QString text = QStringLiteral("un mot");
    const auto reference = MarkdownAction(Kind::referenceLink).edit(text, {3, 3});
    ASSERT_TRUE(reference);
    const QString result = reference->appliedTo(text);
    // The rest of the label after "ref-" isn't fixed by the test, so only the start, the selected
    // part and the end are compared.
    EXPECT_TRUE(result.startsWith(QStringLiteral("un \n\n[mot][ref-")));
    EXPECT_EQ(result.mid(reference->selection.location, reference->selection.length),
              QStringLiteral("https://"));
    EXPECT_TRUE(result.endsWith(QStringLiteral("https://\n\n")));

    const auto table = MarkdownAction(Kind::table).edit(QStringLiteral("x"), {1, 0});
    EXPECT_EQ(table->replacement, QStringLiteral("\n\n|  |  |\n| --- | --- |\n|  |  |\n\n"));
    // One character of text, two newlines and "| " put the caret inside the first empty cell.
    EXPECT_EQ(table->selection, (TextRange{1 + 2 + 2, 0}));
}

TEST(MarkdownAction, InvalidSelectionsGiveNothing)
{
    // Positions count UTF-16 units: a is at 0, the emoji takes 1 and 2, e is at 3 and its accent
    // at 4. A range may not cut through a character, while {1, 2} covers the emoji exactly.
    const QString text = QStringLiteral("a😀e\u0301");
    EXPECT_FALSE(MarkdownAction(Kind::bold).edit(text, {2, 0}));  // inside the emoji
    EXPECT_FALSE(MarkdownAction(Kind::bold).edit(text, {4, 0}));  // between e and its accent
    EXPECT_FALSE(MarkdownAction(Kind::bold).edit(text, {0, 99})); // past the end
    EXPECT_FALSE(MarkdownAction(Kind::bold).edit(text, {-1, 1}));
    EXPECT_TRUE(MarkdownAction(Kind::bold).edit(text, {1, 2}));
}

TEST(MarkdownEditContinuation, ReturnInListsAndQuotes)
{
    struct Case {
        const char16_t *text;
        const char16_t *expected; // "<nil>" when Return inserts a plain newline
    };
    // Return on an item with text starts the next one: the number goes up, a ticked box comes back
    // open. On an empty item or quote line it removes the marker and leaves the list or quote.
    // List numbers have at most nine digits in CommonMark, so 999999999 is followed by 1. Inside a
    // code fence nothing continues, and three backticks don't close a fence of four.
    const Case cases[] = {
        {u"9) neuf^", u"9) neuf\n10) ^"},
        {u"- [x] fait^", u"- [x] fait\n- [ ] ^"},
        {u"  * b^ suite", u"  * b\n  * ^ suite"},
        {u"> cité^", u"> cité\n> ^"},
        {u"> cité\n> ^", u"> cité\n\n^"},
        {u"- a\n  >   ^ suite", u"- a\n\n^ suite"},
        {u"999999999. x^", u"999999999. x\n1. ^"},
        {u"- a\n- ^", u"- a\n^"},
        {u"- a\n-   \t^", u"- a\n^"},
        {u"```\n- a^", u"<nil>"},
        {u"````\n```\n````\n- a^", u"- a\n- ^"},
        {u"texte^", u"<nil>"},
    };
    for (const Case &c : cases) {
        const auto [text, selection] = unmark(QString::fromUtf16(c.text));
        SCOPED_TRACE(text.toStdString());
        const auto edit = MarkdownEdit::continuation(text, selection);
        const QString result = edit ? mark(edit->appliedTo(text), edit->selection) : "<nil>";
        const QString expected = QString::fromUtf16(c.expected);
        // The row with the four-backtick fence gives only the end of its expected text, so its
        // result is compared from the back.
        if (expected.startsWith(QLatin1String("- a\n- ^")) &&
            text.startsWith(QLatin1String("````")))
            EXPECT_TRUE(result.endsWith(expected));
        else
            EXPECT_EQ(result, expected);
    }
    // Return over a selection isn't a continuation, even on a list line.
    EXPECT_FALSE(MarkdownEdit::continuation(QStringLiteral("- a"), {0, 3}));
}

} // namespace
} // namespace brivalen
