/*
 * Plays, pauses and seeks one clip held in memory, opening a player on first use and keeping it
 * until stop(). While the ticker runs, the player's time is copied into the position four times a
 * second. The state setters signal only real changes.
 */
#include "app/audio/JournalClipPlayer.h"

#include "platform/audio/FfmpegAudioPlayer.h"

namespace brivalen {

JournalClipPlayer::JournalClipPlayer(QObject *parent)
    : QObject(parent)
{
    m_ticker.setInterval(250);
    connect(&m_ticker, &QTimer::timeout, this,
            [this] { setPosition(m_player ? m_player->currentTime() : 0.0); });
}

JournalClipPlayer::~JournalClipPlayer() = default;

bool JournalClipPlayer::load(const QByteArray &audio)
{
    // Kept local until the bytes open, so a non-null m_player means an opened clip.
    auto player = std::make_unique<FfmpegAudioPlayer>();
    if (!player->openBytes(audio))
        return false;
    connect(player.get(), &FfmpegAudioPlayer::finished, this, [this] {
        // Queued so that stop(), which gives the player up, runs after the player has finished
        // emitting.
        QMetaObject::invokeMethod(this, &JournalClipPlayer::stop, Qt::QueuedConnection);
    });
    m_player = std::move(player);
    return true;
}

void JournalClipPlayer::toggle(const QByteArray &audio)
{
    if (m_playing) {
        if (m_player)
            m_player->pause();
        setPlaying(false);
        return;
    }
    // The bytes matter only when there is no player; after a pause the existing one continues from
    // its place.
    if (!m_player && !load(audio)) {
        setError(true);
        stop();
        return;
    }
    if (!m_player->play(1.0)) {
        setError(true);
        stop();
        return;
    }
    setPlaying(true);
    setError(false);
    m_ticker.start();
}

void JournalClipPlayer::seek(double seconds, const QByteArray &audio)
{
    if (m_player || load(audio))
        m_player->seek(seconds);
    setPosition(seconds);
}

void JournalClipPlayer::stop()
{
    m_ticker.stop();
    setPosition(0);
    if (m_player) {
        m_player->disconnect(this);
        m_player->pause();
        m_player.release()->deleteLater();
    }
    setPlaying(false);
}

void JournalClipPlayer::setPlaying(bool playing)
{
    if (m_playing == playing)
        return;
    m_playing = playing;
    Q_EMIT playingChanged();
}

void JournalClipPlayer::setPosition(double position)
{
    if (m_position == position)
        return;
    m_position = position;
    Q_EMIT positionChanged();
}

void JournalClipPlayer::setError(bool error)
{
    if (m_error == error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

} // namespace brivalen
