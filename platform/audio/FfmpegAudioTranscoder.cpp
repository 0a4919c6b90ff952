/*
 * Converts an audio file to AAC in an MPEG-4 file or to 24-bit PCM in WAV, and returns the written
 * length in seconds. The reader decodes, mixes and converts the source into frames shaped for the
 * encoder; each frame is encoded and its packets are written at once. The encoder must be open
 * before the stream parameters and the frame size are taken from it, and the header written before
 * any packet. Failures of the source and of the output become TranscodeError with different cases.
 */
#include "platform/audio/FfmpegAudioTranscoder.h"

#include "platform/audio/FfmpegAudioReader.h"

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace brivalen {

namespace {

using Case = TranscodeError::Case;

[[noreturn]] void writerFailed(int code, const QString &fallback)
{
    throw TranscodeError(Case::writerFailed, code < 0 ? ffmpegErrorText(code) : fallback);
}

// Everything FFmpeg allocates for the output, freed on every path.
struct Output {
    AVFormatContext *format = nullptr;
    AVCodecContext *encoder = nullptr;
    AVPacket *packet = av_packet_alloc();
    // True only while the file is open, so the destructor closes it just when an error cut the
    // work short.
    bool opened = false;

    ~Output()
    {
        if (format && opened)
            avio_closep(&format->pb);
        avformat_free_context(format);
        avcodec_free_context(&encoder);
        av_packet_free(&packet);
    }

    // Writes the packets the encoder has ready. It stops when the encoder wants another frame or,
    // after the flush, when it has ended.
    void drain(AVStream *stream)
    {
        while (true) {
            const int received = avcodec_receive_packet(encoder, packet);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
                return;
            if (received < 0)
                writerFailed(received, TranscodeError::appendRefused());
            // The muxer may choose another time base when it writes the header, so the stream's
            // current one is used.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves it blank, ready for the next round.
            const int written = av_interleaved_write_frame(format, packet);
            if (written < 0)
                writerFailed(written, TranscodeError::appendRefused());
        }
    }
};

} // namespace

double FfmpegAudioTranscoder::transcode(const QString &source, const QString &destination,
                                        const TranscodeTarget &target) const
{
    const bool aac = target.encoding == TranscodeTarget::Encoding::aacInMPEG4;

    // Open the source and find its audio before touching the destination.
    std::unique_ptr<FfmpegAudioReader> reader;
    try {
        reader = FfmpegAudioReader::openFile(source);
    } catch (const FfmpegAudioReader::Failure &failure) {
        throw TranscodeError(Case::readerFailed, failure.text);
    }
    if (reader->audioStreamCount() == 0)
        throw TranscodeError(Case::noAudioTrack);

    // Creation mode 0600 applies only to a file that open() creates, so an existing one has to go
    // first.
    QFile::remove(destination);

    Output output;
    const QByteArray path = destination.toUtf8();
    avformat_alloc_output_context2(&output.format, nullptr, aac ? "ipod" : "wav", path.constData());
    if (!output.format)
        throw TranscodeError(Case::writerFailed, TranscodeError::inputRefused());

    const AVCodec *codec = avcodec_find_encoder(aac ? AV_CODEC_ID_AAC : AV_CODEC_ID_PCM_S24LE);
    if (!codec)
        throw TranscodeError(Case::writerFailed, TranscodeError::inputRefused());
    output.encoder = avcodec_alloc_context3(codec);
    AVCodecContext *encoder = output.encoder;
    encoder->sample_rate = target.sampleRate;
    av_channel_layout_default(&encoder->ch_layout, target.channels);
    // Timestamps count samples, matching the numbering in the loop below.
    encoder->time_base = AVRational{1, target.sampleRate};
    if (aac) {
        encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
        encoder->bit_rate = target.bitrateBps;
        encoder->profile = FF_PROFILE_AAC_LOW;
    } else {
        // FFmpeg's 24-bit PCM encoder takes 32-bit samples and stores their upper 24 bits.
        encoder->sample_fmt = AV_SAMPLE_FMT_S32;
        encoder->bits_per_raw_sample = 24;
    }
    // Containers such as MPEG-4 keep the codec setup in the file header, not in the packets. The
    // flag counts only if set before the encoder is opened.
    if (output.format->oformat->flags & AVFMT_GLOBALHEADER)
        encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int opened = avcodec_open2(encoder, codec, nullptr); opened < 0)
        writerFailed(opened, TranscodeError::inputRefused());

    AVStream *stream = avformat_new_stream(output.format, nullptr);
    if (!stream)
        throw TranscodeError(Case::writerFailed, TranscodeError::inputRefused());
    stream->time_base = encoder->time_base;
    // Copied after opening, when the encoder has produced its setup data.
    avcodec_parameters_from_context(stream->codecpar, encoder);

    // The memo's file is private from its creation on.
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw TranscodeError(Case::writerFailed, QString::fromLocal8Bit(strerror(errno)));
    ::close(descriptor);
    // Opens the file created above again; truncating it keeps its permissions.
    if (int opened = avio_open(&output.format->pb, path.constData(), AVIO_FLAG_WRITE); opened < 0)
        writerFailed(opened, TranscodeError::cannotStart());
    output.opened = true;
    if (int written = avformat_write_header(output.format, nullptr); written < 0)
        writerFailed(written, TranscodeError::cannotStart());

    FfmpegAudioReader::Output format;
    format.sampleFormat = encoder->sample_fmt;
    format.sampleRate = target.sampleRate;
    format.channels = target.channels;
    // AAC encodes blocks of a fixed size, typically 1024 samples, known once the encoder is open.
    // PCM accepts any length, so 4096 is just a working size.
    format.frameSize = aac ? encoder->frame_size : 4096;
    try {
        // Uses the default of mixing all audio streams, unlike playback, which takes the first.
        reader->configure(format);
    } catch (const FfmpegAudioReader::Failure &failure) {
        throw TranscodeError(Case::readerFailed, failure.text.isEmpty()
                                                     ? TranscodeError::outputRefused()
                                                     : failure.text);
    }

    int64_t framesWritten = 0;
    while (true) {
        AVFrame *frame = nullptr;
        try {
            frame = reader->next();
        } catch (const FfmpegAudioReader::Failure &failure) {
            throw TranscodeError(Case::readerFailed, failure.text);
        }
        if (!frame)
            break;
        // Renumbered from 0 without gaps, whatever time the source starts at: frames of 1024
        // samples get 0, 1024, 2048.
        frame->pts = framesWritten;
        framesWritten += frame->nb_samples;
        if (int sent = avcodec_send_frame(encoder, frame); sent < 0)
            writerFailed(sent, TranscodeError::appendRefused());
        // Emptying the encoder after each frame keeps it able to accept the next one.
        output.drain(stream);
    }
    // An empty frame ends the input; the encoder then releases the packets it still holds, which
    // must be written before the trailer.
    if (int sent = avcodec_send_frame(encoder, nullptr); sent < 0)
        writerFailed(sent, TranscodeError::appendRefused());
    output.drain(stream);
    if (int written = av_write_trailer(output.format); written < 0)
        writerFailed(written, TranscodeError::failedState());
    // Closing writes out buffered data, so a late write error shows up here and must be checked
    // before success is reported.
    if (int closed = avio_closep(&output.format->pb); closed < 0)
        writerFailed(closed, TranscodeError::failedState());
    output.opened = false;

    // Samples per channel over the rate: 480000 at 48000 Hz are 10 s.
    return double(framesWritten) / target.sampleRate;
}

} // namespace brivalen
