#pragma once

// Internal to platform/audio: decodes audio with FFmpeg into a chosen sample format, rate and
// channel count, mixing every audio stream of the file, one frame at a time.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace brivalen {

QString ffmpegErrorText(int code);

struct AVFrameDeleter {
    void operator()(AVFrame *frame) const { av_frame_free(&frame); }
};
using FramePtr = std::unique_ptr<AVFrame, AVFrameDeleter>;

class FfmpegAudioReader {
public:
    struct Output {
        AVSampleFormat sampleFormat = AV_SAMPLE_FMT_S16;
        int sampleRate = 48000;
        int channels = 1;
        int frameSize = 0;  // fixed number of samples per frame (0: whatever comes)
        double tempo = 1.0; // playback speed with the pitch kept
    };

    // Thrown by the reader; the text is FFmpeg's reason.
    struct Failure {
        QString text;
    };

    // Opens a file, or bytes held in memory. Throws Failure when the container cannot be read.
    static std::unique_ptr<FfmpegAudioReader> openFile(const QString &path);
    static std::unique_ptr<FfmpegAudioReader> openBytes(const QByteArray &bytes);
    ~FfmpegAudioReader();

    int audioStreamCount() const { return int(m_streams.size()); }
    // Properties of the container and of the first audio stream.
    std::optional<double> containerDuration() const;
    AVFormatContext *format() const { return m_format; }
    AVStream *firstAudioStream() const;

    // Decodes every audio stream (true) or only the first one (false).
    void configure(const Output &output, bool mixAllStreams = true);
    // Moves to an exact source time; the next frame starts there.
    void seek(double seconds);
    // The next converted frame, or null at the end of the data. Throws Failure on a read error.
    AVFrame *next();
    // Source time at which the current filter chain started (after the last seek).
    double segmentStart() const { return m_segmentStart; }

private:
    FfmpegAudioReader() = default;
    void openDecoders();
    void buildGraph();
    void feed();
    void pushDecoded(size_t index);

    struct Stream {
        int index = -1;
        AVCodecContext *decoder = nullptr;
        AVFilterContext *source = nullptr;
        // Mixing several streams: each is first converted to float at the output's shape.
        AVFilterGraph *graph = nullptr;
        AVFilterContext *sink = nullptr;
        std::vector<float> queued; // interleaved samples waiting to be mixed
        bool ended = false;
    };
    bool mixing() const { return m_active.size() > 1; }
    void drainStream(Stream &stream);
    void emitMixed(bool flush);
    void freeStreamGraphs();

    AVFormatContext *m_format = nullptr;
    AVIOContext *m_io = nullptr;
    QByteArray m_bytes;
    qint64 m_bytesPosition = 0;
    std::vector<Stream> m_streams;
    std::vector<Stream> m_active;
    Output m_output;
    bool m_mixAll = true;
    AVFilterGraph *m_graph = nullptr;
    AVFilterContext *m_sink = nullptr;
    AVFilterContext *m_mainSource = nullptr;
    int64_t m_mixedSamples = 0;
    AVPacket *m_packet = nullptr;
    AVFrame *m_decoded = nullptr;
    FramePtr m_frame;
    bool m_inputEnded = false;
    double m_segmentStart = 0;
    std::optional<double> m_trimStart;

    friend int readBytesPacket(void *, uint8_t *, int);
    friend int64_t seekBytes(void *, int64_t, int);
};

} // namespace brivalen
