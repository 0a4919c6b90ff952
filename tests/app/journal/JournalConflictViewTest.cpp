/*
 * Checks how rival versions of one journal entry are compared and how the user picks one to keep.
 * The first tests call static functions of the view on hand-built versions and need no window. The
 * later ones show a real view, find its widgets by object name and click or read them. The user's
 * choice comes back through the callback given to the view, which the tests collect in a list.
 * Only the folder test writes entries to the store, because folder names are looked up there.
 */
#include "app/journal/JournalConflictView.h"

#include "tests/app/journal/JournalViewFixture.h"
#include "tests/support/TestWait.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace brivalen {
namespace {

using test::utc;

// Two calls give entries that share id, creation date and text and differ only in file name, so
// whatever a test sees as a difference comes from its own `change`.
JournalVersion version(const QString &name, const std::function<void(JournalEntry &)> &change = {})
{
    JournalVersion value;
    value.file.filename = name;
    value.entry.id = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    value.entry.createdAt = utc(2025, 1, 1);
    value.entry.text = QStringLiteral("Même texte");
    if (change)
        change(value.entry);
    return value;
}

TEST(JournalConflictDifferencesTest, NamesEverySectionThatDiffersFromTheFirst)
{
    struct Row {
        const char *name;
        std::function<void(JournalEntry &)> change;
        std::optional<QString> expected;
    };
    // Each row changes version "b" alone and names the section expected to differ. An unset list
    // of extra photos and an empty one count as different. Several differences are joined in one
    // string: text, photo and place give "Texte · Photos · Lieux".
    const QList<Row> rows{
        {"identical", {}, std::nullopt},
        {"text", [](JournalEntry &e) { e.text = "Autre"; }, "Texte"},
        {"absent vs empty extra photos",
         [](JournalEntry &e) { e.extraPhotos = QList<QByteArray>(); }, "Photos"},
        {"attachment bytes",
         [](JournalEntry &e) {
             e.attachments = QList<JournalAttachment>{{QUuid(), "a.txt", "x"}};
         },
         "Pièces jointes"},
        {"audio duration",
         [](JournalEntry &e) {
             e.audio = JournalAudio{"m4a", 3};
         },
         "Audio"},
        {"handwriting", [](JournalEntry &e) { e.handwriting = QByteArray("d"); },
         "Note manuscrite"},
        {"place latitude",
         [](JournalEntry &e) {
             e.place = JournalPlace{"Lyon", 1.0, {}};
         },
         "Lieux"},
        {"organisation",
         [](JournalEntry &e) {
             e.organization = JournalOrganization{{"a"}, {}};
         },
         "Tags et collections"},
        {"document position",
         [](JournalEntry &e) {
             e.document = JournalDocument{JournalDocument::Kind::page, {}, 3};
         },
         "Dossiers"},
        {"several",
         [](JournalEntry &e) {
             e.text = "Autre";
             e.photo = QByteArray("p");
             e.place = JournalPlace{"Nice", {}, {}};
         },
         "Texte · Photos · Lieux"},
    };
    for (const Row &row : rows) {
        const QList<JournalVersion> versions{version("a"), version("b", row.change)};
        // Index 0 is the reference the others are compared with, so it reports no difference, even
        // when "b" has changed.
        EXPECT_EQ(JournalConflictView::differences(versions, 0), std::nullopt) << row.name;
        EXPECT_EQ(JournalConflictView::differences(versions, 1), row.expected) << row.name;
    }
}

TEST(JournalConflictDifferencesTest, WordsAreCountedInTheStoredText)
{
    struct Row {
        QString text;
        int words;
    };
    // Runs of blanks separate words without adding empty ones, so the third row gives 3. Markdown
    // signs stuck to a word stay part of it: "**gras** mot" gives 2.
    const QList<Row> rows{{"", 0}, {"  \n \t ", 0}, {"un  deux\ntrois", 3}, {"**gras** mot", 2}};
    for (const Row &row : rows)
        EXPECT_EQ(JournalConflictView::wordCount(row.text), row.words) << row.text.toStdString();
}

TEST(JournalConflictDifferencesTest, KeepingSaysTheOtherVersionsStayInTheVault)
{
    // The number passed counts the kept version too, so 3 becomes "Les 2 autres versions".
    const QString message = JournalConflictView::keepMessage(3, utc(2025, 3, 4, 10));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Les 2 autres versions restent conservées "
                                                  "dans le coffre comme versions antérieures.")));
    EXPECT_FALSE(message.contains(QStringLiteral("corbeille")));
    EXPECT_TRUE(message.contains(QLatin1Char('\n')));
}

class JournalConflictViewTest : public test::JournalViewFixture {};

TEST_F(JournalConflictViewTest, KeepingAsksFirstThenHandsTheFileOverOnceAndCloses)
{
    const QList<JournalVersion> versions{
        version("a"), version("b", [](JournalEntry &e) { e.text = "Autre version"; })};
    // Declared before the view, whose callback refers to it: locals are destroyed in reverse
    // order, so the list outlives the view.
    QList<JournalEntryFile> kept;
    JournalConflictView view(context(), versions,
                             [&](const JournalEntryFile &file) { kept.append(file); });
    view.show();
    EXPECT_TRUE(view.isSideBySide());
    const QList<QPushButton *> keeps =
        view.findChildren<QPushButton *>(QStringLiteral("journal.conflict.keep"));
    ASSERT_EQ(keeps.size(), 2);
    const QList<QWidget *> differences =
        view.findChildren<QWidget *>(QStringLiteral("journal.conflict.differences"));
    // There are two cards but one row of differences, as the first version has nothing to be
    // compared with.
    ASSERT_EQ(differences.size(), 1);

    // The click returns while the question is still open, so the view must open its box without a
    // nested event loop; a blocking exec() would hang the test here.
    QTest::mouseClick(keeps.at(1), Qt::LeftButton);
    auto *box = view.findChild<QMessageBox *>(QStringLiteral("journal.conflict.confirm"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("Conserver cette version ?"));
    QTest::mouseClick(
        box->findChild<QPushButton *>(QStringLiteral("journal.conflict.confirm.cancel")),
        Qt::LeftButton);
    EXPECT_TRUE(kept.isEmpty());
    EXPECT_TRUE(view.isVisible());

    QTest::mouseClick(keeps.at(1), Qt::LeftButton);
    box = view.findChild<QMessageBox *>(QStringLiteral("journal.conflict.confirm"));
    ASSERT_TRUE(box);
    QTest::mouseClick(
        box->findChild<QPushButton *>(QStringLiteral("journal.conflict.confirm.keep")),
        Qt::LeftButton);
    // One file after two clicks on the button: the cancelled round handed over nothing. The second
    // button gives "b", so the buttons follow the order of the versions.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().filename, QStringLiteral("b"));
    EXPECT_FALSE(view.isVisible());
}

TEST_F(JournalConflictViewTest, ClosingKeepsEveryVersionAndThreeVersionsStack)
{
    QList<JournalEntryFile> kept;
    JournalConflictView view(context(), {version("a"), version("b"), version("c")},
                             [&](const JournalEntryFile &file) { kept.append(file); });
    view.show();
    EXPECT_FALSE(view.isSideBySide());
    // Keeping everything is the way out without a decision: the view closes and the callback is
    // not called.
    QTest::mouseClick(view.findChild<QPushButton *>(QStringLiteral("journal.conflict.keepAll")),
                      Qt::LeftButton);
    EXPECT_FALSE(view.isVisible());
    EXPECT_TRUE(kept.isEmpty());
}

TEST_F(JournalConflictViewTest, CardsReadAsTextAndNameEmptyGroups)
{
    // Both groups are present but empty in the first version, while the second has one tag and no
    // collection, so the wording for an empty group and a real tag can be read side by side.
    const JournalVersion linked = version("a", [](JournalEntry &e) {
        e.text = QStringLiteral("Voir [[Recettes]] et [[Voyages/Lyon|le carnet]].\n- [ ] Appeler");
        e.organization = JournalOrganization{{}, {}};
    });
    const JournalVersion tagged = version("b", [](JournalEntry &e) {
        e.organization = JournalOrganization{{QStringLiteral("été")}, {}};
    });
    JournalConflictView view(context(), {linked, tagged}, {});
    view.show();
    const QList<QLabel *> texts =
        view.findChildren<QLabel *>(QStringLiteral("journal.conflict.text"));
    ASSERT_EQ(texts.size(), 2);
    // Links to notes read as their names, never as their brackets.
    const QString shown = texts.at(0)->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Voir Recettes et le carnet.")))
        << shown.toStdString();
    // Covers the whole text of the card, so the "[ ]" of the task item may not show through
    // either.
    EXPECT_FALSE(shown.contains(QStringLiteral("[")) || shown.contains(QStringLiteral("]")))
        << shown.toStdString();
    const QList<QLabel *> tags =
        view.findChildren<QLabel *>(QStringLiteral("journal.conflict.tags"));
    const QList<QLabel *> collections =
        view.findChildren<QLabel *>(QStringLiteral("journal.conflict.collections"));
    ASSERT_EQ(tags.size(), 2);
    ASSERT_EQ(collections.size(), 2);
    EXPECT_EQ(tags.at(0)->text(), QStringLiteral("Aucun tag"));
    EXPECT_EQ(tags.at(1)->text(), QStringLiteral("été"));
    EXPECT_EQ(collections.at(0)->text(), QStringLiteral("Aucune collection"));
}

TEST_F(JournalConflictViewTest, AVersionThatIsADeletionSaysSo)
{
    const JournalVersion edited = version(
        "a", [](JournalEntry &e) { e.text = QStringLiteral("# Travaux cuisine\n\nDevis reçu."); });
    const JournalVersion deleted =
        version("b", [](JournalEntry &e) { e.deletedAt = utc(2025, 1, 2, 9); });
    JournalConflictView view(context(), {edited, deleted}, {});
    view.show();
    const QList<QWidget *> cards =
        view.findChildren<QWidget *>(QStringLiteral("journal.conflict.card"));
    ASSERT_EQ(cards.size(), 2);
    EXPECT_FALSE(cards.at(0)->findChild<QWidget *>(QStringLiteral("journal.conflict.deleted")));
    auto *row = cards.at(1)->findChild<QWidget *>(QStringLiteral("journal.conflict.deleted"));
    ASSERT_TRUE(row);
    const QList<QLabel *> labels = row->findChildren<QLabel *>();
    const bool said = std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
        return label->text().startsWith(QStringLiteral("Mise à la corbeille le "));
    });
    EXPECT_TRUE(said);
}

TEST_F(JournalConflictViewTest, FolderNamesComeFromTheirSingleCurrentRevision)
{
    auto folder = [&](const QString &name) {
        return write(name, utc(2025, 1, 1), [](JournalEntry::Fields &fields) {
            fields.document = JournalDocument{JournalDocument::Kind::folder, {}, std::nullopt};
        });
    };
    const JournalEntryFile voyages = folder(QStringLiteral("Voyages"));
    const JournalEntryFile split = folder(QStringLiteral("Projets"));
    // Both updates start from `split` itself, so neither replaces the other and the folder ends
    // with two current revisions whose names differ.
    store().updateEntry(split, {QStringLiteral("Projets A")}, utc(2025, 1, 2));
    store().updateEntry(split, {QStringLiteral("Projets B")}, utc(2025, 1, 3));
    JournalVersion page = version("a", [&](JournalEntry &e) {
        e.document = JournalDocument{JournalDocument::Kind::page, {voyages.id, split.id}, {}};
    });
    JournalConflictView view(context(), {page, version("b")}, {});
    // wait() returns true only for a signal emitted while it runs, so the names have to arrive
    // after show() has returned, through the event loop.
    QSignalSpy loaded(&view, &JournalConflictView::folderNamesLoaded);
    view.show();
    ASSERT_TRUE(loaded.wait(brivalen::test::waitLimitMs));
    auto *folders = view.findChild<QLabel *>(QStringLiteral("journal.conflict.folders"));
    ASSERT_TRUE(folders);
    // "Voyages" has one current revision and gives its name. The split folder has two, so no
    // single name can be shown and "…" takes its place.
    EXPECT_EQ(folders->text(), QStringLiteral("Voyages › …"));
}

} // namespace
} // namespace brivalen
