#pragma once

#include "core/foundation/FileSystem.h"
#include "core/vault/VaultLayout.h"

#include <QMap>
#include <QString>
#include <QUuid>

#include <optional>

namespace brivalen {

// What the projection last exchanged for one journal entry.
struct JournalTaskLink {
    // The revision file name last projected.
    QString revision;
    QString objectPath;
    std::optional<QString> etag;
    // The to-do as built from the entry alone when it was last pushed.
    QString digest;
    std::optional<QString> reviewPath;
    std::optional<QString> reviewETag;
    std::optional<QString> reviewDigest;
    // The server's copy as last seen: what was last written there or read back from it. Kept
    // apart from the entry's own digest, so that a server that adds to a to-do (an alarm) or
    // writes it anew in its own form is not taken for a change at every run.
    std::optional<QString> remoteDigest;
    std::optional<QString> reviewRemoteDigest;

    // The server copy's digest to compare with: the one seen, else (older files) the pushed one.
    QString seenDigest() const { return remoteDigest.value_or(digest); }
    std::optional<QString> seenReviewDigest() const
    {
        return reviewRemoteDigest ? reviewRemoteDigest : reviewDigest;
    }

    bool operator==(const JournalTaskLink &) const = default;
};

// Every link of the vault and the task collection they point into.
struct JournalTaskLinks {
    qint64 schemaVersion = 1;
    std::optional<QUuid> accountID;
    std::optional<QString> collectionPath;
    // Keyed by the entry's UUID in lower case.
    QMap<QString, JournalTaskLink> notes;

    std::optional<JournalTaskLink> link(const QUuid &entryID) const;
    void setLink(const std::optional<JournalTaskLink> &link, const QUuid &entryID);
    // Points the links at another account or collection, forgetting every link when either
    // changes.
    void retarget(const std::optional<QUuid> &accountID,
                  const std::optional<QString> &collectionPath);

    QByteArray encoded() const;
    // Throws JSONDecodingError.
    static JournalTaskLinks decode(const QByteArray &bytes);

    bool operator==(const JournalTaskLinks &) const = default;
};

// Reads and writes ".brivalen/calendar-projections.json".
class JournalTaskLinkStore {
public:
    explicit JournalTaskLinkStore(VaultLayout layout, FileSystemPointer fileSystem = {});

    QString fileURL() const;
    // Fresh links for a missing, unreadable, undecodable or foreign-version file.
    JournalTaskLinks load() const;
    void save(const JournalTaskLinks &links) const;

private:
    VaultLayout m_layout;
    FileSystemPointer m_fileSystem;
};

} // namespace brivalen
