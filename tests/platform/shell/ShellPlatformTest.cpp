/*
 * Checks the parts that tie the application to the desktop: the daily reminder, the single running
 * instance, private temporary folders, the active or background phase, password checks through PAM
 * and notifications over D-Bus. Where possible a test puts something it controls in place of the
 * system, such as a clock that stands still, a temporary folder, PAM service files it writes or a
 * separate session bus. The tests of the single instance run the second start in a thread, because
 * it waits for an answer given by the first one in the main thread.
 */
#include "core/foundation/PrivateTemporaryFolders.h"
#include "platform/shell/DailyReminderSchedule.h"
#include "platform/shell/DesktopNotifications.h"
#include "platform/shell/DesktopScenePhaseSource.h"
#include "platform/shell/PamPasswordCheck.h"
#include "platform/shell/SingleInstance.h"
#include "tests/support/KeyringSession.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestWait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace brivalen {
namespace {

// Time moves only when a test assigns current, so reminders can be checked days apart without
// waiting.
class FixedClock final : public WallClock {
public:
    QDateTime now() const override { return current; }
    QDateTime current;
};

// Keeps the titles in the order shown, which tells both how often a reminder fired and which
// request it came from.
class RecordingPresenter final : public NotificationPresenter {
public:
    bool isAvailable() const override { return true; }
    void show(const QString &title, const QString &) override { titles.append(title); }
    QStringList titles;
};

TEST(DailyReminderSchedule, FiresOnceADayAtItsTimeAndKeepsOneRequest)
{
    FixedClock clock;
    clock.current = QDateTime(QDate(2024, 3, 5), QTime(20, 0));
    RecordingPresenter presenter;
    DailyReminderSchedule schedule(presenter, clock);
    schedule.add({QStringLiteral("daily"), QStringLiteral("A"), QStringLiteral("b"), 21, 0});
    // The identifier is that of the line before, so this request replaces the earlier one: B at
    // 21:30 stays and A at 21:00 is gone.
    schedule.add({QStringLiteral("daily"), QStringLiteral("B"), QStringLiteral("b"), 21, 30});
    EXPECT_EQ(schedule.pendingRequests().size(), 1);
    EXPECT_EQ(schedule.nextFireDate(QStringLiteral("daily")),
              QDateTime(QDate(2024, 3, 5), QTime(21, 30)));

    // The clock says 20:00 and the request is due at 21:30, so nothing may be shown yet.
    schedule.fireDueReminders();
    EXPECT_TRUE(presenter.titles.isEmpty());
    // Three days asleep: one reminder when the application wakes, then the next evening.
    clock.current = QDateTime(QDate(2024, 3, 8), QTime(9, 0));
    schedule.fireDueReminders();
    // The evenings of the 5th, 6th and 7th were missed, yet B is shown once. At 9:00 on the 8th
    // that day's 21:30 is still ahead, so it becomes the next date and is not skipped.
    EXPECT_EQ(presenter.titles, QStringList{QStringLiteral("B")});
    EXPECT_EQ(schedule.nextFireDate(QStringLiteral("daily")),
              QDateTime(QDate(2024, 3, 8), QTime(21, 30)));
    schedule.remove(QStringLiteral("daily"));
    EXPECT_FALSE(schedule.pending(QStringLiteral("daily")).has_value());
}

TEST(SingleInstance, ASecondStartForwardsItsRequest)
{
    QTemporaryDir folder;
    // The lock and the folder are what the two starts have in common, and by them the second finds
    // the first.
    const QString lock = folder.path() + QStringLiteral("/Vault.lock");
    SingleInstance first(lock, folder.path());
    ASSERT_EQ(first.start({QStringLiteral("brivalen")}), SingleInstance::Role::primary);
    QSignalSpy received(&first, &SingleInstance::requestReceived);

    // The second start runs in a thread of its own: it blocks while the first one answers.
    SingleInstance::Role role = SingleInstance::Role::failed;
    std::unique_ptr<QThread> second(QThread::create([&] {
        SingleInstance other(lock, folder.path());
        role = other.start({QStringLiteral("brivalen"), QStringLiteral("--record")});
    }));
    second->start();
    // The first instance answers from this thread's event loop, so simply blocking here until the
    // thread ended would leave the second start without its answer.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return second->isFinished(); }));
    EXPECT_EQ(role, SingleInstance::Role::forwarded);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return received.count() == 1; }));
    EXPECT_EQ(received.at(0).at(0).toStringList(),
              (QStringList{QStringLiteral("brivalen"), QStringLiteral("--record")}));
}

// A start while the running process quits is not handed to it: it waits for that process's
// end, then is the primary process itself and serves its own request.
TEST(SingleInstance, AStartWhileTheRunningOneQuitsWaitsAndServesItself)
{
    QTemporaryDir folder;
    const QString lock = folder.path() + QStringLiteral("/Vault.lock");
    auto first = std::make_unique<SingleInstance>(lock, folder.path());
    ASSERT_EQ(first->start({QStringLiteral("brivalen")}), SingleInstance::Role::primary);
    // Set before the second start begins, so that its request meets a process that is still there
    // but takes no more requests.
    first->setClosing();
    QSignalSpy received(first.get(), &SingleInstance::requestReceived);
    // The local server is a child object of the instance; its connections and sockets show when
    // the exchange with the second start is over.
    auto *server = first->findChild<QLocalServer *>();
    ASSERT_TRUE(server);
    QSignalSpy connected(server, &QLocalServer::newConnection);

    // Read by the wait below while the thread is still running, hence atomic; role is read only
    // after the thread has finished.
    std::atomic<bool> ended = false;
    SingleInstance::Role role = SingleInstance::Role::failed;
    std::unique_ptr<QThread> second(QThread::create([&] {
        SingleInstance other(lock, folder.path());
        role = other.start({QStringLiteral("brivalen"), QStringLiteral("--record")});
        ended = true;
    }));
    second->start();
    // The first process answered the start and closed the connection.
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        // The exchange is over once a connection was made and no socket is left. A start that
        // returned too early also ends the wait, so that the checks below report it instead of the
        // time limit.
        return ended || (!connected.isEmpty() && server->findChildren<QLocalSocket *>().isEmpty());
    }));
    // Delivers what is still queued, or the spy might be empty only because it was looked at too
    // soon.
    QCoreApplication::processEvents();
    EXPECT_TRUE(received.isEmpty()) << "the quitting process took the request";
    // Destroying the first instance is what lets the second start go on; until then it must keep
    // waiting.
    first.reset();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return second->isFinished(); }));
    EXPECT_EQ(role, SingleInstance::Role::primary);
}

TEST(PrivateTemporaryFolders, RootIsOwnerOnly)
{
    QTemporaryDir runtime;
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const QString root = privateTemporaryRoot();
    qputenv("XDG_RUNTIME_DIR", saved);
    EXPECT_EQ(root, runtime.path() + QStringLiteral("/brivalen"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(root).constData(), &info), 0);
    // The mask drops the file type and keeps the permission bits: read, write and enter for the
    // owner, nothing for the group or others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(PrivateTemporaryFolders, LargeFilesHaveAnOwnerOnlyRootOnDisk)
{
    QTemporaryDir home;
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    const QString cache = home.filePath(QStringLiteral("cache"));
    QDir().mkpath(runtime);
    test::ScopedEnvironment runtimeVariable("XDG_RUNTIME_DIR", runtime);
    test::ScopedEnvironment cacheVariable("XDG_CACHE_HOME", cache);
    // Small scratch files stay in the runtime folder; large ones go to the cache folder.
    EXPECT_EQ(privateTemporaryRoot(), runtime + QStringLiteral("/brivalen"));
    // Unlike the runtime folder, the cache folder was not created beforehand, so this call has to
    // make the whole path.
    const QString disk = privateDiskTemporaryRoot();
    EXPECT_EQ(disk, cache + QStringLiteral("/brivalen/tmp"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(disk).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // Without a runtime folder both are the one on disk.
    test::ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", QString());
    EXPECT_EQ(privateTemporaryRoot(), disk);
}

TEST(DesktopScenePhaseSource, HiddenWindowsSessionLockAndSleepMeanBackground)
{
    // A connection without a bus delivers no signals, so the real session cannot change the phase
    // during the test; the setters below take the place of its lock and sleep messages.
    const QDBusConnection none{QString()};
    DesktopScenePhaseSource source{none, none};
    QWindow window;
    window.resize(200, 100);
    window.show();
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Activating and minimizing take effect only when the window system answers, hence the waits;
    // the setters further down act at once and are checked directly.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return source.phase() == ScenePhase::active; }));

    window.showMinimized();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return source.phase() == ScenePhase::background; }));
    window.showNormal();
    window.requestActivate();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return source.phase() == ScenePhase::active; }));

    source.setSessionLocked(true);
    EXPECT_EQ(source.phase(), ScenePhase::background);
    source.setSessionLocked(false);
    // The lock is lifted first, so that the sleep alone accounts for the background phase.
    source.setAboutToSleep(true);
    EXPECT_EQ(source.phase(), ScenePhase::background);
    source.setAboutToSleep(false);
    EXPECT_EQ(source.phase(), ScenePhase::active);
}

TEST(PamPasswordCheck, AWrongPasswordIsRefused)
{
    const PamPasswordCheck check;
    const auto result = check.checkCurrentUser("certainly not the password 9f2c");
    // Unavailable means that PAM gave no verdict, which is kept apart from refused: a machine
    // without a usable stack must not look like one that rejected the password.
    if (result == PamPasswordCheck::Result::unavailable)
        GTEST_SKIP() << "no usable PAM stack for the current user here";
    EXPECT_EQ(result, PamPasswordCheck::Result::refused);
    // An unknown account gives the same result as a wrong password.
    EXPECT_EQ(check.check(QStringLiteral("no-such-user-brivalen"), "x"),
              PamPasswordCheck::Result::refused);
}

// Whether a password of an account can be checked is the PAM stack's answer, asked without a
// password, never the account's name alone.
TEST(PamPasswordCheck, WhetherAnAccountCanBeCheckedIsThePamStacksAnswer)
{
    QTemporaryDir stacks;
    ASSERT_TRUE(stacks.isValid());
    // Writes a PAM service file into the temporary folder and returns a check that looks for its
    // stacks there. The file is closed, and so written out, when the lambda returns, before a row
    // puts its question.
    const auto stack = [&](const QString &service, const QByteArray &lines) {
        QFile file(stacks.filePath(service));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines);
        return PamPasswordCheck(service, stacks.path());
    };
    struct Row {
        const char *name;
        PamPasswordCheck check;
        QString user;
        bool expected;
    };
    const QString current = PamPasswordCheck::currentUserName();
    ASSERT_FALSE(current.isEmpty());
    // Each row leaves one cause for the refusal: the first asks about the real current account, so
    // the denying stack decides; the last has a permitting stack, so the empty name does.
    const Row rows[] = {
        {"an account the stack refuses",
         stack("refusing", "auth required pam_deny.so\naccount required pam_deny.so\n"), current,
         false},
        {"an account the system does not know",
         stack("unix", "auth required pam_unix.so\naccount required pam_unix.so\n"),
         QStringLiteral("no-such-user-brivalen"), false},
        {"no account at all", stack("permitting", "account required pam_permit.so\n"), QString(),
         false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.check.canCheck(row.user), row.expected);
    }
    // The lock's own check of the session account asks the same question.
    EXPECT_FALSE(rows[0].check.canCheckCurrentUser());
}

TEST(DesktopNotifications, AvailableOnlyWhileANotificationServiceOwnsItsNameOnTheBus)
{
    // The session has a bus of its own, so a notification service on the desktop that runs the
    // test cannot answer here.
    test::KeyringSession session(test::KeyringSession::Keyring::absent);
    BRIVALEN_START_KEYRING_SESSION(session);
    const QString name = QStringLiteral("notifications-test-client");
    const QString serviceName = QStringLiteral("notifications-test-service");
    {
        QDBusConnection bus = QDBusConnection::connectToBus(session.busAddress(), name);
        ASSERT_TRUE(bus.isConnected());
        DesktopNotifications notifications(bus);
        // A bare session bus: nothing answers for notifications.
        EXPECT_FALSE(notifications.isAvailable());

        // A second connection plays the service, so the client sees the name come and go from
        // outside, as with a real one.
        QDBusConnection service = QDBusConnection::connectToBus(session.busAddress(), serviceName);
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.Notifications")));
        // The same object gives a new answer as the name gains and loses its owner, so
        // availability is not settled at construction.
        EXPECT_TRUE(notifications.isAvailable());
        ASSERT_TRUE(service.unregisterService(QStringLiteral("org.freedesktop.Notifications")));
        EXPECT_FALSE(notifications.isAvailable());
    }
    // Qt keeps a named connection open until it is disconnected by name. The inner scope ends
    // first, so that no object still uses the two connections here.
    QDBusConnection::disconnectFromBus(serviceName);
    QDBusConnection::disconnectFromBus(name);
}

} // namespace
} // namespace brivalen
