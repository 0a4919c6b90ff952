#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAudioSink;

namespace brivalen {

class FfmpegAudioReader;

// Plays one audio file, or bytes held in memory, through Qt's QAudioSink: decoded by FFmpeg,
// with speeds that keep the pitch (FFmpeg's tempo filter) and seeks exact to the sample. Lives
// on the main thread; the end and any failure are reported there.
class FfmpegAudioPlayer : public QObject {
    Q_OBJECT

public:
    explicit FfmpegAudioPlayer(QObject *parent = nullptr);
    ~FfmpegAudioPlayer() override;

    // False, with errorText(), when the data cannot be decoded.
    bool openFile(const QString &path);
    bool openBytes(const QByteArray &bytes);

    // False, with errorText(), when no output device can play.
    bool play(double rate);
    void pause();
    void setRate(double rate);
    void seek(double seconds);
    // The position in the source, in seconds.
    double currentTime() const;
    bool isPlaying() const { return m_playing; }
    // The failure of the current item; empty while it plays well.
    QString errorText() const { return m_error; }

Q_SIGNALS:
    void finished();
    void failed(const QString &text);

private:
    class Feed;
    void fail(const QString &text);
    // Takes the reader the function opens (it throws FfmpegAudioReader::Failure) if it has sound.
    bool openWith(const std::function<std::unique_ptr<FfmpegAudioReader>()> &openReader);
    void reconfigure(double position);
    bool ensureSink();
    void stopSink();

    std::unique_ptr<FfmpegAudioReader> m_reader;
    std::unique_ptr<Feed> m_feed;
    std::unique_ptr<QAudioSink> m_sink;
    double m_rate = 1.0;
    int m_sampleRate = 48000;
    int m_channels = 1;
    bool m_playing = false;
    QString m_error;
};

} // namespace brivalen
