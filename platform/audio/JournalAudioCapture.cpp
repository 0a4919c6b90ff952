#include "platform/audio/JournalAudioCapture.h"

#include "platform/audio/FfmpegAudioReader.h"

extern "C" {
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
}

#include <QAudioSource>
#include <QCollator>
#include <QMediaDevices>

#include <cmath>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace brivalen {

QList<AudioInputSource> AudioInputSource::available()
{
    QList<AudioInputSource> inputs;
    quint32 index = 0;
    for (const QAudioDevice &device : QMediaDevices::audioInputs()) {
        ++index;
        const QString id = QString::fromUtf8(device.id());
        if (id.isEmpty() || device.description().isEmpty())
            continue;
        inputs.append({id, device.description(), index});
    }
    QCollator collator;
    collator.setNumericMode(true);
    std::stable_sort(inputs.begin(), inputs.end(),
                     [&](const AudioInputSource &a, const AudioInputSource &b) {
                         return collator.compare(a.name, b.name) < 0;
                     });
    return inputs;
}

// Encodes float samples to AAC in an MPEG-4 file as they arrive.
class JournalAudioCapture::Writer {
public:
    Writer(const QString &path, int sampleRate, int channels, qint64 maximumBytes)
        : m_sampleRate(sampleRate)
        , m_channels(channels)
        , m_maximumBytes(maximumBytes)
    {
        const QByteArray name = path.toUtf8();
        const int descriptor =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (descriptor < 0)
            throw std::runtime_error("cannot create the clip");
        ::close(descriptor);
        avformat_alloc_output_context2(&m_format, nullptr, "ipod", name.constData());
        const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (!m_format || !codec)
            throw std::runtime_error("no AAC writer");
        m_encoder = avcodec_alloc_context3(codec);
        m_encoder->sample_rate = sampleRate;
        av_channel_layout_default(&m_encoder->ch_layout, channels);
        m_encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
        m_encoder->bit_rate = 96000;
        m_encoder->time_base = AVRational{1, sampleRate};
        m_encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(m_encoder, codec, nullptr) < 0)
            throw std::runtime_error("no AAC writer");
        m_stream = avformat_new_stream(m_format, nullptr);
        m_stream->time_base = m_encoder->time_base;
        avcodec_parameters_from_context(m_stream->codecpar, m_encoder);
        if (avio_open(&m_format->pb, name.constData(), AVIO_FLAG_WRITE) < 0 ||
            avformat_write_header(m_format, nullptr) < 0)
            throw std::runtime_error("cannot write the clip");
        m_fifo = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, channels, 4096);
        m_frame = av_frame_alloc();
        m_packet = av_packet_alloc();
        m_limit = qint64(sampleRate) * 1200;
    }

    ~Writer()
    {
        close();
        av_audio_fifo_free(m_fifo);
        av_frame_free(&m_frame);
        av_packet_free(&m_packet);
        avcodec_free_context(&m_encoder);
        avformat_free_context(m_format);
    }

    // Interleaved float samples from the input.
    void append(const float *samples, qint64 count)
    {
        if (paused || failed || closed || limitReached)
            return;
        const qint64 remaining = m_limit - frames;
        if (remaining <= 0) {
            limitReached = true;
            return;
        }
        count = std::min(count, remaining);
        if (count <= 0)
            return;
        std::vector<std::vector<float>> planes(static_cast<size_t>(m_channels));
        for (auto &plane : planes)
            plane.resize(size_t(count));
        double squares = 0;
        for (qint64 i = 0; i < count; ++i) {
            for (int c = 0; c < m_channels; ++c)
                planes[size_t(c)][size_t(i)] = samples[i * m_channels + c];
            squares += double(samples[i * m_channels]) * samples[i * m_channels];
        }
        level = std::min(1.0, std::sqrt(squares / double(count)));
        std::vector<void *> pointers;
        for (auto &plane : planes)
            pointers.push_back(plane.data());
        av_audio_fifo_write(m_fifo, pointers.data(), int(count));
        frames += count;
        encode(false);
        if (frames >= m_limit)
            limitReached = true;
        // Keep room for the file's index: the clip must stay under the size cap.
        if (avio_tell(m_format->pb) + 512 * 1024 >= m_maximumBytes)
            limitReached = true;
    }

    void close()
    {
        if (closed)
            return;
        closed = true;
        if (!failed) {
            encode(true);
            avcodec_send_frame(m_encoder, nullptr);
            drain();
            if (av_write_trailer(m_format) < 0)
                failed = true;
        }
        avio_closep(&m_format->pb);
    }

    qint64 frames = 0;
    double level = 0;
    bool paused = false;
    bool failed = false;
    bool closed = false;
    bool limitReached = false;

private:
    void encode(bool flush)
    {
        const int size = m_encoder->frame_size;
        while (!failed &&
               (av_audio_fifo_size(m_fifo) >= size || (flush && av_audio_fifo_size(m_fifo) > 0))) {
            const int count = std::min(size, av_audio_fifo_size(m_fifo));
            av_frame_unref(m_frame);
            m_frame->nb_samples = count;
            m_frame->format = AV_SAMPLE_FMT_FLTP;
            m_frame->sample_rate = m_sampleRate;
            av_channel_layout_default(&m_frame->ch_layout, m_channels);
            if (av_frame_get_buffer(m_frame, 0) < 0) {
                failed = true;
                return;
            }
            av_audio_fifo_read(m_fifo, reinterpret_cast<void **>(m_frame->data), count);
            m_frame->pts = m_encoded;
            m_encoded += count;
            if (avcodec_send_frame(m_encoder, m_frame) < 0) {
                failed = true;
                return;
            }
            drain();
        }
    }

    void drain()
    {
        while (avcodec_receive_packet(m_encoder, m_packet) >= 0) {
            av_packet_rescale_ts(m_packet, m_encoder->time_base, m_stream->time_base);
            m_packet->stream_index = m_stream->index;
            if (av_interleaved_write_frame(m_format, m_packet) < 0)
                failed = true;
        }
    }

    int m_sampleRate;
    int m_channels;
    qint64 m_maximumBytes;
    qint64 m_limit = 0;
    qint64 m_encoded = 0;
    AVFormatContext *m_format = nullptr;
    AVCodecContext *m_encoder = nullptr;
    AVStream *m_stream = nullptr;
    AVAudioFifo *m_fifo = nullptr;
    AVFrame *m_frame = nullptr;
    AVPacket *m_packet = nullptr;
};

JournalAudioCapture::JournalAudioCapture(const QString &path, const QString &inputID,
                                         qint64 maximumBytes)
{
    QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (!inputID.isEmpty()) {
        device = {};
        for (const QAudioDevice &candidate : QMediaDevices::audioInputs())
            if (QString::fromUtf8(candidate.id()) == inputID)
                device = candidate;
    }
    if (device.isNull())
        throw AudioCaptureUnavailable();
    // Float samples at the device's own rate where it offers them; otherwise 16-bit samples at
    // 48 kHz, mono, which every input gives (the voice memo recorder reads them the same way).
    QAudioFormat format = device.preferredFormat();
    format.setSampleFormat(QAudioFormat::Float);
    format.setChannelCount(std::clamp(format.channelCount(), 1, 2));
    if (format.sampleRate() <= 0 || !device.isFormatSupported(format)) {
        format.setSampleRate(48000);
        format.setChannelCount(1);
        if (!device.isFormatSupported(format)) {
            format.setSampleFormat(QAudioFormat::Int16);
            if (!device.isFormatSupported(format))
                throw AudioCaptureUnavailable();
        }
    }
    m_writer =
        std::make_unique<Writer>(path, format.sampleRate(), format.channelCount(), maximumBytes);
    m_source = std::make_unique<QAudioSource>(device, format);
}

JournalAudioCapture::~JournalAudioCapture()
{
    stop();
}

void JournalAudioCapture::start()
{
    QIODevice *input = m_source->start();
    if (!input || m_source->error() != QAudio::NoError)
        throw AudioCaptureUnavailable();
    const QAudioFormat format = m_source->format();
    const int channels = format.channelCount();
    const bool integer = format.sampleFormat() == QAudioFormat::Int16;
    Writer *writer = m_writer.get();
    // Whole frames only: a partial frame waits for the rest of its bytes.
    const qint64 frameBytes = qint64(format.bytesPerFrame());
    auto pending = std::make_shared<QByteArray>();
    QObject::connect(input, &QIODevice::readyRead, m_source.get(),
                     [input, writer, channels, integer, frameBytes, pending] {
                         pending->append(input->readAll());
                         const qint64 frames = pending->size() / frameBytes;
                         if (frames == 0)
                             return;
                         const QByteArray data = pending->left(frames * frameBytes);
                         pending->remove(0, frames * frameBytes);
                         if (!integer) {
                             writer->append(reinterpret_cast<const float *>(data.constData()),
                                            frames);
                             return;
                         }
                         std::vector<float> samples(size_t(frames * channels));
                         const auto *source = reinterpret_cast<const qint16 *>(data.constData());
                         for (size_t i = 0; i < samples.size(); ++i)
                             samples[i] = float(source[i]) / 32768.0f;
                         writer->append(samples.data(), frames);
                     });
}

void JournalAudioCapture::stop()
{
    if (m_source) {
        m_source->stop();
        m_source.reset();
    }
    if (m_writer) {
        m_writer->close();
        m_writer->level = 0;
    }
}

void JournalAudioCapture::setPaused(bool paused)
{
    m_writer->paused = paused;
    if (paused)
        m_writer->level = 0;
}

qint64 JournalAudioCapture::frames() const
{
    return m_writer->frames;
}
double JournalAudioCapture::sampleRate() const
{
    return m_source ? m_source->format().sampleRate() : 48000.0;
}
double JournalAudioCapture::level() const
{
    return m_writer->level;
}
bool JournalAudioCapture::failed() const
{
    return m_writer->failed;
}
bool JournalAudioCapture::isRunning() const
{
    return m_source && m_source->state() != QAudio::StoppedState &&
           m_source->error() == QAudio::NoError;
}
bool JournalAudioCapture::limitReached() const
{
    return m_writer->limitReached;
}

} // namespace brivalen
