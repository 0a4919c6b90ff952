/*
 * Reads the properties of an audio file through FfmpegAudioReader, in two independent ways.
 * analyze() takes length, format, bit rate and date from what the container and its first audio
 * stream declare. decodedDurationMs() instead runs through the decoded frames and counts their
 * samples. Each call opens its own reader, and a file that cannot be opened or has no audio stream
 * ends in an ImportError.
 */
#include "platform/audio/FfmpegAudioAnalyzer.h"

#include "platform/audio/FfmpegAudioReader.h"

extern "C" {
#include <libavutil/dict.h>
}

#include <QFileInfo>

#include <cmath>

namespace brivalen {

namespace {

AudioImport::SourceCodec codecOf(const AVCodecParameters *parameters)
{
    using AudioImport::SourceCodec;
    switch (parameters->codec_id) {
    case AV_CODEC_ID_AAC:
        return parameters->profile == FF_PROFILE_AAC_LOW ? SourceCodec::aacLC : SourceCodec::other;
    case AV_CODEC_ID_ALAC:
        return SourceCodec::appleLossless;
    case AV_CODEC_ID_FLAC:
        return SourceCodec::flac;
    default:
        break;
    }
    // PCM has a separate codec id for each sample layout, so the shared name prefix is tested. The
    // descriptor is null for an id the library does not know.
    const AVCodecDescriptor *descriptor = avcodec_descriptor_get(parameters->codec_id);
    if (descriptor && QByteArray(descriptor->name).startsWith("pcm_"))
        return SourceCodec::linearPCM;
    return SourceCodec::other;
}

std::optional<QDateTime> creationDate(AVDictionary *metadata)
{
    const AVDictionaryEntry *entry = av_dict_get(metadata, "creation_time", nullptr, 0);
    if (!entry)
        return std::nullopt;
    QDateTime date = QDateTime::fromString(QString::fromUtf8(entry->value), Qt::ISODateWithMs);
    if (!date.isValid())
        return std::nullopt;
    // Qt reads a time without an offset as local time, so both kinds are brought to UTC here.
    return date.toUTC();
}

} // namespace

AudioAnalysis FfmpegAudioAnalyzer::analyze(const QString &path) const
{
    std::unique_ptr<FfmpegAudioReader> reader;
    try {
        reader = FfmpegAudioReader::openFile(path);
    } catch (const FfmpegAudioReader::Failure &) {
        throw AudioImporter::ImportError();
    }
    AVStream *stream = reader->firstAudioStream();
    if (!stream)
        throw AudioImporter::ImportError();
    // A length that is absent, not finite or not positive fails the import; decoding is not tried
    // instead.
    const std::optional<double> seconds = reader->containerDuration();
    if (!seconds || !std::isfinite(*seconds) || *seconds <= 0)
        throw AudioImporter::ImportError();

    AudioAnalysis analysis;
    analysis.durationMs = std::llround(*seconds * 1000.0);
    const AVCodecParameters *parameters = stream->codecpar;
    analysis.format.codec = codecOf(parameters);
    analysis.format.sampleRate = parameters->sample_rate > 0 ? parameters->sample_rate : 48000;
    analysis.format.channels =
        parameters->ch_layout.nb_channels > 0 ? parameters->ch_layout.nb_channels : 1;
    const QString extension = QFileInfo(path).suffix().toLower();
    // Judged by the file name alone, in any letter case, not by the container found.
    analysis.format.isMPEG4 = extension == QLatin1String("m4a") ||
                              extension == QLatin1String("m4b") ||
                              extension == QLatin1String("m4p");
    // The stream's own rate is preferred, since the container's total covers everything in the
    // file. It is rounded to whole kilobits, so 127900 becomes 128000; with neither rate known the
    // field keeps its default.
    qint64 rate = parameters->bit_rate;
    if (rate <= 0)
        rate = reader->format()->bit_rate;
    if (rate > 0)
        analysis.bitrateBps = int(std::llround(double(rate) / 1000.0) * 1000);
    // The container's date wins over the stream's.
    analysis.embeddedDate = creationDate(reader->format()->metadata);
    if (!analysis.embeddedDate)
        analysis.embeddedDate = creationDate(stream->metadata);
    return analysis;
}

qint64 FfmpegAudioAnalyzer::decodedDurationMs(const QString &path) const
{
    try {
        const std::unique_ptr<FfmpegAudioReader> reader = FfmpegAudioReader::openFile(path);
        const AVStream *stream = reader->firstAudioStream();
        if (!stream)
            throw AudioImporter::ImportError();
        FfmpegAudioReader::Output output;
        output.sampleRate =
            stream->codecpar->sample_rate > 0 ? stream->codecpar->sample_rate : 48000;
        reader->configure(output, false);
        qint64 samples = 0;
        while (const AVFrame *frame = reader->next())
            samples += frame->nb_samples;
        // nb_samples counts per channel, so the channel count does not enter. The division drops
        // the fraction: 72047 samples at 48000 Hz give 1500 ms.
        return samples * 1000 / output.sampleRate;
    } catch (const FfmpegAudioReader::Failure &) {
        throw AudioImporter::ImportError();
    }
}

} // namespace brivalen
