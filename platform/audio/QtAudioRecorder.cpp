#include "platform/audio/QtAudioRecorder.h"

#include "platform/audio/FfmpegAudioReader.h"

#include <QAudioSource>
#include <QCoreApplication>
#include <QMediaDevices>

#include <cmath>
#include <fcntl.h>
#include <unistd.h>

namespace brivalen {

namespace {

QString refused()
{
    return QString::fromUtf8(QT_TRANSLATE_NOOP("RecordingController", "Le micro n'a pas pu démarrer."));
}

} // namespace

// Receives the input's samples, writes them to the capture file and keeps the meter's sums.
class QtAudioRecorder::Sink final : public QIODevice {
public:
    ~Sink() override { finish(); }

    void open(const QString &path, int bitsPerSample)
    {
        m_bits = bitsPerSample;
        const QByteArray name = path.toUtf8();
        const int descriptor =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (descriptor < 0)
            throw AudioRecorderError(refused());
        ::close(descriptor);
        avformat_alloc_output_context2(&m_format, nullptr, "caf", name.constData());
        if (!m_format)
            throw AudioRecorderError(refused());
        AVStream *stream = avformat_new_stream(m_format, nullptr);
        AVCodecParameters *parameters = stream->codecpar;
        parameters->codec_type = AVMEDIA_TYPE_AUDIO;
        parameters->codec_id = m_bits == 24 ? AV_CODEC_ID_PCM_S24LE : AV_CODEC_ID_PCM_S16LE;
        parameters->sample_rate = 48000;
        av_channel_layout_default(&parameters->ch_layout, 1);
        parameters->bits_per_coded_sample = m_bits;
        parameters->block_align = m_bits / 8;
        parameters->bit_rate = 48000LL * m_bits;
        stream->time_base = AVRational{1, 48000};
        if (avio_open(&m_format->pb, name.constData(), AVIO_FLAG_WRITE) < 0 ||
            avformat_write_header(m_format, nullptr) < 0) {
            finish();
            throw AudioRecorderError(refused());
        }
        m_packet = av_packet_alloc();
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    void finish()
    {
        if (!m_format)
            return;
        if (m_format->pb) {
            av_write_trailer(m_format);
            avio_closep(&m_format->pb);
        }
        avformat_free_context(m_format);
        m_format = nullptr;
        av_packet_free(&m_packet);
        close();
    }

    qint64 samples() const { return m_samples; }
    bool paused = false;
    double sumOfSquares = 0;
    qint64 measured = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 length) override
    {
        if (paused || !m_format)
            return length;
        // The input delivers 16-bit samples, or 32-bit ones whose upper 24 bits are kept.
        const int inputBytes = m_bits == 24 ? 4 : 2;
        const qint64 count = length / inputBytes;
        if (count == 0)
            return length;
        const int outputBytes = m_bits / 8;
        if (av_new_packet(m_packet, int(count * outputBytes)) < 0)
            return -1;
        uint8_t *out = m_packet->data;
        for (qint64 i = 0; i < count; ++i) {
            const char *sample = data + i * inputBytes;
            double value;
            if (m_bits == 24) {
                int32_t word;
                std::memcpy(&word, sample, 4);
                value = word / 2147483648.0;
                std::memcpy(out + i * 3, sample + 1, 3);
            } else {
                int16_t word;
                std::memcpy(&word, sample, 2);
                value = word / 32768.0;
                std::memcpy(out + i * 2, sample, 2);
            }
            sumOfSquares += value * value;
        }
        measured += count;
        m_packet->pts = m_packet->dts = m_samples;
        m_packet->duration = count;
        m_packet->stream_index = 0;
        m_samples += count;
        av_write_frame(m_format, m_packet);
        av_packet_unref(m_packet);
        avio_flush(m_format->pb);
        return length;
    }

private:
    AVFormatContext *m_format = nullptr;
    AVPacket *m_packet = nullptr;
    int m_bits = 16;
    qint64 m_samples = 0;
};

QtAudioRecorder::QtAudioRecorder() = default;

QtAudioRecorder::~QtAudioRecorder()
{
    stop();
}

void QtAudioRecorder::record(const QString &path, int bitsPerSample)
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        throw AudioRecorderError(QString::fromUtf8(QT_TRANSLATE_NOOP(
            "RecordingController", "Aucun micro n'est disponible : branchez-en un et réessayez.")));
    QAudioFormat format;
    format.setSampleRate(48000);
    format.setChannelCount(1);
    format.setSampleFormat(bitsPerSample == 24 ? QAudioFormat::Int32 : QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        throw AudioRecorderError(refused());

    auto sink = std::make_unique<Sink>();
    sink->open(path, bitsPerSample);
    auto source = std::make_unique<QAudioSource>(device, format);
    source->setBufferSize(48000 * (bitsPerSample == 24 ? 4 : 2) / 10);
    QIODevice *input = source->start();
    if (!input || source->error() != QAudio::NoError) {
        source->stop();
        sink->finish();
        throw AudioRecorderError(refused());
    }
    Sink *target = sink.get();
    QObject::connect(input, &QIODevice::readyRead, source.get(),
                     [input, target] { target->write(input->readAll()); });
    m_sink = std::move(sink);
    m_source = std::move(source);
    m_power = -160.0f;
}

void QtAudioRecorder::pause()
{
    if (!m_source)
        return;
    m_sink->paused = true;
    m_source->suspend();
}

void QtAudioRecorder::resume()
{
    if (!m_source)
        return;
    m_sink->paused = false;
    m_source->resume();
}

void QtAudioRecorder::stop()
{
    if (m_source) {
        m_source->stop();
        m_source.reset();
    }
    if (m_sink) {
        m_sink->finish();
        m_sink.reset();
    }
}

double QtAudioRecorder::currentTime() const
{
    return m_sink ? double(m_sink->samples()) / 48000.0 : 0.0;
}

void QtAudioRecorder::updateMeters()
{
    if (!m_sink || m_sink->measured == 0) {
        if (m_sink && m_sink->paused)
            m_power = -160.0f;
        return;
    }
    const double meanSquare = m_sink->sumOfSquares / double(m_sink->measured);
    m_sink->sumOfSquares = 0;
    m_sink->measured = 0;
    m_power = meanSquare > 1e-16 ? float(10.0 * std::log10(meanSquare)) : -160.0f;
}

} // namespace brivalen
