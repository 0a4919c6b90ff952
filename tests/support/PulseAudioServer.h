#pragma once

#include "tests/support/WaitLimit.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace brivalen::test {

// A private PulseAudio daemon for one test process: a null sink whose monitor is the default
// source, so that whatever is played into the sink is what a recording hears. The daemon is
// reached through PULSE_SERVER, which start() sets for this process before any audio use.
class PulseAudioServer {
public:
    ~PulseAudioServer();
    // Starts the daemon; false (with the reason in error()) when no audio server can run here.
    bool start();
    QString error() const { return m_error; }
    QString sinkName() const { return QStringLiteral("brivalen_sink"); }

    // Speaks a sentence with espeak-ng into a WAVE file; empty on failure.
    QString speak(const QString &sentence, const QString &wavePath);
    // Plays a file into the null sink (paplay), in the background, optionally in a loop.
    void play(const QString &path);
    // Waits for the playback to end, the event loop running; false if it never ends.
    bool waitForPlayback(int milliseconds = waitLimitMs);

private:
    bool pactl(const QStringList &arguments);
    QProcessEnvironment environment() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_daemon;
    QProcess m_player;
    QString m_socket;
    QString m_error;
};

} // namespace brivalen::test
