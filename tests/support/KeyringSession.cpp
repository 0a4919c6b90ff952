/*
 * Runs dbus-daemon, gnome-keyring-daemon and dbus-monitor as child processes in one temporary
 * folder, and judges them by their state, exit codes and printed text. start() has to come first:
 * it makes the folder and reads the bus address, which environment() then hands to the keyring,
 * the monitor and the command-line tools. Calls are followed by gathering the monitor's output in
 * m_seen and searching it for member names, so watchCalls() must precede any question about calls.
 * m_error holds only the latest reason for a failure.
 */
#include "tests/support/KeyringSession.h"

#include "tests/support/WaitLimit.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <signal.h>

namespace brivalen::test {

namespace {

// How long the bus and the daemons are given to come up and answer: what a loaded machine needs.
constexpr int startMilliseconds = waitLimitMs;
// The interface of the signals by which hasSeenCall knows the monitor has caught up.
constexpr char markerInterface[] = "eu.orvask.brivalen.Test";
// The keyring's own password; it protects only the test's throwaway keyring.
constexpr char unlockPassword[] = "brivalen-test-keyring";

} // namespace

KeyringSession::KeyringSession(Keyring keyring)
    : m_keyring(keyring)
{
}

KeyringSession::~KeyringSession()
{
    // The monitor and the keyring are clients of the bus, so they end before it does. All three
    // are gone before m_dir, destroyed after this body, removes the folder they work in.
    stop(m_monitor);
    stop(m_daemon);
    stop(m_bus);
    // Set only as the last step of start(): after a failed start the variable was never changed
    // and there is nothing to put back.
    if (!m_addressSet)
        return;
    // An absent value means the variable was not set before, which is different from set but
    // empty, so it is removed again rather than emptied.
    if (m_savedAddress)
        qputenv("DBUS_SESSION_BUS_ADDRESS", *m_savedAddress);
    else
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

void KeyringSession::stop(QProcess &process)
{
    // Needed before the kill() below: a process that is not running has the id 0, and kill(0, ...)
    // signals the caller's whole process group.
    if (process.state() == QProcess::NotRunning)
        return;
    // A paused process would not take the request to end.
    ::kill(pid_t(process.processId()), SIGCONT);
    process.terminate();
    // SIGTERM gets three seconds, then SIGKILL two more, so one process holds up the end of a test
    // for about five seconds at most.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

bool KeyringSession::isRequired()
{
    return !qEnvironmentVariableIsEmpty("BRIVALEN_REQUIRE_KEYRING");
}

// Null until start() has made the folder.
QString KeyringSession::home() const
{
    return m_dir ? m_dir->filePath(QStringLiteral("home")) : QString();
}

// Builds on this process's own environment at each call, so it follows m_address as that changes.
// Needs the folder: unlike home(), it uses m_dir unchecked, so it may be called only after start()
// has made it.
QProcessEnvironment KeyringSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString root = m_dir->path();
    env.insert(QStringLiteral("HOME"), home());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
    // No desktop to prompt on: a locked keyring must fail, never wait for a person.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("GNOME_KEYRING_CONTROL"));
    return env;
}

// Each step relies on the one before: folders, then the bus that listens in "run", then the
// keyring that connects to the bus. This process's own environment is changed last, so a failure
// on the way leaves it as it was.
bool KeyringSession::start()
{
    m_dir = std::make_unique<QTemporaryDir>();
    if (!m_dir->isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    for (const QString &folder : {QStringLiteral("home/.local/share"),
                                  QStringLiteral("home/.config"), QStringLiteral("run")}) {
        if (!QDir(m_dir->path()).mkpath(folder)) {
            m_error = QStringLiteral("cannot create ") + folder;
            return false;
        }
    }
    // The folder serves as XDG_RUNTIME_DIR, which the XDG specification wants accessible to its
    // owner alone.
    QFile::setPermissions(m_dir->filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!startBus())
        return false;
    if (m_keyring == Keyring::unlocked && !startKeyring())
        return false;
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        m_savedAddress = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    m_addressSet = true;
    return true;
}

// Writes a configuration, starts the daemon with it and takes the address from the first line it
// prints. The socket gets a name of the daemon's choosing inside "run", so the address is not
// known before that.
bool KeyringSession::startBus()
{
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) {
        m_error = QStringLiteral("dbus-daemon is not installed");
        return false;
    }
    // A session bus that activates nothing: only what the test starts owns a name on it.
    const QString config = m_dir->filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("cannot write the bus configuration");
        return false;
    }
    // The eavesdrop rules let dbus-monitor receive calls addressed to others; without them
    // watchCalls() would have nothing to follow.
    file.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC "
                              "\"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                              "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                              "<busconfig>\n"
                              "  <type>session</type>\n"
                              "  <listen>unix:dir=%1</listen>\n"
                              "  <auth>EXTERNAL</auth>\n"
                              "  <policy context=\"default\">\n"
                              "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                              "    <allow eavesdrop=\"true\"/>\n"
                              "    <allow own=\"*\"/>\n"
                              "  </policy>\n"
                              "</busconfig>\n")
                   .arg(m_dir->filePath(QStringLiteral("run")))
                   .toUtf8());
    file.close();
    m_bus.setProcessEnvironment(environment());
    // With --nofork the daemon stays this QProcess's child, so its state and process id remain
    // those of the bus itself.
    m_bus.start(QStringLiteral("dbus-daemon"),
                {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                 QStringLiteral("--print-address")});
    if (!m_bus.waitForStarted(startMilliseconds)) {
        m_error = QStringLiteral("dbus-daemon does not start: ") + m_bus.errorString();
        return false;
    }
    const QDeadlineTimer deadline(startMilliseconds);
    // Waits for a whole line, so that half an address is never taken. The short waits let the loop
    // notice the deadline or a daemon that has exited.
    while (!m_bus.canReadLine() && !deadline.hasExpired() && m_bus.state() == QProcess::Running)
        m_bus.waitForReadyRead(200);
    m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
    if (m_address.isEmpty()) {
        m_error = QStringLiteral("dbus-daemon gave no address: ") +
                  QString::fromUtf8(m_bus.readAllStandardError());
        return false;
    }
    return true;
}

void KeyringSession::stopKeyring()
{
    // The files under home() stay, so a later startKeyring() finds the same keyring on disk.
    stop(m_daemon);
}

bool KeyringSession::pauseKeyring()
{
    // The state is checked first because SIGSTOP sent to process id 0 would stop the test's own
    // process group.
    if (m_daemon.state() != QProcess::Running ||
        ::kill(pid_t(m_daemon.processId()), SIGSTOP) != 0) {
        m_error = QStringLiteral("the keyring daemon cannot be paused");
        return false;
    }
    return true;
}

void KeyringSession::resumeKeyring()
{
    // A stopped process still counts as Running for QProcess, so a paused daemon passes this
    // check.
    if (m_daemon.state() == QProcess::Running)
        ::kill(pid_t(m_daemon.processId()), SIGCONT);
}

// Returns only once the service owns its name on the bus, so callers can use it at once. The
// password is the same at each start, which is what lets a restarted daemon unlock the keyring an
// earlier one created.
bool KeyringSession::startKeyring(bool unlocked)
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (daemon.isEmpty()) {
        m_error = QStringLiteral("gnome-keyring-daemon is not installed");
        return false;
    }
    m_daemon.setProcessEnvironment(environment());
    // In the foreground the daemon keeps the process id that stop() and pauseKeyring() signal.
    QStringList arguments{QStringLiteral("--foreground"), QStringLiteral("--components=secrets")};
    if (unlocked)
        arguments.append(QStringLiteral("--unlock"));
    m_daemon.start(daemon, arguments);
    if (!m_daemon.waitForStarted(startMilliseconds)) {
        m_error = QStringLiteral("gnome-keyring-daemon does not start: ") + m_daemon.errorString();
        return false;
    }
    // "--unlock" reads the login keyring's password up to the end of its input, creating the
    // keyring unlocked when there is none.
    if (unlocked)
        m_daemon.write(unlockPassword);
    m_daemon.waitForBytesWritten(startMilliseconds);
    // Closing the channel is what ends the password, as no newline follows it. Without a password
    // the daemon simply gets an empty input.
    m_daemon.closeWriteChannel();
    return waitForSecretService();
}

bool KeyringSession::waitForSecretService()
{
    const QDeadlineTimer deadline(startMilliseconds);
    while (!deadline.hasExpired()) {
        if (m_daemon.state() != QProcess::Running) {
            m_error = QStringLiteral("gnome-keyring-daemon stopped: ") +
                      QString::fromUtf8(m_daemon.readAllStandardError());
            return false;
        }
        // The question goes to the bus and not to the keyring, so it gets an answer even while the
        // service is still missing.
        const std::optional<QByteArray> owned = dbusSend(
            {QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
             QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
             QStringLiteral("string:org.freedesktop.secrets")});
        if (owned && owned->contains("true"))
            return true;
        QThread::msleep(50);
    }
    // The old m_error, read before it is replaced, adds what the last failed dbus-send printed.
    m_error = QStringLiteral("the Secret Service did not appear on the bus: ") + m_error +
              QString::fromUtf8(m_daemon.readAllStandardError());
    return false;
}

bool KeyringSession::lockKeyring()
{
    // dbusSend() waits for the reply, so true means the service has answered the request, not
    // merely that it was sent.
    if (dbusSend({QStringLiteral("--dest=org.freedesktop.secrets"),
                  QStringLiteral("/org/freedesktop/secrets"),
                  QStringLiteral("org.freedesktop.Secret.Service.Lock"),
                  QStringLiteral("array:objpath:/org/freedesktop/secrets/aliases/default")}))
        return true;
    m_error = QStringLiteral("the keyring was not locked: ") + m_error;
    return false;
}

bool KeyringSession::watchCalls()
{
    // Counting starts afresh with each watch.
    m_seen.clear();
    m_monitor.setProcessEnvironment(environment());
    m_monitor.start(
        QStringLiteral("dbus-monitor"),
        {QStringLiteral("--address"), m_address,
         QStringLiteral("type='method_call',interface='org.freedesktop.Secret.Service'"),
         QStringLiteral("type='signal',interface='") + QLatin1String(markerInterface) +
             QLatin1Char('\'')});
    if (!m_monitor.waitForStarted(startMilliseconds)) {
        m_error = QStringLiteral("dbus-monitor does not start: ") + m_monitor.errorString();
        return false;
    }
    // The monitor says it is in place with the bus's own signals before any call it watches.
    const QDeadlineTimer deadline(startMilliseconds);
    while (!m_seen.contains("NameAcquired") && !deadline.hasExpired() &&
           m_monitor.state() == QProcess::Running) {
        m_monitor.waitForReadyRead(200);
        m_seen += m_monitor.readAllStandardOutput();
    }
    if (m_seen.contains("NameAcquired"))
        return true;
    m_error = QStringLiteral("dbus-monitor is not watching: ") +
              QString::fromUtf8(m_monitor.readAllStandardError());
    return false;
}

bool KeyringSession::waitForCall(const QString &method)
{
    const QByteArray member = "member=" + method.toUtf8();
    const QDeadlineTimer deadline(startMilliseconds);
    // m_seen keeps everything since watchCalls(), so a call that was already read ends the wait at
    // once.
    while (!m_seen.contains(member) && !deadline.hasExpired() &&
           m_monitor.state() == QProcess::Running) {
        m_monitor.waitForReadyRead(200);
        m_seen += m_monitor.readAllStandardOutput();
    }
    return m_seen.contains(member);
}

bool KeyringSession::seeEveryCallMade()
{
    // A signal of our own sent now reaches the monitor after every message the bus took before
    // it: once it is seen, so is every call already made.
    const QByteArray marker = "Marker" + QByteArray::number(++m_markers);
    QProcess send;
    send.setProcessEnvironment(environment());
    send.start(QStringLiteral("dbus-send"),
               {QStringLiteral("--bus=") + m_address, QStringLiteral("--type=signal"),
                QStringLiteral("/eu/orvask/brivalen/Test"),
                QLatin1String(markerInterface) + QLatin1Char('.') + QString::fromLatin1(marker)});
    if (!send.waitForFinished(startMilliseconds) || send.exitStatus() != QProcess::NormalExit ||
        send.exitCode() != 0) {
        m_error = QStringLiteral("dbus-send cannot send the marker: ") +
                  QString::fromUtf8(send.readAllStandardError());
        return false;
    }
    const QByteArray markerMember = "member=" + marker;
    const QDeadlineTimer deadline(startMilliseconds);
    while (!m_seen.contains(markerMember) && !deadline.hasExpired() &&
           m_monitor.state() == QProcess::Running) {
        m_monitor.waitForReadyRead(200);
        m_seen += m_monitor.readAllStandardOutput();
    }
    if (!m_seen.contains(markerMember)) {
        m_error = QStringLiteral("dbus-monitor never saw the marker");
        return false;
    }
    return true;
}

bool KeyringSession::hasSeenCall(const QString &method)
{
    // The order matters: m_seen is complete only after the marker has come through. False also
    // covers a marker that failed, which callCount() tells apart by -1.
    return seeEveryCallMade() && m_seen.contains("member=" + method.toUtf8());
}

int KeyringSession::callCount(const QString &method)
{
    if (!seeEveryCallMade())
        return -1;
    // The line end makes the name match whole: "Search" does not count a line ending in
    // "member=SearchItems".
    return int(m_seen.count("member=" + method.toUtf8() + '\n'));
}

std::optional<QByteArray> KeyringSession::dbusSend(const QStringList &arguments)
{
    QProcess send;
    send.setProcessEnvironment(environment());
    // With --print-reply the tool waits for the answer and exits with an error code when the reply
    // is an error.
    send.start(QStringLiteral("dbus-send"),
               QStringList{QStringLiteral("--bus=") + m_address, QStringLiteral("--print-reply")} +
                   arguments);
    // A call that gets no answer in five seconds, as from a paused keyring, fails here; the
    // QProcess destructor then kills the tool.
    if (send.waitForFinished(5000) && send.exitStatus() == QProcess::NormalExit &&
        send.exitCode() == 0)
        return send.readAllStandardOutput();
    m_error = QString::fromUtf8(send.readAllStandardError());
    return std::nullopt;
}

std::optional<QByteArray> KeyringSession::secretTool(const QStringList &arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(environment());
    tool.start(QStringLiteral("secret-tool"), arguments);
    // Also absent when the tool is not installed or takes longer than 15 seconds. A success that
    // printed nothing gives an empty array instead.
    if (!tool.waitForFinished(15000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput();
}

int KeyringSession::itemCount(const QStringList &attributes) const
{
    const std::optional<QByteArray> output =
        secretTool(QStringList{QStringLiteral("search"), QStringLiteral("--all")} + attributes);
    // A failed search counts as no items, so zero alone does not prove that the search ran.
    if (!output)
        return 0;
    int count = 0;
    for (const QByteArray &line : output->split('\n')) {
        // Each item found is headed by its object path in brackets, so two lines starting with
        // "[/" give 2.
        if (line.startsWith("[/"))
            ++count;
    }
    return count;
}

} // namespace brivalen::test
