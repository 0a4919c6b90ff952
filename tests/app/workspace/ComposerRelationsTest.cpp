/*
 * Checks that links written in a stored note's text become pressable rows in the composer, and
 * that pressing a row opens its target. Each test stores its targets first, because the source
 * note's link needs their ids, then waits for the environment to list what was stored before
 * opening the source note. The row is then polled for and clicked, and the result is read from the
 * model's state.
 */
#include "app/compose/JournalComposeView.h"
#include "app/library/LibraryKnowledgeNavigation.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QFile>

namespace brivalen {
namespace composer_relations_test {
namespace {

// The relations block of a stored note in the composer of the library window.
class ComposerRelationsTest : public test::LibraryAppFixture {
protected:
    // Writes 1234 filler bytes as the audio, so the memo has a file behind it but no playable
    // sound. The path is the same on every call, so a second call would write to the same file
    // name. The reload comes after the insert so that the model picks up the new memo.
    Memo addMemo(const QString &title)
    {
        const QDateTime createdAt = QDateTime::currentDateTimeUtc().addDays(-1);
        MemoMetadata metadata = test::sampleMetadata(createdAt, 1);
        metadata.title = title;
        const QString audio = m_root.filePath(QStringLiteral("audio.m4a"));
        QFile file(audio);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1234, 'a'));
        file.close();
        const Memo memo = m_app->environment().store().insert(audio, metadata);
        model().model()->reload();
        return memo;
    }

    JournalEntryFile addNote(const QString &text)
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = QDateTime::currentDateTimeUtc();
        fields.text = text;
        fields.knowledge = JournalKnowledge();
        const JournalEntryFile file = store().createEntry(fields);
        model().model()->reload();
        return file;
    }

    // The relations row of the open composer whose text is the title, once a user can press it.
    QAbstractButton *relationsRow(const char *kind, const QString &title)
    {
        // Returns null until an enabled row with exactly this text exists, which lets callers poll
        // it through waitFor.
        for (auto *composer : view().findChildren<JournalComposeView *>())
            for (auto *row : composer->findChildren<QAbstractButton *>(
                     QStringLiteral("journal.knowledge.relations.") + QLatin1String(kind)))
                if (row->text() == title && row->isEnabled())
                    return row;
        return nullptr;
    }
};

TEST_F(ComposerRelationsTest, AMemoRowOpensTheMemoInTheWindow)
{
    const Memo memo = addMemo(QStringLiteral("Balade en forêt"));
    const JournalEntryFile note =
        addNote(QStringLiteral("Lecture\nÉcouter [la balade](brivalen://memo/") +
                memo.metadata.id.rawValue() + QStringLiteral(")"));
    // The store, the voice index and the note search are separate views of the data, so all of
    // them must have caught up before the note is opened.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return m_app->environment().voiceIndex().memos().size() == 1 &&
               model().model()->memos().size() == 1 &&
               !m_app->environment().searchNotes(QString()).isEmpty();
    }));

    model().knowledgeNavigation().openLinkedNote(note.id);
    QAbstractButton *row = nullptr;
    // The assignment inside the condition keeps the row found by the last poll; the assertion ends
    // the test before a null row could be clicked.
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return (row = relationsRow("memo", QStringLiteral("Balade en forêt"))); }));
    // Opening the note alone must not open the memo, so the later value can only come after the
    // click.
    EXPECT_FALSE(model().state().openedKnowledgeMemo);
    row->click();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return model().state().openedKnowledgeMemo.has_value(); }));
    EXPECT_EQ(model().state().openedKnowledgeMemo->metadata.id, memo.metadata.id);
    // The state can be set before the sheet is shown, so the sheet gets its own wait.
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return view().presentedSheet(LibraryView::Sheet::knowledgeMemo) != nullptr; }));
    view().presentedSheet(LibraryView::Sheet::knowledgeMemo)->reject();
}

TEST_F(ComposerRelationsTest, ANoteRowOpensTheLinkedNote)
{
    const JournalEntryFile target = addNote(QStringLiteral("Cible"));
    // The link label is "la cible" while the row is looked up as "Cible", so the row must show the
    // target's own text, not the label. WithoutBraces keeps the "{" and "}" that QUuid adds by
    // default out of the link.
    const JournalEntryFile note =
        addNote(QStringLiteral("Source\nVoir [la cible](brivalen://note/") +
                target.id.toString(QUuid::WithoutBraces) + QStringLiteral(")"));
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return m_app->environment().searchNotes(QString()).size() == 2; }));

    model().knowledgeNavigation().openLinkedNote(note.id);
    QAbstractButton *row = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return (row = relationsRow("note", QStringLiteral("Cible"))); }));
    row->click();
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        const QList<JournalEntryFile> &path = model().state().journalPath;
        return !path.isEmpty() && path.last().id == target.id;
    }));
}

} // namespace
} // namespace composer_relations_test
} // namespace brivalen
