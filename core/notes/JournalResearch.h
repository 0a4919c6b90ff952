#pragma once

#include <functional>

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace brivalen {

// The ranking behind the local research assistant: sentences of the user's own sources that share
// words with a question (or every worded sentence for a summary), scored by word statistics over
// the sources themselves, one excerpt per source group first. Pure and deterministic.
class JournalResearch {
public:
    struct Source {
        QString group;       // texts of one group count as one document
        QString destination; // where an excerpt leads; not read by the ranking
        QString title;       // shown with the excerpts; not read by the ranking
        QString text;        // only its first 24,000 characters are read
        bool isProtected = false;

        bool operator==(const Source &) const = default;
    };

    struct Excerpt {
        Source source;
        QString text; // one sentence, trimmed, at most 440 characters

        bool operator==(const Excerpt &) const = default;
    };

    static constexpr qsizetype sourceCharacterLimit = 24000;
    static constexpr qsizetype sentenceCharacterLimit = 440;
    static constexpr qsizetype sharedTermsCharacterLimit = 8000;

    // At most limit excerpts, best first. A cancelled ranking returns nothing.
    static QList<Excerpt> excerpts(const QList<Source> &sources,
                                   const std::optional<QString> &question, int limit,
                                   const std::function<bool()> &isCancelled = {});
    // At most 6 tokens both texts share, in ascending order, when their overlap is high enough.
    static QStringList sharedTerms(const QString &first, const QString &second);
    // Folded words longer than 2 characters (or holding CJK) that are not stop words.
    static QStringList tokenize(QStringView text);
    static QStringList sentences(QStringView text);
    // True when a scalar lies between U+3040 and U+9FFF.
    static bool containsCJK(QStringView text);
    static const QSet<QString> &stopWords();
};

} // namespace brivalen
