#pragma once

#include "core/journal/JournalKnowledge.h"

#include "core/foundation/DescribedError.h"

#include <QList>
#include <QLocale>
#include <QString>

#include <exception>

namespace brivalen {

// What a speech engine returns for one file: the formatted text and its words, each with the
// time it was spoken and its place in the text (UTF-16 offsets).
struct SpeechTranscription {
    struct Word {
        double timestamp = 0;
        int location = 0;
        int length = 0;
    };
    QString formattedString;
    QList<Word> segments;
};

// The result of transcribing audio: the whole text (never empty) and its timed lines.
struct TranscriptRecognition {
    QString text;
    QList<JournalTranscriptSegment> segments;
    friend bool operator==(const TranscriptRecognition &, const TranscriptRecognition &) = default;
};

// Why a transcription gave nothing, with its French description. A language that no recogniser
// serves is named in the description when the failure carries its code.
class TranscriptionFailure : public DescribedError {
public:
    enum class Case { denied, unavailable, empty };
    explicit TranscriptionFailure(Case kind, QString language = {});
    Case kind() const { return m_kind; }
    const QString &language() const { return m_language; }
    QString description() const override;

private:
    Case m_kind;
    QString m_language;
};

// The caller's task was cancelled.
class TranscriptionCancelled : public std::exception {
public:
    const char *what() const noexcept override { return "transcription cancelled"; }
};

namespace JournalTranscription {

// The name of a language in that language, capitalised for it, with its region when the code
// names one ("pt-BR": "Português (Brasil)"); the code itself when no name is known.
QString languageName(const QString &code);

// Groups the words of a transcription into lines: a new line starts at the first word spoken
// 15 s or more after the first word of the current line; lines outside 0...1200 s are left out.
// The text is trimmed; with text but no line, one line at 0 holds it all.
TranscriptRecognition recognitionFrom(const SpeechTranscription &transcription);

// The locales to try for a request, best first: the supported locales of the same language in
// the request's (or its likely) region, the requested locale itself, then the other supported
// locales of that language. Identifiers use "_" or "-" alike ("fr", "fr_CA", "en-US").
QStringList candidateLocales(const QString &requested, const QStringList &supported);

} // namespace JournalTranscription

} // namespace brivalen
