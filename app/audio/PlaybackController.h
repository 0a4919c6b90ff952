/*
 * Declares the playback state that the interface binds to: properties with change signals, read
 * through inline getters straight from members. The rate alone can be written as a property; the
 * others are read-only there, and callers act through methods such as play, seek and stop. A
 * single optional memo id stands behind it all, so the object describes at most one memo at a
 * time.
 */
#pragma once

#include "app/audio/AudioSessionController.h"
#include "core/vault/MemoMetadata.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

namespace brivalen {

class FfmpegAudioPlayer;

// The one player of voice memos, shared by every window: one memo at a time from its file in
// the vault, at a chosen speed with the pitch kept, with exact seeks.
class PlaybackController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString currentID READ currentIDText NOTIFY currentIDChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(double duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(float rate READ rate WRITE setRate NOTIFY rateChanged)

public:
    explicit PlaybackController(std::shared_ptr<AudioSessionController> session,
                                QObject *parent = nullptr);
    // Declared here and defined elsewhere because FfmpegAudioPlayer is only forward-declared in
    // this header, and unique_ptr needs the complete type to delete it.
    ~PlaybackController() override;

    const std::optional<MemoID> &currentID() const { return m_currentID; }
    // Gives the property system a plain string; having no current memo reads as an empty one.
    QString currentIDText() const { return m_currentID ? m_currentID->rawValue() : QString(); }
    bool isPlaying() const { return m_isPlaying; }
    double position() const { return m_position; }
    double duration() const { return m_duration; }
    QString errorMessage() const { return m_errorMessage; }
    float rate() const { return m_rate; }

    void play(const Memo &memo);
    void toggle(const Memo &memo);
    void resume();
    void pause();
    void seek(double seconds);
    void stop();
    void setRate(float rate);

Q_SIGNALS:
    void currentIDChanged();
    void isPlayingChanged();
    void positionChanged();
    void durationChanged();
    void errorMessageChanged();
    void rateChanged();

private:
    void tick();
    void setPlaying(bool playing);
    void setPosition(double position);
    void setDuration(double duration);
    void setErrorMessage(const QString &message);

    std::shared_ptr<AudioSessionController> m_session;
    // Members are destroyed in reverse order, so the player goes before this object's share of
    // m_session.
    std::unique_ptr<FfmpegAudioPlayer> m_player;
    QTimer m_ticker;
    std::optional<MemoID> m_currentID;
    bool m_isPlaying = false;
    double m_position = 0;
    double m_duration = 0;
    QString m_errorMessage;
    float m_rate = 1.0f;
};

} // namespace brivalen
