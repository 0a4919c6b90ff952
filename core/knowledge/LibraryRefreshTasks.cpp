/*
 * Runs the library's index builds and journal store writes on plain values, and gathers the tags
 * and collections in use. The index tasks pass their cancellation check on to the index classes,
 * and the store tasks return the entry file the store hands back. Only the gathering has logic of
 * its own: it collects labels from summaries and memos, reduces them to one form each and sorts
 * them last. The functions keep no state between calls.
 */
#include "core/knowledge/LibraryRefreshTasks.h"

#include "core/foundation/NaturalOrder.h"
#include "core/journal/JournalDocument.h"
#include "core/journal/JournalText.h"

#include <QLocale>
#include <QSet>

#include <memory>

namespace brivalen {

namespace LibraryRefreshTasks {

namespace {

// Trimmed, blank labels dropped, later duplicates ignoring case dropped; the first form kept.
QStringList firstForms(const QStringList &labels)
{
    // Two sets do different jobs: spellings holds raw input and saves repeated work, while seen
    // holds lowercased normalised labels and decides what counts as a duplicate. For " Paris",
    // "paris", "Paris" all three are new spellings, but they share the key "paris", so the result
    // is just "Paris".
    QStringList kept;
    QSet<QString> seen;
    // The same label is mostly written many times over (a tag on thousands of memos): each
    // spelling is normalised once.
    QSet<QString> spellings;
    for (const QString &label : labels) {
        if (spellings.contains(label))
            continue;
        spellings.insert(label);
        const QStringList one = JournalOrganization::normalize({label});
        // Normalising a blank label leaves nothing, so first() below must not be reached for it.
        if (one.isEmpty())
            continue;
        const QString key = JournalText::lowercased(one.first());
        if (seen.contains(key))
            continue;
        seen.insert(key);
        kept.append(one.first());
    }
    return kept;
}

} // namespace

JournalVoiceIndex voiceIndexTask(const QList<Memo> &memos, const CancellationCheck &isCancelled)
{
    return JournalVoiceIndex::build(memos, isCancelled);
}

QList<JournalSummary> knowledgeSummariesTask(const QList<JournalEntryFile> &files,
                                             const JournalKnowledgeIndex::Groups &groups,
                                             const JournalKnowledgeIndex::SummaryMaker &make,
                                             const CancellationCheck &isCancelled)
{
    return JournalKnowledgeIndex::summaries(files, groups, make, isCancelled);
}

JournalKnowledgeIndex knowledgeIndexTask(const QList<JournalEntryFile> &files,
                                         const JournalKnowledgeIndex::Groups &groups,
                                         const JournalKnowledgeIndex::SummaryMaker &make,
                                         const CancellationCheck &isCancelled)
{
    return JournalKnowledgeIndex::build(files, groups, make, isCancelled);
}

JournalEntryFile entryStoreTask(const JournalEntryStore &store, const JournalEntryFile &file,
                                const std::optional<JournalKnowledge::Status> &status,
                                const QDateTime &changedAt)
{
    return store.setStatus(file, status, changedAt);
}

JournalEntryFile linkTask(const JournalEntryStore &store, const JournalEntryFile &from,
                          const JournalEntryFile &to, const QString &title,
                          const QDateTime &changedAt)
{
    return store.appendNoteLink(from, to, title, changedAt);
}

JournalEntryFile captureTask(const JournalEntryStore &store, const QString &text,
                             const QDateTime &createdAt,
                             const QList<JournalAttachment> &attachments,
                             const JournalKnowledge &knowledge)
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = createdAt;
    fields.text = text;
    // Without attachments the field keeps its default instead of being assigned an empty list.
    if (!attachments.isEmpty())
        fields.attachments = attachments;
    fields.knowledge = knowledge;
    JournalDocument document;
    document.kind = JournalDocument::Kind::page;
    fields.document = document;
    return store.createEntry(fields);
}

void sortForPeople(QStringList &labels)
{
    NaturalOrder().sort(labels);
}

JournalOrganization knownOrganization(const QList<JournalSummary> &summaries,
                                      const std::optional<QStringList> &memoTags)
{
    QStringList tags;
    QStringList collections;
    for (const JournalSummary &summary : summaries) {
        // An unreadable summary contributes nothing, even if it carries an organization.
        if (summary.unreadable || !summary.organization)
            continue;
        tags << summary.organization->tags;
        collections << summary.organization->collections;
    }
    // Memo tags go in after the summaries' tags, so when both hold the same tag in different case,
    // the summary's form is kept.
    if (memoTags)
        tags << *memoTags;
    JournalOrganization known;
    // Duplicates are dropped before sorting because the first form met wins; sorting first would
    // let the sort order choose the form.
    known.tags = firstForms(tags);
    known.collections = firstForms(collections);
    sortForPeople(known.tags);
    sortForPeople(known.collections);
    return known;
}

} // namespace LibraryRefreshTasks

} // namespace brivalen
