#include "app/audio/ImportView.h"
#include "app/calendar/CalendarController.h"
#include "app/compose/JournalComposeView.h"
#include "app/library/LibraryColumns.h"
#include "app/library/MemoDetailView.h"
#include "app/services/AppLockController.h"
#include "app/shell/SessionEnd.h"
#include "core/journal/JournalEntryStore.h"
#include "core/vault/FileSystemMemoStore.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/AudioTools.h"
#include "tests/support/ChildTest.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MemoStoreLockHeldOnPool.h"
#include "tests/support/ProcessDeadline.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <signal.h>
#include <unistd.h>

namespace brivalen {
namespace {

const QString typedNote = QStringLiteral("Écrite juste avant de quitter");
const QString typedEntry = QStringLiteral("Une entrée tapée, puis on quitte");

// A memo of the vault, opened in the window's detail column with its note typed and not saved.
MemoDetailView *openMemoAndType(BrivalenApp &app, LibraryViewModel &model, Memo &memo,
                                const QString &folder)
{
    const QString audio = folder + QStringLiteral("/memo.m4a");
    test::writeFile(audio, QByteArray(1234, 'a'));
    memo = app.environment().store().insert(
        audio, test::sampleMetadata(QDateTime::currentDateTimeUtc().addDays(-1), 1));
    model.model()->reload();
    model.openMemo(memo);
    MemoDetailView *detail = nullptr;
    LibraryView *library = app.mainWindows().constFirst()->libraryView();
    if (!test::waitFor([&] {
            detail = qobject_cast<MemoDetailView *>(library->columns()->detailWidget());
            return detail && detail->isVisible() && detail->didLoadFields();
        }))
        return nullptr;
    auto *note = detail->findChild<QPlainTextEdit *>(QStringLiteral("memo.note"));
    if (!note)
        return nullptr;
    note->insertPlainText(typedNote);
    return detail;
}

// Audio files imported into the window's library, the import started; false when a step is
// missing. Hold the memo store's lock first to keep the first file at its insertion.
bool startImport(LibraryView &library, const QString &folder)
{
    QList<QUrl> files;
    for (const char *name : {"un.wav", "deux.wav"})
        files.append(QUrl::fromLocalFile(
            test::makeTone(folder + QLatin1Char('/') + QLatin1String(name), 1.0, 48000, 1)));
    library.viewModel().enqueueAudioImport(files);
    ImportView *sheet = nullptr;
    if (!test::waitFor([&] {
            sheet = qobject_cast<ImportView *>(library.presentedSheet(LibraryView::Sheet::import));
            return sheet && sheet->model() && sheet->model()->readyCount() == 2;
        }))
        return false;
    auto *start = sheet->findChild<QPushButton *>(QStringLiteral("import.start"));
    if (!start || !start->isEnabled())
        return false;
    start->click();
    return sheet->model()->isImporting();
}

// A new entry composed in the window's detail column with its text typed and not saved.
JournalComposeView *composeAndType(LibraryView &library, const QString &text)
{
    library.viewModel().composeEntry(false);
    JournalComposeView *composer = nullptr;
    if (!test::waitFor([&] {
            composer = qobject_cast<JournalComposeView *>(library.columns()->detailWidget());
            return composer && composer->model().draftReady();
        }))
        return nullptr;
    composer->model().setText(text);
    return composer;
}

bool journalHolds(const JournalEntryStore &store, const QString &text)
{
    for (const JournalEntryFile &file : store.contents().files)
        if (store.load(file).text == text)
            return true;
    return false;
}

QString storedNote(const FileSystemMemoStore &store, const MemoID &id)
{
    for (const Memo &memo : store.contents().memos)
        if (memo.metadata.id == id)
            return memo.metadata.note;
    return QStringLiteral("(absent)");
}

class QuitTest : public test::LibraryAppFixture {
protected:
    JournalComposeView *composeAndType(const QString &text = typedEntry)
    {
        return brivalen::composeAndType(view(), text);
    }

    QStringList draftFiles() const
    {
        return QDir(m_app->environment().draftsDirectory())
            .entryList({QStringLiteral("*.draft")}, QDir::Files);
    }

    bool entrySaved(const QString &text = typedEntry) { return journalHolds(store(), text); }
};

// A note edit waiting behind the store's lock when the quit begins is made before the quit ends:
// the quit waits for it, and it is on the disk once the quit has finished.
TEST_F(QuitTest, AWriteHeldBehindTheStoreLockIsMadeBeforeTheQuitFinishes)
{
    Memo memo;
    ASSERT_TRUE(openMemoAndType(*m_app, model(), memo, m_root.path()));
    QSignalSpy finished(m_app.get(), &BrivalenApp::quitFinished);
    test::MemoStoreLockHeldOnPool held;
    ASSERT_TRUE(held.isHeld());

    m_app->quitForSession();
    // Leaving the window queued the note's write, which waits behind the lock; the rest of the
    // application is done, and the quit waits for that write alone.
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_GE(m_app->environment().journalWriters().count(), 1);
    const AppShutdown &shutdown = m_app->environment().shutdown();
    ASSERT_TRUE(test::waitFor([&] { return !shutdown.isWaitingFor(&m_app->calendars()); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shutdown.isWaitingFor(&m_app->environment()));
    EXPECT_FALSE(m_app->hasFinishedQuitting());
    EXPECT_EQ(finished.count(), 0);

    held.release();
    ASSERT_TRUE(test::waitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(storedNote(m_app->environment().store(), memo.metadata.id), typedNote);
}

// An entry typed and quit at once is saved, and its draft, which the entry now holds, is gone:
// whether the quit leaves the composer standing until its save ends or the window closed first
// and took the composer with it while the entry was being written.
TEST_F(QuitTest, AnEntryTypedAndQuitAtOnceIsSavedAndLeavesNoDraft)
{
    const std::vector<std::pair<QString, bool>> rows{{QStringLiteral("quit"), false},
                                                     {QStringLiteral("window closed"), true}};
    for (const auto &[name, closeFirst] : rows) {
        SCOPED_TRACE(name.toStdString());
        const QString text = typedEntry + QStringLiteral(" : ") + name;
        QPointer<JournalComposeView> composer = composeAndType(text);
        ASSERT_TRUE(composer);
        // The entry's write is held in the journal store's lock until the window has done all it
        // does when it goes.
        test::LockHeldOnPool<QRecursiveMutex> held(JournalEntryStore::lock());
        ASSERT_TRUE(held.isHeld());
        QSignalSpy finished(m_app.get(), &BrivalenApp::quitFinished);
        if (closeFirst) {
            ASSERT_TRUE(m_window->close());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_FALSE(composer) << "the composer went with its window";
        }
        m_app->quitForSession();
        QCoreApplication::processEvents();
        EXPECT_FALSE(m_app->hasFinishedQuitting());
        held.release();
        ASSERT_TRUE(test::waitFor([&] { return finished.count() == 1; }));
        EXPECT_TRUE(entrySaved(text));
        EXPECT_EQ(draftFiles(), QStringList());
        // The next launch finds no draft to offer.
        m_app.reset();
        startApp();
        EXPECT_EQ(draftFiles(), QStringList());
    }
}

// The windows that quitting hides put the application in the background: with the app lock on,
// nothing locks and no cover window comes up on the way out.
TEST_F(QuitTest, TheWayOutLocksNothing)
{
    AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
    m_app.reset();
    startApp();
    // Unlocked by its owner.
    m_phase->set(ScenePhase::active);
    ASSERT_TRUE(test::waitFor([&] { return m_authenticator->pending.size() == size_t(1); }));
    m_authenticator->answer(OwnerAuthenticationResult::Outcome::success);
    ASSERT_FALSE(m_app->appLock().isLocked());

    m_app->quitForSession();
    m_phase->set(ScenePhase::background);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_app->appLock().isLocked());
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
}

// The desktop session's request to save writes what the open screens hold (a memo's note, a
// composer's entry) and leaves them open.
TEST_F(QuitTest, TheSessionsRequestToSaveWritesTheOpenScreensAndKeepsThemOpen)
{
    Memo memo;
    MemoDetailView *detail = openMemoAndType(*m_app, model(), memo, m_root.path());
    ASSERT_TRUE(detail);
    m_app->saveOpenScreens();
    ASSERT_TRUE(test::waitFor([&] { return m_app->environment().journalWriters().isIdle(); }));
    EXPECT_EQ(storedNote(m_app->environment().store(), memo.metadata.id), typedNote);
    EXPECT_TRUE(detail->isVisible());

    JournalComposeView *composer = composeAndType();
    ASSERT_TRUE(composer);
    m_app->saveOpenScreens();
    ASSERT_TRUE(test::waitFor([&] { return entrySaved() && !composer->model().saving(); }));
    EXPECT_TRUE(composer->isVisible());
    EXPECT_FALSE(m_app->isQuitting());
}

// Quitting while files are imported writes what the open screens hold at once, before the import
// has stopped: its current file may take long, and the session may end the process meanwhile.
TEST_F(QuitTest, TheOpenScreensAreSavedBeforeTheImportsStop)
{
    test::MemoStoreLockHeldOnPool held;
    ASSERT_TRUE(held.isHeld());
    ASSERT_TRUE(startImport(view(), m_root.path()));
    QPointer<JournalComposeView> composer = composeAndType();
    ASSERT_TRUE(composer);
    QSignalSpy finished(m_app.get(), &BrivalenApp::quitFinished);

    m_app->quitForSession();
    EXPECT_TRUE(composer->model().saving()) << "the entry waits for the import to stop";
    ASSERT_TRUE(test::waitFor([&] { return entrySaved() && !composer->model().saving(); }));
    EXPECT_EQ(finished.count(), 0);
    held.release();
    ASSERT_TRUE(test::waitFor([&] { return finished.count() == 1; }));
}

// A later launch forwarded to the process while it quits shows no window again and starts no
// capture there.
TEST_F(QuitTest, ALaunchForwardedDuringTheQuitShowsNoWindowAndStartsNoCapture)
{
    m_app->quitForSession();
    ASSERT_FALSE(m_window->isVisible());
    m_app->handleRequest({QStringLiteral("brivalen"), QStringLiteral("--record")});
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_FALSE(CaptureRequests::shared().pending().has_value());
    EXPECT_EQ(m_app->mainWindows().size(), 1);
}

// A recording being finalised when the quit begins is waited for: its memo is in the vault and
// its capture gone once the quit has finished, so that no later process takes it up again.
TEST_F(QuitTest, ARecordingBeingFinalisedIsWaitedFor)
{
    const PendingRecordingScanner &scanner = m_app->environment().scanner();
    PendingRecording pending;
    pending.startedAt = QDateTime(QDate(2026, 12, 1), QTime(9, 0), Qt::UTC);
    pending.id = MemoID(pending.startedAt);
    pending.profile = AudioProfile::voice;
    pending.captureFile = PendingRecording::captureFileName(pending.id);
    test::makeTone(scanner.captureURL(pending), 0.4, 48000, 1,
                   {QStringLiteral("-c:a"), QStringLiteral("pcm_s16le")});
    scanner.save(pending);
    test::MemoStoreLockHeldOnPool held;
    ASSERT_TRUE(held.isHeld());
    model().model()->finalizeRecording(pending);
    QSignalSpy finished(m_app.get(), &BrivalenApp::quitFinished);

    m_app->quitForSession();
    const AppShutdown &shutdown = m_app->environment().shutdown();
    ASSERT_TRUE(test::waitFor([&] { return !shutdown.isWaitingFor(&m_app->calendars()); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(shutdown.isWaitingFor(&m_app->environment()));
    EXPECT_EQ(finished.count(), 0);

    held.release();
    ASSERT_TRUE(test::waitFor([&] { return finished.count() == 1; }));
    const QList<Memo> memos = m_app->environment().store().contents().memos;
    ASSERT_EQ(memos.size(), 1);
    EXPECT_EQ(memos.constFirst().metadata.id, pending.id);
    EXPECT_FALSE(QFileInfo::exists(scanner.captureURL(pending)));
}

// An entry typed and quit at once: once the quit has finished, the journal's Markdown copy in
// the vault holds its text too.
TEST_F(QuitTest, TheEntrysMarkdownCopyIsUpToDateWhenTheQuitEnds)
{
    const QString journal = m_app->environment().layout().root() + QStringLiteral("/Journal");
    const auto copied = [&] {
        QDirIterator notes(journal, {QStringLiteral("*.md")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (notes.hasNext())
            if (QString::fromUtf8(test::readFile(notes.next())).contains(typedEntry))
                return true;
        return false;
    };
    ASSERT_TRUE(composeAndType());
    QSignalSpy finished(m_app.get(), &BrivalenApp::quitFinished);
    m_app->quitForSession();
    ASSERT_TRUE(test::waitFor([&] { return finished.count() == 1; }));
    EXPECT_TRUE(entrySaved());
    EXPECT_TRUE(copied()) << "no note of " << journal.toStdString() << " holds the entry";
}

// A signal that ends a session (SIGTERM at a logout, SIGINT, SIGHUP), and the close of the last
// window (0 here), quit the application process as its menu's command does: the note typed and
// not yet saved is in the vault, and the process ends by itself.
class QuitBySignalTest : public ::testing::TestWithParam<int> {};

constexpr char rootVariable[] = "BRIVALEN_QUIT_TEST_ROOT";

// The application of a quit test's child process over its root folder, with the session's end
// and the termination signals wired as main() wires them.
struct ChildApplication {
    explicit ChildApplication(const QString &root)
        : fake((test::resetShellState(), test::fakePlatform(root + QStringLiteral("/Brivalen"),
                                                            root + QStringLiteral("/tmp")))),
          app(std::move(fake.platform))
    {
        new SessionEnd(*qApp, termination, app);
    }

    test::FakePlatform fake;
    TerminationSignals termination;
    BrivalenApp app;
};

TEST_P(QuitBySignalTest, TheTypedNoteIsInTheVaultAndTheProcessEnds)
{
    if (test::childTestRole() == QLatin1String("application")) {
        const QString root = qEnvironmentVariable(rootVariable);
        ChildApplication child(root);
        BrivalenApp &app = child.app;
        ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
        LibraryViewModel &model = app.mainWindows().constFirst()->libraryView()->viewModel();
        ASSERT_TRUE(test::waitFor([&] { return model.model() && !model.model()->isLoading(); }));
        Memo memo;
        ASSERT_TRUE(openMemoAndType(app, model, memo, root));
        // The quit aims at two seconds: one that has not ended well after has failed.
        const test::ProcessDeadline ended(std::chrono::milliseconds(test::shortWaitLimitMs),
                                          "the quit had not ended well after it was asked");
        if (GetParam() == 0) {
            MainWindow *window = app.mainWindows().constFirst();
            QTimer::singleShot(0, window, [window] { window->close(); });
        } else {
            ASSERT_EQ(::kill(::getpid(), GetParam()), 0);
        }
        // The event loop ends once the quit has finished, as the application's does.
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_TRUE(app.hasFinishedQuitting());
        return;
    }
    QTemporaryDir root;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(rootVariable), root.path());
    test::runCurrentTestInChild(environment, QStringLiteral("application"));
    const FileSystemMemoStore store(VaultLayout(root.path() + QStringLiteral("/Brivalen/Vault")));
    const QList<Memo> memos = store.contents().memos;
    ASSERT_EQ(memos.size(), 1);
    EXPECT_EQ(memos.constFirst().metadata.note, typedNote);
}

INSTANTIATE_TEST_SUITE_P(Endings, QuitBySignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP, 0),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGINT ? "SIGINT"
                                                : info.param == SIGHUP ? "SIGHUP"
                                                                       : "LastWindowClosed");
                         });

// A second SIGTERM or SIGINT while the quit waits for an import that cannot stop yet ends the
// process at once, with the entry that was open written; a child that has not ended 15 s after
// the signal has failed.
class QuitBySecondSignalTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitBySecondSignalTest, EndsTheProcessOnceTheOpenScreensAreSaved)
{
    if (test::childTestRole() == QLatin1String("application")) {
        const QString root = qEnvironmentVariable(rootVariable);
        ChildApplication child(root);
        BrivalenApp &app = child.app;
        ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
        LibraryView &library = *app.mainWindows().constFirst()->libraryView();
        ASSERT_TRUE(test::waitFor([&] {
            return library.viewModel().model() && !library.viewModel().model()->isLoading();
        }));
        // The import stays at its first file's insertion for as long as this process lives.
        test::MemoStoreLockHeldOnPool held;
        ASSERT_TRUE(held.isHeld());
        ASSERT_TRUE(startImport(library, root));
        ASSERT_TRUE(brivalen::composeAndType(library, typedEntry));
        QObject::connect(&app, &BrivalenApp::quitStarted,
                         [] { test::tellParent("child:quitting"); });
        // Connected after the session's end, told after it took the signal: by then the quit
        // has begun, or never will for this signal.
        QObject::connect(&child.termination, &TerminationSignals::received,
                         [] { test::tellParent("child:signalled"); });
        test::tellParent("child:ready");
        QCoreApplication::exec();
        ADD_FAILURE() << "the quit finished while the import was held";
        return;
    }
    QTemporaryDir root;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(rootVariable), root.path());
    test::ChildTestProcess child(environment, QStringLiteral("application"));
    ASSERT_TRUE(child.waitForLine("child:ready")) << child.output().toStdString();
    child.sendSignal(GetParam());
    // Taken at the child's next turn of its event loop, with nothing else to wait for.
    ASSERT_TRUE(child.waitForLine("child:signalled", test::shortWaitLimitMs))
        << "the signal never reached the child's event loop\n"
        << child.output().toStdString();
    // The quit begins as the signal is taken, before the child tells it took it: a signal that
    // left the application running fails here, not at the wait's limit.
    ASSERT_TRUE(("\n" + child.output()).contains("\nchild:quitting\n"))
        << "the signal did not start the quit\n"
        << child.output().toStdString();
    child.sendSignal(GetParam());
    ASSERT_TRUE(child.waitForEnd(15000)) << "the second signal did not end the process\n"
                                         << child.output().toStdString();
    EXPECT_EQ(child.exitCode(), 128 + GetParam()) << child.output().toStdString();
    EXPECT_TRUE(journalHolds(JournalEntryStore(root.path() + QStringLiteral("/Brivalen/Vault"),
                                               std::make_shared<Sha256ChecksumProvider>()),
                             typedEntry));
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitBySecondSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

} // namespace
} // namespace brivalen
