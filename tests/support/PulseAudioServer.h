#pragma once

#include "tests/support/WaitLimit.h"

#include <QProcess>
#include <QString>

namespace brivalen::test {

// The private PulseAudio daemon of this test process: a null sink whose monitor is the default
// source, so that whatever is played into the sink is what a recording hears. As a user's sound
// server outlives the recordings made on it, the daemon started by the first case lives until
// the process ends, and every later case records on it. It is reached through PULSE_SERVER, which
// start() sets for this process before any audio use.
class PulseAudioServer {
public:
    ~PulseAudioServer();
    // Starts the daemon, or finds it running; false (with the reason in error()) when no audio
    // server can run here.
    bool start();
    // Stops the daemon and starts a new one on the same socket, as when the user's sound server
    // restarts; false (with the reason in error()) when it does not come back.
    bool restart();
    QString error() const { return m_error; }
    QString sinkName() const { return QStringLiteral("brivalen_sink"); }

    // Speaks a sentence with espeak-ng into a WAVE file; empty on failure.
    QString speak(const QString &sentence, const QString &wavePath);
    // Plays a file into the null sink (paplay), in the background, optionally in a loop.
    void play(const QString &path);
    // Waits for the playback to end, the event loop running; false if it never ends.
    [[nodiscard]] bool waitForPlayback(int milliseconds = waitLimitMs);

private:
    QProcess m_player;
    QString m_error;
};

} // namespace brivalen::test
