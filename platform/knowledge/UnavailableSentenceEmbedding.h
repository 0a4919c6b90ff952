#pragma once

#include "core/knowledge/SentenceEmbedding.h"

namespace brivalen {

// The application's sentence embeddings on Linux: no on-device model is installed for any
// language, so every language reports itself unavailable and search by meaning stays off.
class UnavailableSentenceEmbedding : public SentenceEmbedding {
public:
    bool isAvailable(const QString &) const override { return false; }
    int dimension(const QString &) const override { return 0; }
    std::optional<std::vector<double>> vector(const QString &, const QString &) const override
    {
        return std::nullopt;
    }
};

} // namespace brivalen
