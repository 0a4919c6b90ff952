#pragma once

#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace brivalen {

// Everything typed and attached so far for one journal entry being composed, kept as a local
// draft file outside the vault ("JournalDrafts").
struct JournalDraft : JournalEntryContent {
    static inline const QString currentKind = QStringLiteral("brivalen-local-draft-v1");

    QString kind = currentKind;
    QUuid id;
    std::optional<QString> sourceFilename;
    QDateTime createdAt;

    struct Fields : JournalEntryContent {
        QUuid id;
        std::optional<QString> sourceFilename;
        QDateTime createdAt;
    };
    // Empty extra-photo and attachment lists and an empty knowledge record become absent.
    static JournalDraft make(Fields fields);

    // The file form: compact JSON, sorted keys, slashes escaped, dates as seconds since
    // 2001-01-01T00:00:00Z, bytes in Base64, UUIDs in upper case.
    QByteArray encoded() const;
    // Throws JSONDecodingError (a missing required key or a value of the wrong form).
    static JournalDraft decode(const QByteArray &bytes);

    bool operator==(const JournalDraft &other) const;
};

// One stored draft as listed.
struct JournalDraftReference {
    std::optional<JournalEntryFile> editing;
    std::optional<QUuid> newDraftID;
    QDateTime modifiedAt; // the distant past when the file system gives none

    // The revision's file name, "new-<uuid>" or "new".
    QString id() const;
    bool operator==(const JournalDraftReference &) const = default;
};

} // namespace brivalen
