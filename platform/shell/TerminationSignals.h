#pragma once

#include <QObject>

class QSocketNotifier;

namespace brivalen {

// The signals by which the system asks the process to end (SIGTERM at a logout or a shutdown,
// SIGINT from a terminal, SIGHUP when the terminal goes), delivered by the event loop as a Qt
// signal instead of ending the process at once: the handler only writes the signal's number to a
// pipe that the loop watches. One instance at a time, on the main thread; the handlers there
// before come back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals &) = delete;
    TerminationSignals &operator=(const TerminationSignals &) = delete;

    // False when the pipe or the handlers could not be had: the signals then end the process as
    // they did before.
    bool isInstalled() const { return m_notifier != nullptr; }

Q_SIGNALS:
    // SIGTERM, SIGINT or SIGHUP arrived; once for each arrival.
    void received(int signal);

private:
    void readPipe();

    int m_readEnd = -1;
    int m_writeEnd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace brivalen
