/*
 * Turns a media file or a byte array into converted audio frames, on demand. next() asks the main
 * filter graph for a frame and, while it has none, has feed() read one packet, decode it and push
 * the result in. A single stream goes straight into the main graph; with several, each passes
 * through a graph of its own into a float queue, and the queues are summed before they enter the
 * main graph. configure() or seek() must have built the graphs before next() is called. FFmpeg
 * errors leave as Failure, and the destructor releases whatever had been set up by then.
 */
#include "platform/audio/FfmpegAudioReader.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace brivalen {

QString ffmpegErrorText(int code)
{
    char buffer[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buffer, sizeof buffer);
    return QString::fromUtf8(buffer);
}

namespace {

[[noreturn]] void fail(int code)
{
    throw FfmpegAudioReader::Failure{ffmpegErrorText(code)};
}

void check(int code)
{
    if (code < 0)
        fail(code);
}

// Gives a layout without channel order a default one, because the filter graph is described by
// layout name. Two unordered channels become stereo; with no channels in the layout, the fallback
// count is used, at least 1.
void normaliseLayout(AVChannelLayout &layout, int channels)
{
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC || layout.nb_channels == 0) {
        const int count = layout.nb_channels > 0 ? layout.nb_channels : std::max(channels, 1);
        av_channel_layout_uninit(&layout);
        av_channel_layout_default(&layout, count);
    }
}

QString layoutName(const AVChannelLayout &layout)
{
    char text[128] = {};
    av_channel_layout_describe(&layout, text, sizeof text);
    return QString::fromLatin1(text);
}

} // namespace

// Read callback of the in-memory source. The end is reported as AVERROR_EOF, since FFmpeg does not
// take 0 as the end.
int readBytesPacket(void *opaque, uint8_t *buffer, int size)
{
    auto *reader = static_cast<FfmpegAudioReader *>(opaque);
    const qint64 left = reader->m_bytes.size() - reader->m_bytesPosition;
    if (left <= 0)
        return AVERROR_EOF;
    const int count = int(std::min<qint64>(left, size));
    std::memcpy(buffer, reader->m_bytes.constData() + reader->m_bytesPosition, size_t(count));
    reader->m_bytesPosition += count;
    return count;
}

// Seek callback of the in-memory source. A target equal to the size is allowed and makes the next
// read report the end; one outside the data returns -1 and leaves the position alone. For 1000
// bytes, SEEK_END with -100 moves to 900.
int64_t seekBytes(void *opaque, int64_t offset, int whence)
{
    auto *reader = static_cast<FfmpegAudioReader *>(opaque);
    const qint64 size = reader->m_bytes.size();
    // A query for the total size, which must not move the position.
    if (whence & AVSEEK_SIZE)
        return size;
    qint64 target = 0;
    switch (whence & ~AVSEEK_FORCE) {
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        target = reader->m_bytesPosition + offset;
        break;
    case SEEK_END:
        target = size + offset;
        break;
    default:
        return -1;
    }
    if (target < 0 || target > size)
        return -1;
    reader->m_bytesPosition = target;
    return target;
}

namespace {
// FFmpeg's own console messages are not for the user: failures come back as errors.
void quietLibrary()
{
    // The log level applies to the whole process; a static initialiser runs once, even when
    // several threads open readers.
    static const bool once = [] {
        av_log_set_level(AV_LOG_QUIET);
        return true;
    }();
    Q_UNUSED(once);
}
} // namespace

std::unique_ptr<FfmpegAudioReader> FfmpegAudioReader::openFile(const QString &path)
{
    quietLibrary();
    std::unique_ptr<FfmpegAudioReader> reader(new FfmpegAudioReader);
    const QByteArray name = path.toUtf8();
    check(avformat_open_input(&reader->m_format, name.constData(), nullptr, nullptr));
    reader->openDecoders();
    return reader;
}

std::unique_ptr<FfmpegAudioReader> FfmpegAudioReader::openBytes(const QByteArray &bytes)
{
    quietLibrary();
    std::unique_ptr<FfmpegAudioReader> reader(new FfmpegAudioReader);
    // Keeps the data alive as long as the reader, since the callbacks read from it at any time.
    // They get the reader's address, so the object must stay where it was allocated.
    reader->m_bytes = bytes;
    constexpr int bufferSize = 64 * 1024;
    auto *buffer = static_cast<unsigned char *>(av_malloc(bufferSize));
    reader->m_io = avio_alloc_context(buffer, bufferSize, 0, reader.get(), readBytesPacket, nullptr,
                                      seekBytes);
    if (!reader->m_io) {
        av_free(buffer);
        fail(AVERROR(ENOMEM));
    }
    reader->m_format = avformat_alloc_context();
    reader->m_format->pb = reader->m_io;
    // Tells FFmpeg that the I/O context is ours: closing the input leaves it alone, and the
    // destructor frees it.
    reader->m_format->flags |= AVFMT_FLAG_CUSTOM_IO;
    check(avformat_open_input(&reader->m_format, nullptr, nullptr, nullptr));
    reader->openDecoders();
    return reader;
}

FfmpegAudioReader::~FfmpegAudioReader()
{
    avfilter_graph_free(&m_graph);
    freeStreamGraphs();
    // Decoders are freed through m_streams only: the entries of m_active are copies holding the
    // same pointers.
    for (Stream &stream : m_streams)
        avcodec_free_context(&stream.decoder);
    av_packet_free(&m_packet);
    av_frame_free(&m_decoded);
    avformat_close_input(&m_format);
    if (m_io) {
        // FFmpeg may have replaced the buffer passed at creation, so the context's current one is
        // freed.
        av_freep(&m_io->buffer);
        avio_context_free(&m_io);
    }
}

// Opens a decoder for each audio stream that has one. Streams that cannot be decoded are left out
// without an error, so the list may end up empty and callers check audioStreamCount().
void FfmpegAudioReader::openDecoders()
{
    check(avformat_find_stream_info(m_format, nullptr));
    for (unsigned i = 0; i < m_format->nb_streams; ++i) {
        AVStream *stream = m_format->streams[i];
        if (stream->codecpar->codec_type != AVMEDIA_TYPE_AUDIO)
            continue;
        const AVCodec *codec = avcodec_find_decoder(stream->codecpar->codec_id);
        if (!codec || stream->codecpar->sample_rate <= 0)
            continue;
        Stream entry;
        // The index in the container, not in m_streams: with video at 0 and audio at 1, the first
        // entry holds 1.
        entry.index = int(i);
        entry.decoder = avcodec_alloc_context3(codec);
        if (avcodec_parameters_to_context(entry.decoder, stream->codecpar) < 0 ||
            avcodec_open2(entry.decoder, codec, nullptr) < 0) {
            avcodec_free_context(&entry.decoder);
            continue;
        }
        normaliseLayout(entry.decoder->ch_layout, stream->codecpar->ch_layout.nb_channels);
        m_streams.push_back(entry);
    }
    m_packet = av_packet_alloc();
    m_decoded = av_frame_alloc();
    m_frame.reset(av_frame_alloc());
}

// Prefers the container's duration, in microseconds (2500000 is 2.5 s), then the first stream's in
// its own time base: 96000 units of 1/48000 are 2 s. Without either, the duration is unknown.
std::optional<double> FfmpegAudioReader::containerDuration() const
{
    if (m_format->duration != AV_NOPTS_VALUE && m_format->duration > 0)
        return double(m_format->duration) / AV_TIME_BASE;
    if (AVStream *stream = firstAudioStream(); stream && stream->duration > 0)
        return stream->duration * av_q2d(stream->time_base);
    return std::nullopt;
}

AVStream *FfmpegAudioReader::firstAudioStream() const
{
    return m_streams.empty() ? nullptr : m_format->streams[m_streams.front().index];
}

// Replaces the graphs but neither moves the read position nor flushes the decoders; seek() does
// both and keeps the output chosen here.
void FfmpegAudioReader::configure(const Output &output, bool mixAllStreams)
{
    m_output = output;
    m_mixAll = mixAllStreams;
    m_trimStart.reset();
    m_segmentStart = 0;
    buildGraph();
}

namespace {

QString sourceArguments(int sampleRate, AVSampleFormat format, const AVChannelLayout &layout)
{
    // A time base of 1/rate makes timestamps count samples; pushDecoded() converts decoded frames
    // to the same unit.
    return QStringLiteral("time_base=1/%1:sample_rate=%1:sample_fmt=%2:channel_layout=%3")
        .arg(sampleRate)
        .arg(QString::fromLatin1(
            av_get_sample_fmt_name(format == AV_SAMPLE_FMT_NONE ? AV_SAMPLE_FMT_S16 : format)))
        .arg(layoutName(layout));
}

// Builds "abuffer -> description -> abuffersink" into a new graph.
AVFilterGraph *makeGraph(const QString &sourceArgs, const QString &description,
                         AVFilterContext **source, AVFilterContext **sink)
{
    AVFilterGraph *graph = avfilter_graph_alloc();
    graph->nb_threads = 1;
    // Does not return, because fail() throws.
    auto cleanup = [&](int code) {
        avfilter_graph_free(&graph);
        fail(code);
    };
    int code = avfilter_graph_create_filter(source, avfilter_get_by_name("abuffer"), "in",
                                            sourceArgs.toLatin1().constData(), nullptr, graph);
    if (code < 0)
        cleanup(code);
    code = avfilter_graph_create_filter(sink, avfilter_get_by_name("abuffersink"), "out", nullptr,
                                        nullptr, graph);
    if (code < 0)
        cleanup(code);
    // The names are seen from the description: its input is linked to the output of "in", and its
    // output to the input of "out".
    AVFilterInOut *outputs = avfilter_inout_alloc();
    outputs->name = av_strdup("in");
    outputs->filter_ctx = *source;
    AVFilterInOut *inputs = avfilter_inout_alloc();
    inputs->name = av_strdup("out");
    inputs->filter_ctx = *sink;
    const QByteArray text = description.toLatin1();
    code = avfilter_graph_parse_ptr(graph, text.constData(), &inputs, &outputs, nullptr);
    // Parsing may leave unlinked entries in either list, so both are freed before the result is
    // checked.
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (code < 0)
        cleanup(code);
    code = avfilter_graph_config(graph, nullptr);
    if (code < 0)
        cleanup(code);
    return graph;
}

QString formatChain(AVSampleFormat format, int sampleRate, int channels)
{
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    return QStringLiteral("aformat=sample_fmts=%1:sample_rates=%2:channel_layouts=%3")
        .arg(QString::fromLatin1(av_get_sample_fmt_name(format)))
        .arg(sampleRate)
        .arg(layoutName(layout));
}

} // namespace

// Also clears source, which for a single stream points into the main graph and must not outlive
// it.
void FfmpegAudioReader::freeStreamGraphs()
{
    for (Stream &stream : m_active) {
        avfilter_graph_free(&stream.graph);
        stream.source = nullptr;
        stream.sink = nullptr;
        stream.queued.clear();
        stream.ended = false;
    }
}

// Rebuilds everything from m_streams, m_output and m_trimStart, which must be set beforehand.
// Samples still inside the old graphs are dropped.
void FfmpegAudioReader::buildGraph()
{
    avfilter_graph_free(&m_graph);
    freeStreamGraphs();
    m_active.clear();
    if (m_streams.empty())
        throw Failure{QStringLiteral("no audio stream")};
    const size_t count = m_mixAll ? m_streams.size() : 1;
    // Filled before mixing() is asked, as that depends on the number of active streams.
    for (size_t i = 0; i < count; ++i)
        m_active.push_back(m_streams[i]);
    m_mixedSamples = 0;

    QString chain;
    QString mainArgs;
    if (mixing()) {
        // Each stream becomes float at the output's rate and channels; they are summed here.
        for (Stream &stream : m_active) {
            AVCodecContext *decoder = stream.decoder;
            stream.graph = makeGraph(
                sourceArguments(decoder->sample_rate, decoder->sample_fmt, decoder->ch_layout),
                QStringLiteral("aresample=%1,").arg(m_output.sampleRate) +
                    formatChain(AV_SAMPLE_FMT_FLT, m_output.sampleRate, m_output.channels),
                &stream.source, &stream.sink);
        }
        AVChannelLayout layout;
        av_channel_layout_default(&layout, m_output.channels);
        mainArgs = sourceArguments(m_output.sampleRate, AV_SAMPLE_FMT_FLT, layout);
        chain = QStringLiteral("anull");
    } else {
        AVCodecContext *decoder = m_active.front().decoder;
        mainArgs = sourceArguments(decoder->sample_rate, decoder->sample_fmt, decoder->ch_layout);
        // Trims in source samples, before resampling and tempo change the count: a start of 1.5 s
        // at 44100 Hz becomes start_pts=66150.
        chain = m_trimStart ? QStringLiteral("atrim=start_pts=%1")
                                  .arg(std::llround(*m_trimStart * decoder->sample_rate))
                            : QStringLiteral("anull");
    }
    chain += QStringLiteral(",aresample=%1").arg(m_output.sampleRate);
    // At normal speed the tempo filter is left out and the samples pass unstretched.
    if (std::abs(m_output.tempo - 1.0) > 1e-6)
        chain += QStringLiteral(",atempo=%1").arg(m_output.tempo, 0, 'f', 4);
    chain += QLatin1Char(',') +
             formatChain(m_output.sampleFormat, m_output.sampleRate, m_output.channels);
    m_graph = makeGraph(mainArgs, chain, &m_mainSource, &m_sink);
    // With one stream, pushDecoded() then feeds the main graph directly, by the same code as when
    // mixing.
    if (!mixing())
        m_active.front().source = m_mainSource;
    if (m_output.frameSize > 0)
        av_buffersink_set_frame_size(m_sink, unsigned(m_output.frameSize));
    m_inputEnded = false;
}

void FfmpegAudioReader::drainStream(Stream &stream)
{
    AVFrame *frame = av_frame_alloc();
    while (av_buffersink_get_frame(stream.sink, frame) >= 0) {
        const auto *samples = reinterpret_cast<const float *>(frame->data[0]);
        // Counted in floats, not frames: 1024 stereo samples add 2048 entries.
        stream.queued.insert(stream.queued.end(), samples,
                             samples + size_t(frame->nb_samples) * size_t(m_output.channels));
        av_frame_unref(frame);
    }
    av_frame_free(&frame);
}

// Sums the queues and sends the result into the main graph; what is not yet matched stays queued.
// With 4096 and 2048 floats queued in two running streams, 2048 are mixed and the first keeps
// 2048. With flush, 4096 are mixed and the shorter stream adds nothing to the second half.
void FfmpegAudioReader::emitMixed(bool flush)
{
    // Mix as far as every stream still running has data; ended streams count as silence.
    size_t ready = SIZE_MAX;
    size_t longest = 0;
    for (const Stream &stream : m_active) {
        longest = std::max(longest, stream.queued.size());
        if (!stream.ended)
            ready = std::min(ready, stream.queued.size());
    }
    if (ready == SIZE_MAX || flush)
        ready = longest;
    const size_t channels = size_t(m_output.channels);
    // Keeps to whole sample frames: 5 stereo floats are cut to 4, so channels cannot swap.
    ready -= ready % channels;
    if (ready == 0)
        return;
    AVFrame *frame = av_frame_alloc();
    frame->format = AV_SAMPLE_FMT_FLT;
    frame->sample_rate = m_output.sampleRate;
    av_channel_layout_default(&frame->ch_layout, m_output.channels);
    frame->nb_samples = int(ready / channels);
    // A running count gives the mix gapless timestamps, starting at 0 for each new graph.
    frame->pts = m_mixedSamples;
    m_mixedSamples += frame->nb_samples;
    if (av_frame_get_buffer(frame, 0) < 0) {
        av_frame_free(&frame);
        fail(AVERROR(ENOMEM));
    }
    auto *mixed = reinterpret_cast<float *>(frame->data[0]);
    std::fill(mixed, mixed + ready, 0.0f);
    for (Stream &stream : m_active) {
        const size_t take = std::min(ready, stream.queued.size());
        for (size_t i = 0; i < take; ++i)
            mixed[i] += stream.queued[i];
        stream.queued.erase(stream.queued.begin(), stream.queued.begin() + ptrdiff_t(take));
    }
    // Limited only once all streams are added, so that opposite signs can still cancel: 0.8 + 0.5
    // - 0.4 stays 0.9, while 0.8 + 0.5 becomes 1.
    for (size_t i = 0; i < ready; ++i)
        mixed[i] = std::clamp(mixed[i], -1.0f, 1.0f);
    const int added = av_buffersrc_add_frame_flags(m_mainSource, frame, 0);
    // The frame shell is freed before the check, which may throw.
    av_frame_free(&frame);
    check(added);
}

void FfmpegAudioReader::seek(double seconds)
{
    seconds = std::max(0.0, seconds);
    const int64_t target = int64_t(seconds * AV_TIME_BASE);
    // Stream -1 means the time is in AV_TIME_BASE units: 2.5 s is 2500000. Seeking backward lands
    // at or before the target; with a single stream, the trim in the new graph cuts what comes too
    // early.
    check(av_seek_frame(m_format, -1, target, AVSEEK_FLAG_BACKWARD));
    for (Stream &stream : m_streams)
        avcodec_flush_buffers(stream.decoder);
    // Set before buildGraph(), which writes it into the filter chain.
    m_trimStart = seconds;
    m_segmentStart = seconds;
    buildGraph();
}

// Moves all frames the decoder has ready into the stream's source. One packet can give none or
// several, so it loops until the decoder wants more input or has ended.
void FfmpegAudioReader::pushDecoded(size_t index)
{
    Stream &stream = m_active[index];
    AVStream *container = m_format->streams[stream.index];
    while (true) {
        const int received = avcodec_receive_frame(stream.decoder, m_decoded);
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return;
        if (received < 0)
            fail(received);
        normaliseLayout(m_decoded->ch_layout, stream.decoder->ch_layout.nb_channels);
        // From the stream's time base to samples, as the source and the trim expect: 1500 at
        // 1/1000 and 44100 Hz becomes 66150.
        if (m_decoded->best_effort_timestamp != AV_NOPTS_VALUE)
            m_decoded->pts = av_rescale_q(m_decoded->best_effort_timestamp, container->time_base,
                                          AVRational{1, m_decoded->sample_rate});
        check(av_buffersrc_add_frame_flags(stream.source, m_decoded, 0));
    }
}

// Advances by one packet, or closes everything at the end of the input. A packet of a stream that
// is not active is just dropped, and next() calls again.
void FfmpegAudioReader::feed()
{
    const int read = av_read_frame(m_format, m_packet);
    if (read == AVERROR_EOF || (read < 0 && avio_feof(m_format->pb))) {
        for (size_t i = 0; i < m_active.size(); ++i) {
            // An empty packet makes the decoder give up the frames it holds back. Then the
            // stream's graph is closed and drained, to get the resampler's last samples too,
            // before the final mix; the main graph is closed last.
            avcodec_send_packet(m_active[i].decoder, nullptr);
            pushDecoded(i);
            if (mixing()) {
                check(av_buffersrc_add_frame_flags(m_active[i].source, nullptr, 0));
                drainStream(m_active[i]);
                m_active[i].ended = true;
            }
        }
        if (mixing())
            emitMixed(true);
        check(av_buffersrc_add_frame_flags(m_mainSource, nullptr, 0));
        m_inputEnded = true;
        return;
    }
    if (read < 0)
        fail(read);
    for (size_t i = 0; i < m_active.size(); ++i) {
        if (m_active[i].index != m_packet->stream_index)
            continue;
        const int sent = avcodec_send_packet(m_active[i].decoder, m_packet);
        // A damaged packet is skipped like players do; the rest of the file still plays.
        if (sent < 0 && sent != AVERROR_INVALIDDATA && sent != AVERROR(EAGAIN)) {
            av_packet_unref(m_packet);
            fail(sent);
        }
        pushDecoded(i);
        if (mixing()) {
            drainStream(m_active[i]);
            emitMixed(false);
        }
    }
    av_packet_unref(m_packet);
}

// The frame belongs to the reader and is valid until the next call, which reuses it.
AVFrame *FfmpegAudioReader::next()
{
    av_frame_unref(m_frame.get());
    while (true) {
        const int got = av_buffersink_get_frame(m_sink, m_frame.get());
        if (got >= 0)
            return m_frame.get();
        if (got == AVERROR_EOF)
            return nullptr;
        if (got != AVERROR(EAGAIN))
            fail(got);
        // With the input closed no more data can come, so this ends the loop instead of feeding
        // again.
        if (m_inputEnded)
            return nullptr;
        feed();
    }
}

} // namespace brivalen
