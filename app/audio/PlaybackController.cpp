/*
 * Plays one memo at a time from its file and signals changes to its id, position, duration and
 * playing state. play() creates a fresh player, a ticker copies its time into the position every
 * 100 ms, and stop() gives the player up and returns the state to empty. Pausing keeps the player
 * and the id, which is how toggle() knows to resume rather than start again.
 */
#include "app/audio/PlaybackController.h"

#include "platform/audio/FfmpegAudioPlayer.h"

#include <QCoreApplication>

#include <cmath>

namespace brivalen {

PlaybackController::PlaybackController(std::shared_ptr<AudioSessionController> session,
                                       QObject *parent)
    : QObject(parent)
    , m_session(std::move(session))
{
    m_ticker.setInterval(100);
    connect(&m_ticker, &QTimer::timeout, this, &PlaybackController::tick);
}

PlaybackController::~PlaybackController() = default;

void PlaybackController::play(const Memo &memo)
{
    // Has to come first: it disconnects and gives up the previous player before m_player is
    // overwritten, and empties the id, position and duration.
    stop();
    setErrorMessage({});
    m_player = std::make_unique<FfmpegAudioPlayer>();
    connect(m_player.get(), &FfmpegAudioPlayer::finished, this, &PlaybackController::stop);
    if (m_player->openFile(memo.audioURL))
        m_player->play(m_rate);
    const bool changed = m_currentID != memo.metadata.id;
    m_currentID = memo.metadata.id;
    if (changed)
        Q_EMIT currentIDChanged();
    // The length comes from the memo's metadata, not from the player: 1500 ms gives 1.5 s. seek()
    // uses it as its upper limit.
    setDuration(double(memo.metadata.durationMs) / 1000.0);
    setPosition(0);
    setPlaying(true);
    m_ticker.start();
}

void PlaybackController::toggle(const Memo &memo)
{
    if (m_currentID && *m_currentID == memo.metadata.id) {
        if (m_isPlaying)
            pause();
        else
            resume();
        return;
    }
    play(memo);
}

void PlaybackController::resume()
{
    if (!m_player)
        return;
    m_player->play(m_rate);
    setPlaying(true);
    m_ticker.start();
}

void PlaybackController::pause()
{
    if (m_player)
        m_player->pause();
    setPlaying(false);
    m_ticker.stop();
}

void PlaybackController::seek(double seconds)
{
    if (!m_player)
        return;
    // With a 10 s memo, -3 and NaN go to 0 and 12 goes to 10.
    double target = std::isnan(seconds) || seconds < 0 ? 0.0 : seconds;
    if (m_duration < target)
        target = m_duration;
    m_player->seek(target);
    setPosition(target);
}

void PlaybackController::stop()
{
    m_ticker.stop();
    if (m_player) {
        m_player->disconnect(this);
        m_player->pause();
        // Released later: stop may run from the player's own end signal.
        m_player.release()->deleteLater();
    }
    if (m_currentID) {
        m_currentID.reset();
        Q_EMIT currentIDChanged();
    }
    setPlaying(false);
    setPosition(0);
    setDuration(0);
}

void PlaybackController::setRate(float rate)
{
    // Refuses NaN, infinities, zero and negatives. An accepted rate outlives stop() and applies to
    // the next memo played.
    if (!std::isfinite(rate) || rate <= 0)
        return;
    if (m_rate != rate) {
        m_rate = rate;
        Q_EMIT rateChanged();
    }
    // A paused memo keeps its place; it resumes at the new speed.
    if (m_player)
        m_player->setRate(m_rate);
}

void PlaybackController::tick()
{
    if (!m_player) {
        m_ticker.stop();
        return;
    }
    if (const QString error = m_player->errorText(); !error.isEmpty()) {
        // The message is set before stop(), which leaves it alone, so it stays readable until the
        // next play().
        setErrorMessage(
            QCoreApplication::translate("PlaybackController", "Lecture interrompue : %1")
                .arg(error));
        stop();
        return;
    }
    const double time = m_player->currentTime();
    // A time that is not finite leaves the last position standing.
    if (std::isfinite(time))
        setPosition(time);
}

void PlaybackController::setPlaying(bool playing)
{
    if (m_isPlaying == playing)
        return;
    m_isPlaying = playing;
    Q_EMIT isPlayingChanged();
}

void PlaybackController::setPosition(double position)
{
    if (m_position == position)
        return;
    m_position = position;
    Q_EMIT positionChanged();
}

void PlaybackController::setDuration(double duration)
{
    if (m_duration == duration)
        return;
    m_duration = duration;
    Q_EMIT durationChanged();
}

void PlaybackController::setErrorMessage(const QString &message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

} // namespace brivalen
