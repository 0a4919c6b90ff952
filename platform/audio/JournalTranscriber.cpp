#include "platform/audio/JournalTranscriber.h"

#include "core/audio/AudioTemporaryFolder.h"
#include "platform/audio/FfmpegAudioReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <pocketsphinx.h>

#include <fcntl.h>
#include <unistd.h>

namespace brivalen {

namespace {

void checkCancelled(const std::atomic_bool *cancelled)
{
    if (cancelled && cancelled->load())
        throw TranscriptionCancelled();
}

// A recogniser word as the text shows it: no fillers or silences, no alternate markers.
QString spokenWord(const char *word)
{
    QString text = QString::fromUtf8(word);
    if (text.isEmpty() || text.startsWith(QLatin1Char('<')) || text.startsWith(QLatin1Char('[')))
        return {};
    if (const qsizetype paren = text.indexOf(QLatin1Char('(')); paren > 0)
        text.truncate(paren);
    return text;
}

} // namespace

PocketSphinxEngine::PocketSphinxEngine(QString modelFolder)
    : m_model(std::move(modelFolder))
{
}

QString PocketSphinxEngine::defaultModelFolder()
{
    return QStringLiteral("/usr/share/pocketsphinx/model/en-us");
}

QStringList PocketSphinxEngine::supportedLocales() const
{
    if (!QFileInfo(QDir(m_model).filePath(QStringLiteral("en-us/mdef"))).isFile())
        return {};
    return {QStringLiteral("en_US")};
}

SpeechTranscription PocketSphinxEngine::recognize(const QString &path, const QString &,
                                                  const std::atomic_bool *cancelled) const
{
    // Decode to what the model expects: 16 kHz mono 16-bit.
    std::unique_ptr<FfmpegAudioReader> reader;
    try {
        reader = FfmpegAudioReader::openFile(path);
        if (reader->audioStreamCount() == 0)
            throw TranscriptionFailure(TranscriptionFailure::Case::empty);
        FfmpegAudioReader::Output output;
        output.sampleFormat = AV_SAMPLE_FMT_S16;
        output.sampleRate = 16000;
        output.channels = 1;
        reader->configure(output);
    } catch (const FfmpegAudioReader::Failure &failure) {
        throw std::runtime_error(failure.text.toStdString());
    }

    const QByteArray hmm = QFile::encodeName(QDir(m_model).filePath(QStringLiteral("en-us")));
    const QByteArray lm = QFile::encodeName(QDir(m_model).filePath(QStringLiteral("en-us.lm.bin")));
    const QByteArray dict =
        QFile::encodeName(QDir(m_model).filePath(QStringLiteral("cmudict-en-us.dict")));
    cmd_ln_t *config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(),
                    "-dict", dict.constData(), "-logfn", "/dev/null", nullptr);
    if (!config)
        throw TranscriptionFailure(TranscriptionFailure::Case::unavailable);
    ps_decoder_t *decoder = ps_init(config);
    if (!decoder) {
        cmd_ln_free_r(config);
        throw TranscriptionFailure(TranscriptionFailure::Case::unavailable);
    }
    struct Release {
        ps_decoder_t *decoder;
        cmd_ln_t *config;
        ~Release()
        {
            ps_free(decoder);
            cmd_ln_free_r(config);
        }
    } release{decoder, config};

    ps_start_utt(decoder);
    while (true) {
        checkCancelled(cancelled);
        AVFrame *frame = nullptr;
        try {
            frame = reader->next();
        } catch (const FfmpegAudioReader::Failure &failure) {
            throw std::runtime_error(failure.text.toStdString());
        }
        if (!frame)
            break;
        ps_process_raw(decoder, reinterpret_cast<const int16 *>(frame->data[0]),
                       size_t(frame->nb_samples), FALSE, FALSE);
    }
    ps_end_utt(decoder);
    checkCancelled(cancelled);

    SpeechTranscription transcription;
    const int frameRate = cmd_ln_int32_r(config, "-frate");
    for (ps_seg_t *segment = ps_seg_iter(decoder); segment; segment = ps_seg_next(segment)) {
        const QString word = spokenWord(ps_seg_word(segment));
        if (word.isEmpty())
            continue;
        int start = 0;
        int end = 0;
        ps_seg_frames(segment, &start, &end);
        if (!transcription.formattedString.isEmpty())
            transcription.formattedString += QLatin1Char(' ');
        transcription.segments.append({double(start) / (frameRate > 0 ? frameRate : 100),
                                       int(transcription.formattedString.size()),
                                       int(word.size())});
        transcription.formattedString += word;
    }
    return transcription;
}

JournalTranscriber::JournalTranscriber(std::shared_ptr<const SpeechEngine> engine)
    : m_engine(engine ? std::move(engine) : std::make_shared<PocketSphinxEngine>())
{
}

TranscriptRecognition JournalTranscriber::recognize(const QString &file, const QString &locale,
                                                    const std::atomic_bool *cancelled) const
{
    checkCancelled(cancelled);
    const QStringList supported = m_engine->supportedLocales();
    QString chosen;
    for (const QString &candidate : JournalTranscription::candidateLocales(locale, supported)) {
        if (supported.contains(candidate)) {
            chosen = candidate;
            break;
        }
    }
    if (chosen.isEmpty())
        throw TranscriptionFailure(TranscriptionFailure::Case::unavailable, locale);
    const SpeechTranscription transcription = m_engine->recognize(file, chosen, cancelled);
    checkCancelled(cancelled);
    TranscriptRecognition recognition = JournalTranscription::recognitionFrom(transcription);
    if (recognition.text.isEmpty())
        throw TranscriptionFailure(TranscriptionFailure::Case::empty);
    return recognition;
}

QString JournalTranscriber::transcribe(const QString &file, const QString &locale,
                                       const std::atomic_bool *cancelled) const
{
    return recognize(file, locale, cancelled).text;
}

TranscriptRecognition JournalTranscriber::transcribeAudio(const QByteArray &bytes,
                                                          const QString &appLocale,
                                                          const std::atomic_bool *cancelled) const
{
    checkCancelled(cancelled);
    const QString folder = AudioTemporaryFolder::root();
    if (folder.isEmpty())
        throw std::runtime_error("no private temporary folder");
    const QString path = QDir(folder).filePath(
        QStringLiteral("transcribe-%1.m4a")
            .arg(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()));
    struct Remove {
        QString path;
        ~Remove() { QFile::remove(path); }
    } remove{path};
    const QByteArray name = QFile::encodeName(path);
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        throw std::runtime_error(strerror(errno));
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t count =
            ::write(descriptor, bytes.constData() + written, size_t(bytes.size() - written));
        if (count <= 0) {
            ::close(descriptor);
            throw std::runtime_error(strerror(errno));
        }
        written += count;
    }
    if (::close(descriptor) != 0)
        throw std::runtime_error(strerror(errno));
    return recognize(path, appLocale, cancelled);
}

} // namespace brivalen
