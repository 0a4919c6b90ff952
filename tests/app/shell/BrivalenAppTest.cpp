/*
 * Drives the whole application through BrivalenApp with a fake platform and temporary folders.
 * Each test builds the platform with platform(), usually calls start() with a command line, and
 * then looks at the windows, the vault on disk or the shared services. AppSettings and
 * CaptureRequests are shared across the process, so settings are written before the step that
 * reads them, and pending recording requests are cleared after use. Work that finishes later is
 * awaited by polling with waitFor() rather than assumed done.
 */
#include "app/shell/BrivalenApp.h"
#include "app/audio/ImportView.h"
#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/services/AppLockController.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/services/DailyReminder.h"
#include "app/services/LibraryModel.h"
#include "app/shell/MainWindow.h"
#include "core/drawing/Drawing.h"
#include "core/journal/JournalEntryStore.h"
#include "core/vault/VaultIdentity.h"
#include "platform/shell/DailyReminderSchedule.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/AudioTools.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/TestWait.h"

#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace brivalen {
namespace {

class BrivalenAppTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }

    // Keeps plain pointers to the fakes before the platform is moved into the application, so that
    // a test can change the scene phase or answer a prompt afterwards. An empty data path passes
    // through unchanged, which the test without a data folder relies on.
    BrivalenApp::Platform platform(const QString &data)
    {
        auto fake = test::fakePlatform(data, m_temporary.path());
        m_phase = fake.phase;
        m_authenticator = fake.authenticator;
        return std::move(fake.platform);
    }

    QTemporaryDir m_root;
    QTemporaryDir m_temporary;
    test::FakeScenePhaseSource *m_phase = nullptr;
    test::FakeAuthenticator *m_authenticator = nullptr;
};

TEST_F(BrivalenAppTest, StartsTheMainWindowOverAPreparedVaultAndCloses)
{
    const QString data = m_root.path() + QStringLiteral("/Brivalen");
    BrivalenApp app(platform(data));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    ASSERT_EQ(app.mainWindows().size(), 1);
    MainWindow *window = app.mainWindows().constFirst();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->size(), QSize(1150, 780));
    EXPECT_EQ(window->objectName(), QStringLiteral("eu.orvask.brivalen.library"));
    EXPECT_FALSE(app.environment().setupWarning().has_value());

    struct stat info {};
    for (const char *folder : {"/Vault", "/Vault/memos", "/Vault/.pending", "/Vault/.trash"}) {
        EXPECT_TRUE(QFileInfo(data + QLatin1String(folder)).isDir()) << folder;
        ASSERT_EQ(::stat(QFile::encodeName(data + QLatin1String(folder)).constData(), &info), 0);
        // The mask drops the file type bits that stat() also puts in st_mode, leaving the
        // permissions: 0700 means the owner alone can enter, list or change the folder.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
    ASSERT_EQ(::stat(QFile::encodeName(data + QStringLiteral("/Vault")).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(QFile::encodeName(data).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // The vault identity is read (and created) at launch.
    EXPECT_TRUE(app.vault().configurationReadable());
    EXPECT_TRUE(window->close());
    // Runs the events posted while closing before the list of windows is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(app.mainWindows().isEmpty());
}

TEST_F(BrivalenAppTest, TheVaultJournalPublishesItsMirrorWithDrawingsAsSVG)
{
    const QString data = m_root.path() + QStringLiteral("/Brivalen");
    BrivalenApp app(platform(data));
    const JournalEntryStore store = app.environment().journalStore();

    // The smallest drawing that has something to render: one stroke of two points, the second
    // moved to (10, 10).
    DrawingStrokePoint from;
    from.size = {3, 3};
    DrawingStrokePoint to = from;
    to.location = {10, 10};
    DrawingStroke stroke;
    stroke.points = {from, to};
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = QDateTime(QDate(2024, 3, 5), QTime(10, 0), Qt::UTC);
    fields.text = QStringLiteral("Croquis du jour");
    fields.handwriting = Drawing{{stroke}}.dataRepresentation();
    store.createEntry(fields);

    // The entry alone is not what is looked for: the Markdown note and the picture found below are
    // written by this publication.
    store.publishOpenJournal();
    QStringList notes, drawings;
    // Searches the whole vault by suffix, so the test holds wherever the mirror is placed inside
    // it, and also notices a second copy elsewhere.
    QDirIterator it(data + QStringLiteral("/Vault"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".md")))
            notes << path;
        if (path.endsWith(QLatin1String(".svg")))
            drawings << path;
    }
    EXPECT_EQ(notes.size(), 1) << notes.join(u' ').toStdString();
    // Fatal, unlike the check on the notes, because constFirst() needs an element.
    ASSERT_EQ(drawings.size(), 1);
    QFile svg(drawings.constFirst());
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
}

TEST_F(BrivalenAppTest, RefusesToRunWithoutADataFolder)
{
    BrivalenApp app(platform(QString()));
    EXPECT_FALSE(app.start({QStringLiteral("brivalen")}));
    EXPECT_TRUE(app.mainWindows().isEmpty());
    EXPECT_FALSE(app.setupError().isEmpty());
    // An empty data path must not make the vault land in some default place such as the temporary
    // folder.
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QStringLiteral("/Vault")));
}

TEST_F(BrivalenAppTest, AVaultThatCannotBePreparedLeavesAWarningAndOpensNoWindow)
{
    const QString data = m_root.path() + QStringLiteral("/Brivalen");
    QDir().mkpath(data);
    // A plain file where the folder belongs makes its creation fail for any user, root included,
    // which removing permissions would not. The parent is made first, since opening a QFile does
    // not create folders.
    QFile blocker(data + QStringLiteral("/Vault"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    BrivalenApp app(platform(data));
    // The vault is prepared while the application is constructed, so the warning is there before
    // start() is called; start() then refuses to open a window.
    ASSERT_TRUE(app.environment().setupWarning().has_value());
    EXPECT_TRUE(app.environment().setupWarning()->startsWith(
        QStringLiteral("Le coffre n'a pas pu être préparé : ")));
    EXPECT_FALSE(app.start({QStringLiteral("brivalen")}));
    EXPECT_TRUE(app.mainWindows().isEmpty());
}

TEST_F(BrivalenAppTest, SecondWindowSharesTheControllers)
{
    BrivalenApp app(platform(m_root.path() + QStringLiteral("/Brivalen")));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    AppLockController *lock = &app.appLock();
    // The identifier is the object name the first window already carries, so this asks for another
    // window of the same kind, not for the existing one to be raised.
    app.openWindow(QStringLiteral("eu.orvask.brivalen.library"));
    ASSERT_EQ(app.mainWindows().size(), 2);
    EXPECT_EQ(&app.appLock(), lock);
    // Both menu bars hold the very same actions.
    auto *first = app.mainWindows().at(0)->menuBar()->actions().constFirst()->menu();
    auto *second = app.mainWindows().at(1)->menuBar()->actions().constFirst()->menu();
    // Compares addresses, not texts: with a single QAction behind both menus, enabling or checking
    // it in one window shows in the other.
    EXPECT_EQ(first->actions().constFirst(), second->actions().constFirst());
}

TEST_F(BrivalenAppTest, RecordingShortcutAndLinksAreServed)
{
    BrivalenApp app(platform(m_root.path() + QStringLiteral("/Brivalen")));
    QList<QUrl> links;
    QObject::connect(&app, &BrivalenApp::linkRequested,
                     [&](const QUrl &link) { links.append(link); });
    // Behind the lock the request waits in the mailbox.
    AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
    ASSERT_TRUE(app.start({QStringLiteral("brivalen"), QStringLiteral("--record=archive")}));
    QCoreApplication::processEvents();
    EXPECT_EQ(CaptureRequests::shared().pending(), RecordingQuality::archive);
    EXPECT_TRUE(CaptureRequests::shared().requestedAt().has_value());
    EXPECT_FALSE(app.mainWindows().constFirst()->recordSheet());
    // The mailbox belongs to the process, not to this application; a request left in it would
    // still be pending for the next one.
    CaptureRequests::shared().setPending(std::nullopt);

    // Two addresses go in and one link comes out: the web address is not passed on through
    // linkRequested.
    app.handleRequest({QStringLiteral("brivalen"),
                       QStringLiteral("brivalen://memo/01HZY8C7J5R4T3V2W1X0Y9Z8A7"),
                       QStringLiteral("https://example.org/")});
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links.constFirst().scheme(), QStringLiteral("brivalen"));
}

// A request that names no quality records in the one chosen in the settings; one that names a
// quality keeps it.
TEST_F(BrivalenAppTest, RecordingRequestsWithoutAQualityTakeTheStoredOne)
{
    BrivalenApp app(platform(m_root.path() + QStringLiteral("/Brivalen")));
    // Behind the lock the request waits in the mailbox, where its quality can be read.
    AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    struct Row {
        const char *stored;
        const char *argument;
        RecordingQuality expected;
    };
    // Each row gives the stored quality, the argument and the quality expected. In the third,
    // "voice" in the argument wins over the stored "archive"; in the last, "inconnue" names no
    // quality, so the stored "archive" is used as if none had been named.
    const Row rows[] = {
        {"voice", "--record", RecordingQuality::voice},
        {"archive", "--record", RecordingQuality::archive},
        {"archive", "--record=voice", RecordingQuality::voice},
        {"voice", "--record=archive", RecordingQuality::archive},
        {"archive", "--record=inconnue", RecordingQuality::archive},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::string(row.stored) + " " + row.argument);
        AppSettings::shared().setValue(QLatin1String(AppSettings::audioProfile),
                                       QLatin1String(row.stored));
        // Emptied before each row, since several rows expect the same quality as the one before
        // and a leftover request would satisfy them.
        CaptureRequests::shared().setPending(std::nullopt);
        app.handleRequest({QStringLiteral("brivalen"), QLatin1String(row.argument)});
        EXPECT_EQ(CaptureRequests::shared().pending(), row.expected);
    }
    CaptureRequests::shared().setPending(std::nullopt);
}

TEST_F(BrivalenAppTest, ParsesLaunchRequests)
{
    const LaunchRequest plain =
        parseLaunchRequest({QStringLiteral("brivalen"), QStringLiteral("--record")});
    EXPECT_TRUE(plain.record);
    EXPECT_TRUE(plain.quality.isEmpty());
    EXPECT_FALSE(parseLaunchRequest({QStringLiteral("--record")}).record); // the program's name
    // A link must have the application's own scheme; a file URL is sorted among the files instead,
    // as shown below.
    EXPECT_FALSE(parseLaunchRequest({QStringLiteral("b"), QStringLiteral("file:///etc/passwd")})
                     .link.has_value());

    // Files opened with the application, as paths or file URLs; other options and web
    // addresses are not files.
    const LaunchRequest files = parseLaunchRequest(
        {QStringLiteral("brivalen"), QStringLiteral("/musique/a.m4a"),
         QStringLiteral("file:///musique/b%20c.wav"), QStringLiteral("--inconnu"),
         QStringLiteral("https://example.org/d.mp3"), QStringLiteral("brivalen://note/x")});
    // Of the five arguments after the program's name, two are files, in the order given, and "%20"
    // is decoded so that the URL and the path forms compare equal. The unknown option and the web
    // address are dropped, and the brivalen address becomes the link.
    EXPECT_EQ(files.files, (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/musique/a.m4a")),
                                        QUrl::fromLocalFile(QStringLiteral("/musique/b c.wav"))}));
    EXPECT_TRUE(files.link.has_value());
}

TEST_F(BrivalenAppTest, AnAudioFileOpenedWithTheApplicationIsImportedWithoutLookingLikeItself)
{
    const QString tone = test::makeTone(
        m_root.filePath(QStringLiteral("2025-02-14 18h30 – Dîner.wav")), 1.0, 48000, 1);
    BrivalenApp app(platform(m_root.path() + QStringLiteral("/Brivalen")));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen"), tone}));
    MainWindow *window = app.mainWindows().constFirst();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    // Opened at launch, before the library is read: the file waits for it, then its sheet opens.
    ImportView *sheet = nullptr;
    QPushButton *start = nullptr;
    // The sheet is looked up again at each poll because it does not exist at first, and its button
    // counts only once it can really be clicked.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        sheet = window->findChild<ImportView *>();
        start = sheet ? sheet->findChild<QPushButton *>(QStringLiteral("import.start")) : nullptr;
        return start && start->isVisible() && start->isEnabled();
    })) <<
        [&] {
            // Built only if the wait fails: names the visible top-level windows, so that a dialog
            // standing in the way of the sheet can be seen from the log.
            std::string names;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    names += std::string(w->metaObject()->className()) + " " +
                             w->objectName().toStdString() + "; ";
            return names;
        }();
    QWidget *duplicate = sheet->findChild<QWidget *>(QStringLiteral("import.duplicate"));
    ASSERT_NE(duplicate, nullptr);
    EXPECT_FALSE(duplicate->isVisible()) << "nothing like it in the vault yet";

    QTest::mouseClick(start, Qt::LeftButton);
    // Three waits for three separate moments: the memo is in the store, the sheet's model has
    // finished, and the window's library lists it. The duplicate note is checked after the last,
    // when the memo could first be mistaken for a match.
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return app.environment().store().contents().memos.size() == 1; }));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !sheet->model()->isImporting(); }));
    // The window's library lists the memo (the sheet looks at its rows again then).
    LibraryModel *library = window->libraryView()->viewModel().model();
    ASSERT_TRUE(library);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return library->memos().size() == 1; }));
    // The row of the imported file stays; the memo it became is not a duplicate of it.
    EXPECT_FALSE(duplicate->isVisible());
    window->close();
}

TEST_F(BrivalenAppTest, AnImportNeverSuspectsItsOwnFilesAndASecondOneNamesTheMatchingMemo)
{
    // Recorded within the same minute and close in length: each looks like the other.
    QStringList files;
    // The names share the date and time and differ by the last word; the lengths are 0.4 seconds
    // apart, so the files resemble each other without being equal.
    for (const auto &[name, seconds] :
         {std::pair{"Un", 1.0}, std::pair{"Deux", 1.4}, std::pair{"Trois", 1.8}})
        files.append(test::makeTone(
            m_root.filePath(QStringLiteral("2025-02-14 18h30 – %1.wav").arg(QLatin1String(name))),
            seconds, 48000, 1));
    BrivalenApp app(platform(m_root.path() + QStringLiteral("/Brivalen")));
    ASSERT_TRUE(app.start(QStringList{QStringLiteral("brivalen")} + files));
    MainWindow *window = app.mainWindows().constFirst();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    LibraryModel *library = window->libraryView()->viewModel().model();
    ASSERT_TRUE(library);

    // What each row of the sheet says: its title and the memo it may duplicate.
    const auto rows = [](ImportView *sheet) {
        // Keyed by title, so the rows come out sorted as "Deux", "Trois", "Un" whatever their
        // order on the sheet. Two rows with one title would merge, which the checks for three
        // entries would reveal.
        QMap<QString, QString> said;
        for (QWidget *note : sheet->findChildren<QWidget *>(QStringLiteral("import.duplicate"))) {
            QWidget *box = note->parentWidget();
            const auto *title = box->findChild<QLineEdit *>(QStringLiteral("import.title"));
            QString text;
            // isVisibleTo() asks whether the note would show if the sheet did, so the answer does
            // not depend on the sheet being on screen. A hidden note leaves the text empty, which
            // stands for no suspected duplicate.
            if (note->isVisibleTo(sheet))
                for (QLabel *label : note->findChildren<QLabel *>())
                    text += label->text();
            said.insert(title ? title->text() : QString(), text);
        }
        return said;
    };
    // The sheet other than `previous` once every file is read.
    const auto readSheet = [&](ImportView *previous) {
        ImportView *sheet = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            // Reset at each poll so that a sheet seen earlier but closed since is not returned.
            // The earlier sheet may still be a child of the window after closing, hence the
            // comparison with `previous`.
            sheet = nullptr;
            for (ImportView *shown : window->findChildren<ImportView *>())
                if (shown != previous && shown->isVisible())
                    sheet = shown;
            if (!sheet || !sheet->model() || sheet->model()->items().size() != 3)
                return false;
            // Held in a local so that begin() and end() belong to the same list.
            const QList<ImportModel::Item> items = sheet->model()->items();
            return std::all_of(items.begin(), items.end(), [](const ImportModel::Item &item) {
                return item.status == ImportModel::Status::ready;
            });
        }));
        return sheet;
    };
    // Clicks the start button and waits for the library to reach the expected total, counting the
    // memos already there. A failed ASSERT in here leaves only the lambda; the test itself goes
    // on.
    const auto importFrom = [&](ImportView *sheet, qsizetype expected) {
        auto *start = sheet->findChild<QPushButton *>(QStringLiteral("import.start"));
        ASSERT_TRUE(start && start->isVisible() && start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
        ASSERT_TRUE(brivalen::test::waitFor([&] { return sheet->model()->didImport(); }));
        ASSERT_TRUE(brivalen::test::waitFor([&] { return library->memos().size() == expected; }));
        // Lets updates queued by the library's change reach the sheet before its rows are read.
        QCoreApplication::processEvents();
    };

    ImportView *first = readSheet(nullptr);
    ASSERT_TRUE(first);
    const QMap<QString, QString> firstBefore = rows(first);
    EXPECT_EQ(firstBefore.keys(), (QList<QString>{QStringLiteral("Deux"), QStringLiteral("Trois"),
                                                  QStringLiteral("Un")}));
    for (const QString &text : firstBefore)
        EXPECT_TRUE(text.isEmpty()) << "nothing like them in the vault yet";
    importFrom(first, 3);
    // Each file became a memo; none is taken for one of its siblings.
    const QMap<QString, QString> after = rows(first);
    EXPECT_EQ(after.size(), 3);
    for (auto row = after.cbegin(); row != after.cend(); ++row)
        EXPECT_TRUE(row.value().isEmpty())
            << row.key().toStdString() << ": " << row.value().toStdString();
    // Closing may delete the sheet or just hide it; the QPointer turns null in the first case, so
    // the wait can look at it either way.
    const QPointer<ImportView> closing = first;
    first->close();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !closing || !closing->isVisible(); }));

    // The same files again: each is suspected of being the memo it became, and left out.
    app.handleRequest(QStringList{QStringLiteral("brivalen")} + files);
    ImportView *second = readSheet(first);
    ASSERT_TRUE(second);
    const auto namesItsMemo = [](const QMap<QString, QString> &said) {
        EXPECT_EQ(said.size(), 3);
        // The row titled "Un" must say that it resembles « Un »: naming one of the two siblings,
        // which are close in time and length too, would fail here.
        for (auto row = said.cbegin(); row != said.cend(); ++row)
            EXPECT_TRUE(row.value().startsWith(QStringLiteral("Ressemble à « %1 »").arg(row.key())))
                << row.key().toStdString() << ": " << row.value().toStdString();
    };
    namesItsMemo(rows(second));
    // readSheet() has already seen the three items in the ready state, so zero here means that
    // suspected items are left out of the count, not that they are still being read.
    EXPECT_EQ(second->model()->readyCount(), 0);
    // Imported anyway, each still names the memo the first import made.
    for (QCheckBox *include : second->findChildren<QCheckBox *>(QStringLiteral("import.include")))
        include->click();
    // Three memos from the first import and three more from this one: an import confirmed by hand
    // adds memos and does not replace the matching ones.
    importFrom(second, 6);
    namesItsMemo(rows(second));
    window->close();
}

// Qt's raster engine splits a large fill over Qt's own pool and waits for the parts on the
// painting thread: the window paints while every thread of the application's work is taken.
TEST_F(BrivalenAppTest, TheWindowPaintsWhileThePooledWorkHoldsEveryThread)
{
    BrivalenApp app(platform(m_root.path() + QStringLiteral("/Brivalen")));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    MainWindow *window = app.mainWindows().constFirst();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    LibraryViewModel &library = window->libraryView()->viewModel();
    ASSERT_TRUE(test::waitFor([&] { return library.model() && !library.model()->isLoading(); }));
    // The library's loading and other pooled work must be over before the pool is held, or the
    // threads it needs would still be busy.
    ASSERT_TRUE(test::waitForIdlePool());

    test::PoolHeld pool;
    ASSERT_TRUE(pool.isHeld());
    // grab() paints on this very thread, so a paint that waited for the held pool would never come
    // back by itself. The watchdog is therefore in place before the first one, with a limit of 30
    // seconds.
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(30));
    // The first is the size the window opens with, the second a larger one, so that a bigger area
    // is filled as well.
    for (const QSize size : {QSize(1150, 780), QSize(1600, 1000)}) {
        window->resize(size);
        const QImage painted = window->grab().toImage();
        // The image is measured in device pixels: on a screen with a ratio of 2, a window of 1150
        // by 780 gives 2300 by 1560.
        EXPECT_EQ(painted.size(), size * painted.devicePixelRatio());
    }
}

TEST_F(BrivalenAppTest, ReminderIsArmedAgainAtLaunch)
{
    AppSettings::shared().setValue(QLatin1String(AppSettings::reminder), true);
    // Stored as minutes since midnight: 8 * 60 + 30 is 510, which must come back as hour 8 and
    // minute 30.
    AppSettings::shared().setValue(QLatin1String(AppSettings::reminderMinutes), 8 * 60 + 30);
    BrivalenApp app(platform(m_root.path() + QStringLiteral("/Brivalen")));
    // start() is not called: constructing the application is enough to arm the reminder, with the
    // settings written beforehand.
    const auto request = app.reminders().pending(dailyReminderIdentifier);
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->hour, 8);
    EXPECT_EQ(request->minute, 30);
    EXPECT_EQ(request->title, QStringLiteral("Un moment pour vous"));
}

TEST_F(BrivalenAppTest, ScenePhaseGoesToTheLock)
{
    AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
    BrivalenApp app(platform(m_root.path() + QStringLiteral("/Brivalen")));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));
    MainWindow *window = app.mainWindows().constFirst();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Locked before any scene phase has been set, so the content is hidden from the first exposure
    // on.
    EXPECT_TRUE(app.appLock().isLocked());
    // Locked from the start: the main window's own overlay hides its content.
    ASSERT_NE(window->privacyCover(), nullptr);
    EXPECT_TRUE(window->privacyCover()->isVisible());

    m_phase->set(ScenePhase::active);
    EXPECT_EQ(app.appLock().cover(), AppLockCover::lock);
    // Becoming active asks for authentication, and exactly one prompt may be waiting. The fake
    // holds it until answer() is called, which makes the locked state observable in between.
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return m_authenticator->pending.size() == size_t(1); }));
    m_authenticator->answer(OwnerAuthenticationResult::Outcome::success);
    EXPECT_FALSE(app.appLock().isLocked());
    // A successful answer takes the cover away altogether: the pointer is null, where before it
    // led to a visible widget.
    EXPECT_EQ(window->privacyCover(), nullptr);
}

} // namespace
} // namespace brivalen
