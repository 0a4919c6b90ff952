#include "tests/support/PulseAudioServer.h"

#include "tests/support/WaitLimit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

namespace brivalen::test {

PulseAudioServer::~PulseAudioServer()
{
    if (m_player.state() != QProcess::NotRunning) {
        m_player.kill();
        m_player.waitForFinished(2000);
    }
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        if (!m_daemon.waitForFinished(3000)) {
            m_daemon.kill();
            m_daemon.waitForFinished(2000);
        }
    }
}

QProcessEnvironment PulseAudioServer::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + m_socket);
    env.insert(QStringLiteral("HOME"), m_dir->path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir->path());
    env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), m_dir->filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("PULSE_STATE_PATH"), m_dir->filePath(QStringLiteral("state")));
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

bool PulseAudioServer::pactl(const QStringList &arguments)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral("pactl"), arguments);
    return process.waitForFinished(5000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

bool PulseAudioServer::start()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    if (daemon.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        m_error = QStringLiteral("pulseaudio is not installed");
        return false;
    }
    m_dir = std::make_unique<QTemporaryDir>();
    QDir(m_dir->path()).mkpath(QStringLiteral("runtime"));
    m_socket = m_dir->filePath(QStringLiteral("pulse.sock"));
    m_daemon.setProcessEnvironment(environment());
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    m_daemon.start(
        daemon,
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
         QStringLiteral("--exit-idle-time=60"), QStringLiteral("--disable-shm=yes"),
         QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-target=stderr"),
         QStringLiteral("-L"),
         QStringLiteral("module-null-sink sink_name=%1 rate=48000").arg(sinkName()),
         // Qt lists no monitor source: a remapped source of the monitor is the microphone.
         QStringLiteral("-L"),
         QStringLiteral("module-remap-source source_name=brivalen_mic master=%1.monitor")
             .arg(sinkName()),
         QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix socket=%1 auth-anonymous=1").arg(m_socket)});
    if (!m_daemon.waitForStarted(5000)) {
        m_error = QStringLiteral("pulseaudio did not start");
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    while (!pactl({QStringLiteral("info")})) {
        if (m_daemon.state() == QProcess::NotRunning || timer.elapsed() > waitLimitMs) {
            m_error = QStringLiteral("pulseaudio did not answer: ") +
                      QString::fromLocal8Bit(m_daemon.readAll()).left(400);
            return false;
        }
        QThread::msleep(100);
    }
    if (!pactl({QStringLiteral("set-default-sink"), sinkName()}) ||
        !pactl({QStringLiteral("set-default-source"), QStringLiteral("brivalen_mic")})) {
        m_error = QStringLiteral("pulseaudio refused the null sink as default");
        return false;
    }
    qputenv("PULSE_SERVER", (QStringLiteral("unix:") + m_socket).toUtf8());
    return true;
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
    m_player.setProcessEnvironment(environment());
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
