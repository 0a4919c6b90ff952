/*
 * Checks the knowledge sheets inside the running application: quick capture, note picker,
 * workspace, saved view editor, source preview and the relations of an entry. Tests put notes in
 * the vault through the store, open a sheet by a menu command or through the navigation, act on
 * its widgets, then read the library state or the vault. The state decides which sheet is
 * presented, so closing one is confirmed by its field becoming empty. Writing, indexing and page
 * loads end later, hence a wait on each result before the next step relies on it.
 */
#include "app/compose/JournalComposeSheets.h"
#include "app/library/LibraryKnowledgeNavigation.h"
#include "app/media/JournalWebClipper.h"
#include "app/editor/JournalMarkdownView.h"
#include "app/workspace/JournalKnowledgeRowDelegate.h"
#include "app/workspace/JournalKnowledgeWorkspaceModel.h"
#include "app/workspace/JournalKnowledgeWorkspaceView.h"
#include "app/workspace/JournalNotePicker.h"
#include "app/workspace/JournalQuickCapture.h"
#include "app/workspace/JournalSavedViewEditor.h"
#include "app/workspace/JournalSourcePreview.h"
#include "tests/app/library/LibraryAppFixture.h"

#include "app/compose/JournalComposeView.h"
#include "app/journal/JournalEntryDetailView.h"
#include "app/kit/LineLimitedLabel.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/TestWait.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace brivalen {
namespace library_workspace_sheets_test {
namespace {

using Sheet = LibraryView::Sheet;

// The knowledge sheets as the application composes them: its menus open them, and what they
// write lands in the vault.
class LibraryWorkspaceSheetsTest : public test::LibraryAppFixture {
protected:
    // Writes straight to the store, without any sheet, and asks the library to reload. It returns
    // before the index has caught up: tests that search or follow links call indexHolds() next.
    JournalEntryFile addNote(const QString &text, const JournalKnowledge &knowledge = {})
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = QDateTime::currentDateTimeUtc();
        fields.text = text;
        fields.knowledge = knowledge;
        const JournalEntryFile file = store().createEntry(fields);
        model().model()->reload();
        return file;
    }
    // Waits for the exact total, so the caller counts every note of the vault, not just the last
    // one added.
    bool indexHolds(qsizetype notes)
    {
        return brivalen::test::waitFor(
            [&] { return m_app->environment().searchNotes(QString()).size() == notes; });
    }
    // The composer of the window's detail column once its note is loaded and ready.
    JournalComposeView *openInComposer(const JournalEntryFile &note)
    {
        model().knowledgeNavigation().openLinkedNote(note.id);
        JournalComposeView *composer = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            composer = qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
            // Being ready is not enough: the composer must also know the revision it is editing,
            // or a later save would have nothing to build on.
            return composer && composer->model().draftReady() &&
                   composer->model().currentRevision().has_value();
        }));
        return composer;
    }

    // Waits until the sheet shown is of type T. On a timeout it records a failure and returns null
    // without ending the test, so callers assert on the pointer before using it.
    template <typename T> T *presented(Sheet sheet)
    {
        T *found = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            found = qobject_cast<T *>(view().presentedSheet(sheet));
            return found != nullptr;
        }));
        return found;
    }
};

TEST_F(LibraryWorkspaceSheetsTest, TheMenusOpenTheirSheets)
{
    struct Case {
        const char *command;
        std::function<bool(QDialog *)> isExpected;
    };
    const QList<Case> cases = {
        {"menu.knowledgeWorkspace",
         [](QDialog *sheet) { return qobject_cast<JournalKnowledgeWorkspaceView *>(sheet); }},
        {"menu.quickCapture",
         [](QDialog *sheet) { return qobject_cast<JournalQuickCapture *>(sheet); }},
        {"menu.openNote", [](QDialog *sheet) { return qobject_cast<JournalNotePicker *>(sheet); }},
    };
    for (const Case &test : cases) {
        trigger(test.command);
        // Asking for a plain QDialog accepts whatever sheet came up; isExpected then tells which
        // command opened the wrong kind.
        QDialog *sheet = presented<QDialog>(Sheet::knowledge);
        ASSERT_NE(sheet, nullptr) << test.command;
        EXPECT_TRUE(test.isExpected(sheet)) << test.command;
        sheet->reject();
        // The state must be empty before the next command, or presented() could return the sheet
        // that is still closing.
        EXPECT_TRUE(brivalen::test::waitFor([&] { return !model().state().knowledgeSheet; }))
            << test.command;
    }
    // The saved view editor is not in the table above; it is presented through the navigation and
    // shares the same sheet slot.
    model().knowledgeNavigation().presentKnowledgeSheet(LibraryViewState::KnowledgeSheet::saveView);
    auto *editor = presented<JournalSavedViewEditor>(Sheet::knowledge);
    ASSERT_NE(editor, nullptr);
    editor->reject();
}

TEST_F(LibraryWorkspaceSheetsTest, TheComposerAndTheMemoViewGetTheirKnowledgeTools)
{
    // These are function slots that the application fills at start-up. An empty one converts to
    // false, so the checks only show that each tool is connected, without calling it.
    const JournalComposeSheets &sheets = JournalComposeSheets::shared();
    EXPECT_TRUE(sheets.board);
    EXPECT_TRUE(sheets.notePicker);
    EXPECT_TRUE(sheets.knowledgeProperties);
    EXPECT_TRUE(sheets.savedViewEditor);
    EXPECT_TRUE(sheets.relations);
    EXPECT_TRUE(m_app->memoDetailServices().citingNotes);
    EXPECT_TRUE(view().hosts().journalServices.boardSheet);
}

TEST_F(LibraryWorkspaceSheetsTest, QuickCaptureWritesANewNote)
{
    trigger("menu.quickCapture");
    auto *capture = presented<JournalQuickCapture>(Sheet::knowledge);
    ASSERT_NE(capture, nullptr);
    auto *title = capture->findChild<QLineEdit *>(QStringLiteral("journal.capture.title"));
    title->setText(QStringLiteral("Idée du matin"));
    // QLineEdit emits textEdited only for edits made by the user, not for setText(). The signal is
    // sent by hand so that the sheet takes the new title into account.
    Q_EMIT title->textEdited(title->text());
    // Counted before the click, so that the comparison after closing shows exactly one new file.
    const qsizetype before = store().contents().files.size();
    QTest::mouseClick(capture->findChild<QPushButton *>(QStringLiteral("journal.capture.save")),
                      Qt::LeftButton);
    // The sheet closes once the note is saved, so the vault can be read right after this wait.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().knowledgeSheet; }));
    EXPECT_EQ(store().contents().files.size(), before + 1);
    bool found = false;
    // The listing gives files, not texts, so each entry is loaded to find the one with the
    // captured title. A note captured this way starts in the inbox.
    for (const JournalEntryFile &file : store().contents().files) {
        const JournalEntry entry = store().load(file);
        if (entry.text == QStringLiteral("Idée du matin")) {
            found = true;
            ASSERT_TRUE(entry.knowledge.has_value());
            EXPECT_EQ(entry.knowledge->status, JournalKnowledge::Status::inbox);
        }
    }
    EXPECT_TRUE(found);
}

// Pooled work may hold the journal's lock for a long stretch. The capture sheet closed by the
// window while its note waits for that lock goes at once; the note is still written, counted
// until then among the journal writers that an erase waits for.
TEST_F(LibraryWorkspaceSheetsTest, AQuickCaptureClosedWhileItSavesIsKept)
{
    trigger("menu.quickCapture");
    // A QPointer becomes null when the sheet is destroyed; the wait below relies on that, and a
    // plain pointer would dangle.
    QPointer<JournalQuickCapture> capture = presented<JournalQuickCapture>(Sheet::knowledge);
    ASSERT_NE(capture, nullptr);
    auto *title = capture->findChild<QLineEdit *>(QStringLiteral("journal.capture.title"));
    title->setText(QStringLiteral("Idée gardée"));
    Q_EMIT title->textEdited(title->text());
    const JournalWriters &writers = m_app->environment().journalWriters();
    // Starting from no writer, the count of 1 below can only come from this capture.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return writers.isIdle(); }));
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    {
        // The lock is held until the end of this block. The wait for the writers to finish must
        // therefore stay outside it, since the note cannot be written before the release.
        test::LockHeldOnPool held(JournalEntryStore::lock());
        ASSERT_TRUE(held.isHeld());
        QTest::mouseClick(capture->findChild<QPushButton *>(QStringLiteral("journal.capture.save")),
                          Qt::LeftButton);
        // Read right after the click, with no wait: the save is counted as soon as it is asked
        // for, before it gets the lock.
        EXPECT_EQ(writers.count(), 1);
        // Emptying the field closes the sheet from the window's side, without going through the
        // sheet's own buttons.
        model().update([](LibraryViewState &s) { s.knowledgeSheet.reset(); });
        ASSERT_TRUE(brivalen::test::waitFor([&] { return capture.isNull(); }));
        // The sheet is destroyed but its save is still counted, so the writing does not depend on
        // the widget's life.
        EXPECT_EQ(writers.count(), 1);
    }
    ASSERT_TRUE(brivalen::test::waitFor([&] { return writers.isIdle(); }));
    QStringList texts;
    for (const JournalEntryFile &file : store().contents().files)
        texts.append(store().load(file).text);
    EXPECT_TRUE(texts.contains(QStringLiteral("Idée gardée")));
}

TEST_F(LibraryWorkspaceSheetsTest, QuickCaptureOffersTheWebClipperForAWebSource)
{
    trigger("menu.quickCapture");
    auto *capture = presented<JournalQuickCapture>(Sheet::knowledge);
    ASSERT_NE(capture, nullptr);
    auto *clip = capture->findChild<QPushButton *>(QStringLiteral("journal.capture.clip"));
    ASSERT_NE(clip, nullptr);
    // Without a source the button is shown but disabled; typing a web address is what enables it.
    EXPECT_FALSE(clip->isHidden());
    EXPECT_FALSE(clip->isEnabled());

    auto *source = capture->findChild<QLineEdit *>(QStringLiteral("journal.capture.source"));
    // The loopback host keeps the test off the network. The page need not load, as only the
    // opening of the clipper is checked.
    source->setText(QStringLiteral("http://127.0.0.1:9/article"));
    Q_EMIT source->textEdited(source->text());
    ASSERT_TRUE(clip->isEnabled());
    QTest::mouseClick(clip, Qt::LeftButton);
    JournalWebClipper *clipper = nullptr;
    // The clipper is a child of the capture sheet and not a sheet of the window, so it is searched
    // for there.
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return (clipper = capture->findChild<JournalWebClipper *>()) != nullptr; }));
    EXPECT_TRUE(clipper->isVisible());
    // The clipper is closed before the capture sheet that owns it.
    clipper->reject();
    capture->reject();
    EXPECT_TRUE(brivalen::test::waitFor([&] { return !model().state().knowledgeSheet; }));
}

TEST_F(LibraryWorkspaceSheetsTest, ASourceLinkOpensItsPreview)
{
    // The entry is built by hand because addNote() takes no attachment.
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = QDateTime::currentDateTimeUtc();
    fields.text = QStringLiteral("Avec pièce jointe");
    const QUuid attachment = QUuid::createUuid();
    fields.attachments =
        QList<JournalAttachment>{{attachment, QStringLiteral("a.txt"), QByteArray("texte")}};
    const JournalEntryFile file = store().createEntry(fields);
    // The link names the entry and the attachment by the id written above; the preview finds the
    // content through these two.
    model().knowledgeNavigation().openSourceSelection(
        {{file, JournalSourceLink::Attachment{attachment, std::nullopt}}, QString()});
    auto *preview = presented<JournalSourcePreview>(Sheet::sourcePreview);
    ASSERT_NE(preview, nullptr);
    // The sheet appears before its content is read, so loading has a wait of its own.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return preview->isLoaded(); }));
    preview->reject();
    EXPECT_TRUE(brivalen::test::waitFor([&] { return !model().state().sourceLink; }));
}

// "Modifier la vue" in the composer edits the saved view of a note of several lines: saving it
// keeps every line of the note.
TEST_F(LibraryWorkspaceSheetsTest, TheComposersSavedViewEditorKeepsTheWholeNote)
{
    // The body begins with the line break that ends the heading, so the same string follows both
    // the old title and the new one. Blank lines, list items and the task box would reveal any
    // line lost or rewritten.
    const QString body = QStringLiteral(
        "\nLes notes sur la côte, de Brest à Biarritz.\n\nCelles des ports aussi.\n\n"
        "- plages\n- ports\n\n- [ ] relire les horaires des marées\n");
    JournalKnowledge knowledge;
    knowledge.savedView = JournalSavedView{};
    // The saved view's rule lives in the note's knowledge, beside its text; the test changes both
    // and expects both to be saved.
    knowledge.savedView->query = QStringLiteral("mer");
    const JournalEntryFile note = addNote(QStringLiteral("## Vue de la mer") + body, knowledge);
    ASSERT_TRUE(indexHolds(1));
    JournalComposeView *composer = openInComposer(note);
    ASSERT_NE(composer, nullptr);

    QToolButton *edit = nullptr;
    // The button is looked up again on each poll and must be enabled, as a click on a disabled
    // button does nothing.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        edit = composer->findChild<QToolButton *>(QStringLiteral("journal.knowledge.savedView"));
        return edit && edit->isEnabled();
    }));
    edit->click();
    JournalSavedViewEditor *editor = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return (editor = m_window->findChild<JournalSavedViewEditor *>()) != nullptr; }));
    // The title field holds the view's title alone; renaming it changes that line only.
    auto *title = editor->findChild<QLineEdit *>(QStringLiteral("journal.savedView.title"));
    // The heading mark is not part of the title: "## Vue de la mer" shows as "Vue de la mer".
    EXPECT_EQ(title->text(), QStringLiteral("Vue de la mer"));
    // With the whole text selected, the first key typed replaces it. Key events emit textEdited by
    // themselves, unlike the setText() used for the query below.
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Tout sur la mer (vue)"));
    auto *query = editor->findChild<QLineEdit *>(QStringLiteral("journal.savedView.query"));
    // The query goes from "mer" to "mer salée", the value awaited in the saved revision further
    // down.
    query->setText(query->text() + QStringLiteral(" salée"));
    Q_EMIT query->textEdited(query->text());
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("journal.savedView.save")),
                      Qt::LeftButton);
    QPointer<JournalSavedViewEditor> closing(editor);
    // The editor may be hidden or already deleted when it closes; either ends the wait.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !closing || !closing->isVisible(); }));
    const QString renamed = QStringLiteral("## Tout sur la mer (vue)") + body;
    // The heading mark is put back before the new title and the body is unchanged, still before
    // anything is read from the vault.
    EXPECT_EQ(composer->model().text(), renamed);

    // What the composer writes holds the whole note with its new title and rule.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        // The composer saves later, so the current revision is read again until the new query is
        // in it. The text is compared only after that.
        const JournalEntry saved = currentRevision(note.id);
        return saved.knowledge && saved.knowledge->savedView &&
               saved.knowledge->savedView->query == QStringLiteral("mer salée");
    }));
    EXPECT_EQ(currentRevision(note.id).text.toUtf8(), renamed.toUtf8());
}

// A status change of a note open in the composer is refused, and the alert says why; its title
// is its only text, not also its window's cut title.
TEST_F(LibraryWorkspaceSheetsTest, AStatusChangeBesideTheOpenNoteSaysWhyItIsRefused)
{
    JournalKnowledge knowledge;
    knowledge.status = JournalKnowledge::Status::inbox;
    const JournalEntryFile note = addNote(QStringLiteral("Réparer le vélo"), knowledge);
    ASSERT_TRUE(indexHolds(1));
    // Having the note open in the composer is what causes the refusal; the rest of the test
    // depends on it.
    ASSERT_NE(openInComposer(note), nullptr);

    model().knowledgeNavigation().presentKnowledgeSheet(
        LibraryViewState::KnowledgeSheet::workspace);
    auto *workspace = presented<JournalKnowledgeWorkspaceView>(Sheet::knowledge);
    ASSERT_NE(workspace, nullptr);
    // The vault holds a single note, so the first result is the one being edited.
    const JournalSummary summary = m_app->environment().searchNotes(QString()).constFirst();
    workspace->model().setStatus(JournalKnowledge::Status::done, summary);
    QMessageBox *alert = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        // The alert is a child of the workspace and appears after setStatus() returns, so it is
        // looked up by name on each poll.
        alert = workspace->findChild<QMessageBox *>(
            QStringLiteral("journal.knowledge.workspace.statusFailed"));
        return alert && alert->isVisible();
    }));
    EXPECT_EQ(alert->text(), QStringLiteral("Le statut n’a pas pu être modifié."));
    EXPECT_NE(alert->windowTitle(), alert->text());
    EXPECT_EQ(alert->informativeText(),
              QStringLiteral("La note est ouverte dans l’éditeur. Fermez-la, puis changez son "
                             "statut."));
    // The refusal leaves the vault as it was: the note is still in the inbox, not done.
    EXPECT_EQ(currentRevision(note.id).knowledge->status, JournalKnowledge::Status::inbox);
    alert->reject();
    // Closing the alert is what clears the failure, and its reason goes with it.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !workspace->model().hasStatusFailed(); }));
    EXPECT_FALSE(workspace->model().statusFailureReason());
}

// The entry detail shows the notes a note links to and those that cite it, each title on two
// lines at most; a row opens its note in the window.
TEST_F(LibraryWorkspaceSheetsTest, TheEntryDetailShowsTheRelationsOfItsNote)
{
    // The order of creation follows the links: the source needs the target's id in its text, and
    // the citing note needs the source's.
    const JournalEntryFile target = addNote(QStringLiteral("Cible"));
    const JournalEntryFile note =
        addNote(QStringLiteral("Source\nVoir [la cible](brivalen://note/") +
                target.id.toString(QUuid::WithoutBraces) + QStringLiteral(")"));
    // The title is far too long for two lines in a view 420 wide, so it has to be cut.
    const QString longTitle = QStringLiteral(
        "Compte rendu de la longue réunion du conseil de quartier sur les jardins partagés, "
        "les pistes cyclables et la fête de l’été");
    addNote(longTitle + QStringLiteral("\nElle cite [la source](brivalen://note/") +
            note.id.toString(QUuid::WithoutBraces) + QStringLiteral(") au milieu d’une phrase."));
    // Citations are known only through the index, so all three notes must be in it before the view
    // loads.
    ASSERT_TRUE(indexHolds(3));

    // The view is built here on its own, outside the window, but with the application's context;
    // that is how a click on a row can still reach the window's state.
    JournalEntryDetailView detail(m_app->journalViewContext(), note, {});
    detail.resize(420, 900);
    detail.show();
    QSignalSpy loaded(&detail, &JournalEntryDetailView::loaded);
    detail.load();
    // The load may end before wait() starts listening, so signals already recorded are counted
    // first.
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(brivalen::test::waitLimitMs));
    QWidget *relations = detail.findChild<QWidget *>(QStringLiteral("journal.knowledge.relations"));
    ASSERT_NE(relations, nullptr);
    EXPECT_TRUE(relations->isVisible());
    QStringList titles;
    QAbstractButton *targetRow = nullptr;
    // Rows for linked notes and for citing notes share one object name, so this loop goes through
    // both groups.
    for (auto *row : relations->findChildren<QAbstractButton *>(
             QStringLiteral("journal.knowledge.relations.note"))) {
        titles.append(row->text());
        if (row->text() == QStringLiteral("Cible"))
            targetRow = row;
        const auto *label = row->findChild<LineLimitedLabel *>();
        ASSERT_NE(label, nullptr);
        // The label tells which lines it draws at its current width, which shows the cut; the text
        // of the row always keeps the full title.
        const QStringList lines = label->shownLines(label->width());
        if (row->text() == longTitle) {
            ASSERT_EQ(lines.size(), 2);
            // The long title ends its second line with an ellipsis (U+2026).
            EXPECT_TRUE(lines[1].endsWith(QChar(0x2026))) << lines[1].toStdString();
        } else {
            EXPECT_EQ(lines, QStringList{row->text()});
        }
    }
    // The note linked to comes first, then the one that cites it.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Cible"), longTitle}));
    auto *caption = relations->findChild<LineLimitedLabel *>(
        QStringLiteral("journal.knowledge.relations.caption"));
    ASSERT_NE(caption, nullptr);
    // The caption is the citing sentence alone, without the title line before it, and the link is
    // reduced to its words.
    EXPECT_EQ(caption->text(), QStringLiteral("Elle cite la source au milieu d’une phrase."));

    ASSERT_NE(targetRow, nullptr);
    targetRow->click();
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        // Taking the last step of the path shows that the row opened the target, whatever was open
        // before it.
        const QList<JournalEntryFile> &path = model().state().journalPath;
        return !path.isEmpty() && path.last().id == target.id;
    }));
}

// Another note chosen for the preview shows whole: its title never stands over the body of the
// note shown before, and both arrive together once its page is there.
TEST_F(LibraryWorkspaceSheetsTest, ThePreviewShowsAnotherNoteWhole)
{
    // The first line of each text serves as its title, which the pane's label shows without the
    // rest.
    const JournalEntryFile garden = addNote(QStringLiteral("Potager\nLes tomates rougissent."));
    const JournalEntryFile bike = addNote(QStringLiteral("Vélo\nLa chaîne saute."));
    ASSERT_TRUE(indexHolds(2));
    trigger("menu.knowledgeWorkspace");
    auto *workspace = presented<JournalKnowledgeWorkspaceView>(Sheet::knowledge);
    ASSERT_TRUE(workspace);
    auto *pane = workspace->findChild<QWidget *>(QStringLiteral("journal.knowledge.workspace.preview"));
    ASSERT_TRUE(pane);
    auto *body = pane->findChild<JournalMarkdownView *>();
    ASSERT_TRUE(body);
    QLabel *title = nullptr;
    // findChildren() also returns labels nested deeper, so only a direct child of the pane is
    // accepted, and the first of them is the title.
    for (QLabel *label : pane->findChildren<QLabel *>())
        if (label->parentWidget() == pane && !title)
            title = label;
    ASSERT_TRUE(title);
    // Connected before any note is chosen, so the loads can be counted from the first one.
    QSignalSpy loads(body->webContent(), &QWebEngineView::loadFinished);

    workspace->model().setPreview(garden);
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return !loads.isEmpty() && title->text() == QStringLiteral("Potager"); }));
    // This count is the reference: the second note's page has arrived once the spy holds more.
    const qsizetype loaded = loads.size();
    workspace->model().setPreview(bike);
    // Until the new page has loaded, the title and the body are the first note's; after, both
    // are the second's.
    bool whole = true;
    EXPECT_TRUE(brivalen::test::waitFor([&] {
        // Sampled on each poll: as long as no further load has ended, the title must still be
        // "Potager". A single early change makes whole false for good.
        if (loads.size() == loaded)
            whole = whole && title->text() == QStringLiteral("Potager");
        return loads.size() > loaded && title->text() == QStringLiteral("Vélo");
    }));
    EXPECT_TRUE(whole) << "the new title stood over the previous note's body";
}

// A search shows under each note the text around what was found as the reader sees it: a link by
// its title, without the Markdown around it.
TEST_F(LibraryWorkspaceSheetsTest, SearchExcerptsShowTheTextAsItReads)
{
    // This note does not contain the word searched for, so the excerpt can only come from the note
    // that links to it.
    const JournalEntryFile linked = addNote(QStringLiteral("Note 269\nLes comptes du mois."));
    addNote(QStringLiteral("Budget\nVoir [Note 269](brivalen://note/") +
            linked.id.toString(QUuid::WithoutBraces) +
            QStringLiteral(") pour le **détail** des dépenses."));
    ASSERT_TRUE(indexHolds(2));
    trigger("menu.knowledgeWorkspace");
    auto *workspace = presented<JournalKnowledgeWorkspaceView>(Sheet::knowledge);
    ASSERT_TRUE(workspace);
    workspace->model().setQuery(QStringLiteral("dépenses"));
    auto *list = workspace->findChild<QListView *>(QStringLiteral("journal.knowledge.workspace.list"));
    ASSERT_TRUE(list);
    QStringList details;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        // Results replace the rows while the test waits, so each poll walks the model again and
        // keeps no index. The excerpt stays empty until the search has reached the "Budget" row.
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data().toString() == QStringLiteral("Budget"))
                details = index.data(JournalKnowledgeRowDelegate::detailRole).toStringList();
        }
        return !details.isEmpty();
    }));
    // The role gives a list of strings; joining them lets the checks ignore how the excerpt is
    // divided.
    const QString excerpt = details.join(QLatin1Char('\n'));
    EXPECT_TRUE(excerpt.contains(QStringLiteral("Voir Note 269 pour le détail des dépenses.")))
        << excerpt.toStdString();
    // The address and the bold marks are checked on the whole detail, so they may not appear
    // outside the expected sentence either.
    EXPECT_FALSE(excerpt.contains(QStringLiteral("brivalen://"))) << excerpt.toStdString();
    EXPECT_FALSE(excerpt.contains(QStringLiteral("**"))) << excerpt.toStdString();
}

} // namespace
} // namespace library_workspace_sheets_test
} // namespace brivalen
