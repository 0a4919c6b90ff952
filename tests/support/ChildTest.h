#pragma once

#include "tests/support/WaitLimit.h"

#include <QProcessEnvironment>
#include <QString>

namespace brivalen::test {

// Runs the current test again in a process of its own with the given environment, for what a
// process reads once (its system locale, its display): a failure there fails this test, with the
// child's output. The child sees `childVariable` set to `role`.
void runCurrentTestInChild(const QProcessEnvironment &environment, const QString &role);
// The role this process was started for by runCurrentTestInChild, empty in the parent.
QString childTestRole();

// The current test run again in a process of its own that the test drives, for what a process
// does at its end (its signals, how it exits): the parent reads the lines the child tells it and
// sends it signals. A child still running when this goes is killed.
class ChildTestProcess {
public:
    ChildTestProcess(const QProcessEnvironment &environment, const QString &role);
    ~ChildTestProcess();
    ChildTestProcess(const ChildTestProcess &) = delete;
    ChildTestProcess &operator=(const ChildTestProcess &) = delete;

    // Waits (up to the given time, the wait limit unless told) until the child told this line;
    // false when it ended first.
    bool waitForLine(const QByteArray &line, int milliseconds = waitLimitMs);
    void sendSignal(int signal);
    // Waits up to the given time for the child's end.
    bool waitForEnd(int milliseconds);
    bool isRunning() const;
    // The exit status of a child that ended by itself, -1 otherwise.
    int exitCode() const;
    // Everything the child printed so far.
    QByteArray output();

private:
    struct Process;
    Process *m_process;
};

// In a child of ChildTestProcess: tells the parent a line.
void tellParent(const QByteArray &line);

// An X server of its own (Xvfb) with a real window manager (openbox) on it, for the tests in
// which focus, popups and window placement matter.
class WindowManagerDisplay {
public:
    WindowManagerDisplay();
    ~WindowManagerDisplay();
    WindowManagerDisplay(const WindowManagerDisplay &) = delete;
    WindowManagerDisplay &operator=(const WindowManagerDisplay &) = delete;

    // False, with the reason in error(), when Xvfb or openbox cannot run here.
    bool start();
    QString error() const { return m_error; }
    // ":N"
    QString display() const { return m_display; }
    // The environment of a Qt program on this display.
    QProcessEnvironment environment() const;

private:
    struct Processes;
    Processes *m_processes;
    QString m_display;
    QString m_error;
};

} // namespace brivalen::test
