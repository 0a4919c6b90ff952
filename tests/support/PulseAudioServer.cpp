#include "tests/support/PulseAudioServer.h"

#include "tests/support/WaitLimit.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace brivalen::test {

namespace {

// The daemon shared by the process's cases, stopped when the application object goes.
class Daemon {
public:
    static Daemon &shared()
    {
        static Daemon *daemon = [] {
            auto *created = new Daemon;
            qAddPostRoutine([] {
                delete daemon;
                daemon = nullptr;
            });
            return created;
        }();
        return *daemon;
    }

    ~Daemon() { stop(); }

    QString socket() const { return m_dir.filePath(QStringLiteral("pulse.sock")); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket());
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir.filePath(QStringLiteral("runtime")));
        env.insert(QStringLiteral("PULSE_STATE_PATH"), m_dir.filePath(QStringLiteral("state")));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        return env;
    }

    bool running() const { return m_process.state() != QProcess::NotRunning; }

    // Starts the daemon unless it runs; false, with the reason, when it does not answer.
    bool start(QString &error)
    {
        if (running() && pactl({QStringLiteral("info")}))
            return true;
        stop();
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (daemon.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
            error = QStringLiteral("pulseaudio is not installed");
            return false;
        }
        QDir(m_dir.path()).mkpath(QStringLiteral("runtime"));
        m_process.setProcessEnvironment(environment());
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        // It never leaves while the process lives, and never outlives it, even a crashed one.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start(
            daemon,
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
             QStringLiteral("-L"),
             QStringLiteral("module-null-sink sink_name=brivalen_sink rate=48000"),
             // Qt lists no monitor source: a remapped source of the monitor is the microphone.
             QStringLiteral("-L"),
             QStringLiteral("module-remap-source source_name=brivalen_mic master=brivalen_sink.monitor"),
             QStringLiteral("-L"),
             QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1")
                 .arg(socket())});
        if (!m_process.waitForStarted(5000)) {
            error = QStringLiteral("pulseaudio did not start");
            return false;
        }
        QElapsedTimer timer;
        timer.start();
        while (!pactl({QStringLiteral("info")})) {
            if (m_process.state() == QProcess::NotRunning || timer.elapsed() > waitLimitMs) {
                error = QStringLiteral("pulseaudio did not answer: ") +
                        QString::fromLocal8Bit(m_process.readAll()).left(400);
                return false;
            }
            QThread::msleep(100);
        }
        if (!pactl({QStringLiteral("set-default-sink"), QStringLiteral("brivalen_sink")}) ||
            !pactl({QStringLiteral("set-default-source"), QStringLiteral("brivalen_mic")})) {
            error = QStringLiteral("pulseaudio refused the null sink as default");
            return false;
        }
        return true;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }

private:
    bool pactl(const QStringList &arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral("pactl"), arguments);
        return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    QTemporaryDir m_dir;
    QProcess m_process;
};

} // namespace

PulseAudioServer::~PulseAudioServer()
{
    if (m_player.state() != QProcess::NotRunning) {
        m_player.kill();
        m_player.waitForFinished(2000);
    }
}

bool PulseAudioServer::start()
{
    Daemon &daemon = Daemon::shared();
    if (!daemon.start(m_error))
        return false;
    qputenv("PULSE_SERVER", (QStringLiteral("unix:") + daemon.socket()).toUtf8());
    return true;
}

bool PulseAudioServer::restart()
{
    Daemon &daemon = Daemon::shared();
    if (!daemon.running()) {
        m_error = QStringLiteral("pulseaudio is not running");
        return false;
    }
    daemon.stop();
    return start();
}

QString PulseAudioServer::speak(const QString &sentence, const QString &wavePath)
{
    QProcess process;
    process.start(QStringLiteral("espeak-ng"),
                  {QStringLiteral("-v"), QStringLiteral("en-us"), QStringLiteral("-s"),
                   QStringLiteral("140"), QStringLiteral("-w"), wavePath, sentence});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return wavePath;
}

void PulseAudioServer::play(const QString &path)
{
    m_player.setProcessEnvironment(Daemon::shared().environment());
    m_player.start(QStringLiteral("paplay"), {QStringLiteral("--device=") + sinkName(), path});
    m_player.waitForStarted(5000);
}

bool PulseAudioServer::waitForPlayback(int milliseconds)
{
    // Keeps the event loop running: recorders receive their data through it.
    return QTest::qWaitFor([this] { return m_player.state() == QProcess::NotRunning; },
                           milliseconds);
}

} // namespace brivalen::test
