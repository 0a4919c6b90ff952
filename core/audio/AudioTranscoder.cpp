#include "core/audio/AudioTranscoder.h"

#include <QCoreApplication>

namespace brivalen {

TranscodeError::TranscodeError(Case kind, QString text)
    : m_kind(kind)
    , m_text(std::move(text))
{
    m_what = description().toUtf8();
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
QString TranscodeError::failedState()
{
    return QCoreApplication::translate("AudioTranscoder", "état d'échec");
}

} // namespace brivalen
