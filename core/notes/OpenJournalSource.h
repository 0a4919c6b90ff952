#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace brivalen {

class VaultJSONReader;

// Where a journal entry came from in the Markdown note folder: its note path, the note's custom
// front-matter lines and the fingerprint of the note bytes the import read.
struct OpenJournalSource {
    static constexpr qsizetype maximumPropertiesBytes = 65536;

    std::optional<QString> path;
    QString properties;
    std::optional<QString> fingerprint;

    // Throws JournalEntryError::invalidEntry.
    void validate() const;

    QJsonObject toJSON() const;
    // Throws JSONDecodingError ("properties" is required).
    static OpenJournalSource fromJSON(const VaultJSONReader &reader);

    bool operator==(const OpenJournalSource &other) const;
};

} // namespace brivalen
