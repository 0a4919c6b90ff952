/*
 * Starts the whole application object on a temporary data folder and follows the start to its end:
 * a vault opened and left-over captures finalised, a vault or data folder that cannot be prepared
 * explained to the user, or a recording made from the command line. Each test first arranges the
 * disk, then builds BrivalenApp on a fake platform and calls start(). Finalising and recording go
 * on in the event loop after start() returns, so their results are waited for. The alert blocks in
 * run(), so its clicks are queued beforehand.
 */
#include "app/audio/RecordSheet.h"
#include "app/audio/RecordingController.h"
#include "app/library/LibraryView.h"
#include "app/services/AppLockController.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "app/services/LibraryModel.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "app/shell/VaultSetupAlert.h"
#include "core/vault/VaultIdentity.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/AudioTools.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>

namespace brivalen {
namespace {

class StartupWiringTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }
    // The request lives in a shared singleton, so one left pending would still be there for
    // whatever runs next in this process.
    void TearDown() override { CaptureRequests::shared().setPending(std::nullopt); }

    // Just a path inside the temporary root. Nothing creates it here, because the tests need it
    // absent, as a folder, or as a plain file.
    QString data() const { return m_root.filePath(QStringLiteral("Brivalen")); }

    // The exit code stays -1 when the child crashed, was killed or could not be given its home;
    // the output holds both of its streams, merged.
    struct ChildRun {
        int exitCode = -1;
        QString output;
    };
    // Runs one test of this program in a process of its own as the user "nobody", with a home
    // and a temporary folder of that user's.
    static ChildRun runAsNobody(const QString &test)
    {
        // Used as the user's and the group's number alike.
        constexpr uid_t nobody = 65534;
        // A temporary folder is open to its owner alone, so it must change hands before the child
        // can use it. The parent is root here and can still remove it.
        QTemporaryDir home;
        const QByteArray homePath = QFile::encodeName(home.path());
        if (::chown(homePath.constData(), nobody, nobody) != 0)
            return {-1, QStringLiteral("cannot hand the home to nobody")};
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // TMPDIR decides where the child's own temporary folders go, among them the one its
        // settings are put in before main. Left as inherited, these paths could point into folders
        // that "nobody" cannot write.
        for (const char *name : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR"})
            environment.insert(QString::fromLatin1(name), home.path());
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // Runs in the child between fork and exec. The order matters: once setuid has given up
        // root, the groups can no longer be changed. _exit leaves without running the exit
        // handlers copied from the parent.
        child.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                ::_exit(126);
        });
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=") + test});
        // After two minutes the child is killed; the second wait then collects it, and returns at
        // once if it had already ended.
        if (!child.waitForFinished(120000))
            child.kill();
        child.waitForFinished();
        const QString output = QString::fromLocal8Bit(child.readAll());
        // An exit code means something only after a normal exit; a child that was killed or
        // crashed counts as -1.
        return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1, output};
    }
    // Builds a new platform at each call, since an application takes the one it is given by move.
    test::FakePlatform fake() { return test::fakePlatform(data(), m_root.filePath("tmp")); }

    // A member of the fixture, so it outlives the application built in a test's body, and its
    // folder is removed after that application is gone.
    QTemporaryDir m_root;
};

TEST_F(StartupWiringTest, LaunchLoadsTheVaultIdentityAndFinalisesLeftOverCaptures)
{
    // A capture an earlier run stopped but never finalised, with its sidecar.
    const VaultLayout layout(data() + QStringLiteral("/Vault"));
    ASSERT_TRUE(QDir().mkpath(layout.pendingDirectory()));
    const QDateTime started = QDateTime::currentDateTimeUtc().addSecs(-60);
    PendingRecording left{MemoID(started), started, AudioProfile::voice, {}, {}, {}};
    // The file's name is derived from the recording's id, so the sidecar and the sound must be
    // written for the same id.
    left.captureFile = PendingRecording::captureFileName(left.id);
    // Uncompressed sound, as the capture left behind; the codec checked at the end then proves
    // that it was converted and not merely moved.
    test::makeTone(layout.pendingDirectory() + QLatin1Char('/') + left.captureFile, 1.5, 48000, 1,
                   {QStringLiteral("-c:a"), QStringLiteral("pcm_s16le")});
    PendingRecordingScanner(layout).save(left);

    BrivalenApp app(std::move(fake().platform));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen")}));

    EXPECT_TRUE(app.vault().configurationReadable());
    EXPECT_FALSE(app.vault().vaultId().isEmpty());
    EXPECT_TRUE(QFileInfo(layout.root() + QStringLiteral("/.brivalen/vault.json")).isFile());

    // The window's library finalises what an earlier run left, then lists it.
    LibraryViewModel &window = app.mainWindows().constFirst()->libraryView()->viewModel();
    // The finalising runs after start() has returned, and the view may not have its model yet,
    // hence the null check in the condition.
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return window.model() && window.model()->memos().size() == 1; }));
    EXPECT_EQ(window.model()->memos().constFirst().metadata.id, left.id);
    const QList<Memo> memos = app.environment().store().contents().memos;
    ASSERT_EQ(memos.size(), 1);
    EXPECT_EQ(test::probeAudio(memos.constFirst().audioURL).codec, QStringLiteral("aac"));
    // Both the capture and its sidecar have to be gone, or the next launch would find them again.
    EXPECT_TRUE(QDir(layout.pendingDirectory()).entryList(QDir::Files).isEmpty());
}

TEST_F(StartupWiringTest, AVaultThatCannotBePreparedIsExplainedWithAWayOut)
{
    // A file stands where the vault's memo folder belongs.
    ASSERT_TRUE(QDir().mkpath(data() + QStringLiteral("/Vault")));
    QFile blocker(data() + QStringLiteral("/Vault/memos"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    auto platform = fake();
    // Taken before the platform is moved into the application. The move hands over ownership but
    // leaves the object where it is, so the pointer holds as long as the application lives.
    auto *sharing = static_cast<test::FakeSharing *>(platform.platform.sharing.get());
    BrivalenApp app(std::move(platform.platform));
    EXPECT_FALSE(app.start({QStringLiteral("brivalen")}));
    EXPECT_TRUE(app.mainWindows().isEmpty()) << "never an empty window";
    EXPECT_TRUE(app.setupError().startsWith(QStringLiteral("Le coffre n'a pas pu être préparé : ")))
        << app.setupError().toStdString();
    // The vault's folder exists and its "memos" is a file, so the search for a folder to show
    // stops at the vault.
    EXPECT_EQ(app.environment().nearestExistingFolder(), data() + QStringLiteral("/Vault"));

    VaultSetupAlert alert(app.setupError(), app.environment().nearestExistingFolder(),
                          [&](const QString &folder) { return sharing->showItems({folder}); });
    // "Afficher le dossier" shows the folder and keeps the alert; "Réessayer" ends it.
    int step = 0;
    // The alert blocks in run(), so the clicks come from timers inside its event loop. The
    // function looks again every 20 ms until the alert is visible, and it is a named std::function
    // so that it can schedule itself.
    std::function<void()> click = [&] {
        if (!alert.isVisible()) {
            QTimer::singleShot(20, click);
            return;
        }
        // The step is raised before the click is delivered: the first pass presses the reveal
        // button and leaves 1, so another pass is queued; the second presses retry and leaves 2,
        // which ends the chain.
        QTest::mouseClick(step++ == 0 ? alert.revealButton() : alert.retryButton(), Qt::LeftButton);
        if (step < 2)
            QTimer::singleShot(20, click);
    };
    QTimer::singleShot(0, click);
    EXPECT_EQ(alert.run(), VaultSetupAlert::Choice::retry);
    EXPECT_EQ(sharing->shown, QStringList{data() + QStringLiteral("/Vault")});

    // Once the user moved the file away, trying again opens the vault.
    ASSERT_TRUE(QFile::remove(data() + QStringLiteral("/Vault/memos")));
    // The same application object is used again: a failed start must leave it able to prepare the
    // vault and open its window.
    EXPECT_TRUE(app.environment().retryPreparation());
    EXPECT_FALSE(app.environment().setupWarning().has_value());
    EXPECT_TRUE(app.start({QStringLiteral("brivalen")}));
    EXPECT_EQ(app.mainWindows().size(), 1);
}

TEST_F(StartupWiringTest, AnUnwritableDataFolderIsExplained)
{
    // A file where the data folder goes stops whoever runs the application.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(data()).path()));
    test::writeFile(data(), "pas un dossier");
    {
        // The scope ends the first application before the blocking file is removed and a second
        // one is built.
        BrivalenApp app(std::move(fake().platform));
        EXPECT_FALSE(app.start({QStringLiteral("brivalen")}));
        EXPECT_FALSE(app.setupError().isEmpty());
    }
    ASSERT_TRUE(QFile::remove(data()));

    // A data folder where the user may neither write nor change permissions (a folder of their
    // own they may always open up again, as the application does). Permissions bind an ordinary
    // user, not the superuser: run as root, this test runs again in a process of its own as the
    // user "nobody".
    if (::geteuid() == 0) {
        // The child repeats the test from the top. It is not root, so it passes this branch by and
        // goes on to the part below, and no further process is started.
        const ChildRun child =
            runAsNobody(QStringLiteral("StartupWiringTest.AnUnwritableDataFolderIsExplained"));
        EXPECT_EQ(child.exitCode, 0) << child.output.toStdString();
        // The exit code alone would not do: a filter that matches no test also ends with 0. This
        // line shows that the test really ran.
        EXPECT_TRUE(child.output.contains(
            "[       OK ] StartupWiringTest.AnUnwritableDataFolderIsExplained"))
            << child.output.toStdString();
        return;
    }
    // A random name directly under the root folder, where an ordinary user can create nothing. Its
    // parent is missing as well, so the application cannot get there by changing permissions.
    const QString system = QDir::rootPath() + QStringLiteral("brivalen-") +
                           QUuid::createUuid().toString(QUuid::WithoutBraces) +
                           QStringLiteral("/Brivalen");
    BrivalenApp app(std::move(test::fakePlatform(system, m_root.filePath("tmp")).platform));
    EXPECT_FALSE(app.start({QStringLiteral("brivalen")}));
    EXPECT_FALSE(app.setupError().isEmpty());
    EXPECT_TRUE(app.mainWindows().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(system));
}

TEST_F(StartupWiringTest, QuitEndsTheAlert)
{
    VaultSetupAlert alert(QStringLiteral("Le coffre n'a pas pu être préparé : x"), m_root.path(),
                          [](const QString &) { return QString(); });
    // Queued before run(), which does not return until a choice is made; the timer fires inside
    // the alert's own loop.
    QTimer::singleShot(0, [&] { QTest::mouseClick(alert.quitButton(), Qt::LeftButton); });
    EXPECT_EQ(alert.run(), VaultSetupAlert::Choice::quit);
}

// The whole application, unlocked, with its own recorder on a private sound server: the desktop
// action ("brivalen --record") opens the record sheet in the main window, and the capture
// becomes a memo in the vault; used again in the same run, it records a second memo.
TEST_F(StartupWiringTest, TheDesktopActionRecordsAMemoIntoTheVault)
{
    // Declared before the application, so the sound server is still there while the application
    // and its recorder are torn down.
    test::PulseAudioServer server;
    if (!server.start())
        GTEST_SKIP() << "no audio server can run here: " << server.error().toStdString();
    const QString speech = server.speak(QStringLiteral("A first memory, from the desktop action."),
                                        m_root.filePath(QStringLiteral("speech.wav")));
    ASSERT_FALSE(speech.isEmpty()) << "espeak-ng could not speak";

    BrivalenApp app(std::move(fake().platform));
    ASSERT_TRUE(app.start({QStringLiteral("brivalen"), QStringLiteral("--record")}));
    MainWindow *window = app.mainWindows().constFirst();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    LibraryModel *library = window->libraryView()->viewModel().model();
    ASSERT_TRUE(library);
    // One spy serves both takes and is emptied before each stop.
    QSignalSpy finalized(library, &LibraryModel::recordingFinalized);

    for (int take : {1, 2}) {
        SCOPED_TRACE(take);
        if (take == 2) {
            // The first sheet must be gone before the second request, or the wait below would be
            // met by the old one.
            ASSERT_TRUE(brivalen::test::waitFor([&] { return !window->recordSheet(); }));
            app.handleRequest({QStringLiteral("brivalen"), QStringLiteral("--record")});
        }
        ASSERT_TRUE(brivalen::test::waitFor([&] { return window->recordSheet() != nullptr; }));
        auto *sheet = qobject_cast<RecordSheet *>(window->recordSheet());
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->profile(), AudioProfile::voice);
        EXPECT_FALSE(CaptureRequests::shared().pending()) << "the window took the request";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
        ASSERT_FALSE(sheet->startupError()) << sheet->startupError()->toStdString();
        // Nothing is played until sound is being captured; otherwise the beginning of the speech
        // would be lost.
        ASSERT_TRUE(brivalen::test::waitFor([&] { return app.recording().elapsed() > 0; }));
        QElapsedTimer sinceStart;
        sinceStart.start();
        server.play(speech);
        ASSERT_TRUE(server.waitForPlayback());
        // The stop comes once the capture has taken in everything played, however late it runs.
        const double playedUntil = double(sinceStart.elapsed()) / 1000.0;
        // The capture may lag behind the clock. If playback ended 3.2 s after the timer started
        // and 2.9 s are recorded, the stop waits for the missing 0.3 s.
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return app.recording().elapsed() >= playedUntil; }))
            << app.recording().elapsed() << " s recorded of " << playedUntil;

        // Emptied before the click, so the first entry read below belongs to this take.
        finalized.clear();
        QTest::mouseClick(sheet->findChild<QToolButton *>(QStringLiteral("recordSheet.stop")),
                          Qt::LeftButton);
        ASSERT_TRUE(finalized.wait(brivalen::test::waitLimitMs));
        ASSERT_TRUE(finalized.constFirst().constFirst().toBool())
            << library->errorMessage().value_or(QString()).toStdString();
        const QList<Memo> memos = app.environment().store().contents().memos;
        // One memo after the first take and two after the second: the new one must not replace the
        // old.
        ASSERT_EQ(memos.size(), take);
        for (const Memo &memo : memos) {
            const auto probe = test::probeAudio(memo.audioURL);
            EXPECT_EQ(probe.codec, QStringLiteral("aac"));
            // The length is checked twice, in the stored metadata and in the sound file itself, so
            // neither can be right by chance of the other.
            EXPECT_GT(memo.metadata.durationMs, 1000);
            EXPECT_GT(probe.duration, 1.0);
        }
        EXPECT_TRUE(
            QDir(app.environment().layout().pendingDirectory()).entryList(QDir::Files).isEmpty());
    }
}

} // namespace
} // namespace brivalen
