#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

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

    // The first components a note path may start with, in scan order.
    static const QStringList &noteRoots();
    // 2 to 14 components, the first "Notes" or "Journal", none empty or hidden, each at most 240
    // UTF-8 bytes without backslash or control character, extension "md" or "txt" in any case.
    static bool isNotePath(const QString &path);

    // Throws JournalEntryError::invalidEntry.
    void validate() const;

    QJsonObject toJSON() const;
    // Throws JSONDecodingError ("properties" is required).
    static OpenJournalSource fromJSON(const VaultJSONReader &reader);

    bool operator==(const OpenJournalSource &other) const;
};

} // namespace brivalen
