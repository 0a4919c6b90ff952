#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <memory>

namespace brivalen {

class FfmpegAudioPlayer;

// The player behind one journal clip preview: plays the clip's bytes (an MPEG-4 audio file
// held in memory) without writing any file. A failure shows as `error`.
class JournalClipPlayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(bool error READ error NOTIFY errorChanged)

public:
    explicit JournalClipPlayer(QObject *parent = nullptr);
    ~JournalClipPlayer() override;

    bool playing() const { return m_playing; }
    double position() const { return m_position; }
    bool error() const { return m_error; }

    // Pauses a playing clip, or starts it (from where it stands).
    void toggle(const QByteArray &audio);
    // Moves the clip to a time without starting it.
    void seek(double seconds, const QByteArray &audio);
    // Stops, rewinds to 0 and releases the player.
    void stop();

Q_SIGNALS:
    void playingChanged();
    void positionChanged();
    void errorChanged();

private:
    bool load(const QByteArray &audio);
    void setPlaying(bool playing);
    void setPosition(double position);
    void setError(bool error);

    std::unique_ptr<FfmpegAudioPlayer> m_player;
    QTimer m_ticker;
    bool m_playing = false;
    double m_position = 0;
    bool m_error = false;
};

} // namespace brivalen
