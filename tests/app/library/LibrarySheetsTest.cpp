/*
 * Drives the sheets of a real main window and checks both what they show and the state they leave
 * in the library model. Tests first seed journal entries, memos, drafts or audio files on disk,
 * then make the model read them again, because writing to a store does not by itself refresh what
 * the window shows. A sheet is opened by a menu command or a state flag, then fetched through the
 * view and explored by widget object names. Loading, closing and redrawing finish in the event
 * loop, so the checks poll with waitFor wherever a result may come later.
 */
#include "app/library/LibrarySheets.h"
#include "app/compose/JournalComposeView.h"
#include "app/journal/JournalEntryDetailView.h"
#include "app/kit/FormattedByteCount.h"
#include "app/library/JournalDraftRow.h"
#include "app/library/JournalOverviewCards.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibraryTimelineView.h"
#include "app/library/LibraryWindowModel.h"
#include "app/library/MemoDetailView.h"
#include "app/services/AppEnvironment.h"
#include "app/shell/BrivalenCommands.h"
#include "core/notes/JournalDraftStore.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

namespace brivalen {
namespace {

using WindowSheet = LibraryView::Sheet;

// The statistics, places and drafts sheets of the real main window, over a private vault.
class LibrarySheetsTest : public test::LibraryAppFixture {
protected:
    // Reads the environment's clock rather than the system's, so the dates given to test data
    // agree with what the application takes as today.
    QDateTime now() { return m_app->environment().clock()->now(); }

    // Stores an entry directly, without going through the composer. The open window does not show
    // it until the journal is reloaded, so callers follow their writes with reloadJournal.
    JournalEntryFile write(JournalDocument::Kind kind, const QString &text,
                           std::optional<JournalPlace> place = std::nullopt)
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = now();
        fields.text = text;
        fields.place = std::move(place);
        fields.document = JournalDocument{kind, {}, std::nullopt};
        return m_app->environment().journalStore().createEntry(fields);
    }

    // Adds a memo dated one day before now and carrying coordinates, so it counts both as a place
    // and as activity on the previous day. The audio name is fixed: a second call in the same test
    // writes to the same source path.
    Memo addLocatedMemo(const QString &title)
    {
        MemoMetadata metadata = test::sampleMetadata(now().addDays(-1), 7);
        metadata.title = title;
        metadata.location = MemoLocation::fromDegrees(38.7223, -9.1393);
        const QString audio = m_root.filePath(QStringLiteral("lieu.m4a"));
        test::writeFile(audio, QByteArray(1234, 'a'));
        return m_app->environment().store().insert(audio, metadata);
    }

    // Reloads and waits until exactly `count` entry summaries are present. Memos are not part of
    // the count. A failed ASSERT returns from this helper only, so the calling test still runs on
    // after it.
    void reloadJournal(qsizetype count)
    {
        model().model()->reload();
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return model().state().journalSummaries.size() == count; }));
    }

    // The drafts live beside the vault's root, not inside it: a root of /tmp/x/Vault gives
    // /tmp/x/JournalDrafts.
    QString draftsFolder()
    {
        return QFileInfo(m_app->environment().layout().root())
            .dir()
            .filePath(QStringLiteral("JournalDrafts"));
    }

    // Searches all descendants of `parent` by object name. A null parent gives null, so a lookup
    // can be chained on a widget that may not have been found.
    template <typename T> T *in(QWidget *parent, const QString &name)
    {
        return parent ? parent->findChild<T *>(name) : nullptr;
    }
};

// The audio import's file chooser speaks the application's language: the kind of a folder and
// the dates of the files, whatever the system's locale.
TEST_F(LibrarySheetsTest, TheFileChooserNamesKindsAndDatesInTheApplicationsLanguage)
{
    const QString folder = m_root.filePath(QStringLiteral("sons"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Enregistrements")));
    test::writeFile(folder + QStringLiteral("/Marché de Noël.m4a"), QByteArray(96040, 'a'));
    // Raising the flag is what makes the window present the chooser; the wait then covers the time
    // until it is on screen.
    model().update([](LibraryViewModel::State &s) { s.choosingImport = true; });
    QFileDialog *chooser = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        chooser = m_window->findChild<QFileDialog *>(QStringLiteral("libraryAudioChooser"));
        return chooser && chooser->isVisible();
    }));
    chooser->setDirectory(folder);
    // "treeView" is the object name Qt's own file dialog gives its detail list, so this lookup
    // depends on the dialog not being the platform's native one.
    auto *list = chooser->findChild<QTreeView *>(QStringLiteral("treeView"));
    ASSERT_TRUE(list && list->model());
    // The view's model is read, not the file system directly, so the checks below see the very
    // texts the columns display: 1 is the size, 2 the kind, 3 the date.
    QAbstractItemModel *files = list->model();
    QModelIndex row;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        // The root is asked for again at each poll, because the folder is listed in the background
        // and its rows arrive after setDirectory has returned.
        const QModelIndex root = list->rootIndex();
        for (int index = 0; index < files->rowCount(root); ++index)
            if (files->index(index, 0, root).data().toString() == "Enregistrements")
                row = files->index(index, 0, root);
        return row.isValid();
    }));
    EXPECT_EQ(row.siblingAtColumn(2).data().toString(), QStringLiteral("Dossier"));
    // The expected date comes from the folder on disk, so the check does not depend on when the
    // test runs.
    const QDateTime modified =
        QFileInfo(folder + QStringLiteral("/Enregistrements")).lastModified();
    EXPECT_EQ(row.siblingAtColumn(3).data().toString(),
              QLocale(QLocale::French, QLocale::France).toString(modified, QLocale::ShortFormat));

    // A file's size as the application writes sizes, and every column wide enough for its texts.
    QModelIndex sound;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        const QModelIndex root = list->rootIndex();
        for (int index = 0; index < files->rowCount(root); ++index)
            if (files->index(index, 0, root).data().toString() == "Marché de Noël.m4a")
                sound = files->index(index, 0, root);
        return sound.isValid();
    }));
    EXPECT_EQ(sound.siblingAtColumn(1).data().toString(),
              formattedByteCount(96040, QLocale(QLocale::French, QLocale::France)));
    // A folder shows no size at all, rather than a zero.
    EXPECT_EQ(row.siblingAtColumn(1).data().toString(), QString());
    const QFontMetrics metrics(list->font());
    QStringList cut;
    // Once the folder is read.
    EXPECT_TRUE(brivalen::test::waitFor([&] {
        // Emptied at each poll, so that after a timeout the list holds only the texts still too
        // wide for their column, which the last expectation prints.
        cut.clear();
        for (const QModelIndex &shown : {row, sound})
            for (int column = 0; column < 4; ++column) {
                const QString text = shown.siblingAtColumn(column).data().toString();
                if (list->header()->sectionSize(column) < metrics.horizontalAdvance(text))
                    cut << text;
            }
        return cut.isEmpty();
    }));
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
    chooser->reject();
}

TEST_F(LibrarySheetsTest, StatisticsShowTheCardsAndTheRhythmAndLieuxOpensThePlaces)
{
    // The double space, the line break and the tab each separate words without adding empty ones:
    // Trois, mots, ici, encore make the four expected below.
    write(JournalDocument::Kind::journal, QStringLiteral("Trois mots  ici\n\tencore"));
    addLocatedMemo(QStringLiteral("Au port"));
    reloadJournal(1);
    trigger("menu.statistics");
    QDialog *sheet = view().presentedSheet(WindowSheet::overview);
    ASSERT_TRUE(sheet);
    // The sheet draws the window's content anew as it changes: read what it shows once the
    // widgets it replaced are gone.
    const auto shows = [&](const char *name, const QString &text) {
        // The label is looked up by name at each poll instead of being kept, since a redraw may
        // replace it. A label that is missing, hidden or still showing an old figure just means
        // another try.
        return brivalen::test::waitFor([&] {
            auto *label = in<QLabel>(sheet, QLatin1String(name));
            return label && label->isVisibleTo(sheet) && label->text() == text;
        });
    };
    // One entry and one memo; one writing day; four words; one place.
    EXPECT_TRUE(shows("journal.overview.count", QStringLiteral("2")));
    // The entry is from today and the memo from yesterday, yet one day is expected: the memo does
    // not add a writing day, although it does extend the rhythm checked below.
    EXPECT_TRUE(shows("journal.overview.days", QStringLiteral("1")));
    EXPECT_TRUE(shows("journal.overview.words", QStringLiteral("4")));
    EXPECT_TRUE(shows("journal.overview.places.count", QStringLiteral("1")));
    // Written today and a memo yesterday: two days in a row.
    EXPECT_TRUE(shows("journal.statistics.rhythm.current", QStringLiteral("2")));
    EXPECT_TRUE(
        shows("journal.statistics.rhythm.today", QStringLiteral("Vous avez écrit aujourd'hui.")));

    // A page written since the last reload: the figures wait for it.
    write(JournalDocument::Kind::page, QStringLiteral("Nouvelle"));
    model().model()->reload();
    // Either outcome ends the wait: the dash shown while the figures are pending, or the second
    // summary already loaded, since a quick reload can finish before the dash is seen.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return in<QLabel>(sheet, QStringLiteral("journal.overview.count"))->text() == u"—" ||
               model().state().journalSummaries.size() == 2;
    }));

    // The guarded pointer turns null if the dialog is deleted, so the wait below can accept a
    // sheet that was destroyed as well as one that was only hidden.
    QPointer<QDialog> statistics(sheet);
    QTest::mouseClick(in<QWidget>(sheet, QStringLiteral("journal.overview.places")),
                      Qt::LeftButton);
    EXPECT_FALSE(model().state().showOverview);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !statistics || !statistics->isVisible(); }));
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return view().presentedSheet(WindowSheet::places) != nullptr; }));
    EXPECT_FALSE(view().presentedSheet(WindowSheet::overview));
}

TEST_F(LibrarySheetsTest, PlacesListEntriesThenMemosAndOpenEitherInTheSheet)
{
    write(JournalDocument::Kind::journal, QStringLiteral("Dîner au port"),
          JournalPlace{QStringLiteral("Lisbonne"), 38.7, -9.1});
    // Has no place, so it must stay out of the list: three items are stored and two rows are
    // expected.
    write(JournalDocument::Kind::journal, QStringLiteral("Sans lieu"));
    const Memo memo = addLocatedMemo(QStringLiteral("Au port"));
    reloadJournal(2);
    trigger("menu.places");
    auto *sheet = qobject_cast<LibraryPlacesSheet *>(view().presentedSheet(WindowSheet::places));
    ASSERT_TRUE(sheet);
    QListWidget *list = sheet->list();
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("Dîner au port\nLisbonne")));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Au port"));
    EXPECT_GE(list->visualItemRect(list->item(0)).height(), 44);

    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    ASSERT_TRUE(qobject_cast<JournalEntryDetailView *>(sheet->destination()));
    QTest::mouseClick(in<QToolButton>(sheet, QStringLiteral("journal.places.back")),
                      Qt::LeftButton);
    // Going back clears the destination, which lets the next click on the list open the memo in
    // the same sheet.
    EXPECT_FALSE(sheet->destination());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    auto *detail = qobject_cast<MemoDetailView *>(sheet->destination());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->currentMemo().metadata.id, memo.metadata.id);

    QTest::mouseClick(in<QPushButton>(sheet, QStringLiteral("journal.places.close")),
                      Qt::LeftButton);
    EXPECT_FALSE(model().state().showPlaces);
}

// "Modifier" on an entry opened from the places sheet opens that entry in the composer.
TEST_F(LibrarySheetsTest, AnEntryOpenedFromThePlacesSheetOpensInTheComposer)
{
    const JournalEntryFile entry =
        write(JournalDocument::Kind::journal, QStringLiteral("Dîner au port"),
              JournalPlace{QStringLiteral("Lisbonne"), 38.7, -9.1});
    reloadJournal(1);
    trigger("menu.places");
    auto *sheet = qobject_cast<LibraryPlacesSheet *>(view().presentedSheet(WindowSheet::places));
    ASSERT_TRUE(sheet);
    sheet->openRow(0);
    auto *detail = qobject_cast<JournalEntryDetailView *>(sheet->destination());
    ASSERT_TRUE(detail);
    auto *edit = in<QPushButton>(detail, QStringLiteral("journal.edit"));
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return edit->isVisibleTo(detail) && edit->isEnabled(); }));
    QTest::mouseClick(edit, Qt::LeftButton);
    QDialog *editor = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        // The editor is sought under the detail view, because here the composer opens as that
        // view's own child dialog and not as a sheet of the library window.
        editor = detail->findChild<QDialog *>(QStringLiteral("journalEditorSheet"));
        return editor && editor->isVisible();
    }));
    auto *composer = editor->findChild<JournalComposeView *>();
    ASSERT_TRUE(composer);
    // The original entry must be present before its id is read; the matching id shows that the
    // composer edits the stored entry instead of starting a new one.
    ASSERT_TRUE(composer->model().originalEditing().has_value());
    EXPECT_EQ(composer->model().originalEditing()->id, entry.id);
    editor->reject();
    // Waits for the dialog to be gone from the detail view's children, not merely hidden, so the
    // test does not end while it is still being torn down.
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return !detail->findChild<QDialog *>(QStringLiteral("journalEditorSheet")); }));
}

TEST_F(LibrarySheetsTest, PlacesWithoutAnyShowTheEmptyState)
{
    trigger("menu.places");
    auto *sheet = qobject_cast<LibraryPlacesSheet *>(view().presentedSheet(WindowSheet::places));
    ASSERT_TRUE(sheet);
    // The empty state is itself a row of the list, hence a count of one and not zero. Opening that
    // row must lead nowhere.
    ASSERT_EQ(sheet->list()->count(), 1);
    EXPECT_TRUE(sheet->list()->item(0)->text().startsWith(QStringLiteral("Aucun lieu")));
    sheet->openRow(0);
    EXPECT_FALSE(sheet->destination());
}

TEST_F(LibrarySheetsTest, DraftsSheetResumesTheChosenDraftOnceAndDeletesAfterConfirming)
{
    const QUuid first = QUuid::createUuid();
    JournalDraft::Fields fields;
    fields.id = first;
    fields.createdAt = now();
    fields.text = QStringLiteral("# Week-end *à* Lisbonne\nLe tram 28");
    // Each draft has its own store, made from the shared folder and its id. The title comes from
    // the first line with its Markdown marks removed: "# Week-end *à* Lisbonne" is shown as
    // "Week-end à Lisbonne".
    JournalDraftStore(draftsFolder(), first).save(JournalDraft::make(fields), std::nullopt);
    const QUuid second = QUuid::createUuid();
    fields.id = second;
    // Only line breaks, so there is no text to take a title from and the row reads "Sans titre".
    // The creation date is the first draft's, as the fields are reused.
    fields.text = QStringLiteral("\n\n");
    JournalDraftStore(draftsFolder(), second).save(JournalDraft::make(fields), std::nullopt);
    // The drafts were written straight to the folder, so the revision is raised to announce the
    // change. Both references and previews are then awaited, since the rows need the previews for
    // their titles.
    m_app->environment().setDraftRevision(m_app->environment().draftRevision() + 1);
    LibraryDrafts &drafts = model().windowModel().drafts();
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return drafts.references().size() == 2 && drafts.previews().size() == 2; }));

    // The resume button of the content column opens the sheet.
    model().windowModel().change(
        [](LibraryWindowState &state, LibraryModel *) { state.showDrafts = true; });
    auto *sheet = qobject_cast<LibraryDraftsSheet *>(view().presentedSheet(WindowSheet::drafts));
    ASSERT_TRUE(sheet);
    QStringList titles;
    for (QLabel *title : sheet->findChildren<QLabel *>(QStringLiteral("journal.draft.title")))
        titles.append(title->text());
    EXPECT_TRUE(titles.contains(QStringLiteral("Week-end à Lisbonne")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Sans titre")));
    EXPECT_FALSE(in<QWidget>(sheet, QStringLiteral("journal.drafts.empty"))->isVisible());

    // Deleting asks first; "Annuler" keeps it, "Supprimer" deletes it.
    const auto rowOf = [&](const QString &title) -> JournalDraftRow * {
        // Rows are searched afresh at each call, as the list may be rebuilt after a deletion. Null
        // when no row has the title, which also lets the function serve as a wait condition.
        for (auto *row : sheet->findChildren<JournalDraftRow *>()) {
            auto *label = row->findChild<QLabel *>(QStringLiteral("journal.draft.title"));
            if (label && label->text() == title)
                return row;
        }
        return nullptr;
    };
    // Answers the confirmation once it shows.
    const auto answer = [&](const QString &button) {
        // Must be armed before the click on the delete button, so that the answer still comes if
        // that click does not return until the box is closed. The sheet owns the timer, which ends
        // with it.
        auto *timer = new QTimer(sheet);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, sheet, [sheet, timer, button] {
            auto *box = sheet->findChild<QMessageBox *>(QStringLiteral("journal.drafts.confirm"));
            if (!box || !box->isVisible())
                return;
            // Stopped before a button is clicked, so the timer cannot fire again and answer twice
            // while the click is being handled.
            timer->stop();
            timer->deleteLater();
            for (QAbstractButton *choice : box->buttons()) {
                if (choice->text() == button)
                    choice->click();
            }
        });
        timer->start();
    };
    const auto asking = [&] {
        return sheet->findChild<QMessageBox *>(QStringLiteral("journal.drafts.confirm")) != nullptr;
    };
    answer(QStringLiteral("Annuler"));
    QTest::mouseClick(rowOf(QStringLiteral("Sans titre"))
                          ->findChild<QAbstractButton *>(QStringLiteral("journal.draft.delete")),
                      Qt::LeftButton);
    // The first box must be gone before the next answer is armed; otherwise the new timer could
    // find the old box and press its button.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !asking(); }));
    EXPECT_EQ(drafts.references().size(), 2);
    // Cancelling also clears the pending draft, so the second request starts from the same state
    // as the first.
    EXPECT_FALSE(model().state().draftToDelete);
    answer(QStringLiteral("Supprimer"));
    QTest::mouseClick(rowOf(QStringLiteral("Sans titre"))
                          ->findChild<QAbstractButton *>(QStringLiteral("journal.draft.delete")),
                      Qt::LeftButton);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return drafts.references().size() == 1; }));

    // Choosing the other opens the composer on it once the sheet has closed.
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return rowOf(QStringLiteral("Week-end à Lisbonne")); }));
    QTest::mouseClick(rowOf(QStringLiteral("Week-end à Lisbonne"))
                          ->findChild<QAbstractButton *>(QStringLiteral("journal.draft.open")),
                      Qt::LeftButton);
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return !view().presentedSheet(WindowSheet::drafts); }));
    // The choice is handed over to the composer: its flag is raised, the draft's id is passed on
    // and the selection is emptied, so closing the sheet again would not resume the same draft.
    EXPECT_TRUE(model().state().showJournalComposer);
    EXPECT_EQ(model().state().composingDraftID, first);
    EXPECT_FALSE(model().state().selectedDraft);
}

TEST_F(LibrarySheetsTest, DraftsSheetWithoutDraftsSaysSo)
{
    model().windowModel().change(
        [](LibraryWindowState &state, LibraryModel *) { state.showDrafts = true; });
    auto *sheet = view().presentedSheet(WindowSheet::drafts);
    ASSERT_TRUE(sheet);
    // The sheet must be on screen first: isVisible is false for a child of a window not yet shown,
    // and the Escape key below is sent to this window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
    EXPECT_TRUE(in<QWidget>(sheet, QStringLiteral("journal.drafts.empty"))->isVisible());
    QTest::keyClick(sheet, Qt::Key_Escape);
    // Dismissing the sheet from the keyboard must also lower the flag that opened it, or the state
    // would still ask for a sheet that is closed.
    EXPECT_FALSE(model().state().showDrafts);
}

} // namespace
} // namespace brivalen
