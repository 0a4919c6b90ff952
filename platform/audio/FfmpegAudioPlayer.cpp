/*
 * Plays audio by letting a QAudioSink pull 16-bit samples from Feed, which in turn pulls decoded
 * frames from the reader. Opening sets up the reader and its output shape; the sink is created on
 * the first play(). Seeking or changing the rate drops the sink, restarts the reader at a source
 * position and empties the feed, then plays again if it was playing. The byte count kept by the
 * feed, less what the sink still buffers, gives the current position. The first failure is kept
 * and blocks later play() calls.
 */
#include "platform/audio/FfmpegAudioPlayer.h"

#include "platform/audio/FfmpegAudioReader.h"

#include <QAudioSink>
#include <QCoreApplication>
#include <QFileInfo>
#include <QIODevice>
#include <QMediaDevices>

#include <cmath>

namespace brivalen {

// Hands decoded samples to the sink as it asks for them, and counts what it handed out.
class FfmpegAudioPlayer::Feed final : public QIODevice {
public:
    explicit Feed(FfmpegAudioPlayer *player)
        : m_player(player)
    {
        open(QIODevice::ReadOnly);
    }

    // Must follow each move of the reader: the delivered count is measured from the reader's
    // segment start, and leftover bytes belong to the old position.
    void restart()
    {
        m_pending.clear();
        m_delivered = 0;
        m_ended = false;
    }
    qint64 delivered() const { return m_delivered; }
    bool ended() const { return m_ended && m_pending.isEmpty(); }
    bool isSequential() const override { return true; }
    // Until the data ends, a nominal 1 MiB is reported so that the sink keeps asking; the real
    // amount is unknown before decoding.
    qint64 bytesAvailable() const override { return m_ended ? m_pending.size() : 1 << 20; }

protected:
    qint64 writeData(const char *, qint64) override { return -1; }

    qint64 readData(char *data, qint64 maximum) override
    {
        // Decodes until the request is covered. A frame may overshoot it: for 1000 bytes wanted, a
        // mono frame of 1024 samples gives 2048, and 1048 wait for the next read.
        while (m_pending.size() < maximum && !m_ended) {
            AVFrame *frame = nullptr;
            try {
                frame = m_player->m_reader ? m_player->m_reader->next() : nullptr;
            } catch (const FfmpegAudioReader::Failure &failure) {
                m_ended = true;
                // Queued, so that handlers of failed() run from the event loop and not inside the
                // sink's read.
                QMetaObject::invokeMethod(
                    m_player, [player = m_player, text = failure.text] { player->fail(text); },
                    Qt::QueuedConnection);
                break;
            }
            if (!frame) {
                m_ended = true;
                break;
            }
            // Two bytes per sample; S16 is interleaved, so data[0] holds all channels.
            const int bytes = frame->nb_samples * m_player->m_channels * 2;
            m_pending.append(reinterpret_cast<const char *>(frame->data[0]), bytes);
        }
        const qint64 count = std::min<qint64>(maximum, m_pending.size());
        std::memcpy(data, m_pending.constData(), size_t(count));
        m_pending.remove(0, count);
        m_delivered += count;
        return count;
    }

private:
    FfmpegAudioPlayer *m_player;
    QByteArray m_pending;
    qint64 m_delivered = 0;
    bool m_ended = false;
};

FfmpegAudioPlayer::FfmpegAudioPlayer(QObject *parent)
    : QObject(parent)
    , m_feed(std::make_unique<Feed>(this))
{
}

FfmpegAudioPlayer::~FfmpegAudioPlayer()
{
    // The sink pulls from the feed and the reader, so it stops while both still exist.
    stopSink();
}

bool FfmpegAudioPlayer::openFile(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        fail(QCoreApplication::translate("PlaybackController", "fichier introuvable"));
        return false;
    }
    return openWith([&] { return FfmpegAudioReader::openFile(path); });
}

bool FfmpegAudioPlayer::openBytes(const QByteArray &bytes)
{
    return openWith([&] { return FfmpegAudioReader::openBytes(bytes); });
}

bool FfmpegAudioPlayer::openWith(
    const std::function<std::unique_ptr<FfmpegAudioReader>()> &openReader)
{
    try {
        m_reader = openReader();
    } catch (const FfmpegAudioReader::Failure &failure) {
        fail(failure.text);
        return false;
    }
    if (m_reader->audioStreamCount() == 0) {
        fail(QCoreApplication::translate("PlaybackController", "aucune piste audio lisible"));
        return false;
    }
    // Reports its failure through m_error, hence the check that follows.
    reconfigure(0);
    return m_error.isEmpty();
}

void FfmpegAudioPlayer::reconfigure(double position)
{
    if (!m_reader)
        return;
    AVStream *stream = m_reader->firstAudioStream();
    m_sampleRate = 48000;
    // Mono stays mono; two or more channels become stereo, so a 5.1 source is mixed down to 2.
    m_channels = stream && stream->codecpar->ch_layout.nb_channels >= 2 ? 2 : 1;
    FfmpegAudioReader::Output output;
    output.sampleFormat = AV_SAMPLE_FMT_S16;
    output.sampleRate = m_sampleRate;
    output.channels = m_channels;
    output.tempo = m_rate;
    try {
        // Configuring resets the segment start to 0, so the seek has to come after it. Only the
        // first audio stream is played.
        m_reader->configure(output, false);
        if (position > 0)
            m_reader->seek(position);
    } catch (const FfmpegAudioReader::Failure &failure) {
        fail(failure.text);
        return;
    }
    m_feed->restart();
}

bool FfmpegAudioPlayer::ensureSink()
{
    if (m_sink)
        return true;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    QAudioFormat format;
    format.setSampleRate(m_sampleRate);
    format.setChannelCount(m_channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (device.isNull() || !device.isFormatSupported(format)) {
        fail(QCoreApplication::translate("PlaybackController", "aucune sortie audio disponible"));
        return false;
    }
    m_sink = std::make_unique<QAudioSink>(device, format);
    // A fifth of a second: 48000 * 2 * 2 / 5 = 38400 bytes in stereo.
    m_sink->setBufferSize(m_sampleRate * m_channels * 2 / 5);
    connect(m_sink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        // The sink also goes idle when it merely runs short of data, so the feed must have ended
        // too. Clearing m_playing before the signal keeps a second idle state from reporting the
        // end again.
        if (state == QAudio::IdleState && m_feed->ended() && m_playing) {
            m_playing = false;
            Q_EMIT finished();
        }
    });
    return true;
}

void FfmpegAudioPlayer::stopSink()
{
    if (m_sink) {
        // Disconnected first, so that the state change caused by stop() does not reach the
        // handler.
        m_sink->disconnect(this);
        m_sink->stop();
        m_sink.reset();
    }
}

bool FfmpegAudioPlayer::play(double rate)
{
    if (!m_reader || !m_error.isEmpty())
        return false;
    // Applied before the sink is started, because a new rate rebuilds the filter chain and drops
    // the sink.
    if (std::abs(rate - m_rate) > 1e-6)
        setRate(rate);
    if (!ensureSink())
        return false;
    // After pause() the sink still holds unplayed samples, which resume() continues; a new sink
    // has to be started on the feed.
    if (m_sink->state() == QAudio::SuspendedState) {
        m_sink->resume();
    } else {
        m_sink->start(m_feed.get());
        if (m_sink->error() != QAudio::NoError) {
            fail(QCoreApplication::translate("PlaybackController", "sortie audio refusée"));
            return false;
        }
    }
    m_playing = true;
    return true;
}

void FfmpegAudioPlayer::pause()
{
    if (m_sink && m_playing)
        m_sink->suspend();
    m_playing = false;
}

void FfmpegAudioPlayer::setRate(double rate)
{
    if (!std::isfinite(rate) || rate <= 0 || std::abs(rate - m_rate) < 1e-6)
        return;
    // Read before the sink goes and m_rate changes, since currentTime() uses both.
    const double position = currentTime();
    const bool playing = m_playing;
    stopSink();
    m_rate = rate;
    reconfigure(position);
    m_playing = false;
    if (playing)
        play(m_rate);
}

void FfmpegAudioPlayer::seek(double seconds)
{
    if (!m_reader)
        return;
    const bool playing = m_playing;
    // Nothing may pull from the reader while it moves.
    stopSink();
    m_playing = false;
    try {
        m_reader->seek(std::max(0.0, seconds));
    } catch (const FfmpegAudioReader::Failure &failure) {
        fail(failure.text);
        return;
    }
    m_feed->restart();
    if (playing)
        play(m_rate);
}

double FfmpegAudioPlayer::currentTime() const
{
    if (!m_reader)
        return 0;
    // Bytes handed out, minus those still in the sink's buffer, are converted to output seconds
    // and scaled by the rate into source seconds. With stereo (192000 bytes per second), a segment
    // start of 10 s, 230400 bytes delivered, 38400 buffered and rate 1.5: 192000 bytes are 1 s of
    // output, so the position is 11.5 s.
    const double bytesPerSecond = double(m_sampleRate) * m_channels * 2;
    double handed = double(m_feed->delivered());
    if (m_sink)
        handed -= double(m_sink->bufferSize() - m_sink->bytesFree());
    return m_reader->segmentStart() + std::max(0.0, handed) / bytesPerSecond * m_rate;
}

void FfmpegAudioPlayer::fail(const QString &text)
{
    // Only the first failure is kept and signalled; nothing clears it afterwards.
    if (!m_error.isEmpty())
        return;
    m_error = text;
    m_playing = false;
    Q_EMIT failed(text);
}

} // namespace brivalen
