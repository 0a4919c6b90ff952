#include "core/notes/JournalResearch.h"

#include "core/notes/JournalTextFolding.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace brivalen {

namespace {

bool isResearchLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    return u == 0x0A || u == 0x0B || u == 0x0C || u == 0x0D || u == 0x85 || u == 0x2028 ||
           u == 0x2029;
}

QStringList lines(QStringView text)
{
    QStringList result;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isResearchLineBreak(text.at(i)))
            continue;
        if (i > start)
            result.append(text.mid(start, i - start).toString());
        if (i + 1 < text.size() && text.at(i) == QLatin1Char('\r') &&
            text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    return result;
}

QString trimmedText(QStringView text)
{
    return text.trimmed().toString();
}

QStringList sortedTerms(const QSet<QString> &terms)
{
    QStringList sorted(terms.begin(), terms.end());
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return JournalTextFolding::compareCodePoints(a, b) < 0;
    });
    return sorted;
}

QSet<QString> tokenSet(QStringView text)
{
    const QStringList tokens = JournalResearch::tokenize(text);
    return QSet<QString>(tokens.begin(), tokens.end());
}

struct Candidate {
    JournalResearch::Excerpt excerpt;
    QSet<QString> words;
    QSet<QString> matches;
    qsizetype offset = 0;
};

} // namespace

const QSet<QString> &JournalResearch::stopWords()
{
    static const QSet<QString> words = [] {
        const QString text = QStringLiteral(
            "alors apres avec avant avons cette cela ces ceux comme dans des donc elle elles entre "
            "est etre eux fait font ici leur leurs les lors lui mais meme mes moins nos notre nous "
            "ont par parce pas peu peut plus pour quand que quel quels quelle quelles qui quoi "
            "sans ses son sont sous sur tes toi ton tous tout toute tres une vos votre vous ainsi "
            "comment the and are after before but can could did does for from had has have here "
            "how into its may might more most not our out should some than that their them then "
            "there these they this those through too was were what when where which who whom why "
            "will with would you your");
        const QStringList list = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return QSet<QString>(list.begin(), list.end());
    }();
    return words;
}

bool JournalResearch::containsCJK(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u >= 0x3040 && u <= 0x9FFF)
            return true;
    }
    return false;
}

QStringList JournalResearch::tokenize(QStringView text)
{
    QStringList tokens;
    const QSet<QString> &stop = stopWords();
    for (const QString &run : JournalTextFolding::foldedWords(text)) {
        if (JournalTextFolding::characterCount(run) <= 2 && !containsCJK(run))
            continue;
        if (stop.contains(run))
            continue;
        tokens.append(run);
    }
    return tokens;
}

QStringList JournalResearch::sentences(QStringView text)
{
    static const QRegularExpression endMark(QStringLiteral("[.!?\u3002\uFF01\uFF1F](?=\\s|$)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    QStringList result;
    const QStringView head = JournalTextFolding::characterPrefix(text, sourceCharacterLimit);
    for (const QString &rawLine : lines(head)) {
        const QString line = trimmedText(rawLine);
        const QList<qsizetype> bounds = JournalTextFolding::characterBoundaries(line);
        const qsizetype count = bounds.size() - 1;
        qsizetype index = 0; // grapheme index of the rest
        while (index < count) {
            const qsizetype windowEndIndex = std::min(index + sentenceCharacterLimit, count);
            const qsizetype start = bounds.at(index);
            const qsizetype windowEnd = bounds.at(windowEndIndex);
            const QString window = line.mid(start, windowEnd - start);
            qsizetype pieceEnd = -1;
            const QRegularExpressionMatch match = endMark.match(window);
            if (match.hasMatch()) {
                pieceEnd = start + match.capturedEnd();
            } else if (windowEndIndex < count) {
                for (qsizetype i = window.size() - 1; i > 0; --i) {
                    if (window.at(i).isSpace()) {
                        pieceEnd = start + i;
                        break;
                    }
                }
                if (pieceEnd < 0)
                    pieceEnd = windowEnd;
            } else {
                pieceEnd = windowEnd;
            }
            const QString piece = trimmedText(QStringView(line).mid(start, pieceEnd - start));
            if (!piece.isEmpty())
                result.append(piece);
            qsizetype next = pieceEnd;
            while (next < line.size() && line.at(next).isSpace())
                ++next;
            const auto found = std::lower_bound(bounds.begin(), bounds.end(), next);
            const qsizetype nextIndex = found - bounds.begin();
            index = nextIndex > index ? nextIndex : index + 1;
        }
    }
    return result;
}

QList<JournalResearch::Excerpt> JournalResearch::excerpts(const QList<Source> &sources,
                                                          const std::optional<QString> &question,
                                                          int limit,
                                                          const std::function<bool()> &isCancelled)
{
    if (limit < 1)
        return {};
    const QSet<QString> queryTerms = tokenSet(question.value_or(QString()));
    if (question && queryTerms.isEmpty())
        return {};
    const bool hasQuestion = question.has_value();

    QSet<QString> groups;
    for (const Source &source : sources)
        groups.insert(source.group);
    const double groupCount = double(groups.size());

    QHash<QString, QSet<QString>> documentFrequency;
    QList<Candidate> candidates;
    for (const Source &source : sources) {
        if ((isCancelled && isCancelled()))
            continue;
        const QStringList sentenceTexts = sentences(source.text);
        for (qsizetype offset = 0; offset < sentenceTexts.size(); ++offset) {
            Candidate candidate;
            candidate.words = tokenSet(sentenceTexts.at(offset));
            if (candidate.words.isEmpty())
                continue;
            candidate.matches = candidate.words & queryTerms;
            if (hasQuestion && candidate.matches.isEmpty())
                continue;
            for (const QString &term : hasQuestion ? candidate.matches : candidate.words)
                documentFrequency[term].insert(source.group);
            candidate.excerpt = {source, sentenceTexts.at(offset)};
            candidate.offset = offset;
            candidates.append(std::move(candidate));
        }
    }
    if ((isCancelled && isCancelled()))
        return {};

    struct Ranked {
        double score;
        qsizetype order;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(candidates.size());
    for (qsizetype order = 0; order < candidates.size(); ++order) {
        const Candidate &candidate = candidates.at(order);
        double sum = 0;
        for (const QString &term : sortedTerms(hasQuestion ? candidate.matches : candidate.words)) {
            const double df = double(documentFrequency.value(term).size());
            sum += std::log((groupCount + 1.0) / (df + 1.0)) + 1.0;
        }
        const double words = double(candidate.words.size());
        const double score = hasQuestion
                                 ? sum + 0.15 * double(candidate.matches.size()) / std::sqrt(words)
                                 : sum / std::sqrt(words) + 1.0 / double(candidate.offset + 1);
        ranked.push_back({score, order});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        if (a.score != b.score)
            return a.score > b.score;
        return a.order < b.order;
    });

    QList<Excerpt> first;
    QList<Excerpt> second;
    QSet<QString> takenTexts;
    QSet<QString> representedGroups;
    for (const Ranked &entry : ranked) {
        const Excerpt &excerpt = candidates.at(entry.order).excerpt;
        if (takenTexts.contains(excerpt.text))
            continue;
        takenTexts.insert(excerpt.text);
        if (!representedGroups.contains(excerpt.source.group)) {
            representedGroups.insert(excerpt.source.group);
            first.append(excerpt);
        } else {
            second.append(excerpt);
        }
        if (first.size() >= limit)
            break;
    }
    QList<Excerpt> result = first + second;
    if (result.size() > limit)
        result.resize(limit);
    return result;
}

QStringList JournalResearch::sharedTerms(const QString &first, const QString &second)
{
    const QSet<QString> a =
        tokenSet(JournalTextFolding::characterPrefix(first, sharedTermsCharacterLimit));
    const QSet<QString> b =
        tokenSet(JournalTextFolding::characterPrefix(second, sharedTermsCharacterLimit));
    const QSet<QString> shared = a & b;
    if (shared.size() < 2)
        return {};
    if (double(shared.size()) / std::sqrt(double(a.size()) * double(b.size())) < 0.12)
        return {};
    QStringList terms = sortedTerms(shared);
    if (terms.size() >= 7)
        terms.resize(6);
    return terms;
}

} // namespace brivalen
