/*
 * Drives a shown composer window through its widgets and checks both sides: what the user would
 * see, and what reaches the model, the draft and the journal. makeView() connects the host
 * callbacks, shows the window and waits for the draft, so each test starts with a composer that
 * takes input. Tests then type, click or drop, move the clock past the pauses where a save is due,
 * and wait for its outcome.
 */
#include "tests/app/compose/ComposeFixture.h"

#include "app/compose/JournalComposeView.h"
#include "app/compose/JournalOrganizationEditor.h"
#include "app/editor/JournalWritingCanvas.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/kit/TagEditor.h"
#include "app/services/AppCommands.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QToolButton>

namespace brivalen::test {
namespace {

using Status = JournalDraftSession::Status;

class JournalComposeViewTest : public ComposeFixture {
protected:
    std::unique_ptr<JournalComposeView> makeView(JournalComposeModel::Request request,
                                                 bool withClosed = false)
    {
        JournalComposeModel::Callbacks callbacks;
        callbacks.onSaved = [this](const JournalEntryFile &file) { m_host.saved.append(file); };
        if (withClosed)
            callbacks.onClosed = [this] { ++m_host.closed; };
        auto view = std::make_unique<JournalComposeView>(services(), std::move(request),
                                                         std::move(callbacks));
        QObject::connect(&view->model(), &JournalComposeModel::dismissRequested,
                         [this] { ++m_host.dismissed; });
        view->resize(900, 700);
        // The tests ask isVisible(), which is false for the children of a window that is not
        // shown.
        view->show();
        // EXPECT and not ASSERT: ASSERT returns without a value, which does not compile in a
        // function that returns the view.
        EXPECT_TRUE(waitFor([&] { return view->model().draftReady(); }));
        return view;
    }

    // Looks a widget up by object name and type; the result is null if either does not match.
    template <typename T> static T *find(QWidget &view, const QString &name)
    {
        return view.findChild<T *>(name);
    }
};

// Follows typed text through two pauses: after 300 ms the draft is on disk, and after another 400
// ms, 700 ms in all, the journal has its first revision.
TEST_F(JournalComposeViewTest, TypingReachesTheDraftAndTheJournal)
{
    auto view = makeView(JournalComposeModel::Request::newEntry());
    auto *placeholder = find<QWidget>(*view, QStringLiteral("journal.compose.placeholder"));
    ASSERT_TRUE(placeholder);
    EXPECT_TRUE(placeholder->isVisible());
    MacMarkdownTextView *text = view->canvas()->textView();
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("Bonjour"));
    EXPECT_EQ(view->model().text(), QStringLiteral("Bonjour"));
    EXPECT_FALSE(placeholder->isVisible());

    advance(300ms);
    ASSERT_TRUE(waitFor([&] { return view->model().draftSession().status() == Status::saved; }));
    auto *status = find<QLabel>(*view, QStringLiteral("journal.draft.status"));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text(), QStringLiteral("Brouillon enregistré sur cet appareil"));
    EXPECT_TRUE(status->isVisible());

    advance(400ms, &view->model());
    settle(view->model());
    ASSERT_EQ(revisions().size(), 1);
    EXPECT_TRUE(find<QWidget>(*view, QStringLiteral("journal.autosave.saved"))->isVisible());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Bonjour"));
}

// The clock is not moved after the text is set, so the save has to come from the button and not
// from a pause.
TEST_F(JournalComposeViewTest, TheBackButtonSavesThenCloses)
{
    auto view = makeView(JournalComposeModel::Request::newEntry());
    view->model().setText(QStringLiteral("Avant de partir"));
    QTest::mouseClick(find<QToolButton>(*view, QStringLiteral("journal.cancel")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return m_host.saved.size() == 1; }));
    EXPECT_EQ(store().load(m_host.saved.first()).text, QStringLiteral("Avant de partir"));
}

// An empty composer publishes no save command; setting text is enough to make one appear. The find
// command is there from the start.
TEST_F(JournalComposeViewTest, TheSaveCommandIsPublishedWhileThereIsSomethingToSave)
{
    auto view = makeView(JournalComposeModel::Request::newEntry());
    FocusedValues *values = FocusedValues::of(view.get());
    ASSERT_TRUE(values);
    EXPECT_FALSE(values->command(FocusedValues::Key::save));
    EXPECT_TRUE(values->command(FocusedValues::Key::find));
    view->model().setText(QStringLiteral("À enregistrer"));
    const auto save = values->command(FocusedValues::Key::save);
    ASSERT_TRUE(save);
    save->perform();
    ASSERT_TRUE(waitFor([&] { return view->model().savedRevision().has_value(); }));
}

// Labels are read from the fields as typed, without being confirmed first. "Mer, montagne, mer" is
// split at the commas, trimmed and compared without regard to case; the first spelling stays,
// which leaves two tags.
TEST_F(JournalComposeViewTest, TheOrganizationSheetSavesTypedLabelsAndCancelKeepsThem)
{
    auto view = makeView(JournalComposeModel::Request::newEntry());
    JournalOrganizationEditor editor(view->model(), view.get());
    editor.tagsEditor()->field()->setText(QStringLiteral("Mer, montagne, mer"));
    editor.collectionsEditor()->field()->setText(QStringLiteral("Été"));
    const JournalOrganization pending = editor.pendingOrganization();
    EXPECT_EQ(pending.tags, (QStringList{QStringLiteral("Mer"), QStringLiteral("montagne")}));
    EXPECT_EQ(pending.collections, QStringList{QStringLiteral("Été")});
    editor.saveOrganization();
    EXPECT_EQ(view->model().organization().tags.size(), 2);
    auto *row = find<QAbstractButton>(*view, QStringLiteral("journal.organization"));
    EXPECT_EQ(row->text(), JournalComposeView::organizationSummary(view->model().organization()));

    JournalOrganizationEditor cancelled(view->model(), view.get());
    cancelled.tagsEditor()->field()->setText(QStringLiteral("oubli"));
    // Rejecting drops the typed label with the editor and leaves the two saved tags alone.
    cancelled.reject();
    EXPECT_EQ(view->model().organization().tags.size(), 2);
    EXPECT_EQ(JournalComposeView::organizationSummary({}), QStringLiteral("Tags et collections"));
}

// Opening an entry is no change: it counts as saved and no draft status is shown. The title is the
// first line without its heading mark, so "# Là" gives "Là".
TEST_F(JournalComposeViewTest, AComposerOnAStoredEntryShowsItAsSaved)
{
    const JournalEntryFile file = createEntry(QStringLiteral("# Là\nTexte"));
    auto view = makeView(JournalComposeModel::Request::editing(file));
    EXPECT_EQ(view->canvas()->text(), QStringLiteral("# Là\nTexte"));
    EXPECT_TRUE(find<QWidget>(*view, QStringLiteral("journal.autosave.saved"))->isVisible());
    EXPECT_FALSE(find<QLabel>(*view, QStringLiteral("journal.draft.status"))->isVisible());
    EXPECT_EQ(view->windowTitle(), QStringLiteral("Là"));
}

TEST_F(JournalComposeViewTest, OnlyImagesAreTakenFromADropOnceTheDraftIsReady)
{
    const QString photo = m_root.filePath(QStringLiteral("vue.png"));
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(photo));
    const QString document = m_root.filePath(QStringLiteral("notes.pdf"));
    QFile file(document);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 pas une image");
    file.close();

    QList<QUrl> taken;
    JournalComposeSheets &sheets = JournalComposeSheets::shared();
    // The hook is shared beyond this test, and the one set below refers to the local list. The
    // former hook must be back before that list goes out of scope.
    const auto previous = sheets.dropImages;
    sheets.dropImages = [&](JournalComposeModel &, const QList<QUrl> &files,
                            const QList<QByteArray> &) { taken = files; };
    auto view = makeView(JournalComposeModel::Request::newEntry());

    QMimeData onlyDocument;
    onlyDocument.setUrls({QUrl::fromLocalFile(document)});
    EXPECT_FALSE(view->addDroppedImages(onlyDocument));
    EXPECT_FALSE(view->model().loadingPhoto());

    QMimeData mixed;
    mixed.setUrls({QUrl::fromLocalFile(document), QUrl::fromLocalFile(photo)});
    EXPECT_TRUE(view->addDroppedImages(mixed));
    EXPECT_EQ(taken, QList<QUrl>{QUrl::fromLocalFile(photo)});
    // The hook of this test adds no photo and never touches the model, so the flag was raised by
    // the view as it handed the files on, and it stays up.
    EXPECT_TRUE(view->model().loadingPhoto());

    // Nobody to take them: refused.
    sheets.dropImages = nullptr;
    EXPECT_FALSE(view->addDroppedImages(mixed));
    sheets.dropImages = previous;
}

} // namespace
} // namespace brivalen::test
