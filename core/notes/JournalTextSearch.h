#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace brivalen {

// An immutable in-memory index from folded word tokens to document positions, for find-as-you-type
// search: a query matches the documents in which every query word begins some indexed word.
// Documents are known only by their index (from 0) in the caller's list.
class JournalTextSearch {
public:
    // Document indexes in ascending order, each once.
    using DocumentSet = std::vector<qint64>;

    JournalTextSearch() = default;

    // Folded (case and diacritics) word tokens in text order, repeats kept.
    static QStringList tokenize(QStringView text);

    // Calls texts(d) once for d = 0 ... count - 1 in order. A build cancelled through the token
    // returns at once with the postings gathered so far and no terms: it matches nothing.
    static JournalTextSearch build(qint64 count, const std::function<QStringList(qint64)> &texts,
                                   const std::function<bool()> &isCancelled = {});
    // The same from texts already folded (JournalTextFolding::fold of each), for a caller that
    // keeps them: their word runs are the tokens.
    static JournalTextSearch buildFolded(qint64 count,
                                         const std::function<QStringList(qint64)> &foldedTexts,
                                         const std::function<bool()> &isCancelled = {});

    DocumentSet matchingDocuments(QStringView query) const;
    DocumentSet documentsForPrefix(QStringView prefix) const;
    // The matching documents by score (highest first), then by index (lowest first); score is
    // called once per matching document.
    std::vector<qint64> search(QStringView query, const std::function<qint64(qint64)> &score) const;

    const QHash<QString, DocumentSet> &postings() const { return m_postings; }
    // Every key of the postings, in ascending code-point order.
    const QStringList &terms() const { return m_terms; }

private:
    static JournalTextSearch build(qint64 count, const std::function<QStringList(qint64)> &texts,
                                   bool folded, const std::function<bool()> &isCancelled);

    QHash<QString, DocumentSet> m_postings;
    QStringList m_terms;
};

} // namespace brivalen
