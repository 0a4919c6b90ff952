#include "app/calendar/CalendarController.h"
#include "app/compose/JournalComposeView.h"
#include "app/journal/TrashView.h"
#include "app/library/LibraryColumns.h"
#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/services/AppLockController.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/services/LibraryModel.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "app/sync/SyncController.h"
#include "app/transfer/EraseEverythingView.h"
#include "app/transfer/ExportModel.h"
#include "app/transfer/MarkdownImportPresenter.h"
#include "app/transfer/VaultExportPresenter.h"
#include "core/caldav/CalendarCredentialStore.h"
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalEntryStore.h"
#include "core/notes/OpenJournalMirror.h"
#include "core/sync/NextcloudAccountStore.h"
#include "tests/app/services/AppPoolsWait.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/FakeKeychain.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/MemoStoreLockHeldOnPool.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QDirIterator>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace brivalen {
namespace {

using Sheet = LibraryView::Sheet;

// Holds the first background step that pauses until the test lets it go.
class StepHold {
public:
    // Called on the thread of a step: the first one waits there until release().
    void pause()
    {
        if (QThread::currentThread() == QCoreApplication::instance()->thread())
            return;
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_reached)
            return;
        m_reached = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_released; });
    }
    bool reached()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reached;
    }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_reached = false;
    bool m_released = false;
};

// Holds the first journal write that a background thread begins until the test lets it go: the
// moment at which a lock, an erase or a window close happens during a run.
class JournalWriteHold : public StepHold {
public:
    JournalWriteHold()
    {
        JournalEntryStore::setObservers({{}, [this] { pause(); }});
    }
    ~JournalWriteHold()
    {
        release();
        JournalEntryStore::setObservers({});
    }
};

// Holds the first open-journal pass that a background thread runs, before it takes the journal's
// lock, until the test lets it go.
class OpenJournalPassHold : public StepHold {
public:
    OpenJournalPassHold()
    {
        JournalEntryStore::setRefreshOpenJournal(
            [this](const JournalEntryStore &store, const CancellationCheck &isCancelled) {
                pause();
                return OpenJournalMirror(store, {}, isCancelled).refreshOpenJournal().contents;
            });
    }
    ~OpenJournalPassHold()
    {
        release();
        OpenJournalMirror::install();
    }
};

// Holds the first call of the file system that a background thread makes and that the armed
// check matches, from arm() until the test lets it go.
class FileSystemHold : public StepHold {
public:
    explicit FileSystemHold(FaultInjectingFileSystem &fileSystem)
        : m_fileSystem(fileSystem)
    {
    }
    ~FileSystemHold()
    {
        release();
        m_fileSystem.setObserver({});
    }

protected:
    void armWhen(std::function<bool(const FaultInjectingFileSystem::Call &)> matches)
    {
        m_fileSystem.setObserver(
            [this, matches = std::move(matches)](const FaultInjectingFileSystem::Call &call) {
                if (matches(call))
                    pause();
            });
    }

private:
    FaultInjectingFileSystem &m_fileSystem;
};

// The first listing of a folder.
class ListingHold : public FileSystemHold {
public:
    using FileSystemHold::FileSystemHold;
    void arm(const QString &folder)
    {
        armWhen([folder](const FaultInjectingFileSystem::Call &call) {
            return call.operation == FileOperation::list && call.path == folder;
        });
    }
};

// The first removal of a file of the vault: an erase held in the middle of its removal, the
// journal's lock taken.
class RemovalHold : public FileSystemHold {
public:
    using FileSystemHold::FileSystemHold;
    void arm(const QString &vaultRoot)
    {
        armWhen([vaultRoot](const FaultInjectingFileSystem::Call &call) {
            return call.operation == FileOperation::removeFile &&
                   call.path.startsWith(vaultRoot + QLatin1Char('/'));
        });
    }
};

// The whole application over a private vault with a keyring in memory and a file system that can
// hold a step: the runs of the import and the export, and the erase, as the user reaches them.
class TransferRunsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::resetShellState();
        CaptureRequests::shared().setPending(std::nullopt);
        AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
        m_data = m_root.path() + QStringLiteral("/Brivalen");
        m_temporary = m_root.path() + QStringLiteral("/tmp");
    }
    void TearDown() override { m_app.reset(); }

    void start()
    {
        auto fake = test::fakePlatform(m_data, m_temporary);
        m_fileSystem = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
        fake.platform.fileSystem = m_fileSystem;
        fake.platform.keychain = m_keychain;
        m_phase = fake.phase;
        m_authenticator = fake.authenticator;
        m_app = std::make_unique<BrivalenApp>(std::move(fake.platform));
        ASSERT_TRUE(m_app->start({QStringLiteral("brivalen")}));
        m_window = m_app->mainWindows().constFirst();
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return model().model() && !model().model()->isLoading(); }));
    }

    LibraryView &view() { return *m_window->libraryView(); }
    LibraryViewModel &model() { return view().viewModel(); }
    JournalEntryStore store() { return m_app->environment().journalStore(); }

    // The current journal revisions of the vault, folders and pages.
    QList<JournalEntry> journal()
    {
        QList<JournalEntry> entries;
        for (const JournalEntryFile &file : store().currentRevisions(store().contents().files))
            entries.append(store().load(file));
        return entries;
    }
    static qsizetype count(const QList<JournalEntry> &entries, JournalDocument::Kind kind)
    {
        return std::count_if(entries.cbegin(), entries.cend(), [kind](const JournalEntry &entry) {
            return entry.document && entry.document->kind == kind;
        });
    }

    // A folder "Notes" of Markdown notes outside the vault.
    QString markdownFolder(int notes)
    {
        const QString folder = m_root.path() + QStringLiteral("/source/Notes");
        for (int index = 1; index <= notes; ++index)
            test::writeFile(folder + QStringLiteral("/Note %1.md").arg(index),
                            QStringLiteral("# Note %1\n\nLe texte.").arg(index).toUtf8());
        return folder;
    }

    // Opens "Importer des notes Markdown…" from the menu, lists and prepares the folder.
    MarkdownImportView *prepareImport(const QString &folder)
    {
        model().perform(AppCommands::Action::importNotes);
        auto *sheet =
            qobject_cast<MarkdownImportView *>(view().presentedSheet(Sheet::markdownImport));
        if (!sheet)
            return nullptr;
        sheet->scan({folder});
        if (!brivalen::test::waitFor(
                [&] { return !sheet->isWorking() && !sheet->files().isEmpty(); }))
            return nullptr;
        sheet->prepareImport();
        if (!brivalen::test::waitFor([&] { return !sheet->isWorking() && sheet->prepared(); }))
            return nullptr;
        return sheet;
    }

    // "Tout supprimer" opened from the settings and confirmed; null when a step is missing.
    QPointer<EraseEverythingView> confirmErase()
    {
        auto *erase = qobject_cast<EraseEverythingView *>(m_app->openEraseEverything(m_window));
        if (!erase || !brivalen::test::waitFor([&] { return !erase->isCounting(); }))
            return nullptr;
        QTest::mouseClick(erase->findChild<QPushButton *>(QStringLiteral("erase.start")),
                          Qt::LeftButton);
        auto *confirm = erase->findChild<QPushButton *>(QStringLiteral("erase.confirm"));
        if (!confirm)
            return nullptr;
        QTest::mouseClick(confirm, Qt::LeftButton);
        return erase;
    }

    // Whether the erase ended, its sheet closed, and every write and pooled work after it too.
    bool eraseEnded(const QPointer<EraseEverythingView> &sheet)
    {
        return brivalen::test::waitFor([&] { return sheet.isNull() || !sheet->isVisible(); }) &&
               brivalen::test::waitFor(
                   [&] { return m_app->environment().journalWriters().isIdle(); }) &&
               brivalen::test::waitForAppPoolsIdle();
    }

    // Whether the erase reaches this device's step and stays there, its sheet open.
    static bool waitsOnTheDevice(const QPointer<EraseEverythingView> &sheet)
    {
        const auto erasing = [&] {
            return sheet && sheet->isVisible() &&
                   sheet->phase().kind == EraseEverythingView::Phase::Kind::erasingDevice;
        };
        if (!brivalen::test::waitFor(erasing))
            return false;
        QTest::qWait(100);
        return erasing();
    }

    // A trashed page; the trash sheet opened from the window and emptied, held at the start of
    // its purge, then closed. Returns the page's identifier.
    QUuid closeTheTrashDuringItsPurge(ListingHold &hold)
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.text = QStringLiteral("# Brouillon");
        fields.createdAt = QDateTime::currentDateTimeUtc();
        fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
        store().trashEntry(store().createEntry(fields), QDateTime::currentDateTimeUtc());
        model().model()->reloadInBackground();
        if (!brivalen::test::waitFor([&] { return libraryLists(fields.id); }))
            return {};

        model().update([](LibraryViewModel::State &s) { s.showTrash = true; });
        // The sheet opens at once, its open-journal pass and its reading then.
        QPointer<TrashView> trash(qobject_cast<TrashView *>(view().presentedSheet(Sheet::trash)));
        if (!trash)
            return {};
        QSignalSpy published(trash.data(), &TrashView::journalPublished);
        if (!published.wait(brivalen::test::waitLimitMs) || trash->journalFiles().isEmpty())
            return {};
        QTest::mouseClick(trash->findChild<QPushButton *>(QStringLiteral("trash.purge")),
                          Qt::LeftButton);
        auto *confirm = trash->findChild<QPushButton *>(QStringLiteral("trash.purge.confirm"));
        if (!confirm)
            return {};
        hold.arm(m_app->environment().layout().trashRootDirectory());
        QTest::mouseClick(confirm, Qt::LeftButton);
        if (!brivalen::test::waitFor([&] { return hold.reached(); }))
            return {};
        // The window's reading when the sheet closes ends before the purge does.
        QSignalSpy reloaded(model().model(), &LibraryModel::reloadedInBackground);
        QTest::mouseClick(trash->findChild<QPushButton *>(QStringLiteral("trash.close")),
                          Qt::LeftButton);
        if (!brivalen::test::waitFor([&] { return trash.isNull(); }) ||
            !(reloaded.count() > 0 || reloaded.wait(brivalen::test::waitLimitMs)))
            return {};
        return fields.id;
    }

    // Every file and folder below the vault's root, one a line.
    std::string vaultTree()
    {
        const QString root = m_app->environment().layout().root();
        QStringList paths;
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            paths.append(it.next().mid(root.size()));
        paths.sort();
        return paths.join(QLatin1Char('\n')).toStdString();
    }

    // Whether the window's listing of the journal holds a revision of the document.
    bool libraryLists(const QUuid &id)
    {
        const QList<JournalEntryFile> &files = model().model()->journalFiles();
        return std::any_of(files.cbegin(), files.cend(),
                           [&](const JournalEntryFile &file) { return file.id == id; });
    }

    void lockNow()
    {
        m_phase->set(ScenePhase::background);
        m_phase->set(ScenePhase::active);
    }

    QTemporaryDir m_root;
    QString m_data;
    QString m_temporary;
    std::shared_ptr<FaultInjectingFileSystem> m_fileSystem;
    std::shared_ptr<test::FakeKeychain> m_keychain = std::make_shared<test::FakeKeychain>();
    test::FakeScenePhaseSource *m_phase = nullptr;
    test::FakeAuthenticator *m_authenticator = nullptr;
    std::unique_ptr<BrivalenApp> m_app;
    MainWindow *m_window = nullptr;
};

// The application locks while a page is being written: the sheet goes, the import goes on to its
// last page, the window shows them, and a new import of the same notes is a new one.
TEST_F(TransferRunsTest, AnImportGoesOnWhenTheApplicationLocksDuringIt)
{
    AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
    start();
    m_app->appLock().unlock();
    m_authenticator->answer(OwnerAuthenticationResult::Outcome::success);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_app->appLock().isLocked(); }));
    const QString folder = markdownFolder(4);
    MarkdownImportView *sheet = prepareImport(folder);
    ASSERT_TRUE(sheet);
    QPointer<MarkdownImportView> shown(sheet);

    JournalWriteHold hold;
    sheet->importPrepared();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return hold.reached(); }));
    lockNow();
    ASSERT_TRUE(m_app->appLock().isLocked());
    ASSERT_TRUE(brivalen::test::waitFor([&] { return shown.isNull() || !shown->isVisible(); }));
    EXPECT_FALSE(view().presentedSheet(Sheet::markdownImport));
    hold.release();

    QPointer<MarkdownImportSession> session(m_app->markdownImports().session());
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !session || !session->isWorking(); }));
    ASSERT_TRUE(session) << "the import went with its sheet";
    EXPECT_FALSE(session->error().has_value());
    EXPECT_EQ(session->completed(), 4);
    const QList<JournalEntry> written = journal();
    EXPECT_EQ(count(written, JournalDocument::Kind::folder), 1);
    EXPECT_EQ(count(written, JournalDocument::Kind::page), 4);
    // Once unlocked, the window shows the pages that landed.
    m_app->appLock().unlock();
    m_authenticator->answer(OwnerAuthenticationResult::Outcome::success);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !m_app->appLock().isLocked(); }));
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        const QList<JournalSummary> summaries = model().state().journalSummaries;
        return std::count_if(summaries.cbegin(), summaries.cend(), [](const auto &summary) {
                   return summary.kind() == JournalDocument::Kind::page;
               }) == 4;
    }));
}

// "Tout supprimer" while a page of an import is being written: the erase stops the import and
// waits for its page before the vault goes, then leaves nothing of the data folder's plan, of the
// temporary folders or of the keyring.
TEST_F(TransferRunsTest, EraseEverythingDuringAnImportLeavesAnEmptyVaultAndNoSecret)
{
    // Qt's own pool as a computer with one processor has it: the window paints with it while the
    // page is held.
    QThreadPool *qtPool = QThreadPool::globalInstance();
    const int qtThreads = qtPool->maxThreadCount();
    qtPool->setMaxThreadCount(1);
    const auto restorePool =
        qScopeGuard([qtPool, qtThreads] { qtPool->setMaxThreadCount(qtThreads); });
    // A Nextcloud account on a closed port of this machine, its password and a calendar password.
    {
        NextcloudAccount account;
        account.server = QUrl(QStringLiteral("https://127.0.0.1:9"));
        account.loginName = QStringLiteral("alice");
        account.remoteRoot = QStringLiteral("/Brivalen");
        account.pairedAt = QDateTime::currentDateTimeUtc();
        const DataFolderPlan plan = DataFolderPlan::of(m_data);
        ASSERT_TRUE(QDir().mkpath(plan.sync));
        NextcloudAccountStore accounts(plan.sync + QStringLiteral("/account.json"), m_keychain);
        accounts.save(account);
        accounts.savePassword(QStringLiteral("app-password"), account);
    }
    m_keychain->add(CalendarCredentialStore::defaultService(), QStringLiteral("agenda"),
                    QByteArray("secret"));
    start();
    ASSERT_TRUE(m_app->syncController()->account().has_value());
    AppEnvironment &environment = m_app->environment();
    const DataFolderPlan plan = DataFolderPlan::of(m_data);

    // Something in every folder that the erase must empty.
    const QStringList made = {
        plan.journalDrafts + QStringLiteral("/brouillon.json"),
        plan.vaultBackups + QStringLiteral("/ancien/vault.json"),
        environment.temporaryFolder(QStringLiteral("JournalAudioCapture")) +
            QStringLiteral("/prise.m4a"),
        environment.temporaryFolder(QStringLiteral("JournalAttachmentPreview")) +
            QStringLiteral("/apercu.pdf"),
        m_temporary + QStringLiteral("/disk/Import/copie.m4a"),
        environment.sharingRoot() + QStringLiteral("/Partage-0000/page.md"),
    };
    for (const QString &path : made)
        test::writeFile(path, QByteArray("x"));

    MarkdownImportView *sheet = prepareImport(markdownFolder(3));
    ASSERT_TRUE(sheet);
    JournalWriteHold hold;
    sheet->importPrepared();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return hold.reached(); }));

    // The user erases everything from the settings; the closed port refuses the server step with
    // the application's own text, and the user erases this device only.
    QPointer<EraseEverythingView> eraseSheet = confirmErase();
    ASSERT_TRUE(eraseSheet);
    QMessageBox *refusal = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        refusal = eraseSheet->findChild<QMessageBox *>(QStringLiteral("erase.refusal"));
        return refusal && refusal->isVisible();
    }));
    EXPECT_EQ(refusal->text(),
              QStringLiteral("Pas de connexion au serveur. Rien n'a encore été supprimé."));
    QTest::mouseClick(refusal->findChild<QPushButton *>(QStringLiteral("erase.deviceOnly")),
                      Qt::LeftButton);

    // The erase waits for the page being written: the vault is still there.
    EXPECT_TRUE(waitsOnTheDevice(eraseSheet)) << "the erase did not wait";
    EXPECT_TRUE(QFileInfo::exists(made.constFirst()));
    hold.release();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return eraseSheet.isNull() || !eraseSheet->isVisible(); }));
    QPointer<MarkdownImportSession> session(m_app->markdownImports().session());
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !session || !session->isWorking(); }));
    ASSERT_TRUE(brivalen::test::waitForAppPoolsIdle());

    // Nothing of the import landed in the new vault.
    EXPECT_TRUE(store().contents().files.isEmpty());
    EXPECT_TRUE(QDir(environment.layout().root()).exists());
    for (const QString &path : made)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    for (const QString &folder : {plan.journalDrafts, plan.vaultBackups, plan.sync})
        EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
    for (const QString &name :
         {QStringLiteral("JournalAudioCapture"), QStringLiteral("JournalAttachmentPreview")})
        EXPECT_FALSE(QFileInfo::exists(environment.temporaryFolder(name))) << name.toStdString();
    EXPECT_FALSE(QFileInfo::exists(m_temporary + QStringLiteral("/disk/Import")));
    EXPECT_TRUE(QDir(environment.sharingRoot())
                    .entryList(QDir::NoDotAndDotDot | QDir::AllEntries)
                    .isEmpty());
    EXPECT_EQ(m_keychain->count(NextcloudAccountStore::defaultService()), 0);
    EXPECT_EQ(m_keychain->count(CalendarCredentialStore::defaultService()), 0);
    EXPECT_TRUE(m_keychain->items().isEmpty());
    EXPECT_FALSE(m_app->syncController()->account().has_value());
}

// Closing the main window while the vault export runs: the export goes on to its end.
TEST_F(TransferRunsTest, ClosingTheWindowLetsTheExportFinish)
{
    start();
    JournalEntry::Fields page;
    page.id = QUuid::createUuid();
    page.text = QStringLiteral("# Carnet");
    page.createdAt = QDateTime::currentDateTimeUtc();
    page.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    store().createEntry(page);
    const QString destination = m_root.path() + QStringLiteral("/exports");
    ASSERT_TRUE(QDir().mkpath(destination));

    // The export waits at its folder's creation until the window is closed.
    std::mutex mutex;
    std::condition_variable changed;
    bool reached = false;
    bool released = false;
    m_fileSystem->setObserver([&](const FaultInjectingFileSystem::Call &call) {
        if (call.operation != FileOperation::createFolder || !call.path.startsWith(destination))
            return;
        std::unique_lock<std::mutex> lock(mutex);
        if (reached)
            return;
        reached = true;
        changed.notify_all();
        changed.wait(lock, [&] { return released; });
    });
    const auto release = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    };
    const auto wasReached = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return reached;
    };

    model().perform(AppCommands::Action::exportVault);
    ExportModel *exportModel = m_app->vaultExports().model();
    ASSERT_TRUE(exportModel);
    QPointer<ExportModel> running(exportModel);
    exportModel->start(destination);
    ASSERT_TRUE(brivalen::test::waitFor(wasReached));
    m_window->close();
    QTest::qWait(100);
    release();
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return running && running->phase().kind != ExportModel::Phase::Kind::exporting; }));
    m_fileSystem->setObserver({});
    ASSERT_EQ(running->phase().kind, ExportModel::Phase::Kind::finished);
    EXPECT_EQ(running->phase().report.pagesExported, 1);
    const QString folder = running->phase().report.folder;
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/LISEZMOI.txt")));
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/Pages/") +
                                  page.id.toString(QUuid::WithoutBraces) + QStringLiteral(".md")));
}

// The trash closed while its purge runs goes at once: the purge ends on its own, the vault's
// trash is empty and the window reads the vault again once it has ended.
TEST_F(TransferRunsTest, TheTrashClosedDuringItsPurgeIsPurgedAndTheWindowReadsItAfter)
{
    start();
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    ListingHold hold(*m_fileSystem);
    const QUuid page = closeTheTrashDuringItsPurge(hold);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(libraryLists(page)) << "the purge has not ended yet";
    EXPECT_FALSE(m_app->environment().journalWriters().isIdle());
    hold.release();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !libraryLists(page); }));
    EXPECT_TRUE(m_app->environment().journalWriters().isIdle());
    for (const JournalEntryFile &file : store().contents().files)
        EXPECT_NE(file.id, page) << file.relativePath().toStdString();
    EXPECT_TRUE(m_app->environment().store().trashContents().memos.isEmpty());
}

// "Tout supprimer" while a purge of the trash, its sheet closed, still runs: the erase waits for
// the purge before the vault goes, so that nothing the purge writes lands in the new vault.
TEST_F(TransferRunsTest, AnEraseWaitsForThePurgeOfAClosedTrash)
{
    start();
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    ListingHold hold(*m_fileSystem);
    const QUuid page = closeTheTrashDuringItsPurge(hold);
    ASSERT_FALSE(page.isNull());

    QPointer<EraseEverythingView> eraseSheet = confirmErase();
    ASSERT_TRUE(eraseSheet);
    EXPECT_TRUE(waitsOnTheDevice(eraseSheet)) << "the erase did not wait";
    EXPECT_FALSE(store().contents().files.isEmpty()) << "the vault is still there";
    hold.release();
    ASSERT_TRUE(eraseEnded(eraseSheet));
    EXPECT_TRUE(store().contents().files.isEmpty());
    EXPECT_TRUE(store().purgedNames().isEmpty()) << "the purge wrote into the new vault";
}

// "Tout supprimer" while the window's open-journal pass, which takes in the notes edited outside,
// is held before it begins: the erase stops the pass and waits for its end before the vault goes,
// so that nothing the pass writes lands in the new vault.
TEST_F(TransferRunsTest, AnEraseWaitsForTheLibrarysOpenJournalPass)
{
    start();
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    LibraryModel &library = *model().model();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !library.isWorkingFilesPassRunning(); }));
    const QString root = m_app->environment().layout().root();
    test::writeFile(root + QStringLiteral("/Notes/Idée.md"),
                    QByteArray("# Idée\n\nÉcrite ailleurs."));

    OpenJournalPassHold hold;
    library.scheduleWorkingFilesPass(true);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return hold.reached(); }));
    QPointer<EraseEverythingView> eraseSheet = confirmErase();
    ASSERT_TRUE(eraseSheet);
    EXPECT_TRUE(waitsOnTheDevice(eraseSheet)) << "the erase did not wait";
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Notes/Idée.md")));
    hold.release();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return eraseSheet.isNull() || !eraseSheet->isVisible(); }));
    const std::string erased = vaultTree();
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return !library.isWorkingFilesPassRunning() &&
               m_app->environment().journalWriters().isIdle();
    }));
    ASSERT_TRUE(brivalen::test::waitForAppPoolsIdle());
    EXPECT_EQ(vaultTree(), erased) << "the pass wrote into the new vault";
    EXPECT_TRUE(store().contents().files.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Notes")));
}

// "Tout supprimer" while a memo's edit waits for the memo store's lock and its move to the trash
// is queued behind it: the erase waits for the edit under way before the vault goes, and the
// move, stopped, never runs.
TEST_F(TransferRunsTest, AnEraseWaitsForAQueuedMemoWrite)
{
    start();
    AppEnvironment &environment = m_app->environment();
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    test::writeFile(audio, QByteArray(1234, 'a'));
    const Memo memo = environment.store().insert(
        audio, test::sampleMetadata(QDateTime::currentDateTimeUtc().addDays(-1), 1));
    LibraryModel &library = *model().model();
    library.reloadInBackground();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return library.memos().size() == 1; }));

    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    test::MemoStoreLockHeldOnPool held;
    ASSERT_TRUE(held.isHeld());
    MemoFieldEdits edits;
    edits.title = QStringLiteral("Avant l'effacement");
    library.saveFields(edits, library.memos().at(0).metadata);
    library.deleteMemo(library.memos().at(0));
    QPointer<EraseEverythingView> eraseSheet = confirmErase();
    ASSERT_TRUE(eraseSheet);
    EXPECT_TRUE(waitsOnTheDevice(eraseSheet)) << "the erase did not wait";
    EXPECT_TRUE(QFileInfo::exists(memo.metadataURL)) << "the vault is still there";
    m_fileSystem->clearCalls();
    held.release();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return eraseSheet.isNull() || !eraseSheet->isVisible(); }));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return environment.journalWriters().isIdle(); }));
    ASSERT_TRUE(brivalen::test::waitForAppPoolsIdle());
    for (const FaultInjectingFileSystem::Call &call : m_fileSystem->calls())
        EXPECT_FALSE(call.operation == FileOperation::moveNoReplace &&
                     call.target.contains(QStringLiteral("/.trash/")))
            << "the queued move ran: " << call.path.toStdString();
    EXPECT_TRUE(environment.store().contents().memos.isEmpty());
    EXPECT_TRUE(environment.store().trashContents().memos.isEmpty());
}

// Quitting while a Markdown import writes its pages stops it once the page being written is
// whole: the quit does not wait for the other pages, and those written stay.
TEST_F(TransferRunsTest, QuittingStopsAMarkdownImportAfterThePageBeingWritten)
{
    start();
    MarkdownImportView *sheet = prepareImport(markdownFolder(4));
    ASSERT_TRUE(sheet);
    JournalWriteHold hold;
    sheet->importPrepared();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return hold.reached(); }));
    QPointer<MarkdownImportSession> session(m_app->markdownImports().session());
    ASSERT_TRUE(session);
    QSignalSpy finished(m_app.get(), &BrivalenApp::quitFinished);

    m_app->quitForSession();
    hold.release();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return finished.count() == 1; }));
    ASSERT_TRUE(session);
    EXPECT_FALSE(session->isWorking());
    EXPECT_EQ(session->completed(), 1);
    EXPECT_EQ(count(journal(), JournalDocument::Kind::page), 1);
}

// Quitting during "Tout supprimer" waits for the erase to end: once the quit has finished, the
// settings are gone with the vault, and the next launch finds nothing of what was erased.
TEST_F(TransferRunsTest, AQuitDuringTheEraseWaitsForItsEnd)
{
    AppSettings::shared().setValue(QLatin1String(AppSettings::lockDelay), 300);
    start();
    const JournalEntryFile page = store().createEntry([] {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.text = QStringLiteral("# Recette");
        fields.createdAt = QDateTime::currentDateTimeUtc();
        fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
        return fields;
    }());
    RemovalHold hold(*m_fileSystem);
    hold.arm(m_app->environment().layout().root());
    QPointer<EraseEverythingView> eraseSheet = confirmErase();
    ASSERT_TRUE(eraseSheet);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return hold.reached(); }));
    QSignalSpy finished(m_app.get(), &BrivalenApp::quitFinished);
    std::optional<bool> settingKeptAtEnd;
    std::optional<qint64> generationAtEnd;
    QObject::connect(m_app.get(), &BrivalenApp::quitFinished, m_app.get(), [&] {
        settingKeptAtEnd = AppSettings::shared().contains(QLatin1String(AppSettings::lockDelay));
        generationAtEnd = m_app->environment().erasedGeneration();
    });

    m_app->quitForSession();
    const AppShutdown &shutdown = m_app->environment().shutdown();
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return !shutdown.isWaitingFor(&m_app->calendars()); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 0) << "the quit did not wait for the erase";
    hold.release();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return finished.count() == 1; }));
    EXPECT_EQ(settingKeptAtEnd, std::optional<bool>(false));
    EXPECT_EQ(generationAtEnd, std::optional<qint64>(1));
    EXPECT_FALSE(QFileInfo::exists(store().fileURL(page)));
}

// An entry saved in another main window while the erase removes the vault lands nowhere: the new,
// empty vault holds nothing of it.
TEST_F(TransferRunsTest, AnEntrySavedDuringTheRemovalLandsInNoNewVault)
{
    start();
    MainWindow *other = m_app->openMainWindow();
    LibraryView &otherView = *other->libraryView();
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return otherView.viewModel().model() && !otherView.viewModel().model()->isLoading();
    }));
    otherView.viewModel().composeEntry(false);
    JournalComposeView *composer = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        composer = qobject_cast<JournalComposeView *>(otherView.columns()->detailWidget());
        return composer && composer->model().draftReady();
    }));
    composer->model().setText(QStringLiteral("Écrite pendant l'effacement"));
    QPointer<JournalComposeView> shown(composer);

    RemovalHold hold(*m_fileSystem);
    hold.arm(m_app->environment().layout().root());
    QPointer<EraseEverythingView> eraseSheet = confirmErase();
    ASSERT_TRUE(eraseSheet);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return hold.reached(); }));
    composer->model().saveNow();
    const bool saving = composer->model().saving();
    hold.release();
    ASSERT_TRUE(eraseEnded(eraseSheet));
    EXPECT_TRUE(saving) << "the save did not begin";
    EXPECT_EQ(m_app->environment().erasedGeneration(), 1);
    EXPECT_TRUE(store().contents().files.isEmpty()) << vaultTree();
}

} // namespace
} // namespace brivalen
