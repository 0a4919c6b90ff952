#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace brivalen {

// One note the last publication wrote or confirmed: the revision it was rendered from and the
// SHA-256 of its exact bytes.
struct OpenJournalPublication {
    QString revision;
    QString digest;
    bool operator==(const OpenJournalPublication &) const = default;
};

// What the last publication pass wrote, kept in ".brivalen/open-journal.json": the fingerprint of
// its inputs, the notes by vault-relative path and the sidecar files by path with their digests.
struct OpenJournalState {
    static constexpr qint64 maximumFileBytes = 33554432;

    std::optional<QString> inputFingerprint;
    QMap<QString, OpenJournalPublication> notes;
    QMap<QString, QString> assets;

    bool isEmpty() const { return !inputFingerprint && notes.isEmpty() && assets.isEmpty(); }

    // Compact JSON, keys sorted, every slash escaped, no schema version.
    QByteArray encoded() const;
    // Any JSON of that shape ("notes" and "assets" required); nothing for anything else.
    static std::optional<OpenJournalState> decode(const QByteArray &bytes);

    bool operator==(const OpenJournalState &) const = default;
};

} // namespace brivalen
