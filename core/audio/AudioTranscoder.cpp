/*
 * Chooses the output format for a memo's profile and words conversion failures in French.
 * forProfile() fills a TranscodeTarget that an AudioTranscoder then follows. A TranscodeError
 * keeps a kind and a reason, and description() joins the two only when it is called.
 */
#include "core/audio/AudioTranscoder.h"

#include <QCoreApplication>

namespace brivalen {

TranscodeTarget TranscodeTarget::forProfile(AudioProfile profile, std::optional<int> sampleRate,
                                            std::optional<int> channels,
                                            std::optional<int> bitrateBps)
{
    TranscodeTarget target;
    target.encoding =
        profile == AudioProfile::archive ? Encoding::pcm24InWAVE : Encoding::aacInMPEG4;
    target.sampleRate = sampleRate.value_or(48000);
    target.channels = channels.value_or(1);
    // Filled in for archive too, where PCM has no use for it, yet operator== still compares it.
    target.bitrateBps = bitrateBps.value_or(96000);
    return target;
}

TranscodeError::TranscodeError(Case kind, QString text)
    : DescribedError("audio transcoding failed")
    , m_kind(kind)
    , m_text(std::move(text))
{
}

QString TranscodeError::description() const
{
    switch (m_kind) {
    case Case::readerFailed:
        return QCoreApplication::translate("AudioTranscoder", "Lecture de l'audio impossible : %1")
            .arg(m_text);
    case Case::writerFailed:
        return QCoreApplication::translate("AudioTranscoder", "Écriture du mémo impossible : %1")
            .arg(m_text);
    // This sentence has no placeholder, so a text given with this kind is not shown.
    case Case::noAudioTrack:
        return QCoreApplication::translate("AudioTranscoder",
                                           "Le fichier ne contient aucune piste audio lisible.");
    }
    return {};
}

QString TranscodeError::outputRefused()
{
    return QCoreApplication::translate("AudioTranscoder", "sortie audio refusée");
}
QString TranscodeError::inputRefused()
{
    return QCoreApplication::translate("AudioTranscoder", "entrée audio refusée");
}
QString TranscodeError::cannotStart()
{
    return QCoreApplication::translate("AudioTranscoder", "démarrage impossible");
}
QString TranscodeError::appendRefused()
{
    return QCoreApplication::translate("AudioTranscoder", "ajout d'échantillons refusé");
}
// RecordingFinalizer passes this with readerFailed when the transcoder's duration is not finite,
// negative or above 9.0e15 ms; untranslated, description() then gives "Lecture de l'audio
// impossible : état d'échec".
QString TranscodeError::failedState()
{
    return QCoreApplication::translate("AudioTranscoder", "état d'échec");
}

} // namespace brivalen
