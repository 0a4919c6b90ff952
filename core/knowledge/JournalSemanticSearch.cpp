#include "core/knowledge/JournalSemanticSearch.h"

#include "core/knowledge/SentenceEmbedding.h"
#include "core/notes/JournalTextFolding.h"

#include <algorithm>
#include <cmath>

namespace brivalen {

size_t qHash(const JournalSemanticID &id, size_t seed)
{
    if (const auto *file = std::get_if<JournalEntryFile>(&id.value))
        return qHashMulti(seed, 0, *file);
    return qHashMulti(seed, 1, std::get<MemoID>(id.value).rawValue());
}

std::optional<std::vector<float>>
JournalSemanticSearch::unitVector(const QString &text, const QString &language,
                                  const SentenceEmbedding &embedding)
{
    const std::optional<std::vector<double>> vector = embedding.vector(text, language);
    if (!vector || vector->empty() || qsizetype(vector->size()) != embedding.dimension(language))
        return std::nullopt;
    double sum = 0;
    for (const double component : *vector)
        sum += component * component;
    const double norm = std::sqrt(sum);
    if (!std::isfinite(norm) || !(sum > 0))
        return std::nullopt;
    std::vector<float> unit;
    unit.reserve(vector->size());
    for (const double component : *vector)
        unit.push_back(float(component / norm));
    return unit;
}

std::optional<JournalSemanticSearch>
JournalSemanticSearch::make(const QList<Document> &documents, const QString &language,
                            const SentenceEmbedding &embedding,
                            const CancellationCheck &isCancelled)
{
    if (!embedding.isAvailable(language))
        return std::nullopt;
    JournalSemanticSearch index;
    index.m_language = language;
    for (const Document &document : documents) {
        if (isCancelled && isCancelled())
            return std::nullopt;
        const QString text =
            JournalTextFolding::characterPrefix(document.title, titleCharacters).toString() +
            QStringLiteral(". ") +
            JournalTextFolding::characterPrefix(document.excerpt, excerptCharacters).toString();
        if (auto vector = unitVector(text, language, embedding))
            index.m_documents.emplace_back(document.id, std::move(*vector));
    }
    return index;
}

QList<JournalSemanticID> JournalSemanticSearch::search(const QString &query, qsizetype limit,
                                                       const SentenceEmbedding &embedding,
                                                       const CancellationCheck &isCancelled) const
{
    if (query.trimmed().isEmpty() || limit <= 0 || !embedding.isAvailable(m_language))
        return {};
    const auto queryVector =
        unitVector(JournalTextFolding::characterPrefix(query, queryCharacters).toString(),
                   m_language, embedding);
    if (!queryVector)
        return {};
    std::vector<std::pair<float, const JournalSemanticID *>> kept;
    for (const auto &[id, vector] : m_documents) {
        if (isCancelled && isCancelled())
            return {};
        if (vector.size() != queryVector->size() || vector.empty())
            continue;
        float score = 0;
        for (size_t index = 0; index < vector.size(); ++index)
            score += vector[index] * (*queryVector)[index];
        if (score >= threshold)
            kept.emplace_back(score, &id);
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<JournalSemanticID> result;
    for (size_t index = 0; index < kept.size() && qsizetype(index) < limit; ++index)
        result.append(*kept[index].second);
    return result;
}

} // namespace brivalen
