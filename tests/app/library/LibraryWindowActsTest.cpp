#include "app/compose/JournalComposeView.h"
#include "app/library/JournalOverviewCards.h"
#include "app/library/JournalStatisticsSheet.h"
#include "app/library/LibraryPageActions.h"
#include "app/library/LibrarySheets.h"
#include "app/sync/VaultOverviewView.h"
#include "app/transfer/ExportModel.h"
#include "app/transfer/ExportView.h"
#include "core/journal/EraseInventory.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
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

// One vault of six memos, one journal entry and five pages (four of them saved views, pages as the
// sidebar lists them), with a folder and a page in the trash: "État du coffre", the export sheet
// before and after its run, the statistics and the erase count the same entries, pages and
// memories, and "souvenirs" counts the memos, the entries and the pages wherever it is a figure.
TEST_F(LibraryWindowActsTest, EveryScreenCountsTheSameEntriesPagesAndMemories)
{
    const QDateTime yesterday = QDateTime::currentDateTimeUtc().addDays(-1);
    for (int index = 1; index <= 6; ++index) {
        const QString audio = m_root.filePath(QStringLiteral("memo%1.m4a").arg(index));
        test::writeFile(audio, QByteArray(1000, 'a'));
        m_app->environment().store().insert(audio, test::sampleMetadata(yesterday, index));
    }
    const JournalEntryFile folder = write(Kind::folder, QStringLiteral("Voyages"));
    write(Kind::journal, QStringLiteral("Mardi"));
    write(Kind::page, QStringLiteral("Lisbonne"), {folder.id});
    const JournalEntryFile gone = write(Kind::page, QStringLiteral("Brouillon"));
    store().trashEntry(gone, QDateTime::currentDateTimeUtc());
    for (int index = 0; index < 4; ++index) {
        JournalEntry::Fields view;
        view.id = QUuid::createUuid();
        view.createdAt = yesterday;
        view.text = QStringLiteral("Vue %1").arg(index);
        view.document = JournalDocument{Kind::page, {}, std::nullopt};
        JournalKnowledge knowledge;
        knowledge.savedView = JournalSavedView{};
        view.knowledge = knowledge;
        store().createEntry(view);
    }
    model().model()->reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return model().model()->memos().size() == 6; }));
    reloadJournal(7);

    AppEnvironment &environment = m_app->environment();
    const VaultOverviewFigures figures =
        VaultOverviewFigures::compute(store(), environment.store());
    ASSERT_TRUE(figures.journalCount.has_value());
    EXPECT_EQ(*figures.journalCount, 1);
    EXPECT_EQ(figures.pageCount, 5);
    EXPECT_EQ(figures.memos.size(), 6);

    // "Statistiques": the memos, the entries and the pages.
    trigger("menu.statistics");
    QDialog *statistics = view().presentedSheet(Sheet::overview);
    ASSERT_TRUE(statistics);
    auto *count = in<QLabel>(statistics, QStringLiteral("journal.overview.count"));
    ASSERT_TRUE(count);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return count->text() == QStringLiteral("12"); }))
        << count->text().toStdString();

    // The export sheet names the entries and the pages apart, before and after its run.
    const QString target = m_root.filePath(QStringLiteral("Exports"));
    ASSERT_TRUE(QDir().mkpath(target));
    ExportModel exports(environment, &m_app->vault());
    ExportView sheet(
        exports, [&](QWidget *) { return target; }, nullptr);
    sheet.show();
    const auto label = [&](const char *name) {
        auto *found = sheet.findChild<QLabel *>(QLatin1String(name));
        return found ? found->text() : QStringLiteral("(absent)");
    };
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !exports.isCounting(); }));
    EXPECT_EQ(label("export.memoCount"), QStringLiteral("6"));
    EXPECT_EQ(label("export.journalCount"), QStringLiteral("1"));
    EXPECT_EQ(label("export.pageCount"), QStringLiteral("5"));
    auto *start = sheet.findChild<QPushButton *>(QStringLiteral("export.start"));
    ASSERT_TRUE(start);
    QTest::mouseClick(start, Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !exports.isExporting(); }));
    ASSERT_EQ(exports.phase().kind, ExportModel::Phase::Kind::finished)
        << exports.phase().text.toStdString();
    const QString folderName = QFileInfo(exports.phase().report.folder).fileName();
    EXPECT_EQ(label("export.journalExported"), QStringLiteral("1"));
    EXPECT_EQ(label("export.pagesExported"), QStringLiteral("5"));
    EXPECT_EQ(label("export.summary"),
              QStringLiteral("12 souvenirs exportés dans « %1 ».").arg(folderName));
    const auto notesIn = [&](const QString &sub) {
        QDirIterator it(exports.phase().report.folder + QLatin1Char('/') + sub,
                        {QStringLiteral("*.md")}, QDir::Files, QDirIterator::Subdirectories);
        int found = 0;
        for (; it.hasNext(); it.next())
            ++found;
        return found;
    };
    EXPECT_EQ(notesIn(QStringLiteral("Journal")), 1);
    EXPECT_EQ(notesIn(QStringLiteral("Pages")), 5);

    const VaultEraser::Inventory erased = VaultEraser::inventory(
        environment.layout(), environment.fileSystem(), environment.checksum());
    // The erase also removes the page in the trash, and names entries and pages apart.
    EXPECT_EQ(erased.journalEntries, 1);
    EXPECT_EQ(erased.journalPages, 6);
    EXPECT_EQ(erased.memos, 6);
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

// A page open in the composer keeps its tags, collections and folder while it is open: every road
// that would change them (the row's editor, the manager's rename, a drop on a tag or on a folder,
// the bulk move) is refused with a message that says why, what is typed next leaves one current
// version, and a label the open page does not carry is still renamed.
TEST_F(LibraryWindowActsTest, NoOrganisationRoadForksThePageOpenInTheComposer)
{
    const JournalEntryFile folder = write(Kind::folder, QStringLiteral("Voyages"));
    const JournalEntryFile page = write(Kind::page, QStringLiteral("Marché de Noël & vin chaud"),
                                        {}, {QStringLiteral("famille"), QStringLiteral("noel")});
    write(Kind::page, QStringLiteral("Pique-nique"), {}, {QStringLiteral("amis")});
    reloadJournal(3);
    model().openPage(page);
    JournalComposeView *composer = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        composer = qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
        return composer && composer->model().draftReady();
    }));
    LibraryPageActions &actions = model().pageActions();
    // Each road marks its write under way as it begins, or refuses at once: its end is the end
    // of that mark, and what it said by then is all it says.
    const auto refused = [&](const char *road) {
        SCOPED_TRACE(road);
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return !model().state().isMoving && !model().state().changingOrganization; }));
        ASSERT_TRUE(model().state().folderError.has_value()) << "the road was not refused";
        EXPECT_TRUE(model().state().folderError->contains(QStringLiteral("ouverte dans l'éditeur")))
            << model().state().folderError->toStdString();
        model().update([](LibraryViewModel::State &s) { s.folderError.reset(); });
    };

    // The row's "Tags et collections", and its editor when it was already open.
    actions.beginOrganizing(*actions.pageTree().summaryOf(page));
    EXPECT_FALSE(model().state().organizing);
    ASSERT_NO_FATAL_FAILURE(refused("the row's menu"));
    model().update([&](LibraryViewModel::State &s) {
        s.organizing = page;
        s.noteTagList = {QStringLiteral("hiver")};
    });
    actions.saveOrganization(page);
    ASSERT_NO_FATAL_FAILURE(refused("the editor"));

    // The sidebar's manager: the alert says why and what to do.
    model().update([](LibraryViewModel::State &s) { s.managingOrganization = true; });
    auto *manager = qobject_cast<JournalOrganizationManager *>(
        view().presentedSheet(Sheet::organizationManager));
    ASSERT_TRUE(manager);
    manager->state().beginRename(JournalOrganization::Group::tag, QStringLiteral("noel"));
    manager->state().setName(QStringLiteral("hiver"));
    manager->run(manager->state().confirmRename());
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !manager->state().isWorking(); }));
    auto *alert = manager->findChild<QMessageBox *>(QStringLiteral("journal.organization.failure"));
    ASSERT_TRUE(alert) << "the rename was not refused";
    EXPECT_TRUE(alert->text().contains(QStringLiteral("Fermez-la, puis recommencez")))
        << alert->text().toStdString();
    alert->close();
    // A label the open page does not carry is renamed meanwhile.
    std::optional<std::exception_ptr> renamed;
    actions.changeOrganization(JournalOrganization::Group::tag, QStringLiteral("amis"),
                               QStringLiteral("copains"),
                               [&](std::exception_ptr failure) { renamed = failure; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return renamed.has_value(); }));
    EXPECT_FALSE(*renamed);
    model().update([](LibraryViewModel::State &s) { s.managingOrganization = false; });

    // A drop on a tag, a drop on a folder, the bulk move.
    actions.assignOrganization(page, JournalOrganization::Group::tag, QStringLiteral("copains"));
    ASSERT_NO_FATAL_FAILURE(refused("a drop on a tag"));
    actions.saveMove(page, {folder.id}, std::nullopt, true);
    ASSERT_NO_FATAL_FAILURE(refused("a drop on a folder"));
    model().update([&](LibraryViewModel::State &s) {
        s.bulkFiles = {page};
        s.bulkDestination = folder.id;
        s.showBulkMove = true;
    });
    actions.moveSelectedPages();
    ASSERT_NO_FATAL_FAILURE(refused("the bulk move"));

    composer->model().setText(QStringLiteral("Marché de Noël & vin chaud Bouche."));
    composer->model().save(false);
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return !composer->model().saving() && !composer->model().hasChanges(); }));
    const JournalEntry saved = currentRevision(page.id);
    ASSERT_TRUE(saved.organization && saved.document);
    EXPECT_EQ(saved.organization->tags,
              QStringList({QStringLiteral("famille"), QStringLiteral("noel")}));
    EXPECT_TRUE(saved.document->folders.isEmpty());
    EXPECT_EQ(saved.text, QStringLiteral("Marché de Noël & vin chaud Bouche."));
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
    model().pageActions().changeOrganization(
        JournalOrganization::Group::tag, QStringLiteral("courses & co"), QStringLiteral("achats"),
        [&](std::exception_ptr) { done = true; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return done; }));
    EXPECT_TRUE(brivalen::test::waitFor([&] {
        return listed(QStringLiteral("achats")) && !listed(QStringLiteral("courses & co"));
    }));
    EXPECT_TRUE(listed(QStringLiteral("voyage")));

    // A new tag on the memo, written as the memo screen writes it.
    MemoFieldEdits tagged;
    tagged.addedTags = {QStringLiteral("velo")};
    std::optional<bool> written;
    model().model()->saveFields(tagged, model().model()->memos().constFirst().metadata,
                                [&](bool ok) { written = ok; });
    EXPECT_TRUE(brivalen::test::waitFor([&] { return listed(QStringLiteral("velo")); }));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return written.has_value(); }));
    EXPECT_TRUE(*written);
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
