#pragma once

#include "core/audio/JournalTranscription.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

namespace brivalen {

// An on-device speech engine: which locales it serves, and the recognition of one file.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    virtual QStringList supportedLocales() const = 0;
    // Throws TranscriptionFailure, TranscriptionCancelled, or std::exception for a bad file.
    virtual SpeechTranscription recognize(const QString &path, const QString &locale,
                                          const std::atomic_bool *cancelled) const = 0;
};

// pocketsphinx with Debian's US English model; no other language has a model here.
class PocketSphinxEngine final : public SpeechEngine {
public:
    explicit PocketSphinxEngine(QString modelFolder = defaultModelFolder());
    static QString defaultModelFolder();
    QStringList supportedLocales() const override;
    SpeechTranscription recognize(const QString &path, const QString &locale,
                                  const std::atomic_bool *cancelled) const override;

private:
    QString m_model;
};

// Turns recorded speech into text on the device; nothing ever leaves the machine. Blocking:
// callers run it on a worker thread and may pass a flag that cancels it between steps.
class JournalTranscriber {
public:
    explicit JournalTranscriber(std::shared_ptr<const SpeechEngine> engine = {});

    // The text of a memo's audio file in a locale ("fr_FR", "en-US", "en").
    QString transcribe(const QString &file, const QString &locale,
                       const std::atomic_bool *cancelled = nullptr) const;
    // The text and timed lines of a journal clip's bytes, in the application's locale. The
    // bytes go through an owner-only scratch file in the private temporary folder.
    TranscriptRecognition transcribeAudio(const QByteArray &bytes, const QString &appLocale,
                                          const std::atomic_bool *cancelled = nullptr) const;

private:
    TranscriptRecognition recognize(const QString &file, const QString &locale,
                                    const std::atomic_bool *cancelled) const;
    std::shared_ptr<const SpeechEngine> m_engine;
};

} // namespace brivalen
