#include "app/library/LibraryJournalWrites.h"

#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"

#include <QMutexLocker>

namespace brivalen::LibraryJournalWrites {

std::optional<QString> acceptedFolderName(const QString &typed, const QList<QUuid> &parents)
{
    const QString name = JournalText::trimmed(typed);
    if (name.isEmpty() || JournalText::utf8Size(name) > maximumFolderNameBytes ||
        JournalText::containsLineBreak(name) || parents.size() > maximumFolderParents)
        return std::nullopt;
    return name;
}

void requireSoleCurrent(const JournalEntryStore &store, const JournalEntryFile &file)
{
    QList<JournalEntryFile> revisions;
    for (const JournalEntryFile &listed : store.contents().files) {
        if (listed.id == file.id)
            revisions.append(listed);
    }
    if (store.currentRevisions(revisions) != QList<JournalEntryFile>{file})
        throw JournalEntryError::invalidEntry();
}

JournalEntryFile trashPage(const JournalEntryStore &store, const JournalEntryFile &file,
                           const QDateTime &now)
{
    QMutexLocker locker(&JournalEntryStore::lock());
    requireSoleCurrent(store, file);
    return store.trashEntry(file, now);
}

JournalEntryFile replaceOrganization(const JournalEntryStore &store, const JournalEntryFile &file,
                                     const QStringList &tags, const QStringList &collections,
                                     const QDateTime &now)
{
    QMutexLocker locker(&JournalEntryStore::lock());
    requireSoleCurrent(store, file);
    return store.updateOrganization(file, tags, collections, now);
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

JournalEntryFile createKnowledgeNote(const JournalEntryStore &store, const QString &text,
                                     const JournalKnowledge &knowledge,
                                     const QList<JournalAttachment> &attachments,
                                     const QDateTime &now)
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = now;
    fields.text = text;
    fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    if (!attachments.isEmpty())
        fields.attachments = attachments;
    if (!knowledge.isEmpty())
        fields.knowledge = knowledge;
    return store.createEntry(fields);
}

} // namespace brivalen::LibraryJournalWrites
