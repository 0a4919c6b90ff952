/*
 * Drives the two move dialogs as their owner would: content goes in through setContent, choices
 * come back as signals, and the owner stores them and hands the content back. MoveOwner plays this
 * loop for the single move dialog, and the bulk test wires the same loop by hand. Both work on the
 * small page tree built by Library. Widgets are found by object name and operated with key presses
 * or mouse clicks.
 */
#include "app/library/JournalMoveDialog.h"
#include "app/library/JournalBulkMoveDialog.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Kind = JournalDocument::Kind;

// Makes a summary with a new id on each call. The folders list holds the ids of the enclosing
// folders, and it feeds both the directory path and the document so that the two agree.
JournalSummary summary(Kind kind, const QString &text, const QList<QUuid> &folders = {})
{
    JournalSummary made;
    const QUuid id = QUuid::createUuid();
    const QString digest(64, QLatin1Char('c'));
    made.file = JournalEntryFile{id, digest,
                                 JournalEntryFile::uuidText(id) + QLatin1Char('.') + digest +
                                     QStringLiteral(".entry"),
                                 JournalEntryFile::directoryPath(kind, folders, id)};
    made.text = text;
    made.document = JournalDocument{kind, folders, std::nullopt};
    return made;
}

// A small page tree: two folders at the root, "Italie" inside "Voyages", three pages.
struct Library {
    JournalSummary travel = summary(Kind::folder, QStringLiteral("Voyages"));
    JournalSummary work = summary(Kind::folder, QStringLiteral("Travail"));
    // Members are initialised in the order they are declared, and this one reads the id of travel,
    // so travel has to stay declared above it. The same holds for the page "Carnet" below.
    JournalSummary italy = summary(Kind::folder, QStringLiteral("Italie"), {travel.file.id});
    JournalSummary a = summary(Kind::page, QStringLiteral("Arrivée"));
    JournalSummary b = summary(Kind::page, QStringLiteral("Bagages"));
    JournalSummary c = summary(Kind::page, QStringLiteral("Carnet"), {travel.file.id});

    JournalPageTree tree() const { return JournalPageTree({travel, work, italy, a, b, c}); }
};

// Plays the owner's part: keeps the chosen values and shows them again, as the window does.
struct MoveOwner {
    JournalMoveDialog dialog;
    JournalMoveDialog::Content content;
    int moves = 0;
    int cancels = 0;

    // The handlers capture this object, so it has to stay where it was built. The content is shown
    // once all four signals are connected.
    explicit MoveOwner(JournalMoveDialog::Content start)
        : content(std::move(start))
    {
        QObject::connect(&dialog, &JournalMoveDialog::destinationChosen,
                         [this](const QList<QUuid> &parents) {
                             // The comparison has to come before the new parents are stored. The
                             // chosen sibling belongs to the old folder, so it is dropped when the
                             // folder changes; choosing the same folder again keeps it.
                             if (content.parents != parents)
                                 content.before.reset();
                             content.parents = parents;
                             dialog.setContent(content);
                         });
        QObject::connect(&dialog, &JournalMoveDialog::placeChosen,
                         [this](const std::optional<QUuid> &before) {
                             content.before = before;
                             dialog.setContent(content);
                         });
        QObject::connect(&dialog, &JournalMoveDialog::moveRequested, [this] { ++moves; });
        QObject::connect(&dialog, &JournalMoveDialog::cancelRequested, [this] { ++cancels; });
        dialog.setContent(content);
    }
};

TEST(JournalMoveDialogTest, ChoosesADestinationAndPlaceByKeyboard)
{
    Library library;
    const JournalPageTree tree = library.tree();
    // The page starts at the root, shown by the empty parent list, and before "Bagages", with no
    // move running.
    MoveOwner owner({tree, library.a.file, false, {}, library.b.file.id, false});
    owner.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner.dialog));
    EXPECT_EQ(owner.dialog.windowTitle(), QStringLiteral("Déplacer la page"));

    auto *destination =
        owner.dialog.findChild<QComboBox *>(QStringLiteral("journal.move.destination"));
    auto *place = owner.dialog.findChild<QComboBox *>(QStringLiteral("journal.move.position"));
    ASSERT_TRUE(destination && place);
    QStringList options;
    for (int index = 0; index < destination->count(); ++index)
        options.append(destination->itemText(index));
    // Folders are listed by name, not in the order the tree received them, and a nested folder
    // shows its whole path. The root comes first, as "Pages".
    EXPECT_EQ(options,
              (QStringList{QStringLiteral("Pages"), QStringLiteral("Travail"),
                           QStringLiteral("Voyages"), QStringLiteral("Voyages › Italie")}));
    // Opened on the page's place: before its next sibling.
    EXPECT_EQ(place->currentText(), QStringLiteral("Avant : Bagages"));

    destination->setFocus();
    // Two steps down lead from "Pages" past "Travail" to "Voyages".
    QTest::keyClick(destination, Qt::Key_Down);
    QTest::keyClick(destination, Qt::Key_Down);
    EXPECT_EQ(owner.content.parents, QList<QUuid>{library.travel.file.id});
    // Another destination starts at the end.
    EXPECT_EQ(owner.content.before, std::nullopt);
    EXPECT_EQ(place->currentText(), QStringLiteral("À la fin"));

    QTest::keyClick(&owner.dialog, Qt::Key_Tab);
    EXPECT_TRUE(place->hasFocus());
    // The end comes first in the list of places, so one step down reaches the first item of
    // "Voyages", the folder "Italie".
    QTest::keyClick(place, Qt::Key_Down);
    EXPECT_EQ(place->currentText(), QStringLiteral("Avant : Italie"));
    EXPECT_EQ(owner.content.before, library.italy.file.id);

    // Return is sent to the dialog itself, while the focus is on the place box, and still confirms
    // the move.
    QTest::keyClick(&owner.dialog, Qt::Key_Return);
    EXPECT_EQ(owner.moves, 1);
}

TEST(JournalMoveDialogTest, WhileMovingNothingCanBeChangedOrDismissed)
{
    Library library;
    // The last value marks a move as running from the very first display.
    MoveOwner owner({library.tree(), library.a.file, false, {}, std::nullopt, true});
    owner.dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner.dialog));
    auto *confirm = owner.dialog.findChild<QPushButton *>(QStringLiteral("journal.move.confirm"));
    ASSERT_TRUE(confirm);
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_TRUE(
        owner.dialog.findChild<QWidget *>(QStringLiteral("journal.move.progress"))->isVisible());
    // During a move both keys are swallowed: Escape does not cancel and Return does not start a
    // second move.
    QTest::keyClick(&owner.dialog, Qt::Key_Escape);
    QTest::keyClick(&owner.dialog, Qt::Key_Return);
    EXPECT_EQ(owner.cancels, 0);
    EXPECT_EQ(owner.moves, 0);

    // The same dialog becomes usable again once it is given content without a running move, and
    // Escape then cancels once.
    owner.content.isMoving = false;
    owner.dialog.setContent(owner.content);
    QTest::keyClick(&owner.dialog, Qt::Key_Escape);
    EXPECT_EQ(owner.cancels, 1);
}

TEST(JournalMoveDialogTest, MovingAFolderHidesItselfAndWhatItHolds)
{
    Library library;
    MoveOwner owner({library.tree(), library.travel.file, true, {}, std::nullopt, false});
    EXPECT_EQ(owner.dialog.windowTitle(), QStringLiteral("Déplacer le dossier"));
    // What remains is the root and "Travail". "Voyages" and "Italie" are missing because a folder
    // cannot go into itself or into something it holds.
    EXPECT_EQ(owner.dialog.destinationOptions(), (QList<QList<QUuid>>{{}, {library.work.file.id}}));
    // Never offered before itself.
    for (const std::optional<QUuid> &place : owner.dialog.placeOptions())
        EXPECT_NE(place, library.travel.file.id);
}

TEST(JournalBulkMoveDialogTest, TicksPagesAndChoosesAFolder)
{
    Library library;
    // Two entries that must stay out of the list: a page that cannot be read, and a journal entry,
    // which is not a page.
    JournalSummary unreadable = summary(Kind::page, QStringLiteral("Abîmée"));
    unreadable.unreadable = true;
    const JournalSummary entry = summary(Kind::journal, QStringLiteral("Entrée"));
    QList<JournalSummary> all = library.tree().summaries();
    all << unreadable << entry;
    JournalBulkMoveDialog dialog;
    JournalBulkMoveDialog::Content content{JournalPageTree(all), {}, std::nullopt, false, true};
    // The handler changes the content in the test's own scope and shows it again, so a tick
    // becomes visible through the content and not just through the click.
    QObject::connect(&dialog, &JournalBulkMoveDialog::fileToggled,
                     [&](const JournalEntryFile &file, bool chosen) {
                         if (chosen)
                             content.chosen.insert(file);
                         else
                             content.chosen.remove(file);
                         dialog.setContent(content);
                     });
    dialog.setContent(content);
    EXPECT_EQ(dialog.listedFiles(),
              (QList<JournalEntryFile>{library.a.file, library.b.file, library.c.file}));
    // Confirming needs at least one ticked page.
    EXPECT_FALSE(dialog.canConfirm());

    auto *pages = dialog.findChild<QListWidget *>(QStringLiteral("journal.bulkMove.pages"));
    ASSERT_TRUE(pages);
    // An item's text has the page's title on the first line and its folder on the second.
    EXPECT_EQ(pages->item(2)->text(), QStringLiteral("Carnet\nVoyages"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // A click anywhere on a row ticks it.
    QTest::mouseClick(pages->viewport(), Qt::LeftButton, {},
                      pages->visualRect(pages->model()->index(1, 0)).center());
    // Row 1 is "Bagages", the second of the three listed pages.
    EXPECT_EQ(content.chosen, QSet<JournalEntryFile>{library.b.file});
    EXPECT_EQ(pages->item(1)->checkState(), Qt::Checked);
    // One ticked page is enough here, even though the content still holds no chosen folder.
    EXPECT_TRUE(dialog.canConfirm());

    content.configurationReadable = false;
    dialog.setContent(content);
    // The ticked page is still in the content, so it is the unreadable configuration alone that
    // blocks the confirmation.
    EXPECT_FALSE(dialog.canConfirm());
}

} // namespace
} // namespace brivalen
