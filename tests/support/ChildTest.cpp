/*
 * Runs the current test again in a child process, and provides a private X display for tests that
 * need one. Both ways of running a child go through startCurrentTest, which filters the same test
 * binary down to the one test and passes the role in an environment variable; the test body reads
 * childTestRole() to know which side it is on. runCurrentTestInChild blocks and judges the result,
 * while ChildTestProcess leaves the child running and talks with it through output lines and
 * signals. WindowManagerDisplay starts Xvfb, then openbox on it, and its environment() can be
 * given to either kind of child.
 */
#include "tests/support/ChildTest.h"

#include "tests/support/WaitLimit.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include <signal.h>

namespace brivalen::test {

namespace {

constexpr char childVariable[] = "BRIVALEN_CHILD_TEST_ROLE";

} // namespace

QString childTestRole()
{
    // An unset variable and an empty role look the same, so a role must not be empty: the child
    // would take itself for the parent and start a child in turn.
    return qEnvironmentVariable(childVariable);
}

namespace {

// Starts the current test in the child, which sees `childVariable` set to `role`.
void startCurrentTest(QProcess &child, const QProcessEnvironment &environment, const QString &role)
{
    QProcessEnvironment childEnvironment = environment;
    childEnvironment.insert(QLatin1String(childVariable), role);
    // This is null when no test is running, so children can be started only from within a test.
    const auto *test = ::testing::UnitTest::GetInstance()->current_test_info();
    child.setProcessEnvironment(childEnvironment);
    // Error output joins standard output, so that failure messages show both in one text.
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Suite "Locale" and test "reads" give "--gtest_filter=Locale.reads", which selects that test
    // alone.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2")
                     .arg(QString::fromLatin1(test->test_suite_name()),
                          QString::fromLatin1(test->name()))});
}

} // namespace

void runCurrentTestInChild(const QProcessEnvironment &environment, const QString &role)
{
    QProcess child;
    startCurrentTest(child, environment, role);
    if (!child.waitForFinished(240000)) {
        child.kill();
        // Waiting after the kill collects what the child printed last for the message.
        child.waitForFinished();
        ADD_FAILURE() << role.toStdString() << ": the child did not finish\n"
                      << child.readAll().toStdString();
        return;
    }
    const QByteArray output = child.readAll();
    // The exit code means something only after a normal exit, so a crash is checked for
    // separately.
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << role.toStdString() << "\n"
                                                        << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << role.toStdString() << "\n" << output.toStdString();
    // A child that ran nothing (a filter that matched no test) is a failure too.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << role.toStdString() << "\n"
                                                        << output.toStdString();
}

// Reading drains the QProcess buffer, so everything read is gathered in output; a direct readAll()
// elsewhere would lose lines for waitForLine() and output().
struct ChildTestProcess::Process {
    QProcess child;
    QByteArray output;

    void read() { output += child.readAll(); }
};

ChildTestProcess::ChildTestProcess(const QProcessEnvironment &environment, const QString &role)
    : m_process(new Process)
{
    startCurrentTest(m_process->child, environment, role);
    // Once this returns, a child that started has its process id for sendSignal(), and one that
    // could not start counts as not running.
    m_process->child.waitForStarted();
}

ChildTestProcess::~ChildTestProcess()
{
    if (m_process->child.state() != QProcess::NotRunning) {
        m_process->child.kill();
        m_process->child.waitForFinished();
    }
    delete m_process;
}

bool ChildTestProcess::waitForLine(const QByteArray &line, int milliseconds)
{
    // The line breaks on both sides make only whole lines match: after "ready\n" the line "ready"
    // is found and "read" is not. The output gets a leading break below so that its first line can
    // match too. All output so far is searched, so a line told earlier matches at once.
    const QByteArray told = "\n" + line + "\n";
    const QDeadlineTimer deadline(milliseconds);
    for (;;) {
        m_process->read();
        if (("\n" + m_process->output).contains(told))
            return true;
        // Checked after reading and searching, so that a line told just before the child ended is
        // still found.
        if (deadline.hasExpired() || m_process->child.state() == QProcess::NotRunning)
            return false;
        // The result is not needed, as the loop reads and checks again either way. Each wait is at
        // most a second and never longer than the time left.
        m_process->child.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 1000)));
    }
}

void ChildTestProcess::sendSignal(int signal)
{
    ::kill(pid_t(m_process->child.processId()), signal);
}

bool ChildTestProcess::waitForEnd(int milliseconds)
{
    // The state is asked first because waitForFinished() returns false for a process that has
    // already ended.
    const bool ended = m_process->child.state() == QProcess::NotRunning ||
                       m_process->child.waitForFinished(milliseconds);
    m_process->read();
    return ended;
}

bool ChildTestProcess::isRunning() const
{
    return m_process->child.state() != QProcess::NotRunning;
}

int ChildTestProcess::exitCode() const
{
    // A child that returned 3 gives 3; one still running or ended by a signal gives -1.
    const QProcess &child = m_process->child;
    return child.state() == QProcess::NotRunning && child.exitStatus() == QProcess::NormalExit
               ? child.exitCode()
               : -1;
}

QByteArray ChildTestProcess::output()
{
    m_process->read();
    return m_process->output;
}

void tellParent(const QByteArray &line)
{
    std::fputs((line + '\n').constData(), stdout);
    // Standard output into a pipe is buffered in blocks, so without the flush the line would stay
    // in the child while the parent waits for it.
    std::fflush(stdout);
}

struct WindowManagerDisplay::Processes {
    QProcess server;
    QProcess manager;
};

WindowManagerDisplay::WindowManagerDisplay()
    : m_processes(new Processes)
{
}

WindowManagerDisplay::~WindowManagerDisplay()
{
    // The window manager goes first, as it is a client of the X server. Each gets three seconds to
    // end on request before it is killed.
    for (QProcess *process : {&m_processes->manager, &m_processes->server}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(2000);
        }
    }
    delete m_processes;
}

QProcessEnvironment WindowManagerDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The display is known only after start() has read it from Xvfb, so this environment is of use
    // only from then on.
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // With this set, a program could connect to the desktop session's Wayland display instead of
    // the private X server.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("XAUTHORITY"));
    // No OpenGL driver: it is loaded and unloaded again at exit, and what it keeps would be
    // reported without a name.
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    return environment;
}

bool WindowManagerDisplay::start()
{
    // All are looked up before anything is started, so a missing program leaves no process behind.
    for (const char *program : {"Xvfb", "openbox", "xdotool", "xprop"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) {
            m_error = QString::fromLatin1(program) + QStringLiteral(" is not installed");
            return false;
        }
    }
    // Xvfb picks a free display and writes its number on the descriptor given.
    QProcess &server = m_processes->server;
    // Standard output then holds nothing but the display number, and the error output is kept for
    // the message below.
    server.setProcessChannelMode(QProcess::SeparateChannels);
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                  QStringLiteral("tcp")});
    if (!server.waitForStarted(10000)) {
        m_error = QStringLiteral("Xvfb does not start");
        return false;
    }
    // One deadline covers both the wait for the display number and the wait for openbox further
    // down.
    const QDeadlineTimer deadline(waitLimitMs);
    while (!server.canReadLine() && !deadline.hasExpired() && server.state() == QProcess::Running)
        server.waitForReadyRead(200);
    // The line "7\n" becomes "7" and the display ":7". The text is empty when Xvfb ended or the
    // time ran out before a line came.
    const QString number = QString::fromLatin1(server.readLine()).trimmed();
    if (number.isEmpty()) {
        m_error = QStringLiteral("Xvfb gave no display: ") +
                  QString::fromUtf8(server.readAllStandardError());
        return false;
    }
    m_display = QLatin1Char(':') + number;

    QProcess &manager = m_processes->manager;
    // environment() reads m_display, so this must come after the display is set.
    manager.setProcessEnvironment(environment());
    manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!manager.waitForStarted(10000)) {
        m_error = QStringLiteral("openbox does not start");
        return false;
    }
    // The window manager is in charge once it has named itself on the root window.
    while (!deadline.hasExpired()) {
        // xprop prints the property once and exits, so each round needs a new process. Its output
        // has "window id" only when the property is set.
        QProcess check;
        check.setProcessEnvironment(environment());
        check.start(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        if (check.waitForFinished(5000) && check.readAllStandardOutput().contains("window id"))
            return true;
        if (manager.state() != QProcess::Running) {
            m_error = QStringLiteral("openbox stopped");
            return false;
        }
        QThread::msleep(100);
    }
    m_error = QStringLiteral("openbox did not take the display");
    return false;
}

} // namespace brivalen::test
