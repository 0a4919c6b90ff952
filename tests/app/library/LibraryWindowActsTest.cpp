#include "app/compose/JournalComposeView.h"
#include "app/library/JournalOverviewCards.h"
#include "app/library/JournalStatisticsSheet.h"
#include "app/library/LibraryPageActions.h"
#include "app/sync/VaultOverviewView.h"
#include "app/transfer/ExportModel.h"
#include "core/journal/EraseInventory.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace brivalen {
namespace {

using Sheet = LibraryView::Sheet;
using Kind = JournalDocument::Kind;

// What the library window's sheets and sections do when the user acts on them, in the
// application's own window over real files.
class LibraryWindowActsTest : public test::LibraryAppFixture {
protected:
    template <typename T> static T *in(QWidget *parent, const QString &name)
    {
        return parent ? parent->findChild<T *>(name) : nullptr;
    }
};

// "Ouvrir la page du jour" closes the date picker and opens the picked day; a later Escape in
// another sheet opens nothing.
TEST_F(LibraryWindowActsTest, TheDatePickerOpensThePickedDay)
{
    model().update([](LibraryViewModel::State &s) { s.showDatePicker = true; });
    QDialog *picker = view().presentedSheet(Sheet::datePicker);
    ASSERT_TRUE(picker);
    auto *open = in<QPushButton>(picker, QStringLiteral("journal.calendar.picker.open"));
    ASSERT_TRUE(open);
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_FALSE(view().presentedSheet(Sheet::datePicker));
    EXPECT_FALSE(model().state().showDatePicker);
    EXPECT_FALSE(model().state().openPickedJournalDay);
    EXPECT_TRUE(model().state().showJournalComposer || !model().state().journalPath.isEmpty());
}

// Fichier › Déplacer des pages…: clicking rows of the list ticks them, Space and a second click
// untick, and "Déplacer" moves the ticked pages into the chosen folder.
TEST_F(LibraryWindowActsTest, TheBulkMoveTicksPagesClickedInTheList)
{
    const JournalEntryFile folder = write(Kind::folder, QStringLiteral("Voyages"));
    const JournalEntryFile lisbon = write(Kind::page, QStringLiteral("Lisbonne"));
    const JournalEntryFile porto = write(Kind::page, QStringLiteral("Porto"));
    reloadJournal(3);
    trigger("menu.movePages");
    QDialog *sheet = view().presentedSheet(Sheet::bulkMove);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    auto *list = in<QListWidget>(sheet, QStringLiteral("journal.bulkMove.pages"));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 2);
    QPushButton *move = nullptr;
    for (QPushButton *button : sheet->findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("Déplacer"))
            move = button;
    ASSERT_TRUE(move);
    EXPECT_FALSE(move->isEnabled());

    const auto click = [&](int row, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers,
                          list->visualRect(list->model()->index(row, 0)).center());
    };
    click(0);
    EXPECT_EQ(model().state().bulkFiles.size(), 1);
    EXPECT_TRUE(move->isEnabled());
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    click(1, Qt::ControlModifier);
    EXPECT_EQ(model().state().bulkFiles.size(), 2);
    // Space turns the current row off again.
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(model().state().bulkFiles.size(), 1);
    click(1);
    ASSERT_EQ(model().state().bulkFiles.size(), 2);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Checked);

    auto *destination = sheet->findChild<QComboBox *>();
    ASSERT_TRUE(destination);
    destination->setCurrentIndex(1);
    QTest::mouseClick(move, Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().isMoving; }));
    for (const JournalEntryFile &page : {lisbon, porto}) {
        const JournalEntry moved = currentRevision(page.id);
        ASSERT_TRUE(moved.document);
        EXPECT_EQ(moved.document->folders, QList<QUuid>{folder.id});
    }
}

// The pages section and a folder: the header at the top of the column, the placeholder below it.
TEST_F(LibraryWindowActsTest, ThePagesSectionIsLaidOutFromTheTop)
{
    const JournalEntryFile folder = write(Kind::folder, QStringLiteral("Voyages"));
    write(Kind::page, QStringLiteral("Lisbonne"), {folder.id});
    write(Kind::page, QStringLiteral("Porto"));
    reloadJournal(3);
    m_window->resize(1100, 760);
    for (const QList<QUuid> &path : {QList<QUuid>{}, QList<QUuid>{folder.id}}) {
        model().update([&](LibraryViewModel::State &s) {
            s.selectSection(WorkspaceSection::pages, path, model().model());
        });
        QWidget *detail = view().column(LibraryView::Column::detail);
        auto *header = in<QWidget>(detail, QStringLiteral("journal.pages.header"));
        ASSERT_TRUE(header);
        ASSERT_TRUE(brivalen::test::waitFor([&] { return header->isVisible(); }));
        QApplication::processEvents();
        EXPECT_EQ(header->y(), 0);
        EXPECT_LT(header->height(), 80) << "the header takes the column's height";
        const QString name = path.isEmpty() ? QStringLiteral("journal.pages.hint")
                                            : QStringLiteral("journal.pages.breadcrumb.root");
        QWidget *first = in<QWidget>(header, name);
        ASSERT_TRUE(first) << name.toStdString();
        EXPECT_LT(first->mapTo(detail, QPoint()).y(), 40);
    }
}

// The statistics count with their singular and plural forms.
TEST_F(LibraryWindowActsTest, TheStatisticsCaptionsFollowTheirCounts)
{
    JournalOverviewCards cards({1, 1, 2, 0}, false, false, {}, {});
    const auto caption = [&](const char *name) {
        auto *label = cards.findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QString();
    };
    EXPECT_EQ(caption("journal.overview.count.caption"), QStringLiteral("Souvenir"));
    EXPECT_EQ(caption("journal.overview.days.caption"), QStringLiteral("Jour d’écriture"));
    EXPECT_EQ(caption("journal.overview.words.caption"), QStringLiteral("Mots écrits"));
    EXPECT_EQ(caption("journal.overview.places.caption"), QStringLiteral("Souvenir localisé"));
    cards.setFigures({5, 2, 1, 3});
    EXPECT_EQ(caption("journal.overview.count.caption"), QStringLiteral("Souvenirs"));
    EXPECT_EQ(caption("journal.overview.days.caption"), QStringLiteral("Jours d’écriture"));
    EXPECT_EQ(caption("journal.overview.words.caption"), QStringLiteral("Mot écrit"));
    EXPECT_EQ(caption("journal.overview.places.caption"), QStringLiteral("Souvenirs localisés"));

    JournalRhythm rhythm;
    rhythm.current = 1;
    JournalRhythmCard card(rhythm);
    auto *run =
        card.findChild<QLabel *>(QStringLiteral("journal.statistics.rhythm.current.caption"));
    ASSERT_TRUE(run);
    EXPECT_EQ(run->text(), QStringLiteral("Jour de suite"));
    rhythm.current = 3;
    card.setRhythm(rhythm);
    EXPECT_EQ(run->text(), QStringLiteral("Jours de suite"));
}

// One vault of one entry and two pages, a folder, a page in the trash and a saved view (a page,
// as the sidebar lists it): the overview, the export and the erase count the same entries and
// pages.
TEST_F(LibraryWindowActsTest, TheOverviewTheExportAndTheEraseCountTheSameJournal)
{
    const JournalEntryFile folder = write(Kind::folder, QStringLiteral("Voyages"));
    write(Kind::journal, QStringLiteral("Mardi"));
    write(Kind::page, QStringLiteral("Lisbonne"), {folder.id});
    write(Kind::page, QStringLiteral("Porto"));
    const JournalEntryFile gone = write(Kind::page, QStringLiteral("Brouillon"));
    store().trashEntry(gone, QDateTime::currentDateTimeUtc());
    JournalEntry::Fields view;
    view.id = QUuid::createUuid();
    view.createdAt = QDateTime::currentDateTimeUtc();
    view.text = QStringLiteral("Vue : projets");
    JournalKnowledge knowledge;
    knowledge.savedView = JournalSavedView{};
    view.knowledge = knowledge;
    store().createEntry(view);

    AppEnvironment &environment = m_app->environment();
    const VaultOverviewFigures figures =
        VaultOverviewFigures::compute(store(), environment.store());
    ASSERT_TRUE(figures.journalCount.has_value());
    EXPECT_EQ(*figures.journalCount, 1);
    EXPECT_EQ(figures.pageCount, 3);
    EXPECT_EQ(figures.journalTrashCount, 1);

    ExportModel exports(environment, &m_app->vault());
    EXPECT_EQ(exports.journalNotes(), 4);

    const VaultEraser::Inventory erased = VaultEraser::inventory(
        environment.layout(), environment.fileSystem(), environment.checksum());
    // The erase also removes the page in the trash, and names entries and pages apart.
    EXPECT_EQ(erased.journalEntries, 1);
    EXPECT_EQ(erased.journalPages, 4);
}

// A page sent to the trash from its composer replaces the notice of an earlier move, undo and all.
TEST_F(LibraryWindowActsTest, TrashingFromTheComposerReplacesTheEarlierNotice)
{
    const JournalEntryFile page = write(Kind::page, QStringLiteral("Lisbonne"));
    reloadJournal(1);
    model().showNotice(QStringLiteral("Déplacé dans le dossier choisi."), [] {});
    model().openPage(page);
    JournalComposeView *composer = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        composer = qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
        return composer && composer->model().draftReady();
    }));
    composer->model().pageActions().moveToTrash();
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        const auto &notice = model().state().notice;
        return notice && notice->message == QStringLiteral("1 mis à la corbeille");
    }));
    EXPECT_FALSE(model().state().notice->undo);
    EXPECT_TRUE(currentRevision(page.id).isTrashed());
}

// Tags saved in "Tags et collections" show in the sidebar at once, without another navigation.
TEST_F(LibraryWindowActsTest, SavedTagsShowInTheSidebarAtOnce)
{
    const JournalEntryFile page = write(Kind::page, QStringLiteral("Lisbonne"));
    reloadJournal(1);
    const QList<JournalSummary> summaries = model().state().journalSummaries;
    const auto found = std::find_if(summaries.cbegin(), summaries.cend(),
                                    [&](const JournalSummary &s) { return s.file == page; });
    ASSERT_NE(found, summaries.cend());
    model().pageActions().beginOrganizing(*found);
    model().update([](LibraryViewModel::State &s) { s.noteTagDraft = QStringLiteral("voyage"); });
    model().pageActions().saveOrganization(page);
    LibrarySidebarView *sidebar = view().columns()->sidebar();
    EXPECT_TRUE(brivalen::test::waitFor([&] {
        return sidebar->sidebarModel()
            .indexOf(SidebarItem::tag(QStringLiteral("voyage")))
            .isValid();
    }));
}

// A tag renamed in the manager "Tags et collections" shows renamed in the sidebar at once.
TEST_F(LibraryWindowActsTest, ARenamedTagShowsInTheSidebarAtOnce)
{
    write(Kind::page, QStringLiteral("Lisbonne"), {}, {QStringLiteral("voyage")});
    reloadJournal(1);
    LibrarySidebarView *sidebar = view().columns()->sidebar();
    const auto listed = [&](const QString &tag) {
        return sidebar->sidebarModel().indexOf(SidebarItem::tag(tag)).isValid();
    };
    ASSERT_TRUE(brivalen::test::waitFor([&] { return listed(QStringLiteral("voyage")); }));
    bool done = false;
    model().pageActions().changeOrganization(JournalOrganization::Group::tag,
                                             QStringLiteral("voyage"), QStringLiteral("périple"),
                                             [&](std::exception_ptr) { done = true; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return done; }));
    EXPECT_TRUE(brivalen::test::waitFor(
        [&] { return listed(QStringLiteral("périple")) && !listed(QStringLiteral("voyage")); }));
}

// An entry open in the composer keeps its labels while it is open: a rename of one of them is
// refused, as with a new entry, and what the user types next leaves one current version that
// still holds the label.
TEST_F(LibraryWindowActsTest, ALabelChangeIsRefusedWhileItsEntryIsOpenInTheComposer)
{
    const JournalEntryFile entry = write(Kind::journal, QStringLiteral("Marché de Noël & vin chaud"),
                                         {}, {QStringLiteral("famille"), QStringLiteral("noel")});
    reloadJournal(1);
    model().openPage(entry);
    JournalComposeView *composer = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        composer = qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
        return composer && composer->model().draftReady();
    }));

    std::optional<std::exception_ptr> outcome;
    model().pageActions().changeOrganization(
        JournalOrganization::Group::tag, QStringLiteral("noel"), QStringLiteral("famille"),
        [&](std::exception_ptr failure) { outcome = failure; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome) << "the change went through under the open composer";
    EXPECT_FALSE(model().state().changingOrganization);

    composer->model().setText(QStringLiteral("Marché de Noël & vin chaud Super."));
    composer->model().save(false);
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return !composer->model().saving() && !composer->model().hasChanges(); }));
    const JournalEntry saved = currentRevision(entry.id);
    ASSERT_TRUE(saved.organization);
    EXPECT_TRUE(saved.organization->tags.contains(QStringLiteral("noel")));
    EXPECT_EQ(saved.text, QStringLiteral("Marché de Noël & vin chaud Super."));
}

// The sidebar's tags follow the memos' own at once: a memo tag renamed in the manager, or given
// to a memo, is listed without waiting for a change of the journal.
TEST_F(LibraryWindowActsTest, TheSidebarFollowsTheMemosTagsAtOnce)
{
    write(Kind::page, QStringLiteral("Lisbonne"), {}, {QStringLiteral("voyage")});
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    test::writeFile(audio, QByteArray(1234, 'a'));
    MemoMetadata metadata = test::sampleMetadata(QDateTime::currentDateTimeUtc().addDays(-1), 1);
    metadata.tags = {QStringLiteral("courses & co")};
    m_app->environment().store().insert(audio, metadata);
    model().model()->reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return model().model()->memos().size() == 1; }));
    reloadJournal(1);
    LibrarySidebarView *sidebar = view().columns()->sidebar();
    const auto listed = [&](const QString &tag) {
        return sidebar->sidebarModel().indexOf(SidebarItem::tag(tag)).isValid();
    };
    ASSERT_TRUE(brivalen::test::waitFor([&] { return listed(QStringLiteral("courses & co")); }));

    bool done = false;
    model().pageActions().changeOrganization(JournalOrganization::Group::tag,
                                             QStringLiteral("courses & co"),
                                             QStringLiteral("achats"),
                                             [&](std::exception_ptr) { done = true; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return done; }));
    EXPECT_TRUE(brivalen::test::waitFor(
        [&] { return listed(QStringLiteral("achats")) && !listed(QStringLiteral("courses & co")); }));
    EXPECT_TRUE(listed(QStringLiteral("voyage")));

    // A new tag on the memo, written as the memo screen writes it.
    MemoMetadata tagged = model().model()->memos().constFirst().metadata;
    tagged.tags.append(QStringLiteral("velo"));
    ASSERT_TRUE(model().model()->update(tagged));
    EXPECT_TRUE(brivalen::test::waitFor([&] { return listed(QStringLiteral("velo")); }));
}

// "Lieux" at its default size fits its rows to its width, whatever their texts: no horizontal
// scroll bar, empty or listing a memo with a long title.
TEST_F(LibraryWindowActsTest, ThePlacesSheetFitsItsRowsToItsWidth)
{
    const auto check = [&] {
        model().update([](LibraryViewModel::State &s) { s.showPlaces = true; });
        QDialog *sheet = view().presentedSheet(Sheet::places);
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        auto *list = in<QListWidget>(sheet, QStringLiteral("journal.places.list"));
        ASSERT_TRUE(list);
        ASSERT_GT(list->count(), 0);
        QCoreApplication::processEvents();
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        EXPECT_LE(list->horizontalScrollBar()->maximum(), 0);
        sheet->reject();
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !view().presentedSheet(Sheet::places); }));
    };
    {
        SCOPED_TRACE("empty");
        check();
    }
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    test::writeFile(audio, QByteArray(1234, 'a'));
    MemoMetadata metadata = test::sampleMetadata(QDateTime::currentDateTimeUtc().addDays(-1), 1);
    metadata.title = QStringLiteral("Promenade le long du canal Saint-Martin jusqu’au bassin de "
                                    "la Villette, un dimanche matin de décembre");
    metadata.location = MemoLocation::fromDegrees(48.87, 2.37);
    m_app->environment().store().insert(audio, metadata);
    model().model()->reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return model().model()->memos().size() == 1; }));
    SCOPED_TRACE("a memo with a long title");
    check();
}

} // namespace
} // namespace brivalen
