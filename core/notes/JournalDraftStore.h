#pragma once

#include "core/foundation/FileSystem.h"
#include "core/notes/JournalDraft.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace brivalen {

// The local drafts in one private folder beside the vault ("JournalDrafts"): one "<id>.draft" file
// per entry being composed, folder 0700 and files 0600 from their creation. A plain value made
// for each use; callers run every operation that reads or changes a draft inside
// JournalDraftAccess::perform (the listing alone may run outside it).
class JournalDraftStore {
public:
    static constexpr qint64 maximumFileBytes = 50331648;

    JournalDraftStore(QString directory, std::optional<QUuid> newDraftID = {},
                      FileSystemPointer fileSystem = {});

    const QString &directory() const { return m_directory; }
    const std::optional<QUuid> &newDraftID() const { return m_newDraftID; }
    const FileSystemPointer &fileSystem() const { return m_fileSystem; }

    QString fileURL(const std::optional<JournalEntryFile> &editing) const;
    // Newest first; equal dates by ascending id. One malformed item named ".draft" fails it all.
    QList<JournalDraftReference> references() const;
    std::optional<JournalDraft> load(const std::optional<JournalEntryFile> &editing) const;
    void save(const JournalDraft &draft, const std::optional<JournalEntryFile> &editing) const;
    void remove(const std::optional<JournalEntryFile> &editing) const;
    // Deletes a listed draft unless it changed since it was listed.
    void deleteDraft(const JournalDraftReference &reference) const;
    // Throws JournalEntryError when the draft does not fit what is edited or would not make a
    // valid entry.
    void validate(const JournalDraft &draft, const std::optional<JournalEntryFile> &editing) const;

private:
    QString m_directory;
    std::optional<QUuid> m_newDraftID;
    FileSystemPointer m_fileSystem;
};

} // namespace brivalen
