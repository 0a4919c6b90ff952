#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace brivalen {

// On-device sentence embeddings by language (a language code such as "fr").
class SentenceEmbedding {
public:
    virtual ~SentenceEmbedding() = default;
    // Whether a model exists for the language.
    virtual bool isAvailable(const QString &language) const = 0;
    // The length of the language's vectors; 0 when unavailable.
    virtual int dimension(const QString &language) const = 0;
    // The vector of a text; none when the model gives none or is unavailable.
    virtual std::optional<std::vector<double>> vector(const QString &text,
                                                      const QString &language) const = 0;
};

} // namespace brivalen
