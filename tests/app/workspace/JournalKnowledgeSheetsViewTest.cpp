/*
 * Exercises the knowledge sheets as a user would: the note picker, the properties editor, the
 * saved view editor, quick capture and the list of a note's relations. Each test gives a sheet
 * callbacks that record into local variables, works its widgets by object name, and compares what
 * was recorded with what was entered. Where saving is an action that ends later, the test waits
 * for its visible result, and a failed attempt has to leave the form open for another. Some edits
 * are made by code and followed by a hand-emitted signal, because Qt raises textEdited and
 * activated for user input alone.
 */
#include "app/kit/LineLimitedLabel.h"
#include "app/workspace/JournalKnowledgeEditor.h"
#include "app/workspace/JournalNotePicker.h"
#include "app/workspace/JournalNoteRelationsView.h"
#include "app/workspace/JournalQuickCapture.h"
#include "app/workspace/JournalSavedViewEditor.h"
#include "tests/app/workspace/WorkspaceTestSupport.h"
#include "tests/support/TestWait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace brivalen {
namespace knowledge_sheets_test {
namespace {

using Status = JournalKnowledge::Status;

// The object names form the contract between sheets and tests: a name or type that no longer
// matches is reported here, with the name in the message, and null is returned.
template <typename T> T *find(QWidget &view, const QString &name)
{
    T *found = view.findChild<T *>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// A clock that stands still, so the times an editor stamps can be compared for equality with
// moment.
class SheetClock : public WallClock {
public:
    QDateTime now() const override { return moment; }
    QDateTime moment = QDateTime(QDate(2026, 5, 4), QTime(8, 30), QTimeZone::utc());
};

// The picker reads its notes and memos from the shared test environment, which each test fills
// before building it.
class JournalNotePickerTest : public test::WorkspaceEnvironmentTest {};

TEST_F(JournalNotePickerTest, ReturnOpensTheFirstNoteOrTheChosenRow)
{
    // The titles come from the first line, while the three notes and the memo all contain
    // "carnet", so neither is found by that word alone.
    const auto first = test::workspaceNote(QStringLiteral("Alpha\ncarnet"), 3);
    const auto second = test::workspaceNote(QStringLiteral("Beta\ncarnet"), 2);
    const auto edited = test::workspaceNote(QStringLiteral("Gamma\ncarnet"), 1);
    setNotes({first, second, edited});
    // The memo has to be in the voice index before a picker is built on the environment.
    m_environment.setVoiceIndex(
        JournalVoiceIndex::build({test::workspaceMemo(3, QStringLiteral("Mémo carnet"))}));

    // One way of choosing a row and the titles it must report. An empty expectation means that the
    // callback for that kind must not run.
    struct Case {
        const char *name;
        bool memos;
        std::function<void(JournalNotePicker &)> act;
        std::optional<QString> note;
        std::optional<QString> memo;
    };
    const QList<Case> cases = {
        {"return in the field opens the first note", true,
         [](JournalNotePicker &picker) {
             // Memos are offered here, so the first row is the memo, as the last case shows.
             // Return in the field passes over it and opens the first note.
             QTest::keyClick(find<QLineEdit>(picker, QStringLiteral("journal.knowledge.search")),
                             Qt::Key_Return);
         },
         first.title(), std::nullopt},
        {"the arrow then return opens the row below", false,
         [](JournalNotePicker &picker) {
             auto *field = find<QLineEdit>(picker, QStringLiteral("journal.knowledge.search"));
             // Without memos the rows are Alpha, then Beta; two presses sent from the search field
             // end on Beta. Return then goes to the list, since QTest delivers a key to the widget
             // it is given.
             QTest::keyClick(field, Qt::Key_Down);
             QTest::keyClick(field, Qt::Key_Down);
             QTest::keyClick(find<QListWidget>(picker, QStringLiteral("journal.knowledge.results")),
                             Qt::Key_Return);
         },
         second.title(), std::nullopt},
        {"the memo row comes first and opens the memo", true,
         [](JournalNotePicker &picker) {
             auto *list = find<QListWidget>(picker, QStringLiteral("journal.knowledge.results"));
             // With memos offered, row 0 is the memo, so the open button reports it through the
             // memo callback and not the note one.
             list->setCurrentRow(0);
             QTest::mouseClick(find<QPushButton>(picker, QStringLiteral("journal.knowledge.open")),
                               Qt::LeftButton);
         },
         std::nullopt, QStringLiteral("Mémo carnet")},
    };
    for (const Case &test : cases) {
        std::optional<QString> note;
        std::optional<QString> memo;
        // Each case gets its own picker, because a choice finishes the sheet. An empty memo
        // callback is how the caller asks for a picker without memos.
        JournalNotePicker picker(
            m_environment, edited.file.id,
            test.memos ? JournalNotePickerModel::SelectMemo(
                             [&](const JournalVoiceSummary &chosen) { memo = chosen.title(); })
                       : JournalNotePickerModel::SelectMemo(),
            [&](const JournalSummary &chosen) { note = chosen.title(); },
            JournalNotePicker::Purpose::open);
        picker.show();
        auto *list = find<QListWidget>(picker, QStringLiteral("journal.knowledge.results"));
        // The note being edited is never offered.
        for (int row = 0; row < list->count(); ++row)
            EXPECT_NE(list->item(row)->text(), QStringLiteral("Gamma")) << test.name;
        QSignalSpy finished(&picker, &QDialog::finished);
        test.act(picker);
        // Both results are compared in every case, which also shows that the other callback stayed
        // silent.
        EXPECT_EQ(note, test.note) << test.name;
        EXPECT_EQ(memo, test.memo) << test.name;
        EXPECT_EQ(finished.size(), 1) << test.name;
    }
}

// The one existing note is the note being edited, which the picker leaves out, so there is no row
// to choose. Return must then neither report a note nor close the sheet; cancelling closes it,
// still without a choice.
TEST_F(JournalNotePickerTest, NothingToOpenKeepsTheSheet)
{
    const auto only = test::workspaceNote(QStringLiteral("Seule"));
    setNotes({only});
    bool chosen = false;
    JournalNotePicker picker(
        m_environment, only.file.id, {}, [&](const JournalSummary &) { chosen = true; },
        JournalNotePicker::Purpose::open);
    picker.show();
    EXPECT_FALSE(find<QPushButton>(picker, QStringLiteral("journal.knowledge.open"))->isEnabled());
    QSignalSpy finished(&picker, &QDialog::finished);
    QTest::keyClick(find<QLineEdit>(picker, QStringLiteral("journal.knowledge.search")),
                    Qt::Key_Return);
    EXPECT_FALSE(chosen);
    EXPECT_EQ(finished.size(), 0);
    QTest::mouseClick(find<QPushButton>(picker, QStringLiteral("journal.knowledge.cancel")),
                      Qt::LeftButton);
    EXPECT_EQ(finished.size(), 1);
    EXPECT_FALSE(chosen);
}

TEST(JournalKnowledgeEditorTest, EditsACopyAndHandsItBackOnSave)
{
    auto clock = std::make_shared<SheetClock>();
    JournalKnowledge start;
    // Starts from an explicit false, which is not the same as no value; the two clicks below tell
    // them apart.
    start.isProject = false;
    // The properties form has no part in the board; it is set to show at the end that saving
    // carries it through.
    start.board = JournalBoard{};
    std::optional<JournalKnowledge> saved;
    JournalKnowledgeEditor editor(
        start, [&](const JournalKnowledge &value) { saved = value; }, clock);
    editor.show();
    auto *project = find<QCheckBox>(editor, QStringLiteral("journal.properties.project"));
    EXPECT_FALSE(project->isChecked());
    // Ticked, then unticked: the property ends up absent instead of returning to the false it
    // started with.
    project->click();
    project->click();
    EXPECT_FALSE(editor.model().value().isProject.has_value());

    auto *source = find<QLineEdit>(editor, QStringLiteral("journal.properties.source"));
    auto *save = find<QPushButton>(editor, QStringLiteral("journal.properties.save"));
    // The scheme is accepted in capitals, and the trailing space is dropped from the field as it
    // is typed.
    QTest::keyClicks(source, QStringLiteral("HTTPS://exemple.fr/a "));
    EXPECT_EQ(source->text(), QStringLiteral("HTTPS://exemple.fr/a"));
    EXPECT_TRUE(save->isEnabled());
    source->clear();
    // An address with another scheme blocks saving, although the text is otherwise well formed.
    QTest::keyClicks(source, QStringLiteral("ftp://exemple.fr"));
    EXPECT_FALSE(save->isEnabled());
    // Erased with a key press, because clear() does not emit textEdited. An empty source is
    // allowed, so saving is possible again.
    source->selectAll();
    QTest::keyClick(source, Qt::Key_Backspace);
    EXPECT_TRUE(save->isEnabled());

    auto *due = find<QCheckBox>(editor, QStringLiteral("journal.properties.due"));
    auto *dueDate = find<QDateEdit>(editor, QStringLiteral("journal.properties.dueDate"));
    EXPECT_FALSE(dueDate->isVisible());
    due->click();
    EXPECT_TRUE(dueDate->isVisible());
    // The date field shows a local date, so the clock's UTC time is converted first; near midnight
    // the two can fall on different days.
    EXPECT_EQ(dueDate->date(), clock->moment.toLocalTime().date());

    // Ticking the review box and then marking the note as reviewed leaves no planned review, and
    // the time of the review is recorded instead, as the saved value shows below.
    find<QCheckBox>(editor, QStringLiteral("journal.properties.review"))->click();
    QTest::mouseClick(find<QPushButton>(editor, QStringLiteral("journal.properties.markReviewed")),
                      Qt::LeftButton);
    EXPECT_FALSE(editor.model().value().reviewAt.has_value());
    EXPECT_TRUE(find<QLabel>(editor, QStringLiteral("journal.properties.reviewed"))->isVisible());

    auto *status = find<QComboBox>(editor, QStringLiteral("journal.properties.status"));
    EXPECT_EQ(status->currentText(), QStringLiteral("Aucun"));
    // Setting the index from code does not emit activated, so the signal follows by hand. Entry 0
    // is "Aucun", and entry 2 is saved as the active status.
    status->setCurrentIndex(2);
    Q_EMIT status->activated(2);
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->status, Status::active);
    // The due time is the clock's full moment, time of day included, although the field shows just
    // a date.
    EXPECT_EQ(saved->dueAt, clock->moment);
    EXPECT_EQ(saved->reviewedAt, clock->moment);
    EXPECT_TRUE(saved->board.has_value());
}

// The favourite box is changed first, so there is an edit to lose. Cancelling drops the edited
// copy and closes the sheet without calling back.
TEST(JournalKnowledgeEditorTest, CancelHandsNothingBack)
{
    bool saved = false;
    JournalKnowledgeEditor editor(
        JournalKnowledge{}, [&](const JournalKnowledge &) { saved = true; },
        std::make_shared<SheetClock>());
    editor.show();
    find<QCheckBox>(editor, QStringLiteral("journal.properties.favorite"))->click();
    QTest::mouseClick(find<QPushButton>(editor, QStringLiteral("journal.knowledge.cancel")),
                      Qt::LeftButton);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(editor.isVisible());
}

TEST(JournalSavedViewEditorTest, LimitsAreCountedInBytesAndAFailureKeepsTheForm)
{
    int attempts = 0;
    JournalSavedViewEditor editor(QString(), JournalSavedView{},
                                  [&](const QString &, const JournalSavedView &) {
                                      // The argument tells whether the action fails. The first
                                      // attempt gives 1 < 2, a failure; the second gives 2 < 2, a
                                      // success.
                                      return test::finishedAction(++attempts < 2);
                                  },
                                  {QStringLiteral("b"), QStringLiteral("a")});
    editor.show();
    auto *save = find<QPushButton>(editor, QStringLiteral("journal.savedView.save"));
    auto *title = find<QLineEdit>(editor, QStringLiteral("journal.savedView.title"));
    // Spaces alone do not make a title. They stay in the field, so the name typed next follows
    // them.
    QTest::keyClicks(title, QStringLiteral("  "));
    EXPECT_FALSE(save->isEnabled());
    QTest::keyClicks(title, QStringLiteral("Voyages"));
    EXPECT_TRUE(save->isEnabled());
    auto *tag = find<QLineEdit>(editor, QStringLiteral("journal.savedView.tag"));
    // Typed text that a key press cannot carry arrives as an edit.
    tag->setText(QString(60, QChar(u'é')));
    // Stands for the user's edit, since setText() does not emit textEdited. Sixty "é" are 120
    // bytes in UTF-8 and still fit; the "x" typed next makes 121, one too many.
    Q_EMIT tag->textEdited(tag->text());
    EXPECT_TRUE(save->isEnabled());
    QTest::keyClicks(tag, QStringLiteral("x"));
    EXPECT_FALSE(save->isEnabled());
    // The tag is emptied so that it no longer blocks saving, again with the signal sent by hand.
    tag->clear();
    Q_EMIT tag->textEdited(QString());
    auto *collection = find<QComboBox>(editor, QStringLiteral("journal.savedView.collection"));
    // The names were passed as "b", "a" and are listed in sorted order, after the entry for all of
    // them.
    EXPECT_EQ(collection->itemText(0), QStringLiteral("Toutes"));
    EXPECT_EQ(collection->itemText(1), QStringLiteral("a"));

    QSignalSpy finished(&editor, &QDialog::finished);
    QTest::mouseClick(save, Qt::LeftButton);
    auto *failure = find<QLabel>(editor, QStringLiteral("journal.savedView.failure"));
    // The result of the action arrives through the event loop, so the label is waited for and not
    // read right after the click.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return failure->isVisible(); }));
    // The title is still there exactly as typed, leading spaces included, so the same form can be
    // sent again.
    EXPECT_EQ(title->text(), QStringLiteral("  Voyages"));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(brivalen::test::waitFor([&] { return finished.size() == 1; }));
    EXPECT_EQ(attempts, 2);
}

TEST(JournalQuickCaptureTest, SavesTheTemplateTextThroughThePresenter)
{
    // Records each attempt, failed ones included, which is why two entries are expected at the end
    // and the second is the one examined.
    QList<std::pair<QString, JournalKnowledge>> created;
    bool failing = true;
    QString pasteboard = QStringLiteral("https://exemple.fr/article");
    JournalQuickCapture::Services services;
    // Reads the local variable at each call, so changing it between two clicks changes what is
    // pasted. The service for capturing pages is left unset.
    services.pasteboardText = [&]() -> std::optional<QString> { return pasteboard; };
    JournalQuickCapture capture(
        [&](const QString &text, const JournalKnowledge &knowledge,
            const QList<JournalAttachment> &) {
            created.append({text, knowledge});
            return test::finishedAction(failing);
        },
        services);
    capture.show();
    auto *save = find<QPushButton>(capture, QStringLiteral("journal.capture.save"));
    EXPECT_FALSE(save->isEnabled());
    // Without a clipper the capture of a page is not offered.
    EXPECT_FALSE(find<QPushButton>(capture, QStringLiteral("journal.capture.clip"))->isVisible());

    auto *paste = find<QPushButton>(capture, QStringLiteral("journal.capture.paste"));
    // A pasted web address goes to the source field, while plain text, pasted next, goes to the
    // text field.
    QTest::mouseClick(paste, Qt::LeftButton);
    EXPECT_EQ(find<QLineEdit>(capture, QStringLiteral("journal.capture.source"))->text(),
              pasteboard);
    pasteboard = QStringLiteral("une idée");
    QTest::mouseClick(paste, Qt::LeftButton);
    EXPECT_EQ(find<QPlainTextEdit>(capture, QStringLiteral("journal.capture.text"))->toPlainText(),
              QStringLiteral("une idée"));
    EXPECT_TRUE(save->isEnabled());

    auto *kind = find<QComboBox>(capture, QStringLiteral("journal.capture.template"));
    // Picks the second template, with the signal a user's choice would send. It adds the headings
    // to the text and makes the note an active project, both checked at the end.
    kind->setCurrentIndex(1);
    Q_EMIT kind->activated(1);
    QTest::keyClicks(find<QLineEdit>(capture, QStringLiteral("journal.capture.title")),
                     QStringLiteral("Plan"));
    QSignalSpy finished(&capture, &QDialog::finished);
    QTest::mouseClick(save, Qt::LeftButton);
    auto *failure = find<QLabel>(capture, QStringLiteral("journal.capture.failure"));
    // After a failure the sheet says so and stays open with its contents; the second click sends
    // them again.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return failure->isVisible(); }));
    EXPECT_EQ(finished.size(), 0);
    // The callback captured this flag by reference, so the next attempt succeeds.
    failing = false;
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_TRUE(brivalen::test::waitFor([&] { return finished.size() == 1; }));
    ASSERT_EQ(created.size(), 2);
    // The parts are joined by blank lines in a fixed order: title, text, source, then the headings
    // of the template.
    EXPECT_EQ(created[1].first,
              QStringLiteral("Plan\n\nune idée\n\nhttps://exemple.fr/article\n\n## Objectif\n\n"
                             "## Décisions\n\n## Prochaines actions"));
    EXPECT_EQ(created[1].second.status, Status::active);
    EXPECT_EQ(created[1].second.isProject, true);
    EXPECT_EQ(created[1].second.source, QStringLiteral("https://exemple.fr/article"));
}

// Follows a selection of two files through attaching, a failed second choice, the removal of one
// file and the save.
TEST(JournalQuickCaptureTest, ChosenFilesAreAttachedAllOrNone)
{
    QTemporaryDir folder;
    QStringList paths;
    for (const QString &name : {QStringLiteral("a.txt"), QStringLiteral("b.txt")}) {
        // The files are really written, and closed at the end of each turn of the loop, so their
        // contents are on disk before the sheet is asked to attach them.
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("texte");
        paths.append(file.fileName());
    }
    QList<QList<JournalAttachment>> created;
    std::optional<QStringList> chosen = paths;
    JournalQuickCapture::Services services;
    // Returns the current value of chosen at each click. A missing list stands for a chooser that
    // failed, unlike a list of paths.
    services.chooseFiles = [&](QWidget *) { return chosen; };
    JournalQuickCapture capture(
        [&](const QString &, const JournalKnowledge &, const QList<JournalAttachment> &files) {
            created.append(files);
            return test::finishedAction(false);
        },
        services);
    capture.show();
    auto *files = find<QPushButton>(capture, QStringLiteral("journal.capture.files"));
    QTest::mouseClick(files, Qt::LeftButton);
    // The attachments are not expected at once after the click, hence the wait.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return capture.model().attachments().size() == 2; }));
    const auto removes =
        capture.findChildren<QToolButton *>(QStringLiteral("journal.capture.remove"));
    ASSERT_EQ(removes.size(), 2);
    // A chooser that fails adds nothing and says so.
    chosen = std::nullopt;
    QTest::mouseClick(files, Qt::LeftButton);
    EXPECT_TRUE(capture.model().hasFailed());
    // The two files attached earlier survive the failure.
    EXPECT_EQ(capture.model().attachments().size(), 2);
    // The buttons follow the order of the files, so the first removes "a.txt" and "b.txt" is the
    // one handed over below.
    QTest::mouseClick(removes[0], Qt::LeftButton);
    EXPECT_EQ(capture.model().attachments().size(), 1);
    QTest::mouseClick(find<QPushButton>(capture, QStringLiteral("journal.capture.save")),
                      Qt::LeftButton);
    // The sheet holds no title or text at this point: an attachment is enough for it to be saved.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return created.size() == 1; }));
    ASSERT_EQ(created[0].size(), 1);
    EXPECT_EQ(created[0][0].filename, QStringLiteral("b.txt"));
}

class JournalNoteRelationsViewTest : public test::WorkspaceEnvironmentTest {};

// Lists both directions for one note: the notes it links to, then the notes that cite it.
TEST_F(JournalNoteRelationsViewTest, ListsLinksAndCitationsAndOpensThem)
{
    auto target = test::workspaceNote(QStringLiteral("Cible"));
    auto linked = test::workspaceNote(QStringLiteral("Liée"));
    // The link uses the note's id without braces, in the address form the app gives to its notes.
    auto citing = test::workspaceNote(QStringLiteral("Citante\nVoir [la cible](brivalen://note/") +
                                      target.file.id.toString(QUuid::WithoutBraces) +
                                      QStringLiteral(") demain"));
    // The targets are set by hand here; they state which notes each one links to.
    citing.targets = {target.file.id};
    // The note also links to itself. That link must not become a row, so two rows are expected and
    // not three.
    target.targets = {linked.file.id, target.file.id};
    auto alone = test::workspaceNote(QStringLiteral("Seule"));
    setNotes({target, linked, citing, alone});
    QList<QUuid> opened;
    JournalNoteRelationsView view(
        target.file.id, [&](const QUuid &id) { opened.append(id); }, {}, m_environment);
    view.show();
    const auto rows =
        view.findChildren<QAbstractButton *>(QStringLiteral("journal.knowledge.relations.note"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->text(), QStringLiteral("Liée"));
    EXPECT_EQ(rows[1]->text(), QStringLiteral("Citante"));
    auto *caption =
        find<LineLimitedLabel>(view, QStringLiteral("journal.knowledge.relations.caption"));
    // The caption shows the citing line as it reads, with the link's markup reduced to its label.
    EXPECT_EQ(caption->text(), QStringLiteral("Voir la cible demain"));
    QTest::mouseClick(rows[1], Qt::LeftButton);
    // Clicking a citation opens the note that cites, not the one being looked at.
    EXPECT_EQ(opened, QList<QUuid>{citing.file.id});

    // Nothing to list: the block stays hidden where it is placed.
    QWidget host;
    // The host owns this view and deletes it. The callbacks are empty because there is no row to
    // click.
    auto *nothing = new JournalNoteRelationsView(alone.file.id, {}, {}, m_environment, &host);
    host.show();
    EXPECT_TRUE(nothing->relations().isEmpty());
    // Showing a parent also shows its children unless they were hidden explicitly, so the view
    // must have hidden itself.
    EXPECT_FALSE(nothing->isVisible());
}

} // namespace
} // namespace knowledge_sheets_test
} // namespace brivalen
