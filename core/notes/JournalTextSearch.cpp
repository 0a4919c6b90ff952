#include "core/notes/JournalTextSearch.h"

#include "core/notes/JournalTextFolding.h"

#include <algorithm>

namespace brivalen {

QStringList JournalTextSearch::tokenize(QStringView text)
{
    return JournalTextFolding::foldedWords(text);
}

JournalTextSearch JournalTextSearch::build(qint64 count,
                                           const std::function<QStringList(qint64)> &texts,
                                           const std::function<bool()> &isCancelled)
{
    return build(count, texts, false, isCancelled);
}

JournalTextSearch
JournalTextSearch::buildFolded(qint64 count, const std::function<QStringList(qint64)> &foldedTexts,
                               const std::function<bool()> &isCancelled)
{
    return build(count, foldedTexts, true, isCancelled);
}

JournalTextSearch JournalTextSearch::build(qint64 count,
                                           const std::function<QStringList(qint64)> &texts,
                                           bool folded, const std::function<bool()> &isCancelled)
{
    // Tokens are looked up as views into the folded texts: a term is copied once, when it is
    // first met, and keyed by a view into that copy.
    struct Term {
        QString text;
        DocumentSet documents;
    };
    std::vector<Term> terms;
    QHash<QStringView, size_t> termIndexes;
    const auto collect = [&](qint64 document) {
        for (const QString &text : texts(document)) {
            const QString foldedText = folded ? text : JournalTextFolding::fold(text);
            for (const QStringView token : JournalTextFolding::wordRunViews(foldedText)) {
                auto found = termIndexes.constFind(token);
                if (found == termIndexes.constEnd()) {
                    terms.push_back({token.toString(), {}});
                    found = termIndexes.insert(QStringView(terms.back().text), terms.size() - 1);
                }
                // Documents come in ascending order: a token already posted for this one ends
                // its list.
                DocumentSet &documents = terms[*found].documents;
                if (documents.empty() || documents.back() != document)
                    documents.push_back(document);
            }
        }
    };
    JournalTextSearch index;
    bool stopped = false;
    for (qint64 document = 0; document < count; ++document) {
        if ((isCancelled && isCancelled())) {
            stopped = true; // partial postings, no terms: matches nothing
            break;
        }
        collect(document);
    }
    index.m_postings.reserve(qsizetype(terms.size()));
    for (Term &term : terms)
        index.m_postings.insert(term.text, std::move(term.documents));
    if (stopped)
        return index;
    index.m_terms.reserve(qsizetype(terms.size()));
    for (const Term &term : terms)
        index.m_terms.append(term.text);
    std::sort(index.m_terms.begin(), index.m_terms.end(), [](const QString &a, const QString &b) {
        return JournalTextFolding::compareCodePoints(a, b) < 0;
    });
    return index;
}

JournalTextSearch::DocumentSet JournalTextSearch::documentsForPrefix(QStringView prefix) const
{
    qsizetype low = 0;
    qsizetype high = m_terms.size();
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (JournalTextFolding::compareCodePoints(m_terms.at(middle), prefix) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    DocumentSet result;
    qsizetype matchedTerms = 0;
    for (qsizetype position = low;
         position < m_terms.size() && m_terms.at(position).startsWith(prefix); ++position) {
        const DocumentSet &documents = m_postings.value(m_terms.at(position));
        result.insert(result.end(), documents.begin(), documents.end());
        ++matchedTerms;
    }
    if (matchedTerms > 1) {
        std::sort(result.begin(), result.end());
        result.erase(std::unique(result.begin(), result.end()), result.end());
    }
    return result;
}

JournalTextSearch::DocumentSet JournalTextSearch::matchingDocuments(QStringView query) const
{
    const QStringList tokens = tokenize(query);
    if (tokens.isEmpty())
        return {};
    DocumentSet result;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        DocumentSet documents = documentsForPrefix(tokens.at(i));
        if (i == 0) {
            result = std::move(documents);
        } else {
            DocumentSet intersection;
            std::set_intersection(result.begin(), result.end(), documents.begin(), documents.end(),
                                  std::back_inserter(intersection));
            result = std::move(intersection);
        }
        if (result.empty())
            return {};
    }
    return result;
}

std::vector<qint64> JournalTextSearch::search(QStringView query,
                                              const std::function<qint64(qint64)> &score) const
{
    const DocumentSet documents = matchingDocuments(query);
    std::vector<std::pair<qint64, qint64>> scored; // (score, document)
    scored.reserve(documents.size());
    for (qint64 document : documents)
        scored.emplace_back(score(document), document);
    std::sort(scored.begin(), scored.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first > b.first;
        return a.second < b.second;
    });
    std::vector<qint64> result;
    result.reserve(scored.size());
    for (const auto &entry : scored)
        result.push_back(entry.second);
    return result;
}

} // namespace brivalen
