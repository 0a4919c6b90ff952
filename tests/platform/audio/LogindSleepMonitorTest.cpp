/*
 * Checks the sleep monitor against a fake logind on a dbus-daemon started for the test, so the
 * machine's own logind is not involved. The fake lives in a service thread and answers there while
 * the monitor works from the test's thread. The test drives both sides: it asks the monitor to
 * inhibit, has the fake announce sleep and waking, and reads the fake's counter to see when an
 * inhibitor was requested.
 */
#include "platform/audio/LogindSleepMonitor.h"
#include "tests/support/TestWait.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace brivalen {

// logind's manager as the monitor sees it, on a private bus: hands out inhibitor descriptors
// (the read end of a pipe, whose write end tells when the holder closed it).
class FakeLogin : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    // Atomic because the service thread raises it while the test's thread polls it. It counts
    // requests, not inhibitors still held, so a release does not lower it.
    std::atomic_int inhibits{0};
    QString lastWhat;
    QString lastMode;

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString &what, const QString &, const QString &,
                                    const QString &mode)
    {
        lastWhat = what;
        lastMode = mode;
        ++inhibits;
        int fds[2];
        if (::pipe(fds) != 0)
            return {};
        // QDBusUnixFileDescriptor duplicates the descriptor it is given, so the pipe's own ends
        // can be closed here without invalidating the reply.
        QDBusUnixFileDescriptor descriptor(fds[0]);
        ::close(fds[0]);
        ::close(fds[1]);
        return descriptor;
    }
};

namespace {

class LogindSleepMonitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With --nofork the daemon stays this QProcess's child, which lets TearDown() kill it.
        // --print-address writes the bus address to standard output, where it is read below.
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"),
                     QStringLiteral("--print-address")});
        if (!m_bus.waitForStarted(5000) || !m_bus.waitForReadyRead(5000))
            GTEST_SKIP() << "dbus-daemon cannot run here";
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        // The move comes before the thread starts and before anything is registered, so calls from
        // the bus are handled in the service thread even while the test's thread is blocked.
        m_login.moveToThread(&m_serviceThread);
        m_serviceThread.start();
        // Blocking until the lambda has run guarantees that the name and the object are registered
        // before a test body creates its monitor.
        QMetaObject::invokeMethod(
            &m_login,
            [this] {
                QDBusConnection service =
                    QDBusConnection::connectToBus(m_address, QStringLiteral("login1"));
                service.registerService(QStringLiteral("org.freedesktop.login1"));
                service.registerObject(QStringLiteral("/org/freedesktop/login1"), &m_login,
                                       QDBusConnection::ExportAllSlots);
            },
            Qt::BlockingQueuedConnection);
    }

    void TearDown() override
    {
        // This has to come before quit(): once the thread's event loop has ended, nothing would
        // run the lambda and the blocking call would not return.
        QMetaObject::invokeMethod(
            &m_login, [] { QDBusConnection::disconnectFromBus(QStringLiteral("login1")); },
            Qt::BlockingQueuedConnection);
        m_serviceThread.quit();
        m_serviceThread.wait();
        m_bus.kill();
        m_bus.waitForFinished();
    }

    // Broadcasts logind's signal from the fake's connection: true before the sleep, false after
    // waking. Returning means it was handed to the connection, not that the monitor has handled
    // it, so callers wait for the effect.
    void prepareForSleep(bool starting)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/login1"),
            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
        signal << starting;
        QMetaObject::invokeMethod(
            &m_login, [signal] { QDBusConnection(QStringLiteral("login1")).send(signal); },
            Qt::BlockingQueuedConnection);
    }

    QProcess m_bus;
    QString m_address;
    QThread m_serviceThread;
    FakeLogin m_login;
};

TEST_F(LogindSleepMonitorTest, holdsADelayInhibitorWhileAskedAndAnnouncesTheSleep)
{
    // The connection needs a name other than "login1": connectToBus() with a name already in use
    // returns that existing connection, and the monitor would then share the fake's.
    LogindSleepMonitor monitor(QDBusConnection::connectToBus(m_address, QStringLiteral("client")));
    ASSERT_TRUE(monitor.isAvailable());
    QSignalSpy sleeping(&monitor, &LogindSleepMonitor::aboutToSleep);

    monitor.setInhibiting(true);
    EXPECT_TRUE(monitor.isInhibiting());
    // Read without waiting, so setInhibiting() must have completed its request by the time it
    // returns.
    EXPECT_EQ(m_login.inhibits.load(), 1);
    EXPECT_EQ(m_login.lastWhat, QStringLiteral("sleep"));
    EXPECT_EQ(m_login.lastMode, QStringLiteral("delay"));

    prepareForSleep(true);
    ASSERT_TRUE(sleeping.wait(brivalen::test::waitLimitMs));
    EXPECT_FALSE(monitor.isInhibiting()) << "released so that the sleep goes on";
    prepareForSleep(false);
    // The first request left the counter at 1, so reaching 2 shows a new request after waking, not
    // the old inhibitor kept.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return m_login.inhibits.load() == 2; }));
    EXPECT_TRUE(monitor.isInhibiting()) << "taken again after waking while still recording";

    monitor.setInhibiting(false);
    EXPECT_FALSE(monitor.isInhibiting());
}

} // namespace
} // namespace brivalen

#include "LogindSleepMonitorTest.moc"
