/*
 * Checks a typed folder name against the limits on size, line breaks and depth, and stores a
 * folder as a journal entry whose text is its name.
 */
#include "app/library/LibraryJournalWrites.h"

#include "core/journal/JournalText.h"

namespace brivalen::LibraryJournalWrites {

std::optional<QString> acceptedFolderName(const QString &typed, const QList<QUuid> &parents)
{
    const QString name = JournalText::trimmed(typed);
    // The size counts UTF-8 bytes: 100 two-byte letters pass, 101 do not. A path of 11 parents
    // passes, 12 fails.
    if (name.isEmpty() || JournalText::utf8Size(name) > maximumFolderNameBytes ||
        JournalText::containsLineBreak(name) || parents.size() > maximumFolderParents)
        return std::nullopt;
    return name;
}

JournalEntryFile createFolder(const JournalEntryStore &store, const QString &name,
                              const QList<QUuid> &parents, const QDateTime &now)
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = now;
    fields.text = name;
    fields.document = JournalDocument{JournalDocument::Kind::folder, parents, std::nullopt};
    return store.createEntry(fields);
}

} // namespace brivalen::LibraryJournalWrites
