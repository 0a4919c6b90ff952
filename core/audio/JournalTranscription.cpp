/*
 * Prepares and interprets speech recognition without running it. candidateLocales() orders the
 * locales to try, recognitionFrom() cuts an engine's timed words into lines, and
 * TranscriptionFailure words the outcome when there is no transcript, naming the language through
 * languageName(). Locale codes are split by parse() and completed by likely(), so that a bare
 * language can be compared with a regional one. Nothing here keeps state between calls.
 */
#include "core/audio/JournalTranscription.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace brivalen {

TranscriptionFailure::TranscriptionFailure(Case kind, QString language)
    : DescribedError("transcription failed")
    , m_kind(kind)
    , m_language(std::move(language))
{
}

QString TranscriptionFailure::description() const
{
    switch (m_kind) {
    case Case::denied:
        return QCoreApplication::translate(
            "JournalTranscriber",
            "Autorisez la reconnaissance vocale pour Brivalen dans les paramètres du système.");
    case Case::unavailable:
        if (!m_language.isEmpty())
            return QCoreApplication::translate(
                       "JournalTranscriber",
                       "La transcription locale n’est pas disponible pour la langue « %1 » sur "
                       "cet ordinateur. L’enregistrement reste intact.")
                .arg(JournalTranscription::languageName(m_language));
        return QCoreApplication::translate(
            "JournalTranscriber", "La transcription locale n’est pas disponible pour cette "
                                  "langue sur cet ordinateur. L’enregistrement reste intact.");
    case Case::empty:
        return QCoreApplication::translate(
            "JournalTranscriber", "Aucune parole n'a été reconnue dans cet enregistrement.");
    }
    return {};
}

namespace JournalTranscription {

QString languageName(const QString &code)
{
    const QLocale locale(code);
    QString name = locale.nativeLanguageName();
    // QLocale falls back to the C locale for a code it does not know, and that locale's name would
    // mislead the user.
    if (name.isEmpty() || locale.language() == QLocale::C)
        return code;
    name = locale.toUpper(name.left(1)) + name.mid(1);
    // Only a code that names its region gets it: "pt" and "pt-BR" must read apart.
    static const QRegularExpression withRegion(QStringLiteral("[-_]([A-Za-z]{2}|[0-9]{3})$"));
    const QString region = locale.nativeTerritoryName();
    // QLocale picks a default territory even for a bare "pt", so the code itself must decide.
    // "pt-BR" matches; "zh_Hans" does not, its last part having four letters.
    const bool namesRegion = withRegion.match(code).hasMatch();
    if (namesRegion && !region.isEmpty())
        name += QStringLiteral(" (%1)").arg(region);
    return name;
}

TranscriptRecognition recognitionFrom(const SpeechTranscription &transcription)
{
    TranscriptRecognition result;
    const QString &formatted = transcription.formattedString;
    result.text = formatted.trimmed();
    const auto &words = transcription.segments;
    const qsizetype count = words.size();
    qsizetype first = 0;
    for (qsizetype i = 0; i < count; ++i) {
        // The line stays open until the next word is 15 s past its first one, or no word is left.
        // Words at 0, 8, 15 and 20 s give two lines: 0 and 8, then 15 and 20.
        if (i != count - 1 && words[i + 1].timestamp - words[first].timestamp < 15.0)
            continue;
        const int start = words[first].location;
        // Ending at the next word's start, not at this word's length, keeps the punctuation
        // between them in the line.
        const int end = i == count - 1 ? int(formatted.size()) : words[i + 1].location;
        // The offsets come from the engine; a range that does not fit the text is skipped.
        if (start >= 0 && end >= start && end <= formatted.size()) {
            const QString part = formatted.mid(start, end - start).trimmed();
            const double at = words[first].timestamp;
            if (!part.isEmpty() && at >= 0 && at <= 1200)
                result.segments.append({at, part});
        }
        // Moves on even when the line was dropped, so its words never leak into the next one.
        first = i + 1;
    }
    if (result.segments.isEmpty() && !result.text.isEmpty())
        result.segments.append({0, result.text});
    return result;
}

namespace {

struct Parts {
    QString language;
    QString script;
    QString region;
};

Parts parse(const QString &identifier)
{
    Parts parts;
    const QStringList pieces = QString(identifier)
                                   .replace(QLatin1Char('-'), QLatin1Char('_'))
                                   .split(QLatin1Char('_'), Qt::SkipEmptyParts);
    if (!pieces.isEmpty())
        parts.language = pieces.front().toLower();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        // The length of a piece decides its role and other lengths are ignored: "zh-hant-tw" gives
        // zh, Hant and TW.
        if (pieces[i].size() == 4)
            parts.script = pieces[i].left(1).toUpper() + pieces[i].mid(1).toLower();
        else if (pieces[i].size() == 2 || pieces[i].size() == 3)
            parts.region = pieces[i].toUpper();
    }
    return parts;
}

// The likely script and region of a language (ICU's likely subtags through QLocale).
Parts likely(const Parts &parts)
{
    QString name = parts.language;
    if (!parts.script.isEmpty())
        name += QLatin1Char('_') + parts.script;
    if (!parts.region.isEmpty())
        name += QLatin1Char('_') + parts.region;
    const QLocale locale(name);
    Parts result = parts;
    // For an unknown language the parts come back as given, so the region may still be empty.
    if (locale.language() == QLocale::C)
        return result;
    if (result.script.isEmpty())
        result.script = QLocale::scriptToCode(locale.script());
    if (result.region.isEmpty())
        result.region = QLocale::territoryToCode(locale.territory());
    return result;
}

} // namespace

QStringList candidateLocales(const QString &requested, const QStringList &supported)
{
    const Parts request = parse(requested);
    // "fr_CA" keeps CA, while "fr" takes its likely region, FR.
    const QString targetRegion = request.region.isEmpty() ? likely(request).region : request.region;
    QStringList matches;
    for (const QString &candidate : supported) {
        const Parts parts = parse(candidate);
        if (parts.language != request.language)
            continue;
        // Scripts count only when the request names one. The candidate's is completed first, so
        // "zh_TW" can answer a request for "zh_Hant".
        if (!request.script.isEmpty() && likely(parts).script != request.script)
            continue;
        matches.append(candidate);
    }
    // Makes the result independent of the order in which the engine lists its locales.
    std::sort(matches.begin(), matches.end());
    QStringList result;
    for (const QString &match : matches)
        if (parse(match).region == targetRegion)
            result.append(match);
    // Added even when it is not among the supported ones, so the list is never empty. For "fr"
    // with fr_CA and fr_FR supported, the result is fr_FR, fr, fr_CA.
    result.append(requested);
    for (const QString &match : matches)
        if (parse(match).region != targetRegion)
            result.append(match);
    return result;
}

} // namespace JournalTranscription

} // namespace brivalen
