#include "app/compose/JournalComposeView.h"
#include "app/editor/JournalEditorController.h"
#include "app/editor/JournalMarkdownView.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/journal/JournalConflictView.h"
#include "app/kit/WarningRow.h"
#include "app/library/LibraryView.h"
#include "app/services/AppCommands.h"
#include "app/services/AppSettings.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/BrivalenCommands.h"
#include "app/shell/MainWindow.h"
#include "app/workspace/JournalNotePicker.h"
#include "core/foundation/WorkPool.h"
#include "platform/shell/DesktopScenePhaseSource.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestWait.h"

#include <QAction>
#include <QApplication>
#include <QCameraDevice>
#include <QDBusConnection>
#include <QDialog>
#include <QMediaDevices>
#include <QMenu>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QThreadPool>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

namespace brivalen::test {
namespace {

class ComposeAppTest : public ::testing::Test {
protected:
    void SetUp() override { resetShellState(); }

    QTemporaryDir m_root;
    QTemporaryDir m_temporary;
};

// Starts a new entry with the window's "write" command, as its menu item does. The composer it
// opens in the detail column, once its draft is ready; nothing, and a failure, otherwise.
QPointer<JournalComposeView> writeFromTheWindow(MainWindow *main)
{
    const auto workspace = FocusedValues::of(main)->workspace();
    if (!workspace || !workspace->canCreate) {
        ADD_FAILURE() << "the window cannot create an entry";
        return nullptr;
    }
    workspace->perform(AppCommands::Action::write);
    QPointer<JournalComposeView> composer =
        qobject_cast<JournalComposeView *>(main->libraryView()->columns()->detailWidget());
    if (!composer)
        return nullptr;
    if (!brivalen::test::waitFor([&] { return composer && composer->model().draftReady(); })) {
        ADD_FAILURE() << "the composer's draft never got ready";
        return nullptr;
    }
    return composer;
}

// Starts the application, activates its window and starts a new entry in it, as a user would.
void startWriting(BrivalenApp &app, MainWindow *&main, QPointer<JournalComposeView> &composer,
                  MacMarkdownTextView *&text)
{
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    main = app.mainWindows().constFirst();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    composer = writeFromTheWindow(main);
    ASSERT_TRUE(composer);
    text = composer->findChild<MacMarkdownTextView *>();
    ASSERT_NE(text, nullptr);
}

// The text of a page's preview as the reader sees it.
QString shownText(JournalMarkdownView &preview)
{
    QString shown;
    bool done = false;
    preview.webContent()->page()->toPlainText([&](const QString &text) {
        shown = text;
        done = true;
    });
    EXPECT_TRUE(brivalen::test::waitFor([&] { return done; }));
    return shown;
}

// Return in the visual editor starts a new line: the stored text holds one line feed there and
// the preview shows the new line too. Opening the preview keeps the window as it was, and the
// window's shortcuts still work from the preview.
TEST_F(ComposeAppTest, ThePreviewShowsTheLinesOfTheEditorInTheSameWindow)
{
    AppSettings::shared().setValue(QLatin1String(JournalEditorController::rawMarkdownKey), false);
    auto fake = fakePlatform(m_root.path() + QStringLiteral("/Brivalen"), m_temporary.path());
    BrivalenApp app(std::move(fake.platform));
    MainWindow *main = nullptr;
    QPointer<JournalComposeView> composer;
    MacMarkdownTextView *text = nullptr;
    ASSERT_NO_FATAL_FAILURE(startWriting(app, main, composer, text));
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("Une journee a la mer"));
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, QStringLiteral("Texte **gras**"));
    EXPECT_EQ(composer->model().text(), QStringLiteral("Une journee a la mer\nTexte **gras**"));

    const QWindow *window = main->windowHandle();
    const WId native = main->winId();
    QTest::mouseClick(
        composer->findChild<QToolButton *>(QStringLiteral("journal.markdown.preview")),
        Qt::LeftButton);
    JournalMarkdownView *preview = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        preview =
            composer->findChild<JournalMarkdownView *>(QStringLiteral("journal.compose.preview"));
        return preview && preview->isVisible();
    }));
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return shownText(*preview).contains(QStringLiteral("Texte gras")); }));
    EXPECT_EQ(shownText(*preview).trimmed(), QStringLiteral("Une journee a la mer\nTexte gras"));
    EXPECT_EQ(main->windowHandle(), window);
    EXPECT_EQ(main->winId(), native);

    // The window's commands keep their keys with the preview in focus: Ctrl+F searches, as it
    // does in the text.
    QWidget *focus = preview->webContent()->focusProxy() ? preview->webContent()->focusProxy()
                                                         : preview->webContent();
    focus->setFocus();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return focus->hasFocus(); }));
    QAction *find = app.menus().action(QStringLiteral("menu.find"));
    ASSERT_TRUE(find->isEnabled());
    QSignalSpy found(find, &QAction::triggered);
    QTest::keyClick(focus, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(found.count() > 0 || found.wait(brivalen::test::waitLimitMs));
}

// "Écrire" puts the keyboard into the text; "Prendre une photo" on a computer without a camera
// says so where the composer shows its messages.
TEST_F(ComposeAppTest, TheWriteAndCameraButtonsShowWhatTheyDid)
{
    auto fake = fakePlatform(m_root.path() + QStringLiteral("/Brivalen"), m_temporary.path());
    BrivalenApp app(std::move(fake.platform));
    MainWindow *main = nullptr;
    QPointer<JournalComposeView> composer;
    MacMarkdownTextView *text = nullptr;
    ASSERT_NO_FATAL_FAILURE(startWriting(app, main, composer, text));
    auto *write = composer->findChild<QToolButton *>(QStringLiteral("journal.write"));
    ASSERT_NE(write, nullptr);
    write->setFocus();
    ASSERT_FALSE(text->hasFocus());
    QTest::mouseClick(write, Qt::LeftButton);
    EXPECT_TRUE(brivalen::test::waitFor([&] { return text->hasFocus(); }));

    // The dictaphone says what it asks for before it is opened.
    auto *dictaphone = composer->findChild<QToolButton *>(QStringLiteral("journal.voice"));
    ASSERT_TRUE(dictaphone);
    EXPECT_EQ(dictaphone->accessibleName(), QStringLiteral("Dictaphone"));
    EXPECT_EQ(dictaphone->accessibleDescription(),
              QStringLiteral("Choisissez un micro, puis lancez l’enregistrement."));

    if (!QMediaDevices::videoInputs().isEmpty())
        GTEST_SKIP() << "this computer has a camera";
    QTest::mouseClick(composer->findChild<QToolButton *>(QStringLiteral("journal.camera")),
                      Qt::LeftButton);
    auto *message = composer->findChild<WarningRow *>(QStringLiteral("journal.compose.error"));
    ASSERT_NE(message, nullptr);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return message->isVisible(); }));
    EXPECT_EQ(message->message(),
              QStringLiteral("La caméra n’est pas disponible sur cet appareil."));
    // The message is seen where the composer is, not below what the window shows.
    const QRect shown(message->mapTo(main, QPoint()), message->size());
    EXPECT_TRUE(main->rect().contains(shown)) << shown.y() << " " << main->height();
}

TEST_F(ComposeAppTest, TheEntryWrittenFromTheMenuIsSavedWhenTheSelectionMovesAndReopens)
{
    auto fake = fakePlatform(m_root.path() + QStringLiteral("/Brivalen"), m_temporary.path());
    BrivalenApp app(std::move(fake.platform));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    MainWindow *main = app.mainWindows().constFirst();

    // The composer opens in the window's detail column; moving the selection away closes it,
    // which writes the entry first.
    LibraryView *library = main->libraryView();
    ASSERT_TRUE(library);
    QPointer<JournalComposeView> composer = writeFromTheWindow(main);
    ASSERT_TRUE(composer);
    JournalComposeModel &model = composer->model();
    model.setText(QStringLiteral("# Marché du samedi\nDes cerises déjà."));
    library->viewModel().selectSection(WorkspaceSection::all);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !composer; }));

    const JournalEntryStore store = app.environment().journalStore();
    const QList<JournalEntryFile> files = store.contents().files;
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(store.load(files.first()).text,
              QStringLiteral("# Marché du samedi\nDes cerises déjà."));

    // Opened again from the window, the entry comes back in the detail column as it was saved.
    library->viewModel().openPage(files.first());
    QPointer<JournalComposeView> reopened;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        reopened = qobject_cast<JournalComposeView *>(library->columns()->detailWidget());
        return reopened && reopened != composer && reopened->model().draftReady();
    }));
    JournalComposeModel &again = reopened->model();
    EXPECT_EQ(again.text(), QStringLiteral("# Marché du samedi\nDes cerises déjà."));
    EXPECT_EQ(again.windowTitle(), QStringLiteral("Marché du samedi"));
    EXPECT_FALSE(again.hasChanges());
}

TEST_F(ComposeAppTest, ThePreviewOpensUnderTheDesktopScenePhase)
{
    // The desktop's own scene phase watches the events of every object, the web engine's
    // included; only the buses are left out.
    auto fake = fakePlatform(m_root.path() + QStringLiteral("/Brivalen"), m_temporary.path());
    fake.platform.scenePhase =
        std::make_unique<DesktopScenePhaseSource>(QDBusConnection(QStringLiteral("brivalen.none")),
                                                  QDBusConnection(QStringLiteral("brivalen.none")));
    BrivalenApp app(std::move(fake.platform));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    MainWindow *main = app.mainWindows().constFirst();
    main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    QPointer<JournalComposeView> composer = writeFromTheWindow(main);
    ASSERT_TRUE(composer);
    composer->model().setText(QStringLiteral("# Aperçu\nUn *mot* en italique."));

    // The eye button of the composer shows the preview; its page loads and is drawn.
    auto *eye = composer->findChild<QAbstractButton *>(QStringLiteral("journal.markdown.preview"));
    ASSERT_TRUE(eye);
    eye->click();
    auto *preview = composer->findChild<JournalMarkdownView *>();
    ASSERT_TRUE(preview);
    // Listened to before the event loop runs again, so that the page cannot end unheard.
    QSignalSpy finished(preview->webContent()->page(), &QWebEnginePage::loadFinished);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return preview->webContent()->loadCount() > 0; }));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return finished.count() > 0; }));
    QTest::qWait(200);
    // Hidden and shown again, as when the user goes back to writing and to the preview.
    eye->click();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return !composer->findChild<JournalMarkdownView *>(); }));
    EXPECT_NE(app.scenePhase().phase(), ScenePhase::background);
}

TEST_F(ComposeAppTest, ClosingTheWindowWithUnsavedTextWritesItAndCallsNothingBack)
{
    const QString root = m_root.path() + QStringLiteral("/Brivalen");
    {
        auto fake = fakePlatform(root, m_temporary.path());
        BrivalenApp app(std::move(fake.platform));
        ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
        MainWindow *main = app.mainWindows().constFirst();
        QPointer<JournalComposeView> composer = writeFromTheWindow(main);
        ASSERT_TRUE(composer);
        composer->model().setText(QStringLiteral("# Avant\nLe premier mot."));
        // The window goes with the composer still open, while its text is being written.
        composer->model().save(false);
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !composer->model().saving(); }));
        composer->model().setText(QStringLiteral("# Avant de fermer\nLe dernier mot."));
        delete main;
        workPool().waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    auto fake = fakePlatform(root, m_temporary.path());
    BrivalenApp app(std::move(fake.platform));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    const JournalEntryStore store = app.environment().journalStore();
    // The first write and the one made as the window closed: the later one supersedes the other.
    QList<JournalEntry> revisions;
    for (const JournalEntryFile &file : store.contents().files)
        revisions.append(store.load(file));
    ASSERT_EQ(revisions.size(), 2);
    const auto current = std::find_if(revisions.begin(), revisions.end(), [&](const auto &entry) {
        return entry.supersedes.has_value();
    });
    ASSERT_NE(current, revisions.end());
    EXPECT_EQ(current->text, QStringLiteral("# Avant de fermer\nLe dernier mot."));
}

TEST_F(ComposeAppTest, ConcurrentVersionsOfAnOpenedPageAreComparedAndOneIsKept)
{
    auto fake = fakePlatform(m_root.path() + QStringLiteral("/Brivalen"), m_temporary.path());
    BrivalenApp app(std::move(fake.platform));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    MainWindow *main = app.mainWindows().constFirst();
    LibraryView *library = main->libraryView();
    ASSERT_TRUE(library);

    // Two devices edited the same first revision.
    JournalEntryStore store = app.environment().journalStore();
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = utc(2025, 3, 1, 9);
    fields.text = QStringLiteral("Texte");
    const JournalEntryFile first = store.createEntry(fields);
    const JournalEntryFile laptop =
        store.updateEntry(first, {QStringLiteral("Texte (portable)")}, utc(2025, 3, 2, 9));
    store.updateEntry(first, {QStringLiteral("Texte (bureau)")}, utc(2025, 3, 3, 9));

    library->viewModel().openPage(laptop);
    QPointer<JournalComposeView> composer;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        composer = qobject_cast<JournalComposeView *>(library->columns()->detailWidget());
        return composer && composer->model().draftReady() &&
               composer->model().versions().size() == 2;
    }));

    auto *pageMenu = composer->findChild<QToolButton *>(QStringLiteral("journal.page.menu"));
    ASSERT_TRUE(pageMenu && pageMenu->menu());
    Q_EMIT pageMenu->menu()->aboutToShow();
    QAction *compare = nullptr;
    for (QAction *action : pageMenu->menu()->actions())
        if (action->text() == QStringLiteral("Comparer les versions"))
            compare = action;
    ASSERT_TRUE(compare);
    ASSERT_TRUE(compare->isEnabled());
    compare->trigger();

    auto *sheet = composer->findChild<JournalConflictView *>();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->versions().size(), 2);
    sheet->confirmKeep(0);
    auto *keep = sheet->findChild<QPushButton *>(QStringLiteral("journal.conflict.confirm.keep"));
    ASSERT_TRUE(keep);
    QTest::mouseClick(keep, Qt::LeftButton);

    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return store.currentRevisions(store.contents().files).size() == 1; }));
    const QList<JournalEntryFile> heads = store.currentRevisions(store.contents().files);
    EXPECT_EQ(store.load(heads.first()).text, QStringLiteral("Texte (portable)"));
}

// The characters the canvas draws (hidden markup left out), with the bold ones in brackets.
QString shownText(MacMarkdownTextView *view)
{
    QString shown;
    bool inBold = false;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        if (block != view->document()->begin())
            shown += QLatin1Char('\n');
        const QString text = block.text();
        for (int i = 0; i < text.size(); ++i) {
            QTextCharFormat format;
            for (const QTextLayout::FormatRange &range : block.layout()->formats())
                if (range.start <= i && i < range.start + range.length)
                    format.merge(range.format);
            if (format.hasProperty(QTextFormat::ForegroundBrush) &&
                format.foreground().color().alpha() == 0)
                continue;
            const bool bold = format.fontWeight() >= QFont::Bold;
            if (bold != inBold)
                shown += bold ? QLatin1Char('[') : QLatin1Char(']');
            inBold = bold;
            shown += text.at(i);
        }
    }
    if (inBold)
        shown += QLatin1Char(']');
    return shown;
}

TEST_F(ComposeAppTest, BoldTurnedOnAndOffWhileTypingWritesOnlyWhatTheCanvasShows)
{
    auto fake = fakePlatform(m_root.path() + QStringLiteral("/Brivalen"), m_temporary.path());
    BrivalenApp app(std::move(fake.platform));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    MainWindow *main = app.mainWindows().constFirst();
    LibraryView *library = main->libraryView();
    QPointer<JournalComposeView> composer = writeFromTheWindow(main);
    ASSERT_TRUE(composer);
    auto *view = composer->findChild<MacMarkdownTextView *>(QStringLiteral("journal.text"));
    ASSERT_TRUE(view);
    ASSERT_FALSE(view->isReadOnly());

    QTest::keyClicks(view, QStringLiteral("Test "));
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    // Nothing typed yet: no marker appears.
    EXPECT_EQ(view->markdown(), QStringLiteral("Test "));
    QTest::keyClicks(view, QStringLiteral("gras"));
    QTest::keyClick(view, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(view, QStringLiteral(" fin."));
    QCoreApplication::processEvents();

    EXPECT_EQ(view->markdown(), QStringLiteral("Test **gras** fin."));
    EXPECT_EQ(shownText(view), QStringLiteral("Test [gras] fin."));
    EXPECT_EQ(composer->model().text(), QStringLiteral("Test **gras** fin."));

    // Closing the composer writes the entry as the canvas showed it.
    library->viewModel().selectSection(WorkspaceSection::all);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !composer; }));
    const JournalEntryStore store = app.environment().journalStore();
    const QList<JournalEntryFile> files = store.contents().files;
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(store.load(files.first()).text, QStringLiteral("Test **gras** fin."));
}

// "Lier une note" of the composer's knowledge tools opens the note sheet under that name, with a
// button that says it links.
TEST_F(ComposeAppTest, LinkingANoteSaysSoOnItsSheet)
{
    auto fake = fakePlatform(m_root.path() + QStringLiteral("/Brivalen"), m_temporary.path());
    BrivalenApp app(std::move(fake.platform));
    MainWindow *main = nullptr;
    QPointer<JournalComposeView> composer;
    MacMarkdownTextView *text = nullptr;
    ASSERT_NO_FATAL_FAILURE(startWriting(app, main, composer, text));
    auto *tools = composer->findChild<QToolButton *>(QStringLiteral("journal.knowledge.tools"));
    ASSERT_TRUE(tools && tools->menu());
    QAction *link = nullptr;
    for (QAction *action : tools->menu()->actions()) {
        if (action->text() == QStringLiteral("Lier une note"))
            link = action;
    }
    ASSERT_TRUE(link);
    link->trigger();
    QPointer<JournalNotePicker> picker;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        picker = composer->findChild<JournalNotePicker *>();
        return picker && picker->isVisible();
    }));
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Lier une note"));
    auto *choose = picker->findChild<QPushButton *>(QStringLiteral("journal.knowledge.open"));
    ASSERT_TRUE(choose);
    EXPECT_EQ(choose->text(), QStringLiteral("Lier"));
    picker->reject();
}

// A PDF added to an entry and saved offers "Annotations PDF", which opens its first page where
// passages are highlighted and annotated.
TEST_F(ComposeAppTest, AStoredPdfOfAnEntryOpensItsAnnotations)
{
    const QString pdf = m_temporary.path() + QStringLiteral("/programme.pdf");
    {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        ASSERT_TRUE(painter.isActive());
        QFont font = painter.font();
        font.setPointSize(14);
        painter.setFont(font);
        painter.drawText(QPoint(400, 800), QStringLiteral("Le programme du festival commence."));
    }
    auto fake = fakePlatform(m_root.path() + QStringLiteral("/Brivalen"), m_temporary.path());
    BrivalenApp app(std::move(fake.platform));
    MainWindow *main = nullptr;
    QPointer<JournalComposeView> composer;
    MacMarkdownTextView *text = nullptr;
    ASSERT_NO_FATAL_FAILURE(startWriting(app, main, composer, text));
    JournalComposeModel &model = composer->model();
    model.setText(QStringLiteral("# Festival\nLe programme est joint."));
    model.tools().importAttachments({pdf});
    ASSERT_TRUE(brivalen::test::waitFor([&] { return model.attachments().size() == 1; }));
    // Before the entry is saved the file has no page to point at.
    EXPECT_FALSE(composer->findChild<QToolButton *>(QStringLiteral("journal.attachment.annotate")));
    model.save(false);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model.saving() && !model.hasChanges(); }));

    QToolButton *annotate = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        annotate =
            composer->findChild<QToolButton *>(QStringLiteral("journal.attachment.annotate"));
        return annotate && annotate->isVisible();
    }));
    QTest::mouseClick(annotate, Qt::LeftButton);
    LibraryView *library = main->libraryView();
    QDialog *preview = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        preview = library->presentedSheet(LibraryView::Sheet::sourcePreview);
        return preview && preview->isVisible();
    }));
    QWidget *markup = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        markup = preview->findChild<QWidget *>(QStringLiteral("journal.pdf.markup"));
        return markup != nullptr;
    }));
    EXPECT_TRUE(markup->findChild<QWidget *>(QStringLiteral("journal.pdf.annotate")));
    preview->reject();
}

} // namespace
} // namespace brivalen::test
