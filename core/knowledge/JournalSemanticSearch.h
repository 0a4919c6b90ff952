#pragma once

#include "core/foundation/CancellationError.h"
#include "core/journal/JournalEntryFile.h"
#include "core/vault/MemoID.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace brivalen {

class SentenceEmbedding;

// The identity of an item of the semantic index: a note's revision file or a voice memo.
struct JournalSemanticID {
    std::variant<JournalEntryFile, MemoID> value;

    static JournalSemanticID note(const JournalEntryFile &file) { return {file}; }
    static JournalSemanticID memo(const MemoID &memo) { return {memo}; }
    bool isNote() const { return value.index() == 0; }

    bool operator==(const JournalSemanticID &) const = default;
};

size_t qHash(const JournalSemanticID &id, size_t seed = 0);

// A small in-memory index of unit sentence vectors, searched by cosine similarity above a fixed
// threshold. Immutable once built; it keeps neither texts nor the embedding.
class JournalSemanticSearch {
public:
    static constexpr qsizetype titleCharacters = 160;
    static constexpr qsizetype excerptCharacters = 720;
    static constexpr qsizetype queryCharacters = 720;
    static constexpr float threshold = 0.32f;

    struct Document {
        JournalSemanticID id;
        QString title;
        QString excerpt;
    };

    // None when the embedding has no model for the language or the build is cancelled; documents
    // without a usable vector are left out.
    static std::optional<JournalSemanticSearch> make(const QList<Document> &documents,
                                                     const QString &language,
                                                     const SentenceEmbedding &embedding,
                                                     const CancellationCheck &isCancelled = {});

    // The best matches first (stable among equal scores), at most limit; empty on any problem.
    QList<JournalSemanticID> search(const QString &query, qsizetype limit,
                                    const SentenceEmbedding &embedding,
                                    const CancellationCheck &isCancelled = {}) const;

    // The text's vector divided by its norm, as 32-bit floats; none when the vector is missing,
    // of the wrong length, empty, zero or not finite.
    static std::optional<std::vector<float>>
    unitVector(const QString &text, const QString &language, const SentenceEmbedding &embedding);

    const QString &language() const { return m_language; }
    qsizetype count() const { return qsizetype(m_documents.size()); }

private:
    QString m_language;
    std::vector<std::pair<JournalSemanticID, std::vector<float>>> m_documents;
};

} // namespace brivalen
